#pragma once

#include "AccessibleNames.h"

namespace duoscope {

// The oscilloscope's controls, each named by what it sets or shows.
const AccessibleNameTable& ScopeAccessibleNames();

} // namespace duoscope

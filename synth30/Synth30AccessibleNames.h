#pragma once

#include "AccessibleNames.h"

namespace ovtone30 {

// The synthesizer's controls, each named by what it sets or shows.
const AccessibleNameTable& Synth30AccessibleNames();

} // namespace ovtone30

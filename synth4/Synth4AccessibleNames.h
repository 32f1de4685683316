#pragma once

#include "AccessibleNames.h"

namespace ovtone4 {

// The synthesizer's controls, each named by what it sets or shows.
const AccessibleNameTable& Synth4AccessibleNames();

} // namespace ovtone4

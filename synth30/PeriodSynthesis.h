#pragma once

#include "SynthState.h"
#include "ToneFile.h"

namespace ovtone30 {

// One period of the tone, 100 samples, every harmonic in sine phase;
// 1 % is 220 sample units. Sums beyond the 16-bit range saturate.
ToneSamples SynthesizePeriod(const HarmonicTable& HarmonicAmplitudes);

} // namespace ovtone30

#pragma once

#include "FourHarmonicState.h"
#include "ToneFile.h"

namespace ovtone4 {

// The program's value of pi; the samples and the picture are made with it.
constexpr double kPi = 3.141592;

// Two periods of the fundamental in 100 samples: harmonic k makes 2k cycles,
// shifted by its phase code x pi / 200. One percent is 220 sample units; the
// largest sum, 30,800, stays inside 16 bits. The pitch is not used here.
ToneSamples SynthesizeFourHarmonics(const FourHarmonicState& state);

} // namespace ovtone4

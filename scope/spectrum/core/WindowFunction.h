#pragma once

namespace duoscope {

// The windows a spectrum is taken through. Flat-top reads a sine's level
// within 0.05 % wherever it falls between two bins, at the price of a wide
// peak; Hann and Blackman-Harris part close tones better, Blackman-Harris
// down to about −92 dB.
enum class WindowKind { FlatTop, Hann, BlackmanHarris };

// The window's `length` weights, periodic (the DFT's own symmetry), so that
// their sum is length × its first coefficient.
void FillWindow(WindowKind kind, double* weights, int length);

// The sum of a window's weights over `length` points.
double WindowSum(WindowKind kind, int length);

} // namespace duoscope

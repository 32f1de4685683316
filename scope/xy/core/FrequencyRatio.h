#pragma once

namespace duoscope {

// A ratio of two frequencies as the fraction p : q in lowest terms nearest
// to it, with p and q at most kMaxTerm: the Lissajous figure of fL : fR =
// p : q closes after p periods of L and q of R.
struct Fraction {
    int p = 0;
    int q = 0;
    // How far the ratio lies from p / q, relative: 0.001 is 0.1 %.
    double error = 0.0;
};

inline constexpr int kMaxTerm = 8;
// The figure of a ratio this near its fraction is recognised as it.
inline constexpr double kOnFraction = 0.001;
// Nearer than this, the figure turns slowly enough to be followed by eye.
inline constexpr double kNearFraction = 0.02;

// `ratio` > 0.
Fraction NearestFraction(double ratio);

// How often a second the figure of fL and fR near p : q turns through all
// its shapes and comes back to where it was: |q·fL − p·fR|. For 1 : 1 the
// beat of the two.
double TurningHz(double leftHz, double rightHz, const Fraction& fraction);

} // namespace duoscope

#pragma once

#include "RingdownFit.h"

#include <optional>
#include <string>
#include <vector>

namespace duoscope {

// A value and its standard uncertainty.
struct Uncertain {
    double value = 0;
    double u = 0;
};

// What a ring-down says of its circuit. For an oscillation: the damped
// frequency fd and the decay time τ as fitted, the logarithmic decrement
// δ = 1/(fd·τ), the undamped frequency f0 = √(fd² + 1/(2πτ)²) and
// Q = π·f0·τ, their uncertainties from the fit's covariance of fd and τ.
// Without one (an RC circuit) only τ.
struct RingdownResults {
    bool ok = false;
    bool oscillates = false;
    Uncertain fd, tau, decrement, f0, q;
    Uncertain amplitudeMv, offsetMv;
    int edges = 0;                 // averaged
    bool overloaded = false;       // an input reached full scale
    bool edgeFromMeasured = false; // no reference: edges found on the measured channel
};

RingdownResults ResultsOf(const RingdownFit& fit);

// The results as the window and standard error show them, a line each,
// in Czech ("fd = 502,87 ± 0,02 Hz").
std::vector<std::string> ResultLines(const RingdownResults& results);

// A warning that belongs with the results, or none.
std::optional<std::string> ResultWarning(const RingdownResults& results);

// The Czech text of a value with its uncertainty, rounded to the
// uncertainty's two significant digits: "502,87 ± 0,02 Hz".
std::string UncertainText(const Uncertain& value, std::string_view unit);

} // namespace duoscope

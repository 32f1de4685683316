#pragma once

#include "RingdownFit.h"
#include "RingdownResults.h"

#include <span>
#include <string>

namespace duoscope {

// The columns of the averaged ring-down's CSV.
inline constexpr const char* kRingdownColumns[] = {"t [ms]", "U [mV]", "fit [mV]"};

// The averaged ring-down, a line per sample: its time after the edge in
// ms, its value and the fitted curve's in mV (the fit's cell empty outside
// the fitted part). `separator` ',' for CSV, '\t' for the clipboard; dot
// decimals either way.
std::string RingdownTableText(std::span<const double> millivolts, const RingdownFit& fit,
                              double sampleRate, double timeOffset, char separator);

// What the ring-down was measured with, for the results' file.
struct RingdownContext {
    std::string excitation; // "square 10.00 Hz" or "steps"
    double amplitudeMv = 0;
    char channel = 'L';
    std::string circuit; // empty without a virtual one
};

// The results as CSV lines, "quantity,value,uncertainty,unit", dot
// decimals: fd, tau, delta, f0, Q (as far as they exist), the edges, the
// overload, then the settings.
std::string RingdownResultsCsv(const RingdownResults& results, const RingdownContext& context);

} // namespace duoscope

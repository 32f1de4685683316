/*
 * Builds the texts of the averaged ring-down and of its results as strings. The table evaluates
 * the fitted curve anew for each sample in the fitted part, so it needs the sample rate and time
 * offset that the fit was given. The results list fitted quantities only when they are valid, but
 * the conditions of the measurement regardless.
 */
#include "RingdownFiles.h"

#include "DecimalText.h"

#include <cmath>
#include <cstdio>

namespace duoscope {

namespace {

// Digits enough to keep what the uncertainty leaves significant.
std::string Exact(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

void Line(std::string& out, std::string_view name, const std::string& value, const std::string& u,
          std::string_view unit) {
    out += name;
    out += ',';
    out += value;
    out += ',';
    out += u;
    out += ',';
    out += unit;
    out += '\n';
}

} // namespace

std::string RingdownTableText(std::span<const double> millivolts, const RingdownFit& fit,
                              double sampleRate, double timeOffset, char separator) {
    std::string out;
    for (const char* column : kRingdownColumns) {
        // Compares pointers, not texts: only the array's first element equals itself here, so no
        // separator precedes it.
        if (column != kRingdownColumns[0])
            out += separator;
        out += column;
    }
    out += '\n';
    for (std::size_t k = 0; k < millivolts.size(); ++k) {
        // In seconds, as the fit's curve takes it; only the printed column is in ms. With offset 0
        // at 48000 Hz, sample 48 gives 0.001 s, printed as 1 ms.
        const double t = (static_cast<double>(k) + timeOffset) / sampleRate;
        AppendFixed(out, t * 1e3, 4);
        out += separator;
        AppendFixed(out, millivolts[k], 3);
        out += separator;
        const auto i = static_cast<int>(k);
        // The separator is already written, so a row outside the fit still has its third, empty
        // cell. The fit's last index is exclusive.
        if (fit.ok && i >= fit.first && i < fit.last)
            AppendFixed(out, fit.at(t), 3);
        out += '\n';
    }
    return out;
}

std::string RingdownResultsCsv(const RingdownResults& r, const RingdownContext& context) {
    std::string out = "veličina,hodnota,nejistota,jednotka\n";
    if (r.ok) {
        if (r.oscillates) {
            Line(out, "fd", Exact(r.fd.value), Exact(r.fd.u), "Hz");
            // The value and its uncertainty must be scaled alike from seconds to ms.
            Line(out, "tau", Exact(r.tau.value * 1e3), Exact(r.tau.u * 1e3), "ms");
            Line(out, "delta", Exact(r.decrement.value), Exact(r.decrement.u), "");
            Line(out, "f0", Exact(r.f0.value), Exact(r.f0.u), "Hz");
            Line(out, "Q", Exact(r.q.value), Exact(r.q.u), "");
        } else {
            Line(out, "tau", Exact(r.tau.value * 1e3), Exact(r.tau.u * 1e3), "ms");
        }
        Line(out, "A", Exact(r.amplitudeMv.value), Exact(r.amplitudeMv.u), "mV");
        Line(out, "c", Exact(r.offsetMv.value), Exact(r.offsetMv.u), "mV");
    }
    Line(out, "hrany", std::to_string(r.edges), "", "");
    Line(out, "přebuzení", r.overloaded ? "1" : "0", "", "");
    Line(out, "buzení", context.excitation, "", "");
    std::string amplitude;
    AppendFixed(amplitude, context.amplitudeMv, 1);
    Line(out, "amplituda", amplitude, "", "mV");
    Line(out, "kanál", std::string(1, context.channel), "", "");
    if (!context.circuit.empty())
        Line(out, "obvod", context.circuit, "", "");
    return out;
}

} // namespace duoscope

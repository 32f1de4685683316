#include "SpectrumTables.h"

#include "DecimalText.h"

#include <cmath>
#include <numbers>

namespace duoscope {

namespace {

void Cell(std::string& out, char separator, double value, int decimals) {
    out += separator;
    AppendFixed(out, value, decimals);
}

double Factor(const Calibration& c, SpectrumChannel channel) {
    return channel == SpectrumChannel::Left ? c.leftFactor : c.rightFactor;
}

} // namespace

double Millivolts(double rmsCounts, double factor) {
    // A sample of x counts is x · factor ÷ √2 mV.
    return rmsCounts * factor / std::numbers::sqrt2;
}

double Dbv(double millivolts) {
    return millivolts > 0.0 ? 20 * std::log10(millivolts / 1000) : NAN;
}

std::string SpectrumCsv(const double* left, const double* right, int bins, double binHz,
                        const Calibration& c) {
    std::string out = "f [Hz],UL [mV],UR [mV],UL [dBV],UR [dBV]\n";
    out.reserve(out.size() + static_cast<std::size_t>(bins) * 44);
    for (int k = 0; k < bins; ++k) {
        AppendFixed(out, k * binHz, 3);
        const double l = Millivolts(left[k], c.leftFactor);
        const double r = Millivolts(right[k], c.rightFactor);
        Cell(out, ',', l, 4);
        Cell(out, ',', r, 4);
        Cell(out, ',', Dbv(l), 2);
        Cell(out, ',', Dbv(r), 2);
        out += '\n';
    }
    return out;
}

std::string HarmonicsText(const HarmonicTable& t, SpectrumChannel channel, const Calibration& c,
                          char s) {
    std::string out = "n";
    out += s;
    out += "f [Hz]";
    out += s;
    out += channel == SpectrumChannel::Left ? "UL [mV]" : "UR [mV]";
    out += s;
    out += "podíl [%]";
    out += s;
    out += "podíl [dB]";
    out += s;
    out += "fáze [°]\n";
    if (!t.measured)
        return out;
    const double factor = Factor(c, channel);
    for (int n = 1; n <= t.count; ++n) {
        const HarmonicRow& row = t.rows[static_cast<std::size_t>(n - 1)];
        out += std::to_string(n);
        Cell(out, s, row.hz, 2);
        Cell(out, s, Millivolts(row.rms, factor), 4);
        Cell(out, s, 100 * row.share, 3);
        Cell(out, s, row.share > 0.0 ? 20 * std::log10(row.share) : NAN, 2);
        Cell(out, s, row.phaseDeg, 2);
        out += '\n';
    }
    for (const auto& [name, ratio] :
         {std::pair{"THD", t.thd}, std::pair{"THD+N", t.thdPlusNoise}}) {
        out += name;
        out += s;
        out += s;
        Cell(out, s, 100 * ratio, 3);
        Cell(out, s, ratio > 0.0 ? 20 * std::log10(ratio) : NAN, 2);
        out += s;
        out += '\n';
    }
    return out;
}

} // namespace duoscope

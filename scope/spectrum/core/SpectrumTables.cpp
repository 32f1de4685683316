/*
 * Turns RMS counts into millivolts and dBV and writes the spectrum and the harmonics as text
 * tables. Both tables build one string row by row through Number and Cell, which apply the style's
 * decimal sign and separator. The first field of a row is written without Cell, since Cell puts a
 * separator in front.
 */
#include "SpectrumTables.h"

#include "DecimalText.h"

#include <algorithm>
#include <cstddef>

#include <cmath>
#include <numbers>

namespace duoscope {

namespace {

// Only the characters added by this call are searched for a dot, so the text already in the table
// stays as it is.
void Number(std::string& out, const TextStyle& style, double value, int decimals) {
    const std::size_t from = out.size();
    AppendFixed(out, value, decimals);
    if (style.decimal != '.')
        std::replace(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), '.',
                     style.decimal);
}

void Cell(std::string& out, const TextStyle& style, double value, int decimals) {
    out += style.separator;
    Number(out, style, value, decimals);
}

double Factor(const Calibration& c, SpectrumChannel channel) {
    return channel == SpectrumChannel::Left ? c.leftFactor : c.rightFactor;
}

} // namespace

// For example, 200 counts with a factor of 0.5 are 70.71 mV.
double Millivolts(double rmsCounts, double factor) {
    // A sample of x counts is x · factor ÷ √2 mV.
    return rmsCounts * factor / std::numbers::sqrt2;
}

// 1000 mV is 0 dBV and 100 mV is -20 dBV. Zero has no logarithm to show, so it gives NaN rather
// than minus infinity.
double Dbv(double millivolts) {
    return millivolts > 0.0 ? 20 * std::log10(millivolts / 1000) : NAN;
}

std::string SpectrumCsv(const double* left, const double* right, int bins, double binHz,
                        const Calibration& c, const TextStyle& style) {
    std::string out;
    for (const char* name : {"f [Hz]", "UL [mV]", "UR [mV]", "UL [dBV]", "UR [dBV]"}) {
        if (!out.empty())
            out += style.separator;
        out += name;
    }
    out += '\n';
    // Room for about 44 bytes a row, to spare repeated growth; longer rows still fit, as the
    // string grows by itself.
    out.reserve(out.size() + static_cast<std::size_t>(bins) * 44);
    for (int k = 0; k < bins; ++k) {
        Number(out, style, k * binHz, 3);
        const double l = Millivolts(left[k], c.leftFactor);
        const double r = Millivolts(right[k], c.rightFactor);
        Cell(out, style, l, 4);
        Cell(out, style, r, 4);
        Cell(out, style, Dbv(l), 2);
        Cell(out, style, Dbv(r), 2);
        out += '\n';
    }
    return out;
}

std::string HarmonicsText(const HarmonicTable& t, SpectrumChannel channel, const Calibration& c,
                          const TextStyle& style) {
    const char s = style.separator;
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
    // Without a measurement the table is its heading alone.
    if (!t.measured)
        return out;
    const double factor = Factor(c, channel);
    for (int n = 1; n <= t.count; ++n) {
        const HarmonicRow& row = t.rows[static_cast<std::size_t>(n - 1)];
        out += std::to_string(n);
        Cell(out, style, row.hz, 2);
        Cell(out, style, Millivolts(row.rms, factor), 4);
        Cell(out, style, 100 * row.share, 3);
        // A share is a ratio to 1: 0.01 is written as 1.000 % and -40.00 dB.
        Cell(out, style, row.share > 0.0 ? 20 * std::log10(row.share) : NAN, 2);
        Cell(out, style, row.phaseDeg, 2);
        out += '\n';
    }
    for (const auto& [name, ratio] :
         {std::pair{"THD", t.thd}, std::pair{"THD+N", t.thdPlusNoise}}) {
        out += name;
        // Two bare separators leave the frequency and voltage fields empty, so that the ratio
        // falls under the share; the one after the decibels leaves the phase empty. Each row thus
        // has the heading's six fields.
        out += s;
        out += s;
        Cell(out, style, 100 * ratio, 3);
        Cell(out, style, ratio > 0.0 ? 20 * std::log10(ratio) : NAN, 2);
        out += s;
        out += '\n';
    }
    return out;
}

} // namespace duoscope

#include "Amplitude.h"

#include "Capture.h"
#include "ReadoutText.h"
#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace duoscope {

namespace {

using SumArray = std::array<double, kSumSize>;

std::uint32_t Magnitude(std::int32_t v) {
    return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
}

// Peak, running sums of squares and level of a freshly split channel.
double MeasureLevel(const SampleArray& x, int n, SumArray& sums, std::uint16_t& peak,
                    double factor) {
    sums[0] = 0.0;
    // The first frame of the block counts neither for the peak nor the level.
    // Four running maxima keep the loop from waiting on one comparison chain.
    std::uint32_t top[4] = {};
    int i = 1;
    for (; i + 3 < n; i += 4)
        for (int j = 0; j < 4; ++j)
            top[j] = std::max(top[j], Magnitude(x[static_cast<std::size_t>(i + j)]));
    for (; i < n; ++i)
        top[0] = std::max(top[0], Magnitude(x[static_cast<std::size_t>(i)]));
    const std::uint32_t highest = std::max(std::max(top[0], top[1]), std::max(top[2], top[3]));
    peak = static_cast<std::uint16_t>(std::min<std::uint32_t>(highest, 0xFFFF));

    // Every partial sum is a whole number far below 2^53, so summing in
    // integers gives the same doubles without the slow floating-point chain.
    // Entry n lies past the split; entries past the array read as zero.
    std::int64_t sum = 0;
    const int inside = std::min(n, kArraySize - 1);
    for (int k = 1; k <= inside; ++k) {
        const std::int64_t v = x[static_cast<std::size_t>(k)];
        sum += v * v;
        sums[static_cast<std::size_t>(k) + 1] = static_cast<double>(sum);
    }
    for (int k = std::max(inside, 0) + 1; k <= n; ++k)
        sums[static_cast<std::size_t>(k) + 1] = static_cast<double>(sum);
    if (n <= 0)
        return 0.0;
    return std::sqrt(sums[static_cast<std::size_t>(n) + 1] / n) * factor;
}

} // namespace

void FormatLevel(double v, Readout& out) {
    std::size_t n = 0;
    const char* unit = "mV";
    if (v < 100) {
        n = FormatFixedTo(out.text, sizeof out.text, RoundHalfEven(v * 10) / 10.0, 4, 1);
    } else if (v < 1000) {
        n = FormatFixedTo(out.text, sizeof out.text, RoundHalfEven(v), 4, 0);
    } else {
        // The millivolts, rounded, go to hundredths of a volt halves-to-even
        // on their exact decimal value, not on its binary neighbour.
        const std::int32_t hundredths = RoundHalfEven(RoundHalfEven(v) / 10.0);
        n = FormatFixedTo(out.text, sizeof out.text, hundredths / 100.0, 2, 2);
        unit = "V";
    }
    AppendText(out, n, unit);
}

void FormatPeaks(const ScopeState& s, PeakText& out) {
    std::snprintf(out.text, sizeof out.text, "rmaxl =%u     rmaxr =%u",
                  static_cast<unsigned>(s.LeftPeak), static_cast<unsigned>(s.RightPeak));
}

double CountsForMillivolts(double millivolts, double rmsFactor) {
    // The level divides by both channels' count of samples: a channel's own
    // RMS reads 1/√2 of itself.
    return millivolts / rmsFactor * std::sqrt(2.0);
}

void LeftAmplitude(ScopeState& s, Readout& edit4, PeakText& edit11) {
    SplitLeftChannel(s);
    s.LeftRms =
        MeasureLevel(s.LeftSamples, ChannelCount(s), s.LeftSumSq, s.LeftPeak, s.LeftRmsFactor);
    FormatLevel(s.LeftRms, edit4);
    FormatPeaks(s, edit11);
}

void RightAmplitude(ScopeState& s, Readout& edit1) {
    SplitRightChannel(s);
    s.RightRms =
        MeasureLevel(s.RightSamples, ChannelCount(s), s.RightSumSq, s.RightPeak, s.RightRmsFactor);
    FormatLevel(s.RightRms, edit1);
}

} // namespace duoscope

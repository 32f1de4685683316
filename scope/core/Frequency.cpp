#include "Frequency.h"

#include "Capture.h"
#include "ReadoutText.h"
#include "Rounding.h"

#include <algorithm>
#include <cstddef>

namespace duoscope {

namespace {

constexpr std::int64_t kEnvelopeDivisor = 16;
// Both edge searches give up here.
constexpr int kEdgeSearchEnd = 20000;
constexpr double kHalfFrameRate = 22050.0;
constexpr double kOnePassLimit = 100.0;
// Silence, noise, or a signal mostly beyond the screen: what a silent
// channel has always read, above the limit, so that the readout says
// "f > fmax" and the time base is the fastest.
constexpr double kNoFundamentalHz = kHalfFrameRate / 7;

// Pass one suits low frequencies; above 100 Hz pass two measures finer.
struct PassParams {
    int lookAhead;
    int skip;
};
constexpr PassParams kPassOne{3, 95};
constexpr PassParams kPassTwo{1, 5};

// In the two highest right ranges the reciprocal factor would put the rise
// threshold at 200 or 500 counts; these ranges use 100.
constexpr double kHighRightRangeFactor = 0.01;

struct Channel {
    const SampleArray& samples;
    SampleArray& envelope;
    std::uint16_t& signStart;
    double& measured;
    double& shown;
    MeasuredFundamental& fundamental;
};

// The channel's fundamental over the delivered frames in whole hertz,
// measured once per delivery: the frames that follow show the same samples
// again. The readout shows whole hertz, and its layout and the time base
// decide on what it shows: a tone right on one of their limits, as the
// generator plays them, does not flip between the two sides with the
// measurement's last digits.
double FundamentalHz(ScopeState& s, const Channel& c) {
    MeasuredFundamental& m = c.fundamental;
    if (m.serial != s.CaptureSerial) {
        m.serial = s.CaptureSerial;
        const Fundamental f = s.Meter.measure(c.samples.data(), ChannelCount(s) / 2);
        switch (f.kind) {
        case Fundamental::Kind::Periodic:
            m.hz = RoundHalfEven(f.hz);
            break;
        case Fundamental::Kind::Slow:
            m.hz = 0.0;
            break;
        case Fundamental::Kind::None:
            m.hz = kNoFundamentalHz;
            break;
        }
    }
    return m.hz;
}

double Shown(const ScopeState& s, double measured) {
    return s.FreqFromGenerator == 1 ? static_cast<double>(s.Gen1Freq) : measured;
}

void FormatHz(Readout& out, std::int32_t hz, int width) {
    out.text[0] = ' ';
    const std::size_t n = 1 + FormatFixedTo(out.text + 1, sizeof out.text - 1, hz, width, 0);
    AppendText(out, n, "Hz");
}

Panel14Change MeasureChannel(ScopeState& s, Channel c, double threshold, Readout& out) {
    // The half-wave passes leave the envelope and the sign start that the
    // trigger search meets, and their own reading; the readout shows the
    // fundamental.
    c.measured = HalfWavePeriod(c.samples, c.envelope, c.signStart, ChannelCount(s), threshold,
                                kPassOne.lookAhead, kPassOne.skip);
    c.shown = Shown(s, FundamentalHz(s, c));
    if (c.shown <= kOnePassLimit) {
        FormatHz(out, RoundHalfEven(c.shown), 5);
        return Panel14Change::Keep;
    }
    // Pass two would find the same start and rebuild the same envelope from
    // the same samples; only its edge searches differ.
    c.measured =
        HalfWaveFrequency(c.envelope, c.signStart, threshold, kPassTwo.lookAhead, kPassTwo.skip);
    if (c.shown > kMaxShownFrequency) {
        AppendText(out, 0, "f > fmax");
        return Panel14Change::Keep;
    }
    FormatHz(out, RoundHalfEven(c.shown), 4);
    return Panel14Change::Hide;
}

} // namespace

void FollowPositiveHalfWaves(const SampleArray& x, SampleArray& e, std::uint16_t& signStart,
                             int count) {
    const int last = std::min(count, kArraySize - 1);
    for (int i = 1; i <= last; ++i) {
        if (x[static_cast<std::size_t>(i)] > 0) {
            signStart = static_cast<std::uint16_t>(i);
            e[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)];
            break;
        }
    }
    const int m = signStart;
    if (m >= kArraySize)
        return;
    // x/16 + E - E/16 is exact in doubles for 16-bit-sized values, so
    // truncating it equals the integer quotient (x + 15E) / 16, which C++
    // also truncates toward zero. E may start negative where the trigger
    // search left its envelope.
    std::int64_t prev = e[static_cast<std::size_t>(m)];
    int i = m + 1;
    for (; i <= last && prev < 0; ++i) {
        const std::int64_t v = x[static_cast<std::size_t>(i)];
        prev = v < 0 ? 0 : (v + (kEnvelopeDivisor - 1) * prev) / kEnvelopeDivisor;
        e[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(prev);
    }
    // From here on no term is negative, and the quotient is an unsigned
    // shift: the signed division's rounding step stood in the loop's chain.
    for (; i <= last; ++i) {
        const std::int64_t v = x[static_cast<std::size_t>(i)];
        prev = v < 0 ? 0
                     : static_cast<std::int64_t>(
                           static_cast<std::uint64_t>(v + (kEnvelopeDivisor - 1) * prev) /
                           kEnvelopeDivisor);
        e[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(prev);
    }
}

double HalfWaveFrequency(const SampleArray& e, std::uint16_t signStart, double threshold,
                         int lookAhead, int skip) {
    int p = signStart;
    for (;;) {
        const std::int32_t e0 = At(e, p);
        const std::int32_t e1 = At(e, p + lookAhead);
        const std::int32_t e2 = At(e, p + 2 * lookAhead);
        ++p;
        if ((e0 <= threshold && e1 > e0 && e2 > e0) || p >= kEdgeSearchEnd)
            break;
    }
    const int start = p - 1;

    int q = start + 1 + skip;
    for (;;) {
        const std::int32_t v = At(e, q);
        ++q;
        if (v == 0 || q >= kEdgeSearchEnd || q >= kArraySize)
            break;
    }
    const int end = q == start ? start + 1 : q;
    return kHalfFrameRate / (end - start);
}

double HalfWavePeriod(const SampleArray& x, SampleArray& e, std::uint16_t& signStart, int count,
                      double threshold, int lookAhead, int skip) {
    FollowPositiveHalfWaves(x, e, signStart, count);
    return HalfWaveFrequency(e, signStart, threshold, lookAhead, skip);
}

double LeftZeroThreshold(const ScopeState& s) {
    return 1.0 / s.LeftRangeFactor;
}

double RightZeroThreshold(const ScopeState& s) {
    const bool high = s.RightRange == VoltRange::V20 || s.RightRange == VoltRange::V50;
    return 1.0 / (high ? kHighRightRangeFactor : s.RightRangeFactor);
}

Panel14Change LeftFrequency(ScopeState& s, Readout& edit12) {
    return MeasureChannel(s,
                          {s.LeftSamples, s.LeftSmooth, s.LeftSignStart, s.LeftMeasFreq, s.LeftFreq,
                           s.LeftFundamental},
                          LeftZeroThreshold(s), edit12);
}

Panel14Change RightFrequency(ScopeState& s, Readout& edit8) {
    return MeasureChannel(s,
                          {s.RightSamples, s.RightSmooth, s.RightSignStart, s.RightMeasFreq,
                           s.RightFreq, s.RightFundamental},
                          RightZeroThreshold(s), edit8);
}

} // namespace duoscope

#include "Fundamental.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace duoscope {

namespace {

constexpr double kFrameRate = 44100.0;
// A lag leaves at least a quarter of the block to compare with; the
// refining multiple a third.
constexpr int kLongestLagQuarters = 3;
constexpr int kRefineLagThirds = 2;
// How well the block repeats at its period, 1 exactly and 0 not at all:
// noise stays far below this.
constexpr double kClarity = 0.5;
// The lags between samples are too coarse for periods above twice the
// screen's limit, and what repeats there at whole lags is aliasing.
constexpr double kHighestReadHz = 5000.0;
// The period's peak may lie this far below the highest one: a peak at half
// the period reaches (b² - a²) / (b² + a²) of it, where a and b are the
// strengths of the odd and the even harmonics, so a weak fundamental still
// counts. Noise lowers every peak alike: twice the highest one's shortfall
// is allowed besides.
constexpr double kTolerance = 0.002;
constexpr double kShortfallSlack = 2.0;

} // namespace

double FundamentalMeter::Nsdf(int lag) const {
    // 2 r(t) / (sum of x[i]² + x[i + t]² over the overlap).
    const auto n = static_cast<std::size_t>(count_);
    const auto t = static_cast<std::size_t>(lag);
    const double energy = squares_[n - t] + (squares_[n] - squares_[t]);
    return energy > 0.0 ? 2.0 * acf_.at(lag) / energy : 0.0;
}

// The top of the peak whose highest lag is `lag`: the cosine through it and
// its neighbours, which a sine's curve is; a parabola where no cosine fits.
FundamentalMeter::Peak FundamentalMeter::PeakAt(int lag) const {
    const double a = Nsdf(lag - 1);
    const double b = Nsdf(lag);
    const double c = Nsdf(lag + 1);
    const double curve = 2 * b - a - c;
    const double bend = std::min(curve, 1.0);
    const double cosine = b > 0.0 ? (a + c) / (2 * b) : 2.0;
    if (cosine > -1.0 && cosine < 1.0) {
        const double step = std::acos(cosine);
        const double shift = std::atan((c - a) / (2 * b * std::sin(step)));
        return {lag + shift / step, b / std::cos(shift), bend};
    }
    const double shift = curve > 0.0 ? (c - a) / (2 * curve) : 0.0;
    return {lag + shift, b + (c - a) * shift / 4, bend};
}

bool FundamentalMeter::MostlyAboveTheScreen() const {
    const int firstHigh =
        static_cast<int>(kHighestReadHz * 2 * (Autocorrelation::kBins - 1) / kFrameRate);
    double total = 0.0;
    double high = 0.0;
    for (int bin = 0; bin < Autocorrelation::kBins; ++bin) {
        total += acf_.power(bin);
        if (bin >= firstHigh)
            high += acf_.power(bin);
    }
    return high > total / 2;
}

bool FundamentalMeter::FindPeaks(int longest) {
    // One peak per lobe above zero; the lobe around lag 0 does not count.
    peakCount_ = 0;
    best_ = 0.0;
    firstZero_ = 0;
    const auto keep = [this](int top) {
        const Peak p = PeakAt(top);
        best_ = std::max(best_, p.value);
        if (peakCount_ < kMaxPeaks)
            peaks_[static_cast<std::size_t>(peakCount_++)] = p;
    };
    bool inLobe = false;
    int top = 0;
    double topValue = 0.0;
    for (int lag = 1; lag <= longest; ++lag) {
        const double v = Nsdf(lag);
        if (firstZero_ == 0) {
            if (v < 0.0)
                firstZero_ = lag;
        } else if (v > 0.0) {
            if (!inLobe || v > topValue) {
                top = lag;
                topValue = v;
            }
            inLobe = true;
        } else if (inLobe) {
            inLobe = false;
            keep(top);
        }
    }
    // A lobe still rising at the longest lag has not shown its top.
    if (inLobe && top < longest)
        keep(top);
    return firstZero_ != 0;
}

double FundamentalMeter::ChoosePeriod(double meanPower) const {
    // A sine of a few counts repeats only as well as its rounding to whole
    // counts lets it; a sharp peak's height is known from three lags only
    // roughly.
    const double rounding = 1.0 / meanPower;
    const double shortfall = kTolerance + kShortfallSlack * (1 - best_) + rounding;
    for (int i = 0; i < peakCount_; ++i) {
        const Peak& p = peaks_[static_cast<std::size_t>(i)];
        if (p.value >= best_ - (shortfall + p.bend * p.bend / 8))
            return p.lag;
    }
    return 0.0;
}

double FundamentalMeter::Refine(double period) const {
    // Doubling the multiple, the peak sought lies within a quarter period
    // of where the last estimate puts it, well inside its own lobe.
    const double farthest = static_cast<double>(count_) * kRefineLagThirds / 3;
    for (int multiple = 2; multiple * period <= farthest; multiple *= 2) {
        const double centre = multiple * period;
        const int from = std::max(static_cast<int>(std::ceil(centre - period / 4)), 1);
        const int to = std::min(static_cast<int>(std::floor(centre + period / 4)), count_ - 2);
        int top = 0;
        double topValue = -2.0;
        for (int lag = from; lag <= to; ++lag) {
            const double v = Nsdf(lag);
            if (v > topValue) {
                top = lag;
                topValue = v;
            }
        }
        if (top == 0)
            break;
        period = PeakAt(top).lag / multiple;
    }
    return period;
}

Fundamental FundamentalMeter::measure(const std::int32_t* x, int count) {
    count_ = std::clamp(count, 0, kMaxFrames);
    const auto n = static_cast<std::size_t>(count_);
    if (count_ < 4)
        return {};
    // Without its mean: an offset would look like a period of any length.
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += x[i];
    const double mean = static_cast<double>(sum) / count_;
    squares_[0] = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = x[i] - mean;
        centred_[i] = v;
        squares_[i + 1] = squares_[i] + v * v;
    }
    if (squares_[n] == 0.0)
        return {};
    acf_.compute(centred_.data(), count_);
    if (MostlyAboveTheScreen())
        return {};

    const int longest = count_ * kLongestLagQuarters / 4;
    if (!FindPeaks(longest))
        return {Fundamental::Kind::Slow, 0.0};
    if (best_ < kClarity) {
        // Still on its way down at a quarter of the longest lag: a period
        // longer than the block could show.
        const bool slow = firstZero_ * 4 >= longest;
        return {slow ? Fundamental::Kind::Slow : Fundamental::Kind::None, 0.0};
    }
    const double period = ChoosePeriod(squares_[n] / count_);
    if (period <= 0.0)
        return {};
    return {Fundamental::Kind::Periodic, kFrameRate / Refine(period)};
}

} // namespace duoscope

#pragma once

#include <array>

namespace duoscope {

// Grid lines of an axis within its view, the labelled ones with their
// values; fixed storage, so that drawing allocates nothing.
struct AxisTicks {
    static constexpr int kMax = 64;
    struct Tick {
        double value = 0.0;
        bool labelled = false;
    };
    std::array<Tick, kMax> ticks{};
    int count = 0;
    // Decimals the labels need.
    int decimals = 0;
    void add(double value, bool labelled) {
        if (count < kMax)
            ticks[static_cast<std::size_t>(count++)] = {value, labelled};
    }
};

// The spectrum's frequency axis, shared by the plot and the spectrogram:
// linear from 0 or logarithmic from 10 Hz, to half the sample rate, zoomed
// and panned within those ends.
class FrequencyAxis {
public:
    enum class Scale { Linear, Logarithmic };
    static constexpr double kTopHz = 22050.0;
    static constexpr double kLowestLogHz = 10.0;
    // The narrowest view: 2 Hz linear, a fiftieth of an octave logarithmic.
    static constexpr double kNarrowestHz = 2.0;
    static constexpr double kNarrowestRatio = 1.0139;

    FrequencyAxis() { showAll(); }

    Scale scale() const { return scale_; }
    // A new scale shows its whole band: 0 to 22,050 Hz, or 20 Hz to 20 kHz.
    void setScale(Scale scale);
    void showAll();
    // A view from `from` to `to`, kept within the ends.
    void show(double from, double to);
    double from() const { return from_; }
    double to() const { return to_; }

    // 0 at the left edge to 1 at the right one; beyond them outside.
    double position(double hz) const;
    double frequency(double position) const;

    // Narrower by `factor` (wider above 1), about the point at `position`.
    void zoom(double factor, double position);
    // By `fraction` of the view's width, to the right when positive.
    void pan(double fraction);

    // About `labels` labelled lines across the view: 1, 2 and 5 of each
    // decade on a logarithmic axis that spans decades, round steps
    // otherwise.
    AxisTicks ticks(int labels) const;

private:
    Scale scale_ = Scale::Logarithmic;
    double from_ = 20.0;
    double to_ = 20000.0;
};

// Round steps of 1, 2 or 5 times a power of ten, about `labels` of them
// from `from` to `to`, with the grid lines between labelled ones.
AxisTicks RoundTicks(double from, double to, int labels);

} // namespace duoscope

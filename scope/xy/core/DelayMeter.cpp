#include "DelayMeter.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>

namespace duoscope {

namespace {

double Mean(const double* x, int count) {
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += x[i];
    return sum / count;
}

} // namespace

DelayMeter::DelayMeter() = default;

DelayReading DelayMeter::measure(const double* right, const double* left) {
    // Without their offsets, which would correlate at every lag alike.
    const double leftMean = Mean(left, kFrames);
    const double rightMean = Mean(right, kFrames);
    double* l = leftTransform_.samples();
    double* r = rightTransform_.samples();
    leftSquares_[0] = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        l[i] = left[i] - leftMean;
        leftSquares_[static_cast<std::size_t>(i + 1)] =
            leftSquares_[static_cast<std::size_t>(i)] + l[i] * l[i];
    }
    // R's middle stretch against L at every lag: each lag sums over the same
    // frames of R, so that no lag is favoured by a longer overlap.
    double rightEnergy = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        const bool middle = i < kMiddle;
        r[i] = middle ? right[i + kMaxLag] - rightMean : 0.0;
        rightEnergy += r[i] * r[i];
    }
    leftTransform_.forward();
    rightTransform_.forward();
    std::complex<double>* a = leftTransform_.spectrum();
    const std::complex<double>* b = rightTransform_.spectrum();
    for (int k = 0; k < leftTransform_.bins(); ++k)
        a[k] *= std::conj(b[k]);
    leftTransform_.backward();
    // Entry j: the sum over the middle of R[n] · L[n + j − kMaxLag].
    const double* c = leftTransform_.samples();

    DelayReading out;
    int best = -1;
    for (int j = 0; j < kLags; ++j) {
        const double leftEnergy = leftSquares_[static_cast<std::size_t>(j + kMiddle)] -
                                  leftSquares_[static_cast<std::size_t>(j)];
        const double norm = std::sqrt(leftEnergy * rightEnergy);
        likeness_[static_cast<std::size_t>(j)] = norm > 0.0 ? c[j] / kFrames / norm : 0.0;
        if (best < 0 || likenessAt(j) > likenessAt(best))
            best = j;
    }
    if (best < 0 || !(likenessAt(best) >= kLeastLikeness))
        return out;

    // The peaks as high: the top of each stretch above the bar.
    const double bar = kAsHigh * likenessAt(best);
    int chosen = best;
    int repeat = 0;
    for (int j = 0; j < kLags;) {
        if (likenessAt(j) < bar) {
            ++j;
            continue;
        }
        int top = j;
        for (; j < kLags && likenessAt(j) >= bar; ++j)
            if (likenessAt(j) > likenessAt(top))
                top = j;
        if (top == best)
            continue;
        const int apart = std::abs(top - best);
        if (repeat == 0 || apart < repeat)
            repeat = apart;
        if (std::abs(top - kMaxLag) < std::abs(chosen - kMaxLag))
            chosen = top;
    }
    double at = chosen;
    if (chosen > 0 && chosen < kLags - 1) {
        const double y0 = likenessAt(chosen - 1);
        const double y1 = likenessAt(chosen);
        const double y2 = likenessAt(chosen + 1);
        const double bend = y0 - 2 * y1 + y2;
        if (bend < 0.0)
            at += std::clamp(0.5 * (y0 - y2) / bend, -0.5, 0.5);
    }
    out.found = true;
    out.frames = at - kMaxLag;
    out.likeness = likenessAt(chosen);
    out.repeatFrames = repeat;
    return out;
}

} // namespace duoscope

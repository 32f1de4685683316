#include "HarmonicFit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace duoscope {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The oscillators are set exactly again this often, so that rounding never
// builds up in their rotation.
constexpr int kReanchor = 1024;
// A harmonic is used while its phase cannot turn by more than this in the
// uncertainty of f between the halves: three standard deviations below
// half a turn.
constexpr double kSafeTurnRadians = 1.0;
// The uncertainty that a step leaves, in its own standard deviations.
constexpr double kDeviations = 4.0;
// A harmonic counts as strong at this share of the strongest one.
constexpr double kStrong = 0.1;
constexpr int kMaxSteps = 12;
// The rounding of a sample to whole counts.
constexpr double kRoundingVariance = 1.0 / 12;

// The most frames of whole periods of `hz` within `frames`; all of them
// when they hold less than one period.
int WholePeriods(int frames, double hz) {
    const double period = HarmonicFit::kFrameRate / hz;
    const double periods = std::floor(frames / period);
    if (periods < 1.0)
        return frames;
    return std::min(frames, static_cast<int>(std::lround(periods * period)));
}

// Σ e^(j·step·(origin + i)) for i from 0 to count − 1: a geometric series,
// exact where step is not a whole number of turns.
std::complex<double> Geometric(double step, double origin, long long count) {
    const std::complex<double> first = std::polar(1.0, step * origin);
    const std::complex<double> ratio = std::polar(1.0, step);
    const std::complex<double> all = std::polar(1.0, step * static_cast<double>(count));
    return first * (1.0 - all) / (1.0 - ratio);
}

double Wrapped(double radians) {
    return radians - kTwoPi * std::round(radians / kTwoPi);
}

} // namespace

double HarmonicFit::fit(const double* x, int first, int frames, double hz, int count,
                        std::complex<double>* phasors) {
    const double cycles = hz / kFrameRate;
    if (count == 1)
        return fitOne(x, first, frames, hz, phasors);
    std::array<double, kMaxHarmonics> zr{}, zi{}, wr{}, wi{}, sr{}, si{};
    for (int n = 0; n < count; ++n) {
        wr[static_cast<std::size_t>(n)] = std::cos(kTwoPi * cycles * (n + 1));
        wi[static_cast<std::size_t>(n)] = std::sin(kTwoPi * cycles * (n + 1));
    }
    // Whole groups of four, for the vector units; the harmonics beyond
    // `count` turn at zero.
    const auto lanes = static_cast<std::size_t>((count + 3) / 4 * 4);
    double sum = 0.0;
    double squares = 0.0;
    for (int from = 0; from < frames; from += kReanchor) {
        for (int n = 0; n < count; ++n) {
            const double turns = cycles * (n + 1) * (first + from);
            const double angle = kTwoPi * (turns - std::floor(turns));
            zr[static_cast<std::size_t>(n)] = std::cos(angle);
            zi[static_cast<std::size_t>(n)] = std::sin(angle);
        }
        const int to = std::min(frames, from + kReanchor);
        for (int i = from; i < to; ++i) {
            const double v = x[first + i];
            sum += v;
            squares += v * v;
            for (std::size_t n = 0; n < lanes; ++n) {
                sr[n] += v * zr[n];
                si[n] += v * zi[n];
                const double r = zr[n] * wr[n] - zi[n] * wi[n];
                zi[n] = zr[n] * wi[n] + zi[n] * wr[n];
                zr[n] = r;
            }
        }
    }
    return solve(first, frames, hz, count, sr.data(), si.data(), sum, squares, phasors);
}

double HarmonicFit::fitOne(const double* x, int first, int frames, double hz,
                           std::complex<double>* phasors) {
    // One harmonic alone: four oscillators a frame apart, each turning by
    // four frames, so that the vector units take four frames at once.
    constexpr int kLanes = 4;
    const double cycles = hz / kFrameRate;
    const double wr = std::cos(kTwoPi * cycles * kLanes);
    const double wi = std::sin(kTwoPi * cycles * kLanes);
    std::array<double, kLanes> zr{}, zi{}, sr{}, si{}, sums{}, squares{};
    int from = 0;
    for (; from + kLanes <= frames; from += kReanchor) {
        for (int l = 0; l < kLanes; ++l) {
            const double turns = cycles * (first + from + l);
            const double angle = kTwoPi * (turns - std::floor(turns));
            zr[static_cast<std::size_t>(l)] = std::cos(angle);
            zi[static_cast<std::size_t>(l)] = std::sin(angle);
        }
        const int to = from + std::min(frames - from, kReanchor) / kLanes * kLanes;
        for (int i = from; i < to; i += kLanes) {
            for (std::size_t l = 0; l < kLanes; ++l) {
                const double v = x[first + i + static_cast<int>(l)];
                sums[l] += v;
                squares[l] += v * v;
                sr[l] += v * zr[l];
                si[l] += v * zi[l];
                const double r = zr[l] * wr - zi[l] * wi;
                zi[l] = zr[l] * wi + zi[l] * wr;
                zr[l] = r;
            }
        }
        if (to < from + kReanchor) {
            from = to;
            break;
        }
    }
    // The frames that fill no group of four.
    double c = 0.0, s = 0.0, sum = 0.0, square = 0.0;
    for (int i = std::min(from, frames); i < frames; ++i) {
        const double v = x[first + i];
        const double turns = cycles * (first + i);
        const double angle = kTwoPi * (turns - std::floor(turns));
        c += v * std::cos(angle);
        s += v * std::sin(angle);
        sum += v;
        square += v * v;
    }
    for (std::size_t l = 0; l < kLanes; ++l) {
        c += sr[l];
        s += si[l];
        sum += sums[l];
        square += squares[l];
    }
    return solve(first, frames, hz, 1, &c, &s, sum, square, phasors);
}

double HarmonicFit::solve(int first, int frames, double hz, int count, const double* xc,
                          const double* xs, double sum, double squares,
                          std::complex<double>* phasors) {
    // The basis: cos nθ and sin nθ for n = 1 to count, then 1. Its sums with
    // itself come from S(k) = Σ e^(jkθ), k = 0 to 2·count.
    const double step = kTwoPi * hz / kFrameRate;
    std::array<std::complex<double>, 2 * kMaxHarmonics + 1> sums{};
    sums[0] = frames;
    for (int k = 1; k <= 2 * count; ++k)
        sums[static_cast<std::size_t>(k)] = Geometric(k * step, first, frames);
    const auto at = [&sums](int k) {
        return k >= 0 ? sums[static_cast<std::size_t>(k)]
                      : std::conj(sums[static_cast<std::size_t>(-k)]);
    };
    const int size = 2 * count + 1;
    for (int n = 1; n <= count; ++n) {
        const int c = 2 * (n - 1);
        for (int m = 1; m <= count; ++m) {
            const int d = 2 * (m - 1);
            const std::complex<double> minus = at(n - m);
            const std::complex<double> plus = at(n + m);
            normal_[c][d] = (minus.real() + plus.real()) / 2;
            normal_[c + 1][d + 1] = (minus.real() - plus.real()) / 2;
            normal_[c][d + 1] = (plus.imag() - minus.imag()) / 2; // cos nθ · sin mθ
            normal_[d + 1][c] = normal_[c][d + 1];
        }
        normal_[c][size - 1] = normal_[size - 1][c] = at(n).real();
        normal_[c + 1][size - 1] = normal_[size - 1][c + 1] = at(n).imag();
        right_[c] = xc[n - 1];
        right_[c + 1] = xs[n - 1];
    }
    normal_[size - 1][size - 1] = frames;
    right_[size - 1] = sum;

    // Cholesky: the matrix is positive definite wherever the stretch holds
    // more frames than unknowns.
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j <= i; ++j) {
            double v = normal_[i][j];
            for (int k = 0; k < j; ++k)
                v -= lower_[i][k] * lower_[j][k];
            if (i == j) {
                if (!(v > 0.0)) {
                    std::fill(phasors, phasors + count, std::complex<double>());
                    return squares / frames;
                }
                lower_[i][i] = std::sqrt(v);
            } else {
                lower_[i][j] = v / lower_[j][j];
            }
        }
    }
    const auto projections = right_;
    for (int i = 0; i < size; ++i) {
        double v = right_[i];
        for (int k = 0; k < i; ++k)
            v -= lower_[i][k] * right_[k];
        right_[i] = v / lower_[i][i];
    }
    for (int i = size; i-- > 0;) {
        double v = right_[i];
        for (int k = i + 1; k < size; ++k)
            v -= lower_[k][i] * right_[k];
        right_[i] = v / lower_[i][i];
    }
    // a·cos + b·sin = Re((a − jb) e^(jθ)).
    for (int n = 0; n < count; ++n)
        phasors[n] = {right_[2 * n], -right_[2 * n + 1]};
    // What the fit leaves: Σx² − wᵀb, exact at any number of periods.
    double fitted = 0.0;
    for (int i = 0; i < size; ++i)
        fitted += right_[static_cast<std::size_t>(i)] * projections[static_cast<std::size_t>(i)];
    return std::max(squares - fitted, 0.0) / frames;
}

HarmonicFit::Result HarmonicFit::measure(const double* x, int frames, double hz,
                                         double uncertaintyHz, int count) {
    Result r;
    count = std::clamp(count, 0, kMaxHarmonics);
    if (frames < 4 || count == 0 || !(hz > 0.0))
        return r;

    // Which harmonics are strong, from a short look at f as it is known;
    // one alone is.
    int lowest = 1;
    if (count > 1) {
        const int look = std::min(frames, WholePeriods(std::min(frames, 8192), hz));
        fit(x, frames - look, look, hz, count, early_.data());
        double strongest = 0.0;
        for (int n = 0; n < count; ++n)
            strongest = std::max(strongest, std::abs(early_[static_cast<std::size_t>(n)]));
        while (lowest < count &&
               std::abs(early_[static_cast<std::size_t>(lowest - 1)]) < kStrong * strongest)
            ++lowest;
    }

    double sigma = std::max(uncertaintyHz, 1e-9 * hz);
    for (int step = 0; step < kMaxSteps; ++step) {
        // Two halves of whole periods each, the later ending with the stretch.
        int half = frames / 2;
        const double safe = kSafeTurnRadians * kFrameRate / (kTwoPi * lowest * sigma);
        const bool whole = half <= safe;
        if (!whole)
            half = static_cast<int>(safe);
        half = WholePeriods(std::max(half, 2), hz);
        const double apart = half / kFrameRate; // seconds between the halves
        const int used = std::clamp(static_cast<int>(kSafeTurnRadians / (kTwoPi * sigma * apart)),
                                    lowest, count);
        const int early = frames - 2 * half;
        // The noise: what the used harmonics leave of the halves.
        const double residual = (fit(x, early, half, hz, used, early_.data()) +
                                 fit(x, early + half, half, hz, used, late_.data())) /
                                2;
        const double noise = std::max(residual, kRoundingVariance);

        // Each harmonic's drift weighed by the inverse of its variance.
        double weights = 0.0;
        double drift = 0.0;
        for (int n = 0; n < used; ++n) {
            const auto k = static_cast<std::size_t>(n);
            const double power = std::abs(early_[k]) * std::abs(late_[k]);
            if (!(power > 0.0))
                continue;
            const double turn = Wrapped(std::arg(late_[k] * std::conj(early_[k])));
            const double scale = kTwoPi * (n + 1) * apart;
            // var(turn) = 2 · 2·noise / (half · A²)
            const double w = scale * scale * power * half / (4 * noise);
            weights += w;
            drift += w * turn / scale;
        }
        if (!(weights > 0.0))
            break;
        const double shift = drift / weights;
        const double deviation = 1.0 / std::sqrt(weights);
        hz += shift;
        sigma = std::max(kDeviations * deviation, 1e-9 * hz);

        const bool done = whole && used == count && std::fabs(shift) <= kDeviations * deviation;
        if (done || step == kMaxSteps - 1) {
            // The two halves are whole periods each, together too: their
            // phasors at the refined f, for the shift was within the noise.
            r.ok = true;
            r.hz = hz;
            r.frames = 2 * half;
            r.count = count;
            for (int n = 0; n < count; ++n) {
                const auto k = static_cast<std::size_t>(n);
                r.phasors[k] = (early_[k] + late_[k]) / 2.0;
            }
            r.noiseVariance = residual;
            return r;
        }
    }
    return r;
}

double HarmonicFit::PhaseDeviation(const Result& r, double amplitude) {
    if (!(amplitude > 0.0) || r.frames <= 0)
        return INFINITY;
    return std::sqrt(2 * std::max(r.noiseVariance, kRoundingVariance) / r.frames) / amplitude;
}

} // namespace duoscope

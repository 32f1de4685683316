/*
 * Fits an averaged ring-down with a damped oscillation about a constant level, or with a plain
 * exponential decay when no oscillation holds up, and derives the parameters' uncertainties.
 * FitRingdown estimates the tail's level and noise, and FirstGuess reads a decay rate and
 * frequency from the samples. In each round LinearFit then supplies the remaining coefficients,
 * Solve refines them all together through GSL, and the fitted decay decides where the usable part
 * ends for the next round. The helpers count time in milliseconds, while the returned fit is in
 * seconds and hertz.
 */
#include "RingdownFit.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace duoscope {

namespace {

// Inside the fit time runs in milliseconds, so that the decay rate and the
// angular frequency stay numbers of ordinary size.
constexpr double kMsPerSecond = 1000;
constexpr int kMaxIterations = 200;
constexpr int kRounds = 4;

// Positions in the oscillating model's vector of five. The plain decay has three, amplitude, level
// and rate at 0, 1 and 2, so of these names only kA fits both models.
enum Param { kA, kB, kC, kRate, kOmega };

// Borrows the samples and their times; both arrays must outlive the call to Solve.
struct Data {
    const double* y;
    const double* t; // ms
    std::size_t n;
    bool oscillates;
};

// GSL's callback for model minus measurement. With this sign the Jacobian is the derivative of the
// model itself; turning one round means turning the other.
int Residuals(const gsl_vector* p, void* params, gsl_vector* f) {
    const auto& d = *static_cast<const Data*>(params);
    const double a = gsl_vector_get(p, kA);
    const double c = gsl_vector_get(p, d.oscillates ? kC : 1);
    const double rate = gsl_vector_get(p, d.oscillates ? kRate : 2);
    for (std::size_t i = 0; i < d.n; ++i) {
        const double e = std::exp(-rate * d.t[i]);
        double model = c;
        if (d.oscillates) {
            const double w = gsl_vector_get(p, kOmega) * d.t[i];
            // Cosine and sine parts instead of amplitude and phase: both enter linearly, so
            // LinearFit can find them once the rate and frequency are given.
            model += e * (a * std::cos(w) + gsl_vector_get(p, kB) * std::sin(w));
        } else {
            model += a * e;
        }
        gsl_vector_set(f, i, model - d.y[i]);
    }
    return GSL_SUCCESS;
}

// Derivatives of the residuals, a row per sample, with the columns in the order of the parameter
// vector. A change to the model in Residuals has to be repeated here.
int Jacobian(const gsl_vector* p, void* params, gsl_matrix* jac) {
    const auto& d = *static_cast<const Data*>(params);
    const double a = gsl_vector_get(p, kA);
    for (std::size_t i = 0; i < d.n; ++i) {
        const double t = d.t[i];
        if (d.oscillates) {
            const double b = gsl_vector_get(p, kB);
            const double e = std::exp(-gsl_vector_get(p, kRate) * t);
            const double w = gsl_vector_get(p, kOmega) * t;
            const double cw = std::cos(w);
            const double sw = std::sin(w);
            gsl_matrix_set(jac, i, kA, e * cw);
            gsl_matrix_set(jac, i, kB, e * sw);
            gsl_matrix_set(jac, i, kC, 1);
            gsl_matrix_set(jac, i, kRate, -t * e * (a * cw + b * sw));
            gsl_matrix_set(jac, i, kOmega, t * e * (b * cw - a * sw));
        } else {
            const double e = std::exp(-gsl_vector_get(p, 2) * t);
            gsl_matrix_set(jac, i, 0, e);
            gsl_matrix_set(jac, i, 1, 1);
            gsl_matrix_set(jac, i, 2, -t * a * e);
        }
    }
    return GSL_SUCCESS;
}

// Least squares of y on the columns, by the normal equations: small and
// well conditioned for the two or three columns of a first guess.
template <std::size_t N>
std::optional<std::array<double, N>> LinearFit(const std::vector<std::array<double, N>>& columns,
                                               std::span<const double> y) {
    // Each row holds the N coefficients of a normal equation and, in column N, its right-hand
    // side.
    std::array<std::array<double, N + 1>, N> m{};
    for (std::size_t i = 0; i < columns.size(); ++i)
        for (std::size_t r = 0; r < N; ++r) {
            for (std::size_t c = 0; c < N; ++c)
                m[r][c] += columns[i][r] * columns[i][c];
            m[r][N] += columns[i][r] * y[i];
        }
    // Gauss-Jordan elimination: each column is cleared above and below its pivot, which leaves a
    // diagonal matrix, so every unknown is then a single division.
    for (std::size_t c = 0; c < N; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < N; ++r)
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c]))
                pivot = r;
        // Written as a negation so that a NaN pivot is refused as well as a zero one.
        if (!(std::fabs(m[pivot][c]) > 0))
            return std::nullopt;
        std::swap(m[c], m[pivot]);
        for (std::size_t r = 0; r < N; ++r)
            if (r != c) {
                const double k = m[r][c] / m[c][c];
                for (std::size_t k2 = c; k2 <= N; ++k2)
                    m[r][k2] -= k * m[c][k2];
            }
    }
    std::array<double, N> x{};
    for (std::size_t r = 0; r < N; ++r)
        x[r] = m[r][N] / m[r][r];
    return x;
}

struct Guess {
    bool oscillates = false;
    double rate = 0;  // 1/ms
    double omega = 0; // rad/ms
};

// A first guess from the zero crossings about the tail's level and the
// peaks between them.
Guess FirstGuess(std::span<const double> y, std::span<const double> t, double level, double noise,
                 int first, int end) {
    Guess g;
    std::vector<double> crossings;
    std::vector<std::pair<double, double>> peaks; // t, ln |peak|
    int side = 0;
    double peak = 0, peakT = 0;
    for (int k = first; k < end; ++k) {
        const double z = y[k] - level;
        // Samples within two noise widths of the level belong to neither side, so noise about the
        // level does not count as a crossing.
        const int s = z > 2 * noise ? 1 : z < -2 * noise ? -1 : 0;
        if (s != 0 && side != 0 && s != side) {
            // Between the last sample on the old side and this one.
            int j = k - 1;
            while (j > first && (y[j] - level) * side <= 0)
                --j;
            const double z0 = y[j] - level;
            const double z1 = y[j + 1] - level;
            // Linear interpolation between the two samples: 3 above the level, then 1 below it,
            // puts the crossing at 3 / (3 + 1) = 0.75 of the step.
            const double frac = z0 != z1 ? z0 / (z0 - z1) : 0.5;
            crossings.push_back(t[j] + frac * (t[j + 1] - t[j]));
            // The half-wave just ended gives its peak. The one after the last crossing is not
            // recorded, as it may be cut short.
            peaks.emplace_back(peakT, std::log(peak));
            peak = 0;
        }
        if (s != 0)
            side = s;
        if (std::fabs(z) > peak) {
            peak = std::fabs(z);
            peakT = t[k];
        }
    }
    const double span = t[end - 1] - t[first];
    g.oscillates = crossings.size() >= 2;
    if (g.oscillates) {
        // Crossings lie half a period, π radians, apart: five of them spread over 2 ms make 4π / 2
        // = 2π rad/ms, which is 1 kHz.
        g.omega = std::numbers::pi * static_cast<double>(crossings.size() - 1) /
                  (crossings.back() - crossings.front());
        peaks.erase(peaks.begin()); // the first one lies before a whole half-wave
    } else {
        // Without an oscillation every sample clearly off the level serves as a point of the
        // decay.
        peaks.clear();
        for (int k = first; k < end; ++k)
            if (std::fabs(y[k] - level) > 3 * noise)
                peaks.emplace_back(t[k], std::log(std::fabs(y[k] - level)));
    }
    if (peaks.size() >= 2) {
        // A straight line through ln |peak| against time falls with the decay rate, so the rate is
        // its slope negated.
        double st = 0, sl = 0, stt = 0, stl = 0;
        for (const auto& [pt, pl] : peaks) {
            st += pt;
            sl += pl;
            stt += pt * pt;
            stl += pt * pl;
        }
        const double n = static_cast<double>(peaks.size());
        const double slope = (n * stl - st * sl) / (n * stt - st * st);
        g.rate = -slope;
    }
    // Catches a growing or undefined slope, and also a single remaining peak, as two crossings
    // leave. The substitute lets the ring fall to e^-3, about 5 %, over the span.
    if (!(g.rate > 0) || !std::isfinite(g.rate))
        g.rate = 3 / span;
    return g;
}

// The covariance is for unit variance; the caller scales it by the scatter of the residuals. A
// plain decay fills only the first three places.
struct Solution {
    bool ok = false;
    std::array<double, 5> p{};
    std::array<std::array<double, 5>, 5> cov{};
    double chisq = 0;
};

// Refines the starting values by GSL's trust-region least squares. The length of the start vector,
// five or three, must agree with the model that the data selects.
Solution Solve(const Data& data, std::span<const double> start) {
    const std::size_t np = start.size();
    Solution s;
    // Leaves some degrees of freedom, without which the variance would mean nothing.
    if (data.n <= np + 2)
        return s;
    gsl_multifit_nlinear_parameters params = gsl_multifit_nlinear_default_parameters();
    gsl_multifit_nlinear_workspace* w =
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &params, data.n, np);
    if (w == nullptr)
        return s;
    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = Residuals;
    fdf.df = Jacobian;
    fdf.fvv = nullptr;
    fdf.n = data.n;
    fdf.p = np;
    // GSL wants a non-const pointer; both callbacks read the data as const.
    fdf.params = const_cast<Data*>(&data);
    gsl_vector* x = gsl_vector_alloc(np);
    gsl_matrix* covar = gsl_matrix_alloc(np, np);
    for (std::size_t i = 0; i < np; ++i)
        gsl_vector_set(x, i, start[i]);
    int info = 0;
    int status = gsl_multifit_nlinear_init(x, &fdf, w);
    if (status == GSL_SUCCESS)
        status = gsl_multifit_nlinear_driver(kMaxIterations, 1e-12, 1e-12, 1e-12, nullptr, nullptr,
                                             &info, w);
    // A fit that ran out of iterations close to its end still counts.
    if (status == GSL_SUCCESS || status == GSL_EMAXITER) {
        // This vector belongs to the workspace, so its values are copied before the workspace is
        // freed.
        const gsl_vector* best = gsl_multifit_nlinear_position(w);
        gsl_multifit_nlinear_covar(gsl_multifit_nlinear_jac(w), 0.0, covar);
        gsl_blas_ddot(gsl_multifit_nlinear_residual(w), gsl_multifit_nlinear_residual(w), &s.chisq);
        s.ok = true;
        for (std::size_t i = 0; i < np; ++i) {
            s.p[i] = gsl_vector_get(best, i);
            for (std::size_t j = 0; j < np; ++j)
                s.cov[i][j] = gsl_matrix_get(covar, i, j);
            s.ok = s.ok && std::isfinite(s.p[i]);
        }
    }
    gsl_matrix_free(covar);
    gsl_vector_free(x);
    gsl_multifit_nlinear_free(w);
    return s;
}

// Takes a copy because nth_element reorders it. For an even count it is the upper of the middle
// two: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

} // namespace

double RingdownFit::envelope(double t) const {
    return amplitude * std::exp(-t / tau);
}

// Time is in seconds after the edge. The offset is added here but is no part of the envelope.
double RingdownFit::at(double t) const {
    const double e = envelope(t);
    return offset + (oscillates ? e * std::cos(2 * std::numbers::pi * fd * t + phase) : e);
}

// Returns a fit that is not ok when the record is too short, too quiet or fits neither model. The
// indices it reports count from the start of the given samples, since only their end is trimmed.
RingdownFit FitRingdown(std::span<const double> y, const FitSettings& settings) {
    // GSL's own handler would end the program on a singular step.
    gsl_set_error_handler_off();
    RingdownFit fit;
    // The next edge rings before it, too, through the same filters.
    const int first = std::max(settings.skip, 0);
    // Drops as many samples at the end as are skipped at the start: 1000 samples with a skip of 20
    // leave 20 to 979.
    const int n = static_cast<int>(y.size()) - first;
    if (n - first < 16)
        return fit;
    y = y.first(static_cast<std::size_t>(n));
    std::vector<double> t(y.size());
    // The time offset is in samples. Times count from the edge, not from the first fitted sample,
    // so the amplitude refers to the edge.
    for (int k = 0; k < n; ++k)
        t[k] = (k + settings.timeOffset) / settings.sampleRate * kMsPerSecond;

    // The tail's level, and the noise from its sample-to-sample steps,
    // which a slow drift hardly touches.
    const int tail = std::max(8, (n - first) / 10);
    double level = 0;
    for (int k = n - tail; k < n; ++k)
        level += y[k];
    level /= tail;
    std::vector<double> steps;
    for (int k = n - std::max(16, (n - first) / 4) + 1; k < n; ++k)
        steps.push_back(std::fabs(y[k] - y[k - 1]));
    double largest = 0;
    for (int k = first; k < n; ++k)
        largest = std::max(largest, std::fabs(y[k] - level));
    // The median step of white noise is 0.954 σ. A record without noise
    // (an average of identical edges) still has its rounding: 100 dB below
    // its largest value is as far as a fit follows it.
    const double floor = 1e-5 * largest;
    // Noise of about a count, rounded to counts, leaves most steps 0: its
    // median says nothing, and its RMS (√2 σ) tells it.
    double stepMedian = Median(steps);
    if (!(stepMedian > 0)) {
        double squares = 0;
        for (const double step : steps)
            squares += step * step;
        stepMedian = steps.empty() ? 0 : 0.954 * std::sqrt(squares / (2.0 * steps.size()));
    }
    double noise = std::max(stepMedian / 0.954, floor);
    // The last sample above the threshold sets the end. Stopping at the first quiet one would cut
    // an oscillation where it passes through its level.
    int end = first;
    for (int k = first; k < n; ++k)
        if (std::fabs(y[k] - level) > settings.noiseFactor * noise)
            end = k + 1;
    if (end - first < 12)
        return fit;

    Guess g = FirstGuess(y, t, level, noise, first, end);
    // Each round takes the rate and frequency as given, solves the linear coefficients for them,
    // and only then refines everything together. This spares the guess from needing amplitudes.
    for (int round = 0; round < kRounds; ++round) {
        std::vector<double> start;
        if (g.oscillates) {
            std::vector<std::array<double, 3>> columns;
            for (int k = first; k < end; ++k) {
                const double e = std::exp(-g.rate * t[k]);
                columns.push_back({e * std::cos(g.omega * t[k]), e * std::sin(g.omega * t[k]), 1});
            }
            const auto abc = LinearFit(columns, y.subspan(first, end - first));
            if (!abc)
                break;
            start = {(*abc)[0], (*abc)[1], (*abc)[2], g.rate, g.omega};
        } else {
            std::vector<std::array<double, 2>> columns;
            for (int k = first; k < end; ++k)
                columns.push_back({std::exp(-g.rate * t[k]), 1});
            const auto ac = LinearFit(columns, y.subspan(first, end - first));
            if (!ac)
                break;
            start = {(*ac)[0], (*ac)[1], g.rate};
        }
        const Data data{y.data() + first, t.data() + first, static_cast<std::size_t>(end - first),
                        g.oscillates};
        const Solution s = Solve(data, start);
        const double rate = s.p[g.oscillates ? kRate : 2];
        // A ring that would have started far above anything recorded is a
        // fit gone astray.
        const double size = g.oscillates ? std::hypot(s.p[kA], s.p[kB]) : std::fabs(s.p[0]);
        // The size is carried from the edge to the first fitted sample, where recorded values
        // exist to compare it with. If they reach 200 from the level, a fit starting above 2000
        // there is refused.
        const bool sane = rate > 0 && size * std::exp(-rate * t[first]) <= 10 * largest &&
                          (!g.oscillates || s.p[kOmega] > 0);
        // A failed plain decay ends the search, and a fit accepted in an earlier round then
        // stands.
        if (!s.ok || !sane) {
            if (!g.oscillates)
                break;
            // What looked like an oscillation may be an overdamped decay.
            g.oscillates = false;
            continue;
        }
        const auto np = static_cast<double>(start.size());
        // Divides by the samples less the parameters, as the parameters absorb some of the
        // scatter; the reported residual below divides by all samples.
        const double variance = s.chisq / (static_cast<double>(end - first) - np);
        fit.ok = true;
        fit.oscillates = g.oscillates;
        fit.first = first;
        fit.last = end;
        fit.residual = std::sqrt(s.chisq / (end - first));
        fit.tau = 1 / (rate * kMsPerSecond);
        // Derivative of tau by the rate, which carries the rate's uncertainty over. A rate of 0.5
        // per ms gives a tau of 2 ms and a derivative of -0.004 s per unit of rate.
        const double dTau = -1 / (rate * rate * kMsPerSecond);
        if (g.oscillates) {
            const double a = s.p[kA], b = s.p[kB];
            const double amp = std::hypot(a, b);
            fit.amplitude = amp;
            // Turns a·cos + b·sin into amp·cos(ωt + phase), hence the minus: a = 3 and b = -4 give
            // amplitude 5 and phase atan2(4, 3), about 0.93 rad.
            fit.phase = std::atan2(-b, a);
            fit.offset = s.p[kC];
            fit.fd = s.p[kOmega] * kMsPerSecond / (2 * std::numbers::pi);
            const double dFd = kMsPerSecond / (2 * std::numbers::pi);
            const auto& c = s.cov;
            // Partial derivatives of amplitude and phase by a and b. The two are correlated, so
            // the variances below need the mixed term too.
            const double da = a / amp, db = b / amp;
            const double pa = b / (amp * amp), pb = -a / (amp * amp);
            fit.uAmplitude = std::sqrt(
                variance * (da * da * c[kA][kA] + 2 * da * db * c[kA][kB] + db * db * c[kB][kB]));
            fit.uPhase = std::sqrt(
                variance * (pa * pa * c[kA][kA] + 2 * pa * pb * c[kA][kB] + pb * pb * c[kB][kB]));
            fit.uOffset = std::sqrt(variance * c[kC][kC]);
            fit.uTau = std::fabs(dTau) * std::sqrt(variance * c[kRate][kRate]);
            fit.uFd = dFd * std::sqrt(variance * c[kOmega][kOmega]);
            // Keeps the sign of dTau: tau falls as the rate rises, so the covariance changes sign
            // against that of rate and frequency.
            fit.covTauFd = dTau * dFd * variance * c[kRate][kOmega];
        } else {
            // The sign stays, unlike in the oscillating case: a decay that approaches its level
            // from below has a negative amplitude.
            fit.amplitude = s.p[0];
            fit.offset = s.p[1];
            fit.fd = fit.phase = fit.uFd = fit.uPhase = fit.covTauFd = 0;
            fit.uAmplitude = std::sqrt(variance * s.cov[0][0]);
            fit.uOffset = std::sqrt(variance * s.cov[1][1]);
            fit.uTau = std::fabs(dTau) * std::sqrt(variance * s.cov[2][2]);
        }
        // Less than half a period seen is no oscillation to speak of.
        if (fit.oscillates && fit.fd * (t[end - 1] - t[first]) / kMsPerSecond < 0.5) {
            g.oscillates = false;
            continue;
        }
        // The part above the noise, as the fit now tells the two.
        noise = std::max(fit.residual, floor);
        // The envelope reaches the threshold after tau·ln(fade). With a fade of 100 and a tau of
        // 96 samples that is 442.1 samples, so with no offset the new end is 443 + 1 = 444.
        const double fade = std::fabs(fit.amplitude) / (settings.noiseFactor * noise);
        int newEnd = n;
        if (fade > 1) {
            const double tEnd = fit.tau * std::log(fade) * settings.sampleRate;
            // The lower bound keeps enough samples for Solve; the earlier length check ensures
            // that it stays below n.
            newEnd = std::clamp(static_cast<int>(std::ceil(tEnd - settings.timeOffset)) + 1,
                                first + 12, n);
        }
        // A shift of up to 2 % of the fitted length, or two samples, would hardly change the fit:
        // at 500 samples, ten are let pass.
        if (std::abs(newEnd - end) <= std::max(2, (end - first) / 50))
            break;
        if (round + 1 == kRounds)
            break;
        end = newEnd;
        g.rate = rate;
        g.omega = g.oscillates ? s.p[kOmega] : 0;
    }
    // A ring that starts within the noise, or whose size the fit cannot
    // tell, is none: noise alone fits some decay by chance.
    const double start = (first + settings.timeOffset) / settings.sampleRate;
    const double above = std::fabs(fit.envelope(start)) / (settings.noiseFactor * fit.residual);
    // Above the noise for a few samples at least.
    if (fit.ok && (above < 2 || fit.tau * std::log(above) * settings.sampleRate < 8 ||
                   std::fabs(fit.amplitude) < 5 * fit.uAmplitude))
        fit.ok = false;
    return fit;
}

} // namespace duoscope

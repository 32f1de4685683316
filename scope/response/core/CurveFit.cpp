#include "CurveFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace duoscope {

namespace {

constexpr double kFinestDb = 1e-3;

// The three basis functions at x.
std::array<double, 3> Basis(CurveModel model, double x) {
    const double x2 = x * x;
    switch (model) {
    case CurveModel::BandPass:
        return {1 / x2, 1, x2};
    case CurveModel::LowPass:
        return {1, x2, x2 * x2};
    case CurveModel::HighPass:
        return {1 / (x2 * x2), 1 / x2, 1};
    case CurveModel::FirstOrderLowPass:
        return {1, x2, 0};
    case CurveModel::FirstOrderHighPass:
        return {0, 1 / x2, 1};
    }
    return {};
}

bool FirstOrder(CurveModel model) {
    return model == CurveModel::FirstOrderLowPass || model == CurveModel::FirstOrderHighPass;
}

double Power(double gainDb) {
    return std::pow(10.0, -gainDb / 10);
}

// The roots u > 0 of p·u² + q·u + r = 0.
std::array<double, 2> PositiveRoots(double p, double q, double r, int* count) {
    std::array<double, 2> roots{};
    *count = 0;
    if (p == 0) {
        if (q != 0 && -r / q > 0)
            roots[(*count)++] = -r / q;
        return roots;
    }
    const double d = q * q - 4 * p * r;
    if (d < 0)
        return roots;
    // Without cancellation.
    const double s = -0.5 * (q + std::copysign(std::sqrt(d), q));
    for (const double u : {s / p, s != 0 ? r / s : 0.0})
        if (u > 0 && std::isfinite(u))
            roots[(*count)++] = u;
    return roots;
}

} // namespace

double CurveFit::powerAt(double hz) const {
    const std::array<double, 3> b = Basis(model, hz / referenceHz);
    return c[0] * b[0] + c[1] * b[1] + c[2] * b[2];
}

double CurveFit::gainDbAt(double hz) const {
    const double p = powerAt(hz);
    return p > 0 ? -10 * std::log10(p) : std::numeric_limits<double>::quiet_NaN();
}

std::optional<double> CurveFit::peakHz() const {
    const auto [a, b, cc] = c;
    double x = 0;
    switch (model) {
    case CurveModel::FirstOrderLowPass:
    case CurveModel::FirstOrderHighPass:
        return std::nullopt;   // at an end of the axis
    case CurveModel::BandPass: // -2a/x³ + 2c·x = 0
        if (!(a > 0 && cc > 0))
            return std::nullopt;
        x = std::pow(a / cc, 0.25);
        break;
    case CurveModel::LowPass: // x² = -b / 2c
        if (!(cc > 0 && b < 0))
            return std::nullopt;
        x = std::sqrt(-b / (2 * cc));
        break;
    case CurveModel::HighPass: // in z = 1/x²: z = -b / 2a
        if (!(a > 0 && b < 0))
            return std::nullopt;
        x = 1 / std::sqrt(-b / (2 * a));
        break;
    }
    if (!(std::isfinite(x) && x > 0 && powerAt(x * referenceHz) > 0))
        return std::nullopt;
    return x * referenceHz;
}

std::optional<double> CurveFit::levelHz(double levelDb, double fromHz, double toHz) const {
    const double y = Power(levelDb);
    const auto [a, b, cc] = c;
    int count = 0;
    std::array<double, 2> u{};
    bool inverse = false; // the roots are of 1/x²
    switch (model) {
    case CurveModel::BandPass: // in u = x²: c·u² + (b - y)·u + a = 0
        u = PositiveRoots(cc, b - y, a, &count);
        break;
    case CurveModel::LowPass: // c·u² + b·u + (a - y) = 0
    case CurveModel::FirstOrderLowPass:
        u = PositiveRoots(cc, b, a - y, &count);
        break;
    case CurveModel::HighPass: // in u = 1/x²: a·u² + b·u + (c - y) = 0
    case CurveModel::FirstOrderHighPass:
        u = PositiveRoots(a, b, cc - y, &count);
        inverse = true;
        break;
    }
    for (int i = 0; i < count; ++i) {
        const double x = inverse ? 1 / std::sqrt(u[i]) : std::sqrt(u[i]);
        const double hz = x * referenceHz;
        if (hz >= fromHz && hz <= toHz)
            return hz;
    }
    return std::nullopt;
}

std::optional<CurveFit> FitCurve(CurveModel model, std::span<const ResponsePoint> points) {
    // A first-order model's unused coefficient is held at 0 by a row of its own.
    const int unknowns = FirstOrder(model) ? 2 : 3;
    if (points.size() < static_cast<std::size_t>(unknowns))
        return std::nullopt;
    CurveFit fit;
    fit.model = model;
    // The middle of the points on log f: the basis stays near 1 there.
    double logSum = 0;
    for (const ResponsePoint& p : points)
        logSum += std::log(p.hz);
    fit.referenceHz = std::exp(logSum / static_cast<double>(points.size()));
    // The normal equations, each row weighted by 1/u² of its 1/|H|².
    std::array<std::array<double, 4>, 3> m{};
    for (const ResponsePoint& p : points) {
        if (!std::isfinite(p.gainDb) || !(p.hz > 0))
            return std::nullopt;
        const double y = Power(p.gainDb);
        const double u =
            y * std::numbers::ln10 / 10 *
            std::max(std::isfinite(p.gainUncertaintyDb) ? p.gainUncertaintyDb : 0, kFinestDb);
        const double w = 1 / (u * u);
        const std::array<double, 3> b = Basis(model, p.hz / fit.referenceHz);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                m[i][j] += w * b[i] * b[j];
            m[i][3] += w * b[i] * y;
        }
    }
    if (unknowns == 2) {
        const int unused = model == CurveModel::FirstOrderLowPass ? 2 : 0;
        m[unused] = {};
        m[unused][unused] = 1;
    }
    // Gaussian elimination with partial pivoting.
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 3; ++r)
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col]))
                pivot = r;
        std::swap(m[col], m[pivot]);
        if (!(std::fabs(m[col][col]) > 0))
            return std::nullopt;
        for (int r = col + 1; r < 3; ++r) {
            const double k = m[r][col] / m[col][col];
            for (int j = col; j < 4; ++j)
                m[r][j] -= k * m[col][j];
        }
    }
    for (int r = 2; r >= 0; --r) {
        double v = m[r][3];
        for (int j = r + 1; j < 3; ++j)
            v -= m[r][j] * fit.c[static_cast<std::size_t>(j)];
        fit.c[static_cast<std::size_t>(r)] = v / m[r][r];
    }
    for (const ResponsePoint& p : points) {
        const double y = Power(p.gainDb);
        const double u =
            y * std::numbers::ln10 / 10 *
            std::max(std::isfinite(p.gainUncertaintyDb) ? p.gainUncertaintyDb : 0, kFinestDb);
        const double e = (fit.powerAt(p.hz) - y) / u;
        fit.misfit += e * e;
    }
    if (!std::isfinite(fit.misfit))
        return std::nullopt;
    return fit;
}

std::optional<CurveFit> BestCurve(std::span<const ResponsePoint> points, CurveModel prefer) {
    std::optional<CurveFit> best = FitCurve(prefer, points);
    if (points.size() <= 3)
        return best;
    // The preferred curve stays while it goes through the points as their
    // noise allows: another, chosen for fitting the noise better, would
    // carry its own error into the result.
    const double allowed = 9.0 * static_cast<double>(points.size() - 3);
    if (best && best->misfit <= allowed)
        return best;
    for (const CurveModel model : kSecondOrderModels) {
        if (model == prefer)
            continue;
        const auto fit = FitCurve(model, points);
        if (fit && (!best || fit->misfit < best->misfit))
            best = fit;
    }
    return best;
}

} // namespace duoscope

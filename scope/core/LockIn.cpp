#include "LockIn.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace duoscope {

namespace {

// The oscillator steps by rotation and is set exactly again this often, so
// its rounding never builds up.
constexpr int kReanchor = 512;

// Sums of the three basis columns (cos, sin, 1) with each other and with
// one channel: the normal equations of the fit.
struct Normal {
    double cc = 0, cs = 0, ss = 0, c = 0, s = 0, n = 0;
};
struct Projection {
    double xc = 0, xs = 0, x = 0;
    double xx = 0; // the channel's own square
    int full = 0;  // samples at full scale
};

struct Fit {
    std::complex<double> phasor;
    double residual = 0; // RMS
};

bool FullScale(double x) {
    return x >= 32767.0 || x <= -32768.0;
}

// Solves the symmetric 3×3 system for the cos, sin and offset weights; what
// they leave of the channel is its sum of squares less their projection.
Fit Solve(const Normal& m, const Projection& p) {
    const std::array<std::array<double, 4>, 3> rows{{
        {m.cc, m.cs, m.c, p.xc},
        {m.cs, m.ss, m.s, p.xs},
        {m.c, m.s, m.n, p.x},
    }};
    auto a = rows;
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 3; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        std::swap(a[col], a[pivot]);
        if (a[col][col] == 0.0)
            return {};
        for (int r = col + 1; r < 3; ++r) {
            const double k = a[r][col] / a[col][col];
            for (int j = col; j < 4; ++j)
                a[r][j] -= k * a[col][j];
        }
    }
    std::array<double, 3> w{};
    for (int r = 2; r >= 0; --r) {
        double v = a[r][3];
        for (int j = r + 1; j < 3; ++j)
            v -= a[r][j] * w[j];
        w[r] = v / a[r][r];
    }
    const double left = p.xx - (w[0] * p.xc + w[1] * p.xs + w[2] * p.x);
    const double dof = m.n - 3;
    // a·cos + b·sin = Re((a - jb) e^(jθ)).
    return {{w[0], -w[1]}, dof > 0 ? std::sqrt(std::max(left, 0.0) / dof) : 0.0};
}

} // namespace

StereoPhasors LockIn(std::span<const std::int16_t> interleaved, double hz, double sampleRate) {
    StereoPhasors out;
    const auto available = static_cast<long long>(interleaved.size() / 2);
    if (available <= 0 || !(hz > 0.0) || !(sampleRate > 0.0))
        return out;
    const double perPeriod = sampleRate / hz;
    const double whole = std::floor(available / perPeriod);
    long long frames = available;
    if (whole >= 1.0)
        frames = std::min<long long>(available, std::llround(whole * perPeriod));
    out.frames = static_cast<int>(frames);
    out.periods = frames / perPeriod;

    const double cycles = hz / sampleRate; // periods per frame
    const std::complex<double> step = std::polar(1.0, 2 * std::numbers::pi * cycles);
    Normal m;
    Projection right, left;
    std::complex<double> z;
    for (long long i = 0; i < frames; ++i) {
        if (i % kReanchor == 0) {
            // The phase of frame i, reduced to one period before the sine.
            const double turns = cycles * static_cast<double>(i);
            z = std::polar(1.0, 2 * std::numbers::pi * (turns - std::floor(turns)));
        }
        const double c = z.real();
        const double s = z.imag();
        const double r = interleaved[static_cast<std::size_t>(2 * i)];
        const double l = interleaved[static_cast<std::size_t>(2 * i + 1)];
        m.cc += c * c;
        m.cs += c * s;
        m.ss += s * s;
        m.c += c;
        m.s += s;
        right.xc += r * c;
        right.xs += r * s;
        right.x += r;
        right.xx += r * r;
        right.full += FullScale(r);
        left.xc += l * c;
        left.xs += l * s;
        left.x += l;
        left.xx += l * l;
        left.full += FullScale(l);
        z *= step;
    }
    m.n = static_cast<double>(frames);
    const Fit r = Solve(m, right);
    const Fit l = Solve(m, left);
    out.right = r.phasor;
    out.left = l.phasor;
    out.rightResidual = r.residual;
    out.leftResidual = l.residual;
    out.rightFullScale = right.full;
    out.leftFullScale = left.full;
    return out;
}

} // namespace duoscope

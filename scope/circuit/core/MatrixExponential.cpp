#include "MatrixExponential.h"

#include <cmath>
#include <utility>

namespace {

SmallMatrix Product(const SmallMatrix& x, const SmallMatrix& y) {
    SmallMatrix p(x.n);
    for (int i = 0; i < x.n; ++i)
        for (int k = 0; k < x.n; ++k) {
            const double xik = x(i, k);
            if (xik == 0.0)
                continue;
            for (int j = 0; j < x.n; ++j)
                p(i, j) += xik * y(k, j);
        }
    return p;
}

// q := q⁻¹ p, by Gaussian elimination with partial pivoting. q is the
// Padé denominator of a matrix of norm ≤ 1/2, never singular.
SmallMatrix Solve(SmallMatrix q, SmallMatrix p) {
    const int n = q.n;
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(q(r, c)) > std::fabs(q(pivot, c)))
                pivot = r;
        std::swap(q.a[c], q.a[pivot]);
        std::swap(p.a[c], p.a[pivot]);
        for (int r = c + 1; r < n; ++r) {
            const double f = q(r, c) / q(c, c);
            if (f == 0.0)
                continue;
            for (int j = c; j < n; ++j)
                q(r, j) -= f * q(c, j);
            for (int j = 0; j < n; ++j)
                p(r, j) -= f * p(c, j);
        }
    }
    for (int c = n - 1; c >= 0; --c)
        for (int j = 0; j < n; ++j) {
            double s = p(c, j);
            for (int k = c + 1; k < n; ++k)
                s -= q(c, k) * p(k, j);
            p(c, j) = s / q(c, c);
        }
    return p;
}

} // namespace

SmallMatrix SmallMatrix::Identity(int order) {
    SmallMatrix m(order);
    for (int i = 0; i < order; ++i)
        m(i, i) = 1.0;
    return m;
}

SmallMatrix ExponentialMinusIdentity(const SmallMatrix& m) {
    const int n = m.n;
    double norm = 0.0; // the largest row sum
    for (int i = 0; i < n; ++i) {
        double row = 0.0;
        for (int j = 0; j < n; ++j)
            row += std::fabs(m(i, j));
        norm = std::fmax(norm, row);
    }
    int squarings = 0;
    if (norm > 0.5)
        squarings = static_cast<int>(std::ceil(std::log2(norm / 0.5)));
    const double scale = std::ldexp(1.0, -squarings);
    SmallMatrix x(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            x(i, j) = m(i, j) * scale;

    // r(X) = Q⁻¹P with P = Σ c_k X^k and Q = Σ (-1)^k c_k X^k, so
    // r(X) - I = Q⁻¹(P - Q), and P - Q = 2 Σ c_k X^k over odd k.
    // Of degree 10: it matches the Taylor series up to X^20, so that a product
    // of 20 factors in an augmented matrix of order 20 is not cut short.
    constexpr int kDegree = 10;
    SmallMatrix odd(n);
    SmallMatrix denominator = SmallMatrix::Identity(n);
    SmallMatrix power = SmallMatrix::Identity(n);
    double c = 1.0;
    for (int k = 1; k <= kDegree; ++k) {
        c *= static_cast<double>(kDegree - k + 1) / (k * (2.0 * kDegree - k + 1));
        power = Product(power, x);
        const bool isOdd = k % 2 == 1;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                if (isOdd)
                    odd(i, j) += 2.0 * c * power(i, j);
                denominator(i, j) += (isOdd ? -c : c) * power(i, j);
            }
    }
    SmallMatrix f = Solve(denominator, odd);
    for (int k = 0; k < squarings; ++k) {
        SmallMatrix square = Product(f, f);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                square(i, j) += 2.0 * f(i, j);
        f = square;
    }
    return f;
}

#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Every real-to-integer conversion of the programs rounds to the nearest
// integer, halves going to the even neighbour. Values beyond the 32-bit range
// saturate so that a runaway coordinate cannot wrap around; NaN gives 0.
// Inline: traces and curves round several thousand times a frame.
template <typename Real> inline std::int32_t RoundHalfEvenT(Real x) {
    constexpr Real lo = Real(std::numeric_limits<std::int32_t>::min());
    constexpr Real hi = Real(std::numeric_limits<std::int32_t>::max());
    if (!(x > lo - 1 && x < hi + 1))
        return std::isnan(x) ? 0
                             : (x > 0 ? std::numeric_limits<std::int32_t>::max()
                                      : std::numeric_limits<std::int32_t>::min());
    const Real f = std::floor(x);
    std::int64_t i = static_cast<std::int64_t>(f);
    const Real diff = x - f;
    if (diff > Real(0.5) || (diff == Real(0.5) && (i & 1) != 0))
        ++i;
    if (i > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (i < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(i);
}

inline std::int32_t RoundHalfEven(double x) {
    return RoundHalfEvenT(x);
}
inline std::int32_t RoundHalfEven(long double x) {
    return RoundHalfEvenT(x);
}

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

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
#if defined(__x86_64__)
    // Inside the range, the processor's conversion in its default mode (to
    // nearest, halves to even) is this rounding in one instruction.
    if (x > -2147483649.0 && x < 2147483648.0) {
        const long long i = _mm_cvtsd_si64(_mm_set_sd(x));
        return static_cast<std::int32_t>(std::clamp<long long>(
            i, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
#endif
    return RoundHalfEvenT(x);
}
inline std::int32_t RoundHalfEven(long double x) {
    return RoundHalfEvenT(x);
}

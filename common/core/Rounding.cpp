#include "Rounding.h"

#include <cmath>
#include <limits>

namespace {

// floor keeps diff at 0 or above for negatives too: -2.5 gives f = -3 and diff 0.5, and the odd -3
// moves up to -2.
template <typename Real> std::int32_t roundHalfEven(Real x) {
    if (std::isnan(x))
        return 0;
    Real f = std::floor(x);
    Real diff = x - f;
    if (diff > Real(0.5) || (diff == Real(0.5) && std::fmod(f, Real(2)) != 0))
        f += 1;
    // Limits come before the cast, which is undefined for values out of range; infinities end here
    // too.
    if (f >= Real(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (f <= Real(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(f);
}

} // namespace

std::int32_t RoundHalfEven(double x) {
    return roundHalfEven(x);
}
std::int32_t RoundHalfEven(long double x) {
    return roundHalfEven(x);
}

#pragma once

#include <cstdint>

// Every real-to-integer conversion of the programs rounds to the nearest
// integer, halves going to the even neighbour. Values beyond the 32-bit range
// saturate so that a runaway coordinate cannot wrap around.
std::int32_t RoundHalfEven(double x);
std::int32_t RoundHalfEven(long double x);

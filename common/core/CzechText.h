#pragma once

#include <string>
#include <string_view>

// Numbers and counts as a Czech text writes them, for the windows that are
// not the specified ones: a decimal comma, the minus sign (U+2212), a space
// before a unit, the plural that agrees with the count. Files keep their
// own formats (see DecimalText.h).

// `value` with `decimals` digits after a comma: "1,25", "−3,0", "0,000"
// (never "−0,000"); "–" (an en dash) when it is not a number.
std::string CzechDecimal(double value, int decimals);

// The same with the digits before the comma in groups of three, parted by
// a no-break space (U+00A0), from five digits on: "13 200,00", "4410",
// "−65 536".
std::string CzechGrouped(double value, int decimals);

// The same followed by a space and `unit`: "437,7 Hz", "9 %", "−3,01 dB".
std::string CzechQuantity(double value, int decimals, std::string_view unit);

// The form of a noun that agrees with `count`: `one` for 1 (and −1), `few`
// for 2 to 4, `many` for everything else: 1 bod, 2 body, 5 bodů, 21 bodů.
std::string_view CzechPlural(long long count, std::string_view one, std::string_view few,
                             std::string_view many);

// "1 bod", "3 body", "12 bodů".
std::string CzechCount(long long count, std::string_view one, std::string_view few,
                       std::string_view many);

#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// A value as a person types it: a decimal number ("330", "0.33", "4.7e-3"),
// then, each optional and with or without a blank before it, one SI prefix
// (p n u µ m k M) and the unit's symbol. "330n", "330 nF" and "0.33u" are
// the same capacitance.
struct SiQuantity {
    double value = 0.0; // the number times its prefix
    bool prefixed = false;
    bool withUnit = false;
};

// `units` are the symbols the unit may be written with ("Ω", "ohm"); empty
// for none. Leading and trailing blanks are allowed. Nothing else is: no
// second prefix, no other unit, no infinity, no "nan".
std::optional<SiQuantity> ReadSiQuantity(std::string_view text,
                                         std::initializer_list<std::string_view> units);

// "330 nF", "1 kΩ", "100 mH", "4.7 µF", "0 mV": the prefix that leaves 1 to
// 999 before it, and at most 6 significant digits.
std::string FormatSi(double value, std::string_view unit);

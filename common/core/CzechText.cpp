/*
 * Writes numbers and counts for Czech text. CzechDecimal leaves the rounding to AppendFixed and
 * then swaps single characters; CzechGrouped and CzechQuantity build on its result, and CzechCount
 * joins a whole number to the form that CzechPlural picks.
 */
#include "CzechText.h"

#include "DecimalText.h"

#include <algorithm>

namespace {

constexpr std::string_view kMinus = "\u2212";
constexpr std::string_view kNotANumber = "\u2013";

} // namespace

std::string CzechDecimal(double value, int decimals) {
    std::string dotted;
    AppendFixed(dotted, value, decimals);
    // AppendFixed adds nothing for NaN or infinity, so an empty text stands for them.
    if (dotted.empty())
        return std::string(kNotANumber);
    std::string out;
    out.reserve(dotted.size() + 2);
    for (char c : dotted) {
        if (c == '-')
            out += kMinus;
        else if (c == '.')
            out += ',';
        else
            out += c;
    }
    return out;
}

std::string CzechGrouped(double value, int decimals) {
    const std::string plain = CzechDecimal(value, decimals);
    // Offsets are in bytes: the minus sign takes three in UTF-8. The en dash shares its first byte
    // and passes this test too, but is returned unchanged below.
    const std::size_t signEnd = plain.rfind(kMinus.front(), 0) == 0 ? kMinus.size() : 0;
    const std::size_t comma = std::min(plain.find(','), plain.size());
    const std::size_t digits = comma - signEnd;
    if (digits < 5 || plain == kNotANumber)
        return plain;
    std::string out = plain.substr(0, signEnd);
    for (std::size_t i = 0; i < digits; ++i) {
        // A space goes in where a multiple of three digits is left: in 13200 only at i = 2.
        if (i > 0 && (digits - i) % 3 == 0)
            out += "\u00A0";
        out += plain[signEnd + i];
    }
    out += plain.substr(comma);
    return out;
}

std::string CzechQuantity(double value, int decimals, std::string_view unit) {
    std::string out = CzechDecimal(value, decimals);
    out += ' ';
    out += unit;
    return out;
}

std::string_view CzechPlural(long long count, std::string_view one, std::string_view few,
                             std::string_view many) {
    const long long n = count < 0 ? -count : count;
    if (n == 1)
        return one;
    if (n >= 2 && n <= 4)
        return few;
    return many;
}

std::string CzechCount(long long count, std::string_view one, std::string_view few,
                       std::string_view many) {
    std::string out = std::to_string(count);
    out += ' ';
    out += CzechPlural(count, one, few, many);
    return out;
}

/*
 * Turns typed quantities such as "330 nF" into numbers, and numbers back into such text. Both
 * directions share one prefix table: reading tries its rows in order on what follows the number,
 * writing looks up the row of a chosen power of ten. Reading strips the text piece by piece from
 * the front and succeeds only when nothing is left over.
 */
#include "SiValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

struct Prefix {
    std::string_view symbol;
    int exponent;
};

// µ both as the micro sign and as the Greek letter; u for keyboards without.
constexpr std::array<Prefix, 9> kPrefixes{{{"p", -12},
                                           {"n", -9},
                                           {"u", -6},
                                           {"\u00b5", -6},
                                           {"\u03bc", -6},
                                           {"m", -3},
                                           {"k", 3},
                                           {"M", 6},
                                           {"", 0}}};

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
}

bool StartsNumber(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
}

} // namespace

std::optional<SiQuantity> ReadSiQuantity(std::string_view text,
                                         std::initializer_list<std::string_view> units) {
    SkipBlanks(text);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // from_chars also reads "inf" and "nan", and no leading plus.
    if (text.empty() || !StartsNumber(text.front()))
        return std::nullopt;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
        // from_chars takes a minus sign itself, so a second sign as in "+-5" has to be refused
        // here, and so does "-inf".
        if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.'))
            return std::nullopt;
    }
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || !std::isfinite(number))
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    SkipBlanks(text);

    SiQuantity q;
    // The bare unit is tried before the prefixes, so a unit spelled like a prefix wins: with "m"
    // among the units, "5 m" is 5, not 0.005.
    for (const std::string_view unit : units)
        if (!unit.empty() && text == unit) {
            q.withUnit = true;
            text = {};
        }
    int exponent = 0;
    if (!q.withUnit) {
        for (const Prefix& p : kPrefixes) {
            if (p.symbol.empty() || !text.starts_with(p.symbol))
                continue;
            std::string_view rest = text.substr(p.symbol.size());
            SkipBlanks(rest);
            // A prefix counts only when nothing or one of the units follows it; otherwise the text
            // stays whole and is refused below.
            bool unitMatches = rest.empty();
            for (const std::string_view unit : units)
                unitMatches = unitMatches || (!unit.empty() && rest == unit);
            if (!unitMatches)
                continue;
            exponent = p.exponent;
            q.prefixed = true;
            q.withUnit = !rest.empty();
            text = {};
            break;
        }
    }
    if (!text.empty())
        return std::nullopt;
    q.value = (negative ? -number : number) * std::pow(10.0, exponent);
    // A finite number can still overflow through its prefix, as "1e308M" does.
    if (!std::isfinite(q.value))
        return std::nullopt;
    return q;
}

std::string FormatSi(double value, std::string_view unit) {
    std::string_view prefix;
    double mantissa = value;
    if (value != 0.0 && std::isfinite(value)) {
        // Rounded first, so that 999.9999 shows as 1 k rather than 1000.
        char probe[32];
        std::snprintf(probe, sizeof probe, "%.5e", std::fabs(value));
        // In "1.00000e+03" the exponent's sign stands at index 8.
        const int decade = std::atoi(probe + 8);
        // Floored, not truncated, so that negative decades round down: 3.3e-7 has decade -7, which
        // gives -9 and 330 n, where truncation would give -6 and 0.33 µ.
        int exponent = static_cast<int>(std::floor(decade / 3.0)) * 3;
        if (exponent < -12)
            exponent = -12;
        if (exponent > 6)
            exponent = 6;
        // Of the three rows for -6 only the micro sign is written.
        for (const Prefix& p : kPrefixes)
            if (p.exponent == exponent && p.symbol != "u" && p.symbol != "\u03bc") {
                prefix = p.symbol;
                break;
            }
        mantissa = value / std::pow(10.0, exponent);
    }
    char number[32];
    std::snprintf(number, sizeof number, "%.6g", mantissa);
    std::string text = number;
    text += ' ';
    text += prefix;
    text += unit;
    return text;
}

#include "CzechText.h"

#include "DecimalText.h"

namespace {

constexpr std::string_view kMinus = "\u2212";
constexpr std::string_view kNotANumber = "\u2013";

} // namespace

std::string CzechDecimal(double value, int decimals) {
    std::string dotted;
    AppendFixed(dotted, value, decimals);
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

/*
 * Formats a double with std::to_chars, which pays no heed to the locale, and appends the result to
 * what the caller's string already holds.
 */
#include "DecimalText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

void AppendFixed(std::string& out, double value, int decimals) {
    if (!std::isfinite(value))
        return;
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                 std::chars_format::fixed, decimals);
    // to_chars writes no terminating zero; the length comes from the pointer it returns.
    std::string_view text(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
    // "-0.000" says less than "0.000".
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string_view::npos)
        text.remove_prefix(1);
    out.append(text);
}

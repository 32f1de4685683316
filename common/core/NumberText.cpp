/*
 * Parses a number with from_chars, which stops at the first misfit, so "1.5x" leaves at before end
 * and fails.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>

std::optional<double> ParseFiniteNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

#include "RingdownArguments.h"

#include <charconv>
#include <cmath>

namespace duoscope {

namespace {

std::optional<double> Number(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace

std::optional<double> ReadSquareHz(std::string_view text) {
    const auto hz = Number(text);
    return hz && *hz >= 1 && *hz <= 100 ? hz : std::nullopt;
}

std::string SquareHzProblem(std::string_view text) {
    if (ReadSquareHz(text))
        return {};
    return "--square: frekvence obdélníku je od 1 do 100 Hz, ne " + Quoted(text);
}

} // namespace duoscope

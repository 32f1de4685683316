#include "SpectrumArguments.h"

#include <charconv>
#include <cmath>
#include <string>

namespace duoscope {

std::variant<double, std::string> ParseSpectrumSeconds(std::string_view text) {
    std::string number(text);
    for (char& c : number)
        if (c == ',')
            c = '.';
    const std::string wrong =
        "očekává se doba měření v sekundách od 0,5 do 3600, například 5, ne \"" +
        std::string(text) + "\"";
    if (number.empty() || number.find_first_not_of("0123456789.") != std::string::npos)
        return wrong;
    double seconds = 0.0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), seconds);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(seconds) ||
        seconds < kShortestSpectrumSeconds || seconds > kLongestSpectrumSeconds)
        return wrong;
    return seconds;
}

} // namespace duoscope

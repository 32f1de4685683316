/*
 * Checks the values of --spectrum and --harmonics and words the Czech messages for wrong ones.
 * SpectrumSecondsProblem runs the same parse as ParseSpectrumSeconds and keeps only its message,
 * so the two agree on what is valid.
 */
#include "SpectrumArguments.h"

#include "NumberText.h"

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
    // Signs, spaces and exponents fail here: "1e3" is refused although 1000 is in range, while
    // "2,5" goes on as 2.5.
    if (number.empty() || number.find_first_not_of("0123456789.") != std::string::npos)
        return wrong;
    const auto seconds = ParseFiniteNumber(number);
    if (!seconds || *seconds < kShortestSpectrumSeconds || *seconds > kLongestSpectrumSeconds)
        return wrong;
    return *seconds;
}

std::string SpectrumSecondsProblem(std::string_view text) {
    const auto parsed = ParseSpectrumSeconds(text);
    const auto* problem = std::get_if<std::string>(&parsed);
    return problem != nullptr ? "--spectrum: " + *problem : std::string();
}

std::string HarmonicsFileProblem(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    std::string suffix;
    // A dot before the last slash belongs to a directory: "out.d/table" has no suffix and is
    // refused, "a.CSV" passes.
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
        for (char c : path.substr(dot + 1))
            suffix += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (suffix == "csv")
        return {};
    return "--harmonics: tabulka se ukládá jako .csv, ne \"" + std::string(path) + "\"";
}

} // namespace duoscope

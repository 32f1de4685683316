#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace duoscope {

// The seconds of `--spectrum SECONDS`: a number with a dot or a comma,
// from 0.5 to 3600. Either the seconds or a Czech message that says what
// is wrong.
constexpr double kShortestSpectrumSeconds = 0.5;
constexpr double kLongestSpectrumSeconds = 3600.0;
std::variant<double, std::string> ParseSpectrumSeconds(std::string_view text);

// The command line's checks: a message with the option's name when the
// value is wrong, empty when it is right.
std::string SpectrumSecondsProblem(std::string_view text);
// --harmonics FILE.csv.
std::string HarmonicsFileProblem(std::string_view path);

} // namespace duoscope

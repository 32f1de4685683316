#pragma once

#include <string_view>
#include <variant>

namespace duoscope {

// The lowest and highest reading the procedure takes, in volts RMS.
constexpr double kLeastReadingVolts = 0.001;
constexpr double kMostReadingVolts = 10;

enum class ReadingProblem { NotAVoltage, OutOfRange };

// A voltmeter's reading as typed: "0,512", "0.512 V", "512 mV", "512m".
std::variant<double, ReadingProblem> ReadVoltmeter(std::string_view text);

} // namespace duoscope

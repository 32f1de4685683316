#pragma once

#include "CardCalibration.h"

#include <string>
#include <string_view>
#include <variant>

namespace duoscope {

// A card's calibration as a file, the one a classroom shares (`duoscope
// --calibration FILE`) and the one the user's settings keep for each card:
// UTF-8 lines "name = value" and "#" comments, the factors in volts per
// count with a dot, exact to the last digit:
//
//     # duoscope: kalibrace zvukové karty …
//     duoscope-calibration = 1
//     date = 2027-01-03
//     output = 5.179005e-05
//     left = 5.179e-05
//     right = 5.179002e-05
std::string CalibrationFileText(const CardCalibration& card);

// The calibration in `text`, or what is wrong with it, in Czech, with its
// line.
std::variant<CardCalibration, std::string> ParseCalibrationFile(std::string_view text);

// The same from the file at `path`, or why it cannot be read.
std::variant<CardCalibration, std::string> ReadCalibrationFile(const std::string& path);

} // namespace duoscope

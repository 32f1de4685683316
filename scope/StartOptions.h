#pragma once

#include "BenchSettings.h"
#include "CardCalibration.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duoscope {

// What the command line asks of duoscope before any window exists, read
// with no display and no application object: --help, and --loopback with
// its circuit. The other options are Qt's and QCommandLineParser's.
struct StartOptions {
    bool help = false;
    // Set for --loopback; plain --loopback is the wire.
    std::optional<BenchSettings> loopback;
    // --calibration FILE: a classroom's calibration, read and checked.
    std::string calibrationFile;
    std::optional<CardCalibration> calibration;
    // Not empty when the program must stop with exit code 2.
    std::string error;
};

// `arguments` without the program's name.
StartOptions ReadStartOptions(const std::vector<std::string>& arguments);

// The arguments that ReadStartOptions leaves to Qt's parser.
std::vector<std::string> ArgumentsLeft(const std::vector<std::string>& arguments);

// Whether an argument is one that ReadStartOptions took.
bool IsLoopbackArgument(std::string_view argument);

// A problem with the value of --loopback, in English.
std::string ProblemText(const BenchProblem& problem);

// --loopback's part of the help: the circuits, their values and defaults.
std::string LoopbackHelp();
// --calibration's part of the help.
std::string CalibrationHelp();

} // namespace duoscope

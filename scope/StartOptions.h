#pragma once

#include "BenchSettings.h"
#include "CardCalibration.h"
#include "ProgramOptions.h"

#include <optional>
#include <string>
#include <variant>

namespace duoscope {

// duoscope's command line, read with no display and no application object:
// --help, --version, --loopback with its circuit, the measurements without
// a window (--frequency-response, --ringdown, --spectrum with their
// --output, --plot and the rest), a classroom's calibration (--calibration),
// --screenshot and Qt's own options.
ProgramLine DuoscopeLine();

// The circuit of --loopback in a line read against DuoscopeLine(); plain
// --loopback is the wire. Nothing without --loopback.
std::optional<BenchSettings> LoopbackOf(const CommandLine& line);

// The calibration in the file of --calibration, or what keeps it from
// being read (in Czech, with the option and the file's name). Nothing
// without --calibration.
std::optional<std::variant<CardCalibration, std::string>> CalibrationOf(const CommandLine& line);

// A problem with the value of --loopback, in English.
std::string ProblemText(const BenchProblem& problem);

// --loopback's part of the help: the circuits, their values and defaults.
std::string LoopbackHelp();

} // namespace duoscope

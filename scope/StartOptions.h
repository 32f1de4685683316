#pragma once

#include "BenchSettings.h"
#include "ProgramOptions.h"

#include <optional>
#include <string>

namespace duoscope {

// duoscope's command line, read with no display and no application object:
// --help, --version, --loopback with its circuit, the frequency response
// without a window (--frequency-response, --output, --plot), --screenshot
// and Qt's own options.
ProgramLine DuoscopeLine();

// The circuit of --loopback in a line read against DuoscopeLine(); plain
// --loopback is the wire. Nothing without --loopback.
std::optional<BenchSettings> LoopbackOf(const CommandLine& line);

// A problem with the value of --loopback, in English.
std::string ProblemText(const BenchProblem& problem);

// --loopback's part of the help: the circuits, their values and defaults.
std::string LoopbackHelp();

} // namespace duoscope

#pragma once

#include "Calibration.h"
#include "ServerProblem.h"

#include <QString>

#include <cstdio>
#include <functional>
#include <optional>

class BurstRecorder;
class RingPlayer;

namespace duoscope {

// `--spectrum SECONDS --output FILE.csv [--harmonics FILE.csv]
// [--plot FILE.svg|FILE.png]`.
struct SpectrumCommand {
    double seconds = 0.0;
    QString output;
    QString harmonics; // empty: none
    QString plot;      // empty: none
    // The readouts' calibration; the program's when empty.
    std::function<Calibration()> calibration = {};
};

// Checks the arguments as given; a Czech message says what is wrong.
std::optional<SpectrumCommand> MakeSpectrumCommand(const QString& seconds, const QString& output,
                                                   const QString& harmonics, const QString& plot,
                                                   QString* error);

// Measures the input for the command's seconds without a window: the
// spectrum of both channels averaged over all of them (transforms of up
// to 65,536 points, flat-top, half of each overlapping the next), the
// table of harmonics of L averaged over transforms that do not overlap;
// the table and its summary on `err`, then the files written whole. The
// output stays silent, or plays the generator as the window does when
// `playGenerator` (the loopback's); no mixer level changes. Runs the
// event loop until done; the exit code is 0 only when everything asked
// was measured and written. `server` says why nothing could be recorded,
// when it was the server.
int RunSpectrumCommand(const SpectrumCommand& command, BurstRecorder& recorder, RingPlayer& player,
                       bool playGenerator, std::FILE* err, const ServerProblem& server = {});

} // namespace duoscope

#pragma once

#include "Circuit.h"
#include "FileProblem.h"
#include "HeadlessScope.h"
#include "RingdownRun.h"
#include "ServerProblem.h"

#include <QString>

#include <cstdio>
#include <functional>
#include <optional>

class BurstRecorder;
class MixerGuard;
class RingPlayer;

namespace duoscope {

// `--ringdown --output FILE.csv [--plot FILE.svg|FILE.png]
// [--square HZ] [--amplitude MV]`.
struct RingdownCommand {
    RingdownSettings settings;
    QString output;
    QString results; // beside the output: NAME-vysledky.csv
    QString plot;    // empty: none
    // The readouts' calibration; the program's when empty.
    std::function<Calibration()> calibration = {};
};

// Checks the arguments as given (empty texts: not given); a Czech message
// says what is wrong.
std::optional<RingdownCommand> MakeRingdownCommand(const QString& output, const QString& plot,
                                                   const QString& square, const QString& amplitude,
                                                   QString* error);

// The results' file beside `output`: "a.csv" gives "a-vysledky.csv".
QString ResultsPathFor(const QString& output);

// The ring-down on the instrument without a window.
class HeadlessRingdown final : public RingdownHost {
public:
    HeadlessRingdown(BurstRecorder& recorder, RingPlayer& player);
    ~HeadlessRingdown() override;

    void setRun(RingdownRun* run);
    void setCalibration(std::function<Calibration()> source) { calibration_ = std::move(source); }
    bool startOutput() { return scope_.startOutput(); }

    bool takeOutput(OutputSource& source) override;
    void giveBackOutput(OutputSource& source) override;
    std::optional<std::int64_t> inputAgeFrames() const override { return scope_.inputAgeFrames(); }
    Calibration calibration() const override {
        return calibration_ ? calibration_() : Calibration{};
    }

private:
    HeadlessScope scope_;
    RingdownRun* run_ = nullptr;
    std::function<Calibration()> calibration_;
};

// The plot of an analysis as a picture file, through the one writer.
std::optional<FileProblem> SaveRingdownPlot(const QString& path,
                                            const RingdownRun::Analysis& analysis,
                                            const std::function<double(double)>& exact);

// Measures without a window: progress on `err`, then the ring-down's CSV,
// the results' CSV and the plot written whole; the mixer levels set as the
// scope sets them and put back. Gives the exit code; `server` says why
// nothing could be played or recorded, when it was the server.
int RunRingdownCommand(const RingdownCommand& command, BurstRecorder& recorder, RingPlayer& player,
                       MixerGuard& guard, std::optional<Circuit> circuit, std::FILE* err,
                       NanoClock clock = {}, const ServerProblem& server = {});

} // namespace duoscope

#pragma once

#include "CommandExit.h"
#include "FrequencyPlan.h"
#include "HeadlessScope.h"
#include "KnownCircuit.h"
#include "ResponsePoint.h"
#include "ResponseRun.h"
#include "ServerProblem.h"

#include <QString>

#include <cstdio>
#include <functional>
#include <optional>

class BurstRecorder;
class MixerGuard;
class RingPlayer;

namespace duoscope {

// `--frequency-response FROM:TO[:POINTS_PER_DECADE] --output FILE.csv
// [--plot FILE.svg|FILE.png]`.
struct ResponseCommand {
    PlanSettings plan;
    QString output;
    QString plot; // empty: none
    // How each point is measured; its plan comes from `plan`.
    ResponseSettings settings;
    // The amplitude as given, for the files; 0: the settings' own.
    double amplitudeMillivolts = 0;
    // The readouts' calibration at each point; the program's when empty.
    std::function<Calibration()> calibration = {};
};

// Checks the arguments as given; a Czech message says what is wrong.
std::optional<ResponseCommand> MakeResponseCommand(const QString& response, const QString& output,
                                                   const QString& plot, QString* error);

// A response run on the instrument without a window: the output plays the
// run's tone, or silence; bursts follow one another while the run goes on.
class HeadlessInstrument final : public ResponseHost {
public:
    HeadlessInstrument(BurstRecorder& recorder, RingPlayer& player);
    ~HeadlessInstrument() override;

    void setRun(ResponseRun* run);
    void setCalibration(std::function<Calibration()> source) { calibration_ = std::move(source); }
    bool startOutput() { return scope_.startOutput(); }

    bool playRunTone(bool on) override;
    std::optional<std::string> otherPlayer() const override;
    std::optional<std::int64_t> inputAgeFrames() const override { return scope_.inputAgeFrames(); }
    Calibration calibration() const override {
        return calibration_ ? calibration_() : Calibration{};
    }

private:
    HeadlessScope scope_;
    RingPlayer& player_;
    ResponseRun* run_ = nullptr;
    std::function<Calibration()> calibration_;
};

// Measures without a window: progress on `err`, then the CSV (with the
// results and the settings) and the plot written whole. Nothing is
// measured while another program of ours plays on the same output, and a
// run that one begins to play beside ends without a file. `guard` saves
// the mixer levels, sets the output as the scope does and puts the levels
// back. Runs the event loop until done and gives the exit code. `clock`
// drives the run (tests move it); `server` says why nothing could be
// played or recorded, when it was the server.
int RunResponseCommand(const ResponseCommand& command, BurstRecorder& recorder, RingPlayer& player,
                       MixerGuard& guard, const KnownCircuit& circuit, std::FILE* err,
                       ResponseRun::Clock clock = {}, const ServerProblem& server = {});

} // namespace duoscope

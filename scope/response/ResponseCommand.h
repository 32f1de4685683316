#pragma once

#include "ExactResponse.h"
#include "FrequencyPlan.h"
#include "ResponsePoint.h"
#include "ResponseRun.h"

#include <QObject>
#include <QString>
#include <QTimer>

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
    // The readouts' calibration at each point; the program's when empty.
    std::function<Calibration()> calibration;
};

// Exit codes of the command.
constexpr int kCommandDone = 0;
constexpr int kCommandFailed = 1; // no sound, no input, a file not written
constexpr int kCommandUsage = 2;  // bad arguments

// Checks the arguments as given; a Czech message says what is wrong.
std::optional<ResponseCommand> MakeResponseCommand(const QString& response, const QString& output,
                                                   const QString& plot, QString* error);

// The instrument without a window: the output plays the run's tone, or
// silence; bursts are started one after the other while a run goes on.
class HeadlessInstrument final : public QObject, public ResponseHost {
    Q_OBJECT
public:
    HeadlessInstrument(BurstRecorder& recorder, RingPlayer& player, QObject* parent = nullptr);
    ~HeadlessInstrument() override;

    void setRun(ResponseRun* run) { run_ = run; }
    void setCalibration(std::function<Calibration()> source) { calibration_ = std::move(source); }
    bool startOutput();

    void playRunTone(bool on) override;
    std::optional<std::int64_t> inputAgeFrames() const override;
    Calibration calibration() const override {
        return calibration_ ? calibration_() : Calibration{};
    }

private:
    void startBurst();

    BurstRecorder& recorder_;
    RingPlayer& player_;
    bool runTone_ = false;
    ResponseRun* run_ = nullptr;
    std::function<Calibration()> calibration_;
    QTimer bursts_;
};

// Measures without a window: progress on `err`, then the CSV and the plot
// written whole. `guard` saves the mixer levels, sets the output as the
// scope does and puts the levels back. Runs the event loop until done and
// gives the exit code. `clock` drives the run (tests move it).
int RunResponseCommand(const ResponseCommand& command, BurstRecorder& recorder, RingPlayer& player,
                       MixerGuard& guard, ExactResponse exact, std::FILE* err,
                       ResponseRun::Clock clock = {});

} // namespace duoscope

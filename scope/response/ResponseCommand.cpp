/*
 * Runs a frequency response measurement from the command line, with no window. MakeResponseCommand
 * turns the option texts into a command or an error message, and RunResponseCommand carries it
 * out: it tries the target files and the output first, then sets the mixer, plays, and waits in a
 * local event loop until the run reports its end. HeadlessInstrument stands between the run and
 * the sound: it registers the run as listener to the input and gives it the output for its tone.
 * The mixer is restored before any result is written, the table goes out before the plot, and
 * messages go to the given stream.
 */
#include "ResponseCommand.h"

#include "BurstRecorder.h"
#include "CzechText.h"
#include "GeneratorReadout.h"
#include "MixerGuard.h"
#include "ResponseArguments.h"
#include "ResponsePlotFile.h"
#include "ResponseRecord.h"
#include "ResponseSummary.h"
#include "ResponseTexts.h"
#include "RingPlayer.h"
#include "SteadyClock.h"
#include "Utf8.h"
#include "VolumeWord.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

#include <cmath>
#include <string>
#include <variant>

namespace duoscope {

namespace {

// Flushed line by line, so that progress shows during the run even when the stream is buffered.
void Say(std::FILE* err, const QString& text) {
    std::fprintf(err, "duoscope: %s\n", text.toUtf8().constData());
    std::fflush(err);
}

// How long the output may take to learn who plays on it.
constexpr int kOthersWaitMs = 2000;

// Another program of ours that plays on the output, once the output knows
// (or the server is known not to answer, or the wait is over).
std::optional<std::string> OtherPlayerFound(const RingPlayer& player, const ServerProblem& server) {
    QElapsedTimer waited;
    waited.start();
    // The answer may never come, so three things end the wait: the player knows, the server
    // reports a problem, or the time is up. An empty `server` function counts as no problem.
    while (!player.knowsOtherPlayers() && !(server && server()) && waited.elapsed() < kOthersWaitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // After a wait that ran out this is whatever the player holds by then; without a value the
    // caller goes on.
    return player.otherPlayer();
}

} // namespace

// The first problem found wins, as each later check runs only while `problem` is empty. `error`
// must not be null; it is written only when nullopt is returned.
std::optional<ResponseCommand> MakeResponseCommand(const QString& response, const QString& output,
                                                   const QString& plot, QString* error) {
    const std::string text = response.toStdString();
    std::string problem = ResponseArgumentProblem(text);
    if (problem.empty() && output.isEmpty())
        problem = "volba --frequency-response potřebuje také volbu --output";
    // A missing output has already set `problem`, so this check never gets an empty path. The plot
    // is optional, hence its own test for emptiness below.
    if (problem.empty())
        problem = TableFileProblem(output.toStdString());
    if (problem.empty() && !plot.isEmpty())
        problem = PlotFileProblem(plot.toStdString());
    if (!problem.empty()) {
        *error = QString::fromStdString(problem);
        return std::nullopt;
    }
    // std::get throws if the parser returned anything but a plan, so this relies on
    // ResponseArgumentProblem having accepted the same text above.
    return ResponseCommand{std::get<PlanSettings>(ParseResponseArgument(text)), output, plot, {}};
}

HeadlessInstrument::HeadlessInstrument(BurstRecorder& recorder, RingPlayer& player)
    : scope_(recorder, player), player_(player) {}

HeadlessInstrument::~HeadlessInstrument() {
    if (run_ != nullptr)
        scope_.removeInputListener(*run_);
}

// The old run is unregistered before the new one is registered, so at most one listens through
// this instrument. Null only detaches.
void HeadlessInstrument::setRun(ResponseRun* run) {
    if (run_ != nullptr)
        scope_.removeInputListener(*run_);
    run_ = run;
    if (run_ != nullptr)
        scope_.addInputListener(*run_);
}

std::optional<std::string> HeadlessInstrument::otherPlayer() const {
    return player_.otherPlayer();
}

// False means that the tone did not start or stop: no run is set, or the output could not be
// taken. Recording is then left as it was; otherwise it is continuous exactly while the tone is
// on.
bool HeadlessInstrument::playRunTone(bool on) {
    if (run_ == nullptr)
        return false;
    if (on && !scope_.takeOutput(*run_))
        return false;
    if (!on)
        scope_.giveBackOutput(*run_);
    scope_.recordContinuously(on);
    return true;
}

// Returns kCommandDone only for a completed run with all its files written. A run stopped early
// still writes its points, but returns kCommandFailed.
int RunResponseCommand(const ResponseCommand& command, BurstRecorder& recorder, RingPlayer& player,
                       MixerGuard& guard, const KnownCircuit& circuit, std::FILE* err,
                       ResponseRun::Clock clock, const ServerProblem& server) {
    // The one line for a server that is not there, whenever that shows.
    const auto sayNoServer = [&] {
        // The result tells whether a line was printed, so that a caller adds its general message
        // only when the server is not the cause.
        const std::optional<QString> why = server ? server() : std::nullopt;
        if (why)
            Say(err, QStringLiteral("zvukový server neodpovídá (%1); nic se neměřilo").arg(*why));
        return why.has_value();
    };
    // Tried before measuring, so that an unwritable path costs no finished run.
    for (const QString& path : {command.output, command.plot}) {
        if (path.isEmpty())
            continue;
        if (const auto problem = CheckWritable(QFile::encodeName(path).constData())) {
            Say(err, FileProblemMessage(path, *problem));
            return kCommandFailed;
        }
    }

    // Another program of ours on the output would add its sound to the
    // run's: asked before anything of this one plays or a level changes.
    if (const std::optional<std::string> other = OtherPlayerFound(player, server)) {
        Say(err, SharedOutputLine(*other, false));
        return kCommandFailed;
    }

    HeadlessInstrument instrument(recorder, player);
    ResponseRun run(instrument, clock ? std::move(clock) : SteadyClock());
    instrument.setRun(&run);
    instrument.setCalibration(command.calibration);
    ResponseSettings settings = command.settings;
    const std::vector<std::int32_t> plan = MakePlan(command.plan);
    settings.plan.assign(plan.begin(), plan.end());

    // Save has to precede SetWaveOut, or Restore would bring back the run's level. Each way out
    // from here on passes through Restore.
    guard.Save();
    guard.SetWaveOut(MakeVolumeWord(0xFFFF, 0));
    if (!instrument.startOutput()) {
        guard.Restore();
        if (!sayNoServer())
            Say(err, QStringLiteral("zvukový výstup nelze otevřít; nic se neměřilo"));
        return kCommandFailed;
    }

    const auto total = static_cast<int>(settings.plan.size());
    Say(err, QStringLiteral("měří se %1 od %2 do %3 Hz")
                 .arg(Utf8(CzechCount(total, "bod", "body", "bodů")))
                 .arg(settings.plan.front())
                 .arg(settings.plan.back()));
    QEventLoop loop;
    RunEnd how = RunEnd::Stopped;
    // The lambdas use locals by reference; with `loop` as context, the connections end when it is
    // destroyed.
    QObject::connect(
        &run, &ResponseRun::pointMeasured, &loop, [&](int index, const ResponsePoint& p) {
            // Indexes past the plan belong to points added during the run: with 30 planned, index
            // 29 prints as 30/30 and index 30 as an added point.
            QString line =
                index < total
                    ? QStringLiteral("bod %1/%2: %3 Hz").arg(index + 1).arg(total).arg(p.hz)
                    : QStringLiteral("přidaný bod: %1 Hz").arg(NumberText(p.hz, 3));
            // Rounded up, so 12.2 s left reads 13, and 0 appears only when no time remains.
            line += QStringLiteral(", přenos %1 dB, fázový posuv %2°, zbývá asi %3 s")
                        .arg(NumberText(p.gainDb, 3), NumberText(p.phaseDeg, 2))
                        .arg(static_cast<int>(std::ceil(run.secondsLeft())));
            if (p.overloaded)
                line += QStringLiteral(", přebuzený vstup");
            if (p.unsettled)
                line += QStringLiteral(", neustálený");
            Say(err, line);
        });
    QObject::connect(&run, &ResponseRun::finished, &loop, [&](RunEnd end) {
        // Kept here because the loop's own exit code does not carry the reason. quit() acts only
        // on a running loop, so the signal has to come after start() has returned.
        how = end;
        loop.quit();
    });
    // A refused start is treated as a shared output; whether sharedWith() holds a name then
    // decides the message.
    if (run.start(settings))
        loop.exec();
    else
        how = RunEnd::Shared;
    guard.Restore();

    if (how == RunEnd::Shared) {
        Say(err, run.sharedWith() ? SharedOutputLine(*run.sharedWith(), true)
                                  : QStringLiteral("zvukový výstup nelze použít; nic se neměřilo"));
        return kCommandFailed;
    }
    if (how == RunEnd::NoInput) {
        if (!sayNoServer())
            Say(err, QStringLiteral("ze vstupu nepřišel žádný záznam; nic nebylo zapsáno"));
        return kCommandFailed;
    }
    const std::vector<ResponsePoint>& points = run.points();
    // The second argument is false for a run stopped early, whose points are summarized all the
    // same.
    const ResponseSummary summary = Summarize(points, how == RunEnd::Completed);
    Say(err, summary.empty ? QStringLiteral("žádný bod nemá přenos: na vstupu není signál")
                           : SummaryLines(summary).join(QStringLiteral("; ")));
    // An amplitude given in millivolts takes precedence; zero or less means it is derived from the
    // generator setting.
    const double millivolts = command.amplitudeMillivolts > 0 ? command.amplitudeMillivolts
                                                              : Gen1Millivolts(settings.amplitude);
    const RunRecord record{command.plan, settings, millivolts, 0, circuit.record};
    if (instrument.calibration().measured)
        Say(err, QStringLiteral("napětí kalibrováno podle kalibrace zvukové karty"));
    if (const auto problem = WriteWholeFile(
            command.output, QByteArray::fromStdString(ResponseFileText(points, summary, record)))) {
        Say(err, FileProblemMessage(command.output, *problem));
        return kCommandFailed;
    }
    if (command.plot.isEmpty())
        return how == RunEnd::Completed ? kCommandDone : kCommandFailed;
    // The table is already on disk here, so a plot that fails leaves the measured values intact
    // and changes only the return code.
    if (const auto problem =
            SaveResponsePlot(command.plot, settings.plan.front(), settings.plan.back(), points,
                             summary, circuit.response)) {
        Say(err, FileProblemMessage(command.plot, *problem));
        return kCommandFailed;
    }
    return how == RunEnd::Completed ? kCommandDone : kCommandFailed;
}

} // namespace duoscope

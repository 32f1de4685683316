/*
 * Runs one ring-down measurement from the command line and writes its files. MakeRingdownCommand
 * checks the texts and fills the command; RunRingdownCommand then tests the paths, sets the mixer,
 * starts the run and waits in a local event loop for its end. HeadlessRingdown stands between the
 * run and the recorder and player: the run takes and gives back the output through it and listens
 * to the input by it. The mixer levels are put back before anything is analysed or written.
 */
#include "RingdownCommand.h"

#include "BurstRecorder.h"
#include "CommandExit.h"
#include "CzechText.h"
#include "DecimalText.h"
#include "GeneratorReadout.h"
#include "IntText.h"
#include "MixerGuard.h"
#include "ResponseArguments.h"
#include "RingPlayer.h"
#include "RingdownArguments.h"
#include "RingdownFiles.h"
#include "RingdownPlot.h"
#include "Rounding.h"
#include "Utf8.h"
#include "VolumeWord.h"
#include "WholeFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace duoscope {

namespace {

constexpr int kPlotWidth = 1000;
constexpr int kPlotHeight = 600;

void Say(std::FILE* err, const QString& text) {
    std::fprintf(err, "duoscope: %s\n", text.toUtf8().constData());
    std::fflush(err);
}

} // namespace

// Only the last suffix is cut off, so "a.b.csv" gives "a.b-vysledky.csv", in the same directory.
QString ResultsPathFor(const QString& output) {
    const QFileInfo info(output);
    const QString name = info.completeBaseName() + QStringLiteral("-vysledky.") + info.suffix();
    return info.dir().filePath(name);
}

std::optional<RingdownCommand> MakeRingdownCommand(const QString& output, const QString& plot,
                                                   const QString& square, const QString& amplitude,
                                                   QString* error) {
    RingdownCommand c;
    std::string problem;
    // The first problem found is the one reported, and the later checks are skipped. An empty
    // optional text is not checked and leaves the setting at its default.
    if (output.isEmpty())
        problem = "volba --ringdown potřebuje také volbu --output";
    if (problem.empty())
        problem = TableFileProblem(output.toStdString());
    if (problem.empty() && !plot.isEmpty())
        problem = PlotFileProblem(plot.toStdString());
    if (problem.empty() && !square.isEmpty())
        problem = SquareHzProblem(square.toStdString());
    if (problem.empty() && !amplitude.isEmpty())
        problem = AmplitudeProblem(amplitude.toStdString());
    if (!problem.empty()) {
        *error = QString::fromStdString(problem);
        return std::nullopt;
    }
    // The checks above have passed, so the readers' results are dereferenced without another test.
    if (!square.isEmpty())
        c.settings.squareHz = *ReadSquareHz(square.toStdString());
    if (!amplitude.isEmpty())
        c.settings.amplitude = AmplitudeCounts(*ReadAmplitudeMv(amplitude.toStdString()));
    c.output = output;
    c.results = ResultsPathFor(output);
    c.plot = plot;
    return c;
}

HeadlessRingdown::HeadlessRingdown(BurstRecorder& recorder, RingPlayer& player)
    : scope_(recorder, player) {}

HeadlessRingdown::~HeadlessRingdown() {
    setRun(nullptr);
}

void HeadlessRingdown::setRun(RingdownRun* run) {
    // The old run is removed before the new one is added, so at most one listens; null only
    // removes.
    if (run_ != nullptr)
        scope_.removeInputListener(*run_);
    run_ = run;
    if (run_ != nullptr)
        scope_.addInputListener(*run_);
}

bool HeadlessRingdown::takeOutput(OutputSource& source) {
    if (!scope_.takeOutput(source))
        return false;
    // Reached only with the output taken: a refused take does not switch continuous recording on.
    scope_.recordContinuously(true);
    return true;
}

void HeadlessRingdown::giveBackOutput(OutputSource& source) {
    scope_.giveBackOutput(source);
    scope_.recordContinuously(false);
}

std::optional<FileProblem> SaveRingdownPlot(const QString& path,
                                            const RingdownRun::Analysis& analysis,
                                            const std::function<double(double)>& exact) {
    RingdownPlot plot;
    // show() makes Qt lay the widget out, which gives the chart its size; the attribute keeps it
    // off the screen.
    plot.setAttribute(Qt::WA_DontShowOnScreen);
    plot.resize(kPlotWidth, kPlotHeight);
    plot.show();
    plot.setRecord(analysis.millivolts, analysis.fit);
    plot.setExact(exact);
    return plot.save(path);
}

int RunRingdownCommand(const RingdownCommand& command, BurstRecorder& recorder, RingPlayer& player,
                       MixerGuard& guard, std::optional<Circuit> circuit, std::FILE* err,
                       NanoClock clock, const ServerProblem& server) {
    // The one line for a server that is not there, whenever that shows.
    const auto sayNoServer = [&] {
        // True means that the line was printed, so callers add their own message only on false.
        // Without a `server` function the answer is false.
        const std::optional<QString> why = server ? server() : std::nullopt;
        if (why)
            Say(err, QStringLiteral("zvukový server neodpovídá (%1); nic se neměřilo").arg(*why));
        return why.has_value();
    };
    // A file that cannot be written is found before the measurement, not after it. The plot's path
    // may be empty and is then skipped.
    for (const QString& path : {command.output, command.results, command.plot}) {
        if (path.isEmpty())
            continue;
        if (const auto problem = CheckWritable(QFile::encodeName(path).constData())) {
            Say(err, FileProblemMessage(path, *problem));
            return kCommandFailed;
        }
    }

    HeadlessRingdown instrument(recorder, player);
    RingdownRun run(instrument, std::move(clock));
    instrument.setRun(&run);
    instrument.setCalibration(command.calibration);

    // Saved before the levels change; every return from here on comes after a Restore.
    guard.Save();
    guard.SetWaveOut(MakeVolumeWord(0xFFFF, 0));
    if (!instrument.startOutput()) {
        guard.Restore();
        if (!sayNoServer())
            Say(err, QStringLiteral("zvukový výstup nelze otevřít; nic se neměřilo"));
        return kCommandFailed;
    }
    if (!run.start(command.settings)) {
        guard.Restore();
        Say(err, QStringLiteral("měření nelze spustit"));
        return kCommandFailed;
    }
    Say(err,
        QStringLiteral("zákmity po vzestupných hranách obdélníku %1 (%2), průměr z %3")
            .arg(Utf8(CzechQuantity(run.squareHz(), 2, "Hz")),
                 Utf8(CzechQuantity(
                     command.settings.amplitude / kCountsPerMillivolt * kGen1Millivolts, 0, "mV")),
                 Utf8(CzechCount(command.settings.edges, "hrany", "hran", "hran"))));
    QEventLoop loop;
    RingdownEnd how = RingdownEnd::Stopped;
    // The end is stored before the loop quits, so `how` holds it when exec returns.
    QObject::connect(&run, &RingdownRun::finished, &loop, [&](RingdownEnd end) {
        how = end;
        loop.quit();
    });
    loop.exec();
    guard.Restore();

    if (how == RingdownEnd::NoInput) {
        if (!sayNoServer())
            Say(err, QStringLiteral("ze vstupu nepřišel žádný záznam; nic nebylo zapsáno"));
        return kCommandFailed;
    }
    const RingdownRun::Analysis& a = run.analyse();
    for (const std::string& line : ResultLines(a.results))
        Say(err, Utf8(line));
    if (const auto warning = ResultWarning(a.results))
        Say(err, Utf8(*warning));

    const RingdownContext context = run.context(circuit);
    // Without a circuit the function is empty, and the plot draws no exact curve.
    const auto exact =
        circuit ? ExactRingdown(*circuit, command.settings, run.half(), instrument.calibration())
                : std::function<double(double)>();
    const std::string record = RingdownTableText(a.millivolts, a.fit, RingdownRun::kRate, 0.5, ',');
    const std::string results = RingdownResultsCsv(a.results, context);
    // Pointers spare a copy of the two texts. The first failure ends the command, so an unwritable
    // record leaves the results unwritten too.
    for (const auto& [path, bytes] :
         {std::pair{command.output, &record}, std::pair{command.results, &results}})
        if (const auto problem = WriteWholeFile(path, QByteArray::fromStdString(*bytes))) {
            Say(err, FileProblemMessage(path, *problem));
            return kCommandFailed;
        }
    if (!command.plot.isEmpty())
        if (const auto problem = SaveRingdownPlot(command.plot, a, exact)) {
            Say(err, FileProblemMessage(command.plot, *problem));
            return kCommandFailed;
        }
    // Tested after the writing, so that a failed fit still leaves its files to look at.
    if (!a.results.ok) {
        Say(err, QStringLiteral("zákmit se nepodařilo proložit"));
        return kCommandFailed;
    }
    // A stopped or overloaded run has its files and result lines too, but gives the failing code.
    return how == RingdownEnd::Completed && !a.results.overloaded ? kCommandDone : kCommandFailed;
}

} // namespace duoscope

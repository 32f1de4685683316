#include "RingdownCommand.h"

#include "BurstRecorder.h"
#include "CommandExit.h"
#include "CzechText.h"
#include "DecimalText.h"
#include "GeneratorReadout.h"
#include "IntText.h"
#include "MixerGuard.h"
#include "RingPlayer.h"
#include "RingdownFiles.h"
#include "RingdownPlot.h"
#include "Rounding.h"
#include "SaveFile.h"
#include "Utf8.h"
#include "VolumeWord.h"

#include <QDir>
#include <QEventLoop>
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

std::optional<double> Number(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

} // namespace

QString ResultsPathFor(const QString& output) {
    const QFileInfo info(output);
    const QString name = info.completeBaseName() + QStringLiteral("-vysledky.") + info.suffix();
    return info.dir().filePath(name);
}

std::optional<RingdownCommand> MakeRingdownCommand(const QString& output, const QString& plot,
                                                   const QString& square, const QString& amplitude,
                                                   QString* error) {
    RingdownCommand c;
    if (output.isEmpty()) {
        *error = QStringLiteral("--ringdown potřebuje --output SOUBOR.csv");
        return std::nullopt;
    }
    if (QFileInfo(output).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("--output: zákmit se ukládá jako .csv, ne \"%1\"").arg(output);
        return std::nullopt;
    }
    const QString type = QFileInfo(plot).suffix().toLower();
    if (!plot.isEmpty() && type != QStringLiteral("svg") && type != QStringLiteral("png")) {
        *error = QStringLiteral("--plot: graf se ukládá jako .svg nebo .png, ne \"%1\"").arg(plot);
        return std::nullopt;
    }
    if (!square.isEmpty()) {
        const auto hz = Number(square);
        if (!hz || *hz < RingdownRun::kMinSquareHz || *hz > RingdownRun::kMaxSquareHz) {
            *error = QStringLiteral("--square: frekvence obdélníku je od 1 do 100 Hz, ne \"%1\"")
                         .arg(square);
            return std::nullopt;
        }
        c.settings.squareHz = *hz;
    }
    if (!amplitude.isEmpty()) {
        const auto mv = Number(amplitude);
        // Generator 1's full scale, as its readout shows it: 1872 mV.
        const double most = std::round(kGen1Millivolts * 32767 / kCountsPerMillivolt);
        if (!mv || *mv <= 0 || *mv > most) {
            *error = QStringLiteral("--amplitude: amplituda je od 0 do %1 mV, ne \"%2\"")
                         .arg(most)
                         .arg(amplitude);
            return std::nullopt;
        }
        c.settings.amplitude =
            std::max(1, RoundHalfEven(*mv * kCountsPerMillivolt / kGen1Millivolts));
    }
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
    if (run_ != nullptr)
        scope_.removeInputListener(*run_);
    run_ = run;
    if (run_ != nullptr)
        scope_.addInputListener(*run_);
}

bool HeadlessRingdown::takeOutput(OutputSource& source) {
    if (!scope_.takeOutput(source))
        return false;
    scope_.recordContinuously(true);
    return true;
}

void HeadlessRingdown::giveBackOutput(OutputSource& source) {
    scope_.giveBackOutput(source);
    scope_.recordContinuously(false);
}

bool SaveRingdownPlot(const QString& path, const RingdownRun::Analysis& analysis,
                      const std::function<double(double)>& exact, QString* error) {
    RingdownPlot plot;
    plot.setAttribute(Qt::WA_DontShowOnScreen);
    plot.resize(kPlotWidth, kPlotHeight);
    plot.show();
    plot.setRecord(analysis.millivolts, analysis.fit);
    plot.setExact(exact);
    return plot.save(path, error);
}

int RunRingdownCommand(const RingdownCommand& command, BurstRecorder& recorder, RingPlayer& player,
                       MixerGuard& guard, std::optional<Circuit> circuit, std::FILE* err,
                       NanoClock clock) {
    QString error;
    for (const QString& path : {command.output, command.results, command.plot})
        if (!path.isEmpty() && !CanSaveFile(path, &error)) {
            Say(err, error);
            return kCommandFailed;
        }

    HeadlessRingdown instrument(recorder, player);
    RingdownRun run(instrument, std::move(clock));
    instrument.setRun(&run);

    guard.Save();
    guard.SetWaveOut(MakeVolumeWord(0xFFFF, 0));
    if (!instrument.startOutput()) {
        guard.Restore();
        Say(err, QStringLiteral("nelze přehrávat: zvukový server není dostupný"));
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
    QObject::connect(&run, &RingdownRun::finished, &loop, [&](RingdownEnd end) {
        how = end;
        loop.quit();
    });
    loop.exec();
    guard.Restore();

    if (how == RingdownEnd::NoInput) {
        Say(err, QStringLiteral("ze vstupu nepřišel žádný záznam; nic nebylo zapsáno"));
        return kCommandFailed;
    }
    const RingdownRun::Analysis& a = run.analyse();
    for (const std::string& line : ResultLines(a.results))
        Say(err, Utf8(line));
    if (const auto warning = ResultWarning(a.results))
        Say(err, Utf8(*warning));

    const RingdownContext context = run.context(circuit);
    const auto exact =
        circuit ? ExactRingdown(*circuit, command.settings, run.half(), instrument.calibration())
                : std::function<double(double)>();
    if (!SaveFileWhole(command.output,
                       QByteArray::fromStdString(
                           RingdownTableText(a.millivolts, a.fit, RingdownRun::kRate, 0.5, ',')),
                       &error) ||
        !SaveFileWhole(command.results,
                       QByteArray::fromStdString(RingdownResultsCsv(a.results, context)), &error) ||
        (!command.plot.isEmpty() && !SaveRingdownPlot(command.plot, a, exact, &error))) {
        Say(err, error);
        return kCommandFailed;
    }
    if (!a.results.ok) {
        Say(err, QStringLiteral("zákmit se nepodařilo proložit"));
        return kCommandFailed;
    }
    return how == RingdownEnd::Completed && !a.results.overloaded ? kCommandDone : kCommandFailed;
}

} // namespace duoscope

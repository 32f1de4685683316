#include "ResponseCommand.h"

#include "BurstRecorder.h"
#include "DecimalText.h"
#include "MixerGuard.h"
#include "ResponseArguments.h"
#include "ResponsePlotFile.h"
#include "ResponseSummary.h"
#include "ResponseTable.h"
#include "ResponseTexts.h"
#include "RingPlayer.h"
#include "SaveFile.h"
#include "SteadyClock.h"
#include "VolumeWord.h"

#include <QEventLoop>
#include <QFileInfo>

#include <cmath>
#include <string>
#include <variant>

namespace duoscope {

namespace {

void Say(std::FILE* err, const QString& text) {
    std::fprintf(err, "duoscope: %s\n", text.toUtf8().constData());
    std::fflush(err);
}

QString Fixed(double value, int decimals) {
    std::string s;
    AppendFixed(s, value, decimals);
    return s.empty() ? QStringLiteral("–") : QString::fromStdString(s);
}

} // namespace

std::optional<ResponseCommand> MakeResponseCommand(const QString& response, const QString& output,
                                                   const QString& plot, QString* error) {
    const QByteArray text = response.toUtf8();
    const auto parsed = ParseResponseArgument(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        *error = QStringLiteral("--frequency-response: ") + QString::fromStdString(*message);
        return std::nullopt;
    }
    if (output.isEmpty()) {
        *error = QStringLiteral("--frequency-response potřebuje --output SOUBOR.csv");
        return std::nullopt;
    }
    if (QFileInfo(output).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("--output: tabulka se ukládá jako .csv, ne \"%1\"").arg(output);
        return std::nullopt;
    }
    const QString type = QFileInfo(plot).suffix().toLower();
    if (!plot.isEmpty() && type != QStringLiteral("svg") && type != QStringLiteral("png")) {
        *error = QStringLiteral("--plot: graf se ukládá jako .svg nebo .png, ne \"%1\"").arg(plot);
        return std::nullopt;
    }
    return ResponseCommand{std::get<PlanSettings>(parsed), output, plot, {}};
}

HeadlessInstrument::HeadlessInstrument(BurstRecorder& recorder, RingPlayer& player, QObject* parent)
    : QObject(parent), recorder_(recorder), player_(player) {
    recorder_.setOnBufferFilled([this](const std::int16_t* samples, int& size) {
        if (run_ == nullptr)
            return false;
        run_->bufferFilled(samples, size);
        return run_->keepRecording();
    });
    player_.setOnFillBuffer([this](std::int16_t* buffer, int& size) {
        if (runTone_ && run_ != nullptr) {
            run_->fillTone(buffer, size, player_.queuedFrames());
        } else {
            // Silence until the run's tone, in blocks as short as the tone's.
            size = std::min(size, RunTone::kBlockSamples * 2) & ~1;
            std::fill(buffer, buffer + size / 2, std::int16_t{0});
        }
        return true;
    });
    bursts_.setInterval(5);
    connect(&bursts_, &QTimer::timeout, this, &HeadlessInstrument::startBurst);
}

HeadlessInstrument::~HeadlessInstrument() {
    recorder_.setOnBufferFilled({});
    player_.setOnFillBuffer({});
}

bool HeadlessInstrument::startOutput() {
    return player_.start();
}

void HeadlessInstrument::playRunTone(bool on) {
    runTone_ = on;
    if (on) {
        bursts_.start();
        startBurst();
    } else {
        bursts_.stop();
    }
}

std::optional<std::int64_t> HeadlessInstrument::inputAgeFrames() const {
    return recorder_.deliveredAgeFrames();
}

void HeadlessInstrument::startBurst() {
    if (recorder_.start() && run_ != nullptr)
        run_->burstStarted();
}

int RunResponseCommand(const ResponseCommand& command, BurstRecorder& recorder, RingPlayer& player,
                       MixerGuard& guard, ExactResponse exact, std::FILE* err,
                       ResponseRun::Clock clock) {
    QString error;
    for (const QString& path : {command.output, command.plot})
        if (!path.isEmpty() && !CanSaveFile(path, &error)) {
            Say(err, error);
            return kCommandFailed;
        }

    HeadlessInstrument instrument(recorder, player);
    ResponseRun run(instrument, clock ? std::move(clock) : SteadyClock());
    instrument.setRun(&run);
    instrument.setCalibration(command.calibration);
    ResponseSettings settings;
    settings.plan = MakePlan(command.plan);

    guard.Save();
    guard.SetWaveOut(MakeVolumeWord(0xFFFF, 0));
    if (!instrument.startOutput()) {
        guard.Restore();
        Say(err, QStringLiteral("nelze přehrávat: zvukový server není dostupný"));
        return kCommandFailed;
    }

    const auto total = static_cast<int>(settings.plan.size());
    Say(err, QStringLiteral("měří se %1 bodů od %2 do %3 Hz")
                 .arg(total)
                 .arg(settings.plan.front())
                 .arg(settings.plan.back()));
    QEventLoop loop;
    RunEnd how = RunEnd::Stopped;
    QObject::connect(
        &run, &ResponseRun::pointMeasured, &loop, [&](int index, const ResponsePoint& p) {
            Say(err, QStringLiteral("bod %1/%2: %3 Hz, zisk %4 dB, fáze %5°, zbývá asi %6 s")
                         .arg(index + 1)
                         .arg(total)
                         .arg(p.hz)
                         .arg(Fixed(p.gainDb, 3), Fixed(p.phaseDeg, 2))
                         .arg(static_cast<int>(std::ceil(run.secondsLeft()))));
        });
    QObject::connect(&run, &ResponseRun::finished, &loop, [&](RunEnd end) {
        how = end;
        loop.quit();
    });
    run.start(settings);
    loop.exec();
    guard.Restore();

    if (how == RunEnd::NoInput) {
        Say(err, QStringLiteral("ze vstupu nepřišel žádný záznam; nic nebylo zapsáno"));
        return kCommandFailed;
    }
    const std::vector<ResponsePoint>& points = run.points();
    const ResponseSummary summary = Summarize(points);
    Say(err, summary.empty ? QStringLiteral("žádný bod nemá zisk: na vstupu není signál")
                           : SummaryLines(summary).join(QStringLiteral("; ")));
    if (instrument.calibration().measured)
        Say(err, QStringLiteral("napětí kalibrováno podle kalibrace zvukové karty"));
    if (!SaveFileWhole(command.output, QByteArray::fromStdString(ResponseTableText(points, ',')),
                       &error)) {
        Say(err, error);
        return kCommandFailed;
    }
    if (!command.plot.isEmpty() && !SaveResponsePlot(command.plot, settings.plan.front(),
                                                     settings.plan.back(), points, exact, &error)) {
        Say(err, error);
        return kCommandFailed;
    }
    return how == RunEnd::Completed ? kCommandDone : kCommandFailed;
}

} // namespace duoscope

/*
 * Measures the sound input from the command line and writes its averaged spectrum, and on request
 * a table of harmonics and a plot. MakeSpectrumCommand turns the arguments into a command or an
 * error text. RunSpectrumCommand tests the output paths, connects an engine to a scope without a
 * window, and lets a timer inside a local event loop take spectra as frames arrive. Results are
 * written after the loop ends, and nothing is written when the input never came or stopped early.
 */
#include "SpectrumCommand.h"

#include "CommandExit.h"
#include "CzechText.h"
#include "Generator.h"
#include "HeadlessScope.h"
#include "SpectrumArguments.h"
#include "SpectrumEngine.h"
#include "SpectrumFiles.h"
#include "SpectrumTables.h"
#include "SpectrumTexts.h"
#include "WholeFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

namespace duoscope {

namespace {

constexpr int kTickMs = 50;
// The longest pause without new frames before the measuring gives up, counted both before the
// first buffer and between later ones.
constexpr int kNoInputMs = 5000;

void Say(std::FILE* err, const QString& text) {
    std::fprintf(err, "duoscope: %s\n", text.toUtf8().constData());
    std::fflush(err);
}

bool IsType(const QString& path, std::initializer_list<const char*> types) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const char* t : types)
        if (suffix == QLatin1String(t))
            return true;
    return false;
}

// Generator 1 as the window plays it from the start, for the loopback.
class GeneratorOutput final : public OutputSource, private SweptFields {
public:
    // A size of 0 tells the caller that the generator had nothing to give, so a failed fill does
    // not pass on what the buffer held.
    void fillOutput(std::int16_t* buffer, int& size, std::int64_t) override {
        if (!AudioOut1FillBuffer(*state_, buffer, size, *this))
            size = 0;
    }

private:
    // Takes the place of the window's entry fields: any field reads as "0", and values or
    // complaints sent back are dropped, as there is nobody to show them to.
    std::string_view text(Field) override { return "0"; }
    void setText(Field, std::string_view) override {}
    void reportNotInteger(Field, std::string_view) override {}

    std::unique_ptr<ScopeState> state_ = std::make_unique<ScopeState>();
};

// The longest transform that the seconds hold, up to 65,536 points.
int LengthFor(double seconds) {
    // Halves from the longest length until the seconds hold it: 1 s is 44,100 frames, so 65,536 is
    // too long and 32,768 is taken. It stops at kMinLength even if the seconds are shorter than
    // that.
    int length = AmplitudeSpectrum::kMaxLength;
    while (length > AmplitudeSpectrum::kMinLength && length > seconds * 44100)
        length /= 2;
    return length;
}

} // namespace

std::optional<SpectrumCommand> MakeSpectrumCommand(const QString& seconds, const QString& output,
                                                   const QString& harmonics, const QString& plot,
                                                   QString* error) {
    // Kept in a variable because the string_view handed to the parser points into these bytes.
    const QByteArray text = seconds.toUtf8();
    const auto parsed = ParseSpectrumSeconds(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    // The parser returns either a message or the number of seconds; once the message is ruled out
    // here, std::get<double> at the end cannot throw.
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        *error = QStringLiteral("--spectrum: ") + QString::fromStdString(*message);
        return std::nullopt;
    }
    if (output.isEmpty()) {
        *error = QStringLiteral("--spectrum potřebuje --output SOUBOR.csv");
        return std::nullopt;
    }
    if (!IsType(output, {"csv"})) {
        *error = QStringLiteral("--output: spektrum se ukládá jako .csv, ne \"%1\"").arg(output);
        return std::nullopt;
    }
    if (!harmonics.isEmpty() && !IsType(harmonics, {"csv"})) {
        *error =
            QStringLiteral("--harmonics: tabulka se ukládá jako .csv, ne \"%1\"").arg(harmonics);
        return std::nullopt;
    }
    if (!plot.isEmpty() && !IsType(plot, {"svg", "png"})) {
        *error = QStringLiteral("--plot: graf se ukládá jako .svg nebo .png, ne \"%1\"").arg(plot);
        return std::nullopt;
    }
    // Compares absolute paths, so in /tmp the names "a.csv" and "/tmp/a.csv" count as one file.
    // Outputs that were not asked for are empty and would equal each other, hence the test for an
    // empty path.
    const QList<QString> paths = {output, harmonics, plot};
    for (qsizetype i = 0; i < paths.size(); ++i)
        for (qsizetype j = i + 1; j < paths.size(); ++j)
            if (!paths[i].isEmpty() &&
                QFileInfo(paths[i]).absoluteFilePath() == QFileInfo(paths[j]).absoluteFilePath()) {
                *error = QStringLiteral("dva výstupy do jednoho souboru: \"%1\"").arg(paths[i]);
                return std::nullopt;
            }
    // The calibration function stays empty here; unless the caller sets one, the run uses a
    // default Calibration.
    return SpectrumCommand{std::get<double>(parsed), output, harmonics, plot};
}

int RunSpectrumCommand(const SpectrumCommand& command, BurstRecorder& recorder, RingPlayer& player,
                       bool playGenerator, std::FILE* err, const ServerProblem& server) {
    // Tested before the measuring starts, so that a path that cannot be written is reported at
    // once and not after the whole recording time.
    for (const QString& path : {command.output, command.harmonics, command.plot}) {
        if (path.isEmpty())
            continue;
        if (const auto problem = CheckWritable(QFile::encodeName(path).constData())) {
            Say(err, FileProblemMessage(path, *problem));
            return kCommandFailed;
        }
    }
    // Written whole, or said why not.
    const auto write = [&](const QString& path, const QByteArray& bytes) {
        const auto problem = WriteWholeFile(path, bytes);
        if (problem)
            Say(err, FileProblemMessage(path, *problem));
        return !problem;
    };

    auto engine = std::make_unique<SpectrumEngine>();
    SpectrumSettings settings;
    settings.length = LengthFor(command.seconds);
    settings.averaging = {Averaging::Kind::All, 1};
    engine->configure(settings);
    const int length = settings.length;

    // Declared after the engine and so destroyed before it: the early return below leaves the
    // engine registered as a listener, and it must outlive the scope that refers to it.
    HeadlessScope scope(recorder, player);
    QElapsedTimer clock;
    clock.start();
    engine->setTiming([&scope] { return scope.inputAgeFrames(); },
                      [&clock] { return clock.nsecsElapsed(); });
    GeneratorOutput generator;
    engine->setListening(true);
    scope.addInputListener(*engine);
    if (playGenerator) {
        scope.takeOutput(generator);
        if (!scope.startOutput()) {
            Say(err, QStringLiteral("nelze přehrávat generátor"));
            return kCommandFailed;
        }
    }

    // Frames are counted from the first buffer on; each hop of half a
    // transform is one more spectrum, each whole transform one more table.
    const auto frames = static_cast<std::int64_t>(command.seconds * 44100);
    // Stays −1 until the first frames arrive and is 0 from then on; its sign tells the code below
    // whether any input came at all.
    std::int64_t first = -1;
    std::int64_t spectra = 0;
    std::int64_t nextSpectrum = 0;
    std::int64_t nextTable = 0;
    QElapsedTimer sinceInput;
    sinceInput.start();
    std::int64_t seen = 0;
    bool noInput = false;
    QEventLoop loop;
    QTimer ticks;
    ticks.setInterval(kTickMs);
    QObject::connect(&ticks, &QTimer::timeout, &loop, [&] {
        // The history's running total serves as the clock of the measurement: progress is counted
        // in recorded frames, and the timer only decides how often to look.
        const std::int64_t written = engine->history().total();
        if (written != seen) {
            seen = written;
            sinceInput.restart();
            if (first < 0) {
                // The first spectrum and the first table both fall due when one whole transform
                // has been recorded, since nothing earlier can fill it.
                first = 0;
                nextSpectrum = length;
                nextTable = length;
                Say(err, QStringLiteral("měří se vstup po dobu %1")
                             .arg(QString::fromStdString(CzechQuantity(
                                 command.seconds,
                                 command.seconds == std::floor(command.seconds) ? 0 : 1, "s"))));
            }
        } else if (sinceInput.elapsed() > kNoInputMs || (first < 0 && server && server())) {
            // Nothing for a while, or no server to wait for.
            noInput = true;
            // Leaves the loop for a pause that is too long or a server problem. The server is
            // asked only while no input has come; the code after the loop tells the cases apart by
            // `first`.
            loop.quit();
            return;
        }
        if (first < 0)
            return;
        // Frames beyond the requested time are left out, and one tick may catch up on several
        // hops. For 10 s, 441,000 frames with length 65,536, spectra end at 65,536, 98,304 and so
        // on to 425,984, which makes 12 when there are no breaks.
        const std::int64_t until = std::min(written, first + frames);
        for (; nextSpectrum <= until; nextSpectrum += length / 2) {
            // Skipping moves on by a hop but leaves nextTable as it was, so a table that was due
            // is made from the next whole transform instead.
            if (engine->framesMissing(nextSpectrum) > 0)
                continue; // a break in the input: this one is not whole
            engine->update(nextSpectrum);
            ++spectra;
            // Waits a full length after the last table, so that tables do not share frames: the 10
            // s above give 6 of them, at 65,536, 131,072 and on to 393,216. Were the one at
            // 131,072 skipped, the table would come at 163,840 and the next at 229,376.
            if (nextSpectrum >= nextTable) {
                engine->updateHarmonics(nextSpectrum);
                nextTable = nextSpectrum + length;
            }
        }
        if (written >= first + frames)
            loop.quit();
    });
    scope.recordContinuously(true);
    ticks.start();
    loop.exec();
    ticks.stop();
    scope.recordContinuously(false);
    scope.removeInputListener(*engine);
    engine->setListening(false);

    // The input began and then ceased. Spectra averaged until then are thrown away, because they
    // do not cover the time asked for; 88,200 frames seen are reported as 2 seconds.
    if (first >= 0 && noInput) {
        Say(err, QStringLiteral("záznam ze vstupu ustal po %1 z %2; nic nebylo zapsáno")
                     .arg(QString::fromStdString(CzechQuantity(seen / 44100.0, 1, "s")),
                          QString::fromStdString(CzechQuantity(command.seconds, 1, "s"))));
        return kCommandFailed;
    }
    // Frames kept coming to the end, yet no spectrum was taken; the message names the unbroken
    // stretch that one transform needs.
    if (first >= 0 && spectra == 0) {
        Say(err, QStringLiteral("záznam ze vstupu se přerušoval: ani jednou nepřišlo %1 "
                                "souvislého záznamu; nic nebylo zapsáno")
                     .arg(QString::fromStdString(CzechQuantity(length / 44100.0, 1, "s"))));
        return kCommandFailed;
    }
    // After the two cases above this is reached only when no input came at all. The server is
    // asked again here for the reason to print.
    if (noInput || spectra == 0) {
        const std::optional<QString> why = server ? server() : std::nullopt;
        if (why)
            Say(err, QStringLiteral("zvukový server neodpovídá (%1); nic se neměřilo").arg(*why));
        else
            Say(err, QStringLiteral("ze vstupu nepřišel žádný záznam po dobu %1 s; nic nebylo "
                                    "zapsáno")
                         .arg(kNoInputMs / 1000));
        return kCommandFailed;
    }
    // Fetched after the measuring, so the files and the printed peak use the calibration as it
    // stands at that moment.
    const Calibration calibration = command.calibration ? command.calibration() : Calibration{};
    const HarmonicTable& table = engine->harmonics();
    Say(err, QStringLiteral("%1 po %2 bodech, okno s plochým vrcholem")
                 .arg(QString::fromStdString(CzechCount(spectra, "spektrum", "spektra", "spekter")))
                 .arg(QString::fromStdString(CzechGrouped(length, 0))));
    if (const int breaks = engine->history().breaks(); breaks > 0)
        Say(err, QStringLiteral("záznam ze vstupu se přerušil (%1); spektrum je z celých úseků "
                                "mezi přerušeními")
                     .arg(QString::number(breaks) + QStringLiteral("×")));
    if (calibration.measured)
        Say(err, QStringLiteral("napětí kalibrováno podle kalibrace zvukové karty"));
    Say(err, PeakText(engine->peak(), SpectrumChannel::Left, calibration.leftFactor));
    Say(err, HarmonicsSummary(table, SpectrumChannel::Left));
    // The printed table has tabs and a decimal point; the file below takes the default format of
    // HarmonicsText.
    if (table.measured)
        std::fputs(HarmonicsText(table, SpectrumChannel::Left, calibration, {'\t', '.'}).c_str(),
                   err);

    bool ok = true;
    const std::string csv =
        SpectrumCsv(engine->levels(SpectrumChannel::Left), engine->levels(SpectrumChannel::Right),
                    engine->bins(), engine->binHz(), calibration);
    // The write stands before `&& ok` so that it runs even after an earlier failure; in the other
    // order one failed file would keep the next from being tried.
    ok = write(command.output, QByteArray::fromStdString(csv)) && ok;
    if (!command.harmonics.isEmpty()) {
        // Without a tone there is no table to save. The command then ends as failed, though the
        // spectrum is already written and the plot is still attempted.
        if (!table.measured) {
            Say(err, QStringLiteral("tabulka harmonických nebyla zapsána: v L není "
                                    "periodický tón"));
            ok = false;
        } else {
            ok = write(command.harmonics, QByteArray::fromStdString(HarmonicsText(
                                              table, SpectrumChannel::Left, calibration))) &&
                 ok;
        }
    }
    // The picture holds pointers to these local axes and to the engine's levels, so both must live
    // until the saving returns. The cursor and the peak keep their NAN defaults and are therefore
    // not drawn.
    if (!command.plot.isEmpty()) {
        FrequencyAxis frequency;
        LevelAxis level;
        SpectrumPicture p;
        p.frequency = &frequency;
        p.level = &level;
        p.traces[0] = {engine->levels(SpectrumChannel::Left),
                       engine->bins(),
                       engine->binHz(),
                       calibration.leftFactor,
                       kSpectrumLeft,
                       QStringLiteral("L")};
        p.traces[1] = {engine->levels(SpectrumChannel::Right),
                       engine->bins(),
                       engine->binHz(),
                       calibration.rightFactor,
                       kSpectrumRight,
                       QStringLiteral("R")};
        p.traceCount = 2;
        if (const auto problem = SaveSpectrumPicture(command.plot, p, QApplication::font())) {
            Say(err, FileProblemMessage(command.plot, *problem));
            ok = false;
        }
    }
    return ok ? kCommandDone : kCommandFailed;
}

} // namespace duoscope

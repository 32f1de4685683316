#include "TForm1.h"

#include "CardCalibrations.h"
#include "CircuitMenu.h"
#include "Fonts.h"
#include "LoopbackAudio.h"
#include "MixerGuard.h"
#include "NoMixer.h"
#include "ProgramOptions.h"
#include "PulseBurstRecorder.h"
#include "PulseClient.h"
#include "PulseMixer.h"
#include "PulseRingPlayer.h"
#include "ResponseCommand.h"
#include "Screenshot.h"
#include "ServerNotice.h"
#include "ShutdownGuard.h"
#include "StartOptions.h"
#include "WindowBorder.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void PrintHelp() {
    const QCommandLineOption screenshot = ScreenshotOption();
    std::printf("Usage: duoscope [options]\n"
                "Two-channel oscilloscope and sine generator on the sound card.\n\n"
                "Options:\n"
                "  -h, --help\n"
                "      Displays help on commandline options.\n"
                "%s"
                "%s"
                "  --screenshot <file>\n"
                "      %s\n"
                "  -v, --version\n"
                "      Displays version information.\n",
                duoscope::CalibrationHelp().c_str(), duoscope::LoopbackHelp().c_str(),
                qPrintable(screenshot.description()));
}

} // namespace

namespace {

// The measurement from the command line shows no window and needs no
// display; standard error carries its own lines only.
void QuietForCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"--frequency-response", "--output", "--plot"})
            if (std::strncmp(argv[i], option, std::strlen(option)) == 0) {
                if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                    qputenv("QT_QPA_PLATFORM", "offscreen");
                qInstallMessageHandler(
                    [](QtMsgType type, const QMessageLogContext&, const QString& text) {
                        if (type == QtCriticalMsg || type == QtFatalMsg)
                            std::fprintf(stderr, "duoscope: %s\n", text.toUtf8().constData());
                    });
                return;
            }
}

} // namespace

int main(int argc, char** argv) {
    QuietForCommand(argc, argv);
    // Read before the application exists: the help and a refused circuit
    // need no display.
    const duoscope::StartOptions options =
        duoscope::ReadStartOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        PrintHelp();
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "duoscope: %s\n", options.error.c_str());
        return 2;
    }

    AllowTextOptionsWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    SetUpApplication(app, "duoscope");
    QGuiApplication::setDesktopFileName(QStringLiteral(SOUNDLAB_DESKTOP_ID));

    QCommandLineParser parser;
    AddVersionOption(parser);
    const QCommandLineOption screenshot = ScreenshotOption();
    parser.addOption(screenshot);
    const QCommandLineOption response(
        QStringLiteral("frequency-response"),
        QStringLiteral("Measures the frequency response without a window: generator 1 plays "
                       "each frequency from FROM to TO hertz, POINTS_PER_DECADE to a decade "
                       "(5, 10, 20 or 50; 10 when left out), and L is compared with R. "
                       "Progress goes to standard error. Needs --output."),
        QStringLiteral("FROM:TO[:POINTS_PER_DECADE]"));
    parser.addOption(response);
    const QCommandLineOption output(
        QStringLiteral("output"),
        QStringLiteral("The measured points as CSV: f [Hz], UL [mV], UR [mV], gain [dB], "
                       "phase [°]."),
        QStringLiteral("FILE.csv"));
    parser.addOption(output);
    const QCommandLineOption plot(QStringLiteral("plot"),
                                  QStringLiteral("The Bode plot as SVG or PNG."),
                                  QStringLiteral("FILE.svg|FILE.png"));
    parser.addOption(plot);
    QStringList arguments{app.arguments().value(0)};
    for (const std::string& a :
         duoscope::ArgumentsLeft(std::vector<std::string>(argv + 1, argv + argc)))
        arguments << QString::fromLocal8Bit(a.c_str());
    parser.process(arguments);

    if (!parser.isSet(response) && (parser.isSet(output) || parser.isSet(plot))) {
        std::fprintf(stderr, "duoscope: --output a --plot patří k --frequency-response\n");
        return duoscope::kCommandUsage;
    }

    std::unique_ptr<Mixer> mixer;
    std::unique_ptr<LoopbackAudio> cable;
    std::unique_ptr<PulseBurstRecorder> recorder;
    std::unique_ptr<PulseRingPlayer> player;
    BurstRecorder* input = nullptr;
    RingPlayer* out = nullptr;
    if (options.loopback) {
        // Nothing of it reaches the sound card: the levels stay as they are.
        mixer = std::make_unique<NoMixer>();
        cable = std::make_unique<LoopbackAudio>();
        duoscope::ConnectBench(*cable, *options.loopback);
        input = &cable->recorder();
        out = &cable->player();
    } else {
        mixer = std::make_unique<PulseMixer>();
        recorder = std::make_unique<PulseBurstRecorder>();
        player = std::make_unique<PulseRingPlayer>();
        input = recorder.get();
        out = player.get();
    }

    if (parser.isSet(response)) {
        QString error;
        auto command = duoscope::MakeResponseCommand(parser.value(response), parser.value(output),
                                                     parser.value(plot), &error);
        if (!command) {
            std::fprintf(stderr, "duoscope: %s\n", error.toUtf8().constData());
            return duoscope::kCommandUsage;
        }
        // The classroom's file, else what is kept for the card the streams
        // reached, else the program's factors.
        command->calibration = [&options, input, out] {
            std::optional<duoscope::CardCalibration> card = options.calibration;
            if (!card)
                card = CardCalibrations::Kept(out->deviceName(), input->deviceName());
            return card ? duoscope::ReadoutCalibration(*card) : duoscope::Calibration{};
        };
        MixerGuard levels(*mixer);
        ShutdownGuard guard([&] { levels.RestoreIfSaved(); });
        return duoscope::RunResponseCommand(
            *command, *input, *out, levels,
            cable ? duoscope::ExactResponseOf(*cable) : duoscope::ExactResponse(), stderr);
    }

    std::unique_ptr<duoscope::TForm1> window;
    // The window sets the levels while it is built: a signal that comes then
    // must already be caught, and is handled once the event loop runs.
    ShutdownGuard guard([&] {
        if (window)
            window->RestoreMixerLevels();
    });
    window = std::make_unique<duoscope::TForm1>(*input, *out, *mixer);
    if (options.calibration)
        window->cardCalibrations().setFile(QString::fromLocal8Bit(options.calibrationFile.c_str()),
                                           *options.calibration);
    if (cable) {
        window->OfferVirtualCircuits(*cable, *options.loopback);
    } else {
        // Over the screen's top grid line, clear of the bars.
        new ServerNotice(window.get(), 64, PulseClient::shared().get());
    }
    window->show();
    SetSingleLineBorder(*window);
    if (parser.isSet(screenshot))
        GrabAndClose(*window, parser.value(screenshot), 1500);
    return QApplication::exec();
}

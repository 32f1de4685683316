#include "TForm1.h"

#include "Fonts.h"
#include "LoopbackAudio.h"
#include "NoMixer.h"
#include "ProgramOptions.h"
#include "PulseBurstRecorder.h"
#include "PulseClient.h"
#include "PulseMixer.h"
#include "PulseRingPlayer.h"
#include "Screenshot.h"
#include "ServerNotice.h"
#include "ShutdownGuard.h"
#include "StartOptions.h"
#include "WindowBorder.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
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
                "  --screenshot <file>\n"
                "      %s\n"
                "  -v, --version\n"
                "      Displays version information.\n",
                duoscope::LoopbackHelp().c_str(), qPrintable(screenshot.description()));
}

} // namespace

int main(int argc, char** argv) {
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
    QStringList arguments = app.arguments();
    arguments.removeIf(
        [](const QString& a) { return duoscope::IsLoopbackArgument(a.toStdString()); });
    parser.process(arguments);

    std::unique_ptr<Mixer> mixer;
    std::unique_ptr<LoopbackAudio> cable;
    std::unique_ptr<PulseBurstRecorder> recorder;
    std::unique_ptr<PulseRingPlayer> player;
    std::unique_ptr<duoscope::TForm1> window;
    // The window sets the levels while it is built: a signal that comes then
    // must already be caught, and is handled once the event loop runs.
    ShutdownGuard guard([&] {
        if (window)
            window->RestoreMixerLevels();
    });
    if (options.loopback) {
        // Nothing of it reaches the sound card: the levels stay as they are.
        mixer = std::make_unique<NoMixer>();
        cable = std::make_unique<LoopbackAudio>();
        window = std::make_unique<duoscope::TForm1>(cable->recorder(), cable->player(), *mixer);
        window->OfferVirtualCircuits(*cable, *options.loopback);
    } else {
        mixer = std::make_unique<PulseMixer>();
        recorder = std::make_unique<PulseBurstRecorder>();
        player = std::make_unique<PulseRingPlayer>();
        window = std::make_unique<duoscope::TForm1>(*recorder, *player, *mixer);
        // Over the screen's top grid line, clear of the bars.
        new ServerNotice(window.get(), 64, PulseClient::shared().get());
    }
    window->show();
    SetSingleLineBorder(*window);
    if (parser.isSet(screenshot))
        GrabAndClose(*window, parser.value(screenshot), 1500);
    return QApplication::exec();
}

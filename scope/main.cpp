#include "TForm1.h"

#include "Fonts.h"
#include "LoopbackAudio.h"
#include "NoMixer.h"
#include "PulseBurstRecorder.h"
#include "PulseMixer.h"
#include "PulseRingPlayer.h"
#include "Screenshot.h"
#include "ShutdownGuard.h"
#include "WindowBorder.h"

#include <QApplication>
#include <QCommandLineParser>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication(app, "duoscope");
    QGuiApplication::setDesktopFileName(QStringLiteral(SOUNDLAB_DESKTOP_ID));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption loopback(
        QStringLiteral("loopback"),
        QStringLiteral("The generator's output reaches both inputs inside the program; "
                       "no cable, line input or sound server is needed."));
    parser.addOption(loopback);
    const QCommandLineOption screenshot = ScreenshotOption();
    parser.addOption(screenshot);
    parser.process(app);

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
    if (parser.isSet(loopback)) {
        // Nothing of it reaches the sound card: the levels stay as they are.
        mixer = std::make_unique<NoMixer>();
        cable = std::make_unique<LoopbackAudio>();
        window = std::make_unique<duoscope::TForm1>(cable->recorder(), cable->player(), *mixer);
    } else {
        mixer = std::make_unique<PulseMixer>();
        recorder = std::make_unique<PulseBurstRecorder>();
        player = std::make_unique<PulseRingPlayer>();
        window = std::make_unique<duoscope::TForm1>(*recorder, *player, *mixer);
    }
    window->show();
    SetSingleLineBorder(*window);
    if (parser.isSet(screenshot))
        GrabAndClose(*window, parser.value(screenshot), 1500);
    return QApplication::exec();
}

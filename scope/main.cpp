#include "TForm1.h"

#include "Fonts.h"
#include "LoopbackAudio.h"
#include "PulseMixer.h"
#include "QtBurstRecorder.h"
#include "QtRingPlayer.h"
#include "ShutdownGuard.h"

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
    parser.process(app);

    PulseMixer mixer;
    std::unique_ptr<LoopbackAudio> cable;
    std::unique_ptr<QtBurstRecorder> recorder;
    std::unique_ptr<QtRingPlayer> player;
    std::unique_ptr<duoscope::TForm1> window;
    if (parser.isSet(loopback)) {
        cable = std::make_unique<LoopbackAudio>();
        window = std::make_unique<duoscope::TForm1>(cable->recorder(), cable->player(), mixer);
    } else {
        recorder = std::make_unique<QtBurstRecorder>();
        player = std::make_unique<QtRingPlayer>();
        window = std::make_unique<duoscope::TForm1>(*recorder, *player, mixer);
    }
    ShutdownGuard guard([&] { window->RestoreMixerLevels(); });
    window->show();
    return QApplication::exec();
}

#include "PulseMixer.h"
#include "PulseTonePlayer.h"
#include "Screenshot.h"
#include "ShutdownGuard.h"
#include "ToneFile.h"
#include "Tovtone4.h"

#include "Fonts.h"

#include <QApplication>
#include <QCommandLineParser>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication(app, "ovtone4");
    QGuiApplication::setDesktopFileName(QStringLiteral(SOUNDLAB_DESKTOP_ID));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot = ScreenshotOption();
    parser.addOption(screenshot);
    parser.process(app);
    PulseMixer mixer;
    PulseTonePlayer player;
    StdioToneFileIo io;
    std::unique_ptr<ShutdownGuard> guard;
    ovtone4::Tovtone4 window(mixer, player, io, [&] { guard->exitNow(1); });
    guard = std::make_unique<ShutdownGuard>([&] { window.RestoreMixerLevels(); });
    window.show();
    if (parser.isSet(screenshot))
        GrabAndClose(window, parser.value(screenshot), 1000);
    return QApplication::exec();
}

#include "TForm1.h"

#include "Fonts.h"
#include "PulseMixer.h"
#include "PulseTonePlayer.h"
#include "Screenshot.h"
#include "ShutdownGuard.h"
#include "ToneFile.h"

#include <QApplication>
#include <QCommandLineParser>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication(app, "ovtone30");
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
    ovtone30::TForm1 window(mixer, player, io, [&] { guard->exitNow(1); });
    guard = std::make_unique<ShutdownGuard>([&] { window.RestoreMixerLevels(); });
    window.showMaximized();
    if (parser.isSet(screenshot))
        GrabAndClose(window, parser.value(screenshot), 1000);
    return QApplication::exec();
}

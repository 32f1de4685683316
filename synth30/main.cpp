#include "TForm1.h"

#include "Fonts.h"
#include "PulseMixer.h"
#include "QtTonePlayer.h"
#include "ShutdownGuard.h"
#include "ToneFile.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication(app, "ovtone30");
    QGuiApplication::setDesktopFileName(QStringLiteral(SOUNDLAB_DESKTOP_ID));
    PulseMixer mixer;
    QtTonePlayer player;
    StdioToneFileIo io;
    std::unique_ptr<ShutdownGuard> guard;
    ovtone30::TForm1 window(mixer, player, io, [&] { guard->exitNow(1); });
    guard = std::make_unique<ShutdownGuard>([&] { window.RestoreMixerLevels(); });
    window.showMaximized();
    return QApplication::exec();
}

#include "PulseMixer.h"
#include "QtTonePlayer.h"
#include "ShutdownGuard.h"
#include "ToneFile.h"
#include "Tovtone4.h"

#include "Fonts.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication(app, "ovtone4");
    QGuiApplication::setDesktopFileName(QStringLiteral(SOUNDLAB_DESKTOP_ID));
    PulseMixer mixer;
    QtTonePlayer player;
    StdioToneFileIo io;
    std::unique_ptr<ShutdownGuard> guard;
    ovtone4::Tovtone4 window(mixer, player, io, [&] { guard->exitNow(1); });
    guard = std::make_unique<ShutdownGuard>([&] { window.RestoreMixerLevels(); });
    window.show();
    return QApplication::exec();
}

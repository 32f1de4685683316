#pragma once

#include "DiskToneFileIo.h"
#include "Fonts.h"
#include "ProgramOptions.h"
#include "PulseMixer.h"
#include "PulseTonePlayer.h"
#include "Screenshot.h"
#include "ShutdownGuard.h"
#include "UserFolder.h"

#include <QApplication>
#include <QCommandLineParser>

#include <memory>

// What a synthesizer program does before its window takes over: the
// application, its options, the real devices, and the guard that puts the
// mixer levels back on any way out. `Window` takes (mixer, player, file io,
// fatal exit).
template <typename Window>
int RunSynthesizer(int argc, char** argv, const char* name, const char* desktopId, bool maximised) {
    AllowTextOptionsWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    SetUpApplication(app, name);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopId));
    QCommandLineParser parser;
    parser.addHelpOption();
    AddVersionOption(parser);
    const QCommandLineOption screenshot = ScreenshotOption();
    parser.addOption(screenshot);
    const QCommandLineOption userFolder = UserFolderOption();
    parser.addOption(userFolder);
    parser.process(app);
    if (parser.isSet(userFolder))
        EnterUserFolder();
    PulseMixer mixer;
    PulseTonePlayer player;
    DiskToneFileIo io;
    std::unique_ptr<ShutdownGuard> guard;
    Window window(mixer, player, io, [&] { guard->exitNow(1); });
    guard = std::make_unique<ShutdownGuard>([&] { window.RestoreMixerLevels(); });
    if (maximised)
        window.showMaximized();
    else
        window.show();
    if (parser.isSet(screenshot))
        GrabAndClose(window, parser.value(screenshot), 1000);
    return QApplication::exec();
}

#pragma once

#include "Fonts.h"
#include "ProgramOptions.h"
#include "PulseMixer.h"
#include "PulseTonePlayer.h"
#include "Screenshot.h"
#include "ShutdownGuard.h"
#include "UserFolder.h"
#include "WholeFile.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <memory>

// What a synthesizer program does before its window takes over: the
// command line read and checked first, then the application, the real
// devices, and the guard that puts the mixer levels back on any way out.
// `Window` takes (mixer, player, file calls, fatal exit).
template <typename Window>
int RunSynthesizer(int argc, char** argv, const char* name, const char* summary,
                   const char* desktopId, bool maximised) {
    ProgramLine program{name,
                        std::string("Usage: ") + name + " [options]\n" + summary + "\n",
                        {HelpRow(), VersionRow(), ScreenshotRow(), UserFolderRow()},
                        {"--screenshot"}};
    for (OptionRow& row : QtRows())
        program.options.push_back(std::move(row));
    auto read = ReadProgramLine(program, argc, argv);
    if (const int* code = std::get_if<int>(&read))
        return *code;
    const CommandLine& line = std::get<CommandLine>(read);
    // The picture goes where it was asked for, also from the user's folder.
    const QString screenshot =
        line.has("--screenshot")
            ? QFileInfo(QFile::decodeName(line.value("--screenshot").c_str())).absoluteFilePath()
            : QString();

    QtArguments arguments(argv[0], line);
    QApplication app(arguments.argc(), arguments.argv());
    SetUpApplication(app, name);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopId));
    if (line.has("--user-folder"))
        EnterUserFolder();
    PulseMixer mixer;
    PulseTonePlayer player;
    std::unique_ptr<ShutdownGuard> guard;
    Window window(mixer, player, SystemFileCalls(), [&] { guard->exitNow(1); });
    guard = std::make_unique<ShutdownGuard>([&] { window.RestoreMixerLevels(); });
    if (maximised)
        window.showMaximized();
    else
        window.show();
    bool unsaved = false;
    if (!screenshot.isEmpty())
        GrabAndClose(window, screenshot, 1000, unsaved);
    const int code = QApplication::exec();
    return code == 0 && unsaved ? 1 : code;
}

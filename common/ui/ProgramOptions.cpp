/*
 * Handles the options that print text and quit: one function scans the raw arguments before Qt
 * starts, the other registers the version with a parser.
 */
#include "ProgramOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstring>

void AllowTextOptionsWithoutDisplay(int argc, char** argv) {
    static const char* const kTextOptions[] = {"--help", "--help-all", "-h",
                                               "-?",     "--version",  "-v"};
    for (int i = 1; i < argc; ++i)
        for (const char* option : kTextOptions)
            if (std::strcmp(argv[i], option) == 0) {
                // Qt reads this variable while the application object is built, so setting it
                // later would do nothing.
                qputenv("QT_QPA_PLATFORM", "offscreen");
                return;
            }
}

void AddVersionOption(QCommandLineParser& parser) {
    QCoreApplication::setApplicationVersion(QStringLiteral(SOUNDLAB_VERSION));
    parser.addVersionOption();
}

#pragma once

class QCommandLineParser;

// --help and --version print their text and end before a window opens.
// Called before the application is made: when either is asked for, the
// application is made without a display, so that both work where there is
// none (a server, an SSH session, a build).
void AllowTextOptionsWithoutDisplay(int argc, char** argv);

// "--version": the program's name and the project's version.
void AddVersionOption(QCommandLineParser& parser);

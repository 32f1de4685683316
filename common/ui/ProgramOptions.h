#pragma once

#include "CommandLine.h"

#include <string>
#include <variant>
#include <vector>

// A program's command line, read before anything else exists.
struct ProgramLine {
    const char* name; // "duoscope"
    // The help's first lines: "Usage: duoscope [options]\n...\n".
    std::string usage;
    std::vector<OptionRow> options;
    // Options whose values name files that the program writes.
    std::vector<std::string> files;
};

// The rows every program has: -h, --help and -v, --version (they answer
// with no display), --screenshot FILE, and Qt's own -platform NAME and
// -display NAME.
OptionRow HelpRow();
OptionRow VersionRow();
OptionRow ScreenshotRow();
std::vector<OptionRow> QtRows();

// Reads argc/argv against the program's table before an application
// object, a sound stream or the mixer exists, and ends the start when it
// must: --help and --version print their text (exit code 0); a wrong line
// is one line on standard error, headed by the program's name (2); two of
// its `files` that name one file (2); a file that cannot be written there
// (1); a window with no display to open on (1). Otherwise the line read.
// A line that wants no window runs on the offscreen platform.
std::variant<CommandLine, int> ReadProgramLine(const ProgramLine& program, int argc, char** argv);

// The application object's arguments: the program's name and Qt's own
// options from the line, as long as the object lives.
class QtArguments {
public:
    QtArguments(const char* program, const CommandLine& line);
    QtArguments(const QtArguments&) = delete;
    QtArguments& operator=(const QtArguments&) = delete;

    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
    int argc_ = 0;
};

/*
 * Turns a program's arguments into a checked command line, or into an exit code when the program
 * should end at once. ReadProgramLine parses, answers help and version, then checks the files and
 * the display, before any application object exists. From an accepted line, QtArguments builds the
 * argument count and pointers in the form Qt's application object takes. The row functions supply
 * ready option descriptions.
 */
#include "ProgramOptions.h"

#include "Diagnostics.h"
#include "DisplayCheck.h"
#include "SameFile.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

OptionRow HelpRow() {
    // ReadProgramLine compares the answer with this name, and with the one in VersionRow, so they
    // must change together.
    return {.name = "--help",
            .aliases = {"-h", "-?"},
            .help = "Displays help on commandline options.",
            .use = OptionUse::Answer};
}

OptionRow VersionRow() {
    return {.name = "--version",
            .aliases = {"-v"},
            .help = "Displays version information.",
            .use = OptionUse::Answer};
}

OptionRow ScreenshotRow() {
    return {.name = "--screenshot",
            .value = OptionValue::Required,
            .valueName = "FILE.png",
            .help = "Saves a picture of the window into FILE.png once it has drawn, then closes "
                    "the window."};
}

std::vector<OptionRow> QtRows() {
    // ReadProgramLine looks up the values for MissingDisplay by these two names.
    return {
        {.name = "-platform",
         .value = OptionValue::Required,
         .valueName = "NAME",
         .help = "Qt's platform plugin for the window: xcb, wayland, offscreen.",
         .use = OptionUse::Qt},
        {.name = "-display",
         .value = OptionValue::Required,
         .valueName = "DISPLAY",
         .help = "The X display the window opens on, instead of $DISPLAY.",
         .use = OptionUse::Qt},
    };
}

namespace {

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// 2 when two names reach one file, 1 when one cannot be written, else 0.
int CheckFiles(const ProgramLine& program, const CommandLine& line) {
    std::vector<std::string> given;
    for (const std::string& option : program.files)
        if (line.has(option))
            given.push_back(option);
    // Each pair is compared once: for three files 0-1, 0-2 and 1-2. This comes before the writing
    // check, so a clash gives 2 even when a file cannot be written.
    for (std::size_t i = 0; i < given.size(); ++i)
        for (std::size_t j = i + 1; j < given.size(); ++j)
            if (SameFile(line.value(given[i]), line.value(given[j]))) {
                Diagnose(Text("volby " + given[i] + " a " + given[j] +
                              " jmenují týž soubor: " + line.value(given[j])));
                return 2;
            }
    for (const std::string& option : given) {
        const std::string path = line.value(option);
        if (const auto problem = CheckWritable(path.c_str())) {
            Diagnose(Text(FileProblemText(path, *problem)));
            return 1;
        }
    }
    return 0;
}

} // namespace

std::variant<CommandLine, int> ReadProgramLine(const ProgramLine& program, int argc, char** argv) {
    // Diagnose() heads each line with it, with no application object yet.
    QCoreApplication::setApplicationName(QString::fromUtf8(program.name));
    // Skips the program's own name in argv[0]; with argc 0 the range is empty.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    auto parsed = ParseCommandLine(program.name, program.options, arguments);
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        Diagnose(Text(*message));
        return 2;
    }
    CommandLine& line = std::get<CommandLine>(parsed);
    // Answers come before the checks below, so --help works without a display and whatever the
    // named files are.
    if (line.answer() == "--help") {
        Print(CommandLineHelp(program.usage, program.options));
        return 0;
    }
    if (line.answer() == "--version") {
        Print(std::string(program.name) + " " SOUNDLAB_VERSION "\n");
        return 0;
    }
    if (const int code = CheckFiles(program, line))
        return code;
    if (!line.wantsWindow()) {
        // Replaces a platform set in the environment. It must happen before the application object
        // is made, which reads the variable.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (const auto why =
                   MissingDisplay(Text(line.value("-platform")), Text(line.value("-display")))) {
        Diagnose(*why);
        return 1;
    }
    // `line` is a reference into `parsed`, so without the move the result would be copied.
    return std::move(line);
}

// Keeps the words and the pointers to them together, because Qt needs both for as long as the
// application object lives. The program's name comes first, as in argv.
QtArguments::QtArguments(const char* program, const CommandLine& line) {
    words_.emplace_back(program);
    // Without a window the platform is offscreen whatever was asked.
    if (line.wantsWindow())
        words_.insert(words_.end(), line.qtArguments().begin(), line.qtArguments().end());
    // The pointers are taken only once words_ is complete: adding a word could move the strings
    // and leave earlier pointers dangling.
    for (std::string& word : words_)
        pointers_.push_back(word.data());
    argc_ = static_cast<int>(words_.size());
    // The closing null is not counted: two words give argc_ 2 and three pointers.
    pointers_.push_back(nullptr);
}

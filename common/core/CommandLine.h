#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// How an option takes its value.
enum class OptionValue {
    None,     // --user-folder
    Required, // --output FILE.csv or --output=FILE.csv
    Optional, // --loopback, or --loopback=CIRCUIT: only after '='
};

// What giving the option means for the program's start.
enum class OptionUse {
    Window, // the window opens, on a display
    Answer, // --help, --version: a text on standard output and the end
    Alone,  // the program works without a window and needs no display
    Qt,     // the application object's own (-platform NAME)
};

// One row of a program's table of options. Adding an option is adding a
// row; the program then reads line.value("--name").
struct OptionRow {
    std::string name = {};                 // "--output"; Qt's own have one dash
    std::vector<std::string> aliases = {}; // "-h"
    OptionValue value = OptionValue::None;
    std::string valueName = {}; // "FILE.csv", for the help
    // English; a text with line breaks is shown as it stands, indented.
    std::string help = {};
    // A message when a value is wrong, empty when it is right.
    std::function<std::string(std::string_view value)> check = {};
    // Options named "--a|--b" are either of them.
    std::string partOf = {};   // works only together with that option
    std::string needs = {};    // wants that option as well
    std::string excludes = {}; // cannot go with that option
    OptionUse use = OptionUse::Window;
};

// The options given, each checked against its row.
class CommandLine {
public:
    bool has(std::string_view name) const;
    // The value as given; empty for an option given without one.
    std::string value(std::string_view name) const;
    // The name of the Answer option asked for (help before version), or empty.
    const std::string& answer() const { return answer_; }
    // False when an option says that the program works without a window.
    bool wantsWindow() const { return wantsWindow_; }
    // Qt's own options as the application object reads them ("-platform",
    // "offscreen"), in the order given.
    const std::vector<std::string>& qtArguments() const { return qt_; }

private:
    friend std::variant<CommandLine, std::string>
    ParseCommandLine(std::string_view program, std::span<const OptionRow> table,
                     std::span<const std::string> arguments);

    std::map<std::string, std::string, std::less<>> given_;
    std::string answer_;
    bool wantsWindow_ = true;
    std::vector<std::string> qt_;
};

// Reads `arguments` (without the program's name) against `table`: every
// option known, given once, with its value as its row wants it and that
// value checked, nothing that is not an option (also after "--"), and the
// rows' partOf, needs and excludes kept. An Answer option is answered
// whatever else is given. Otherwise one line in Czech that says what is
// wrong; `program` names the program in it.
std::variant<CommandLine, std::string> ParseCommandLine(std::string_view program,
                                                        std::span<const OptionRow> table,
                                                        std::span<const std::string> arguments);

// `usage` (its first lines, each ended by a line break), then "Options:"
// and a paragraph for each row: its names and value, and its help wrapped
// at 78 columns, indented by six.
std::string CommandLineHelp(std::string_view usage, std::span<const OptionRow> table);

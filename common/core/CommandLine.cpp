/*
 * Checks a program's arguments against a table of option rows and gives back either the parsed
 * options or a Czech message naming the first problem met; the help text is built from the same
 * table. Parsing goes in three passes: options that are answers in themselves, then each word with
 * its value, then the relations between options. The relations wait until all words are read, so
 * the order of options on the command line does not matter to them. Options are stored under their
 * row's name, even when an alias was typed.
 */
#include "CommandLine.h"

#include <algorithm>

namespace {

// Counted in bytes, indent included, which leaves 72 for the text.
constexpr std::size_t kHelpWidth = 78;
const std::string kIndent(6, ' ');

bool Names(const OptionRow& row, std::string_view word) {
    return row.name == word ||
           std::find(row.aliases.begin(), row.aliases.end(), word) != row.aliases.end();
}

// The first matching row wins; the pointer leads into the caller's table, and null means no row
// has that name or alias.
const OptionRow* Find(std::span<const OptionRow> table, std::string_view word) {
    for (const OptionRow& row : table)
        if (Names(row, word))
            return &row;
    return nullptr;
}

// A lone "-" is not an option, but "-5" is, so such a value has to be joined with '=', as in
// "--name=-5".
bool LooksLikeOption(std::string_view word) {
    return word.size() > 1 && word.front() == '-';
}

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

std::string Usage(const OptionRow& row) {
    switch (row.value) {
    case OptionValue::None:
        return row.name;
    case OptionValue::Required:
        return row.name + " " + row.valueName;
    case OptionValue::Optional:
        return row.name + "[=" + row.valueName + "]";
    }
    return row.name;
}

// Fills each line greedily: after 60 bytes of text a word of 11 still fits (6 + 60 + 1 + 11 = 78),
// one of 12 starts a new line. A word too long for any line is not split and overruns the width.
std::string Wrapped(std::string_view text) {
    std::string out;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, blank - at);
        if (!line.empty() && kIndent.size() + line.size() + 1 + word.size() > kHelpWidth) {
            out += kIndent + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + std::string(word);
        at = blank + 1;
    }
    if (!line.empty())
        out += kIndent + line + "\n";
    return out;
}

} // namespace

bool CommandLine::has(std::string_view name) const {
    return given_.find(name) != given_.end();
}

// An empty string means either not given or given without a value; has() tells them apart.
std::string CommandLine::value(std::string_view name) const {
    const auto it = given_.find(name);
    return it == given_.end() ? std::string() : it->second;
}

std::variant<CommandLine, std::string> ParseCommandLine(std::string_view program,
                                                        std::span<const OptionRow> table,
                                                        std::span<const std::string> arguments) {
    CommandLine line;
    const std::string name(program);
    // --help and --version answer whatever else is wrong.
    for (const std::string& word : arguments) {
        if (word == "--")
            break;
        const OptionRow* row = Find(table, word);
        // The first answer found stands unless --help comes later: "--version --help" gives
        // --help, and so does the reverse order.
        if (row != nullptr && row->use == OptionUse::Answer &&
            (line.answer_.empty() || row->name == "--help"))
            line.answer_ = row->name;
    }
    // Nothing more is parsed here, so has() is false even for the answer's own name.
    if (!line.answer_.empty())
        return line;

    const OptionRow* waiting = nullptr; // an Optional option given without '='
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--") {
            if (i + 1 < arguments.size())
                return "za „--“ nesmí nic následovat, " + name +
                       " bere jen volby: " + Quoted(arguments[i + 1]);
            break;
        }
        if (!LooksLikeOption(word)) {
            if (waiting != nullptr)
                return "nečekaný argument " + Quoted(word) +
                       "; hodnota patří za rovnítko: " + waiting->name + "=" + word;
            return "nečekaný argument " + Quoted(word) + "; " + name + " bere jen volby (" + name +
                   " --help)";
        }
        // The hint about '=' is meant only for the word right after the option, so any further
        // option ends it.
        waiting = nullptr;
        const std::size_t equals = word.find('=');
        const std::string_view key = std::string_view(word).substr(0, equals);
        const OptionRow* row = Find(table, key);
        if (row == nullptr)
            return "neznámá volba " + Quoted(key) + "; volby vypíše " + name + " --help";
        // Looked up by the row's name, so an option and its alias together also count as twice.
        if (line.given_.count(row->name) != 0)
            return "volba " + row->name + " je zadána dvakrát";
        std::string value;
        if (equals != std::string::npos) {
            if (row->value == OptionValue::None)
                return "volba " + row->name + " nebere hodnotu";
            // Only the first '=' splits: "--a=b=c" has the value "b=c".
            value = word.substr(equals + 1);
            // An optional value's row may say better what belongs there.
            if (value.empty() && (row->value == OptionValue::Required || !row->check))
                return "volba " + row->name + " potřebuje hodnotu";
        } else if (row->value == OptionValue::Required) {
            if (i + 1 >= arguments.size() || LooksLikeOption(arguments[i + 1]))
                return "volba " + row->name + " potřebuje hodnotu";
            // Moving i on keeps the value from being read as a word of its own.
            value = arguments[++i];
        } else if (row->value == OptionValue::Optional) {
            waiting = row;
        }
        // An Optional option without '=' has no value to check and skips this; a row that takes no
        // value but has a check gets an empty string.
        if (row->check && (row->value != OptionValue::Optional || equals != std::string::npos)) {
            std::string problem = row->check(value);
            if (!problem.empty())
                return problem;
        }
        if (row->use == OptionUse::Alone)
            line.wantsWindow_ = false;
        if (row->use == OptionUse::Qt) {
            // Name and value go in as two words, even if they were typed with '='. This must
            // precede the emplace below, which moves value away.
            line.qt_.push_back(row->name);
            if (row->value != OptionValue::None)
                line.qt_.push_back(value);
        }
        line.given_.emplace(row->name, std::move(value));
    }

    // "--a|--b": either of them.
    const auto alternatives = [](const std::string& names) {
        std::vector<std::string> out;
        // With "a|b", at goes 0, 2, 4 and stops past the size of 3. The "<=" keeps an empty last
        // piece, so an empty string yields one empty name.
        for (std::size_t at = 0; at <= names.size();) {
            const std::size_t bar = std::min(names.find('|', at), names.size());
            out.push_back(names.substr(at, bar - at));
            at = bar + 1;
        }
        return out;
    };
    const auto hasAny = [&](const std::string& names) {
        for (const std::string& name : alternatives(names))
            if (line.has(name))
                return name;
        return std::string();
    };
    // "--a", "--a nebo --b", "--a, --b nebo --c".
    const auto either = [&](const std::string& names) {
        const std::vector<std::string> all = alternatives(names);
        std::string text;
        for (std::size_t i = 0; i < all.size(); ++i)
            text += (i == 0 ? "" : i + 1 == all.size() ? " nebo " : ", ") + all[i];
        return text;
    };
    // has() knows only row names, so partOf, needs and excludes must use those, not aliases. One
    // row's excludes is enough to refuse a pair, as every given option's row is visited.
    for (const OptionRow& row : table) {
        if (!line.has(row.name))
            continue;
        if (!row.partOf.empty() && hasAny(row.partOf).empty())
            return "volba " + row.name + " patří k " + either(row.partOf);
        // Unlike the other two relations, needs is one name and is not split at '|'.
        if (!row.needs.empty() && !line.has(row.needs))
            return "volba " + row.name + " potřebuje také volbu " + row.needs;
        if (const std::string other = row.excludes.empty() ? "" : hasAny(row.excludes);
            !other.empty())
            return "volby " + row.name + " a " + other + " nejdou spolu";
    }
    return line;
}

std::string CommandLineHelp(std::string_view usage, std::span<const OptionRow> table) {
    std::string help(usage);
    help += "\nOptions:\n";
    for (const OptionRow& row : table) {
        std::string names;
        for (const std::string& alias : row.aliases)
            names += alias + ", ";
        help += "  " + names + Usage(row) + "\n";
        // Help that contains a line break keeps its own lines, indented but not wrapped.
        if (row.help.find('\n') == std::string::npos) {
            help += Wrapped(row.help);
            continue;
        }
        // A break at the very end adds no empty line, since at then equals the size.
        for (std::size_t at = 0; at < row.help.size();) {
            const std::size_t end = std::min(row.help.find('\n', at), row.help.size());
            help += kIndent + row.help.substr(at, end - at) + "\n";
            at = end + 1;
        }
    }
    return help;
}

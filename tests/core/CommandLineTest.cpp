// The one parser of the three programs' command lines, on a table of its
// own: every way a line can be wrong, what a right one gives, the help.
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Between them the rows use each of the rules tested below: aliases, optional and required values,
// a check, and ties to other options. HelpListsEveryRow picks rows by position, so a new or moved
// row among the first four changes that test too. The vector is built anew per call, which lets a
// test edit its copy.
std::vector<OptionRow> Table() {
    return {
        {.name = "--help", .aliases = {"-h"}, .help = "Shows this.", .use = OptionUse::Answer},
        {.name = "--version", .aliases = {"-v"}, .use = OptionUse::Answer},
        {.name = "--circuit",
         .value = OptionValue::Optional,
         .valueName = "NAME",
         .check = [](std::string_view v) { return std::string(v == "lc" ? "no circuit lc" : ""); }},
        {.name = "--measure",
         .value = OptionValue::Required,
         .valueName = "FROM:TO",
         .needs = "--output",
         .use = OptionUse::Alone},
        {.name = "--output",
         .value = OptionValue::Required,
         .valueName = "FILE",
         .partOf = "--measure"},
        {.name = "--quiet", .excludes = "--measure"},
        {.name = "-platform", .value = OptionValue::Required, .use = OptionUse::Qt},
    };
}

// The table dies when this returns, while the tests go on reading the result, so a CommandLine
// that pointed back into its rows would dangle.
std::variant<CommandLine, std::string> Parse(const std::vector<std::string>& arguments) {
    const std::vector<OptionRow> table = Table();
    return ParseCommandLine("prog", table, arguments);
}

// Messages are compared whole, so wording and precedence are both pinned. In "--measure --output
// a" the next word is an option and is not taken as the value: the complaint is the missing value,
// not the stray "a".
TEST(CommandLine, RefusesEveryWrongLineWithOneCzechLine) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--frobnicate"}, "neznámá volba „--frobnicate“; volby vypíše prog --help"},
        {{"--frobnicate=1"}, "neznámá volba „--frobnicate“; volby vypíše prog --help"},
        {{"-x"}, "neznámá volba „-x“; volby vypíše prog --help"},
        {{"--measure=1:2", "--output=a", "--", "--quiet"},
         "za „--“ nesmí nic následovat, prog bere jen volby: „--quiet“"},
        {{"--", "file"}, "za „--“ nesmí nic následovat, prog bere jen volby: „file“"},
        {{"--circuit", "rc"}, "nečekaný argument „rc“; hodnota patří za rovnítko: --circuit=rc"},
        {{"word"}, "nečekaný argument „word“; prog bere jen volby (prog --help)"},
        {{"-"}, "nečekaný argument „-“; prog bere jen volby (prog --help)"},
        {{"--quiet", "--quiet"}, "volba --quiet je zadána dvakrát"},
        {{"--circuit", "--circuit=rc"}, "volba --circuit je zadána dvakrát"},
        {{"--quiet=yes"}, "volba --quiet nebere hodnotu"},
        {{"--measure"}, "volba --measure potřebuje hodnotu"},
        {{"--measure", "--output", "a"}, "volba --measure potřebuje hodnotu"},
        {{"--measure=", "--output=a"}, "volba --measure potřebuje hodnotu"},
        {{"--circuit=lc"}, "no circuit lc"},
        {{"--output", "a"}, "volba --output patří k --measure"},
        {{"--measure", "1:2"}, "volba --measure potřebuje také volbu --output"},
        {{"--measure=1:2", "--output=a", "--quiet"}, "volby --quiet a --measure nejdou spolu"},
        {{"-platform"}, "volba -platform potřebuje hodnotu"},
    };
    for (const auto& c : cases) {
        const auto parsed = Parse(c.arguments);
        // A failed ASSERT ends the test here, before std::get would throw on the wrong
        // alternative; a message that merely differs lets the remaining cases run.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.message;
        EXPECT_EQ(std::get<std::string>(parsed), c.message);
    }
}

TEST(CommandLine, ReadsValuesWithTheirRowsRules) {
    const auto parsed = Parse(
        {"--circuit", "--measure", "20:200", "--output=-a.csv", "-platform", "offscreen", "--"});
    // The streamed std::get runs only when the assertion fails, and then the variant does hold the
    // message.
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<std::string>(parsed);
    const CommandLine& line = std::get<CommandLine>(parsed);
    EXPECT_TRUE(line.has("--circuit"));
    // A bare --circuit and an absent --quiet both read as an empty value; only has() tells them
    // apart.
    EXPECT_EQ(line.value("--circuit"), "");
    EXPECT_EQ(line.value("--measure"), "20:200");
    // Joined by the equals sign, a value may begin with a dash.
    EXPECT_EQ(line.value("--output"), "-a.csv");
    EXPECT_FALSE(line.has("--quiet"));
    EXPECT_EQ(line.value("--quiet"), "");
    // --measure, whose row is marked OptionUse::Alone, is on this line; the second line below has
    // no such option and wants the window.
    EXPECT_FALSE(line.wantsWindow());
    EXPECT_TRUE(line.answer().empty());
    EXPECT_EQ(line.qtArguments(), (std::vector<std::string>{"-platform", "offscreen"}));

    const auto window = Parse({"--circuit=rc", "-platform=xcb"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(window));
    EXPECT_EQ(std::get<CommandLine>(window).value("--circuit"), "rc");
    EXPECT_TRUE(std::get<CommandLine>(window).wantsWindow());
    // The joined form comes out split into name and value, just as the two-word form above does.
    EXPECT_EQ(std::get<CommandLine>(window).qtArguments(),
              (std::vector<std::string>{"-platform", "xcb"}));
}

// Asked for help or the version, the program answers, whatever else the
// line holds; but not after "--".
TEST(CommandLine, HelpAndVersionAnswerWhateverElseIsGiven) {
    // Help wins over the version even when it comes second, repeating it is no error, and an alias
    // is reported under its row's full name.
    const struct {
        std::vector<std::string> arguments;
        const char* answer;
    } cases[] = {
        {{"--frobnicate", "-h"}, "--help"},
        {{"-v", "--output", "a"}, "--version"},
        {{"--version", "--help"}, "--help"},
        {{"--circuit=lc", "--help", "--help"}, "--help"},
    };
    for (const auto& c : cases) {
        const auto parsed = Parse(c.arguments);
        ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << c.answer;
        EXPECT_EQ(std::get<CommandLine>(parsed).answer(), c.answer);
    }
    // Here --help is only a word left over after "--", so the line is refused.
    EXPECT_TRUE(std::holds_alternative<std::string>(Parse({"--", "--help"})));
}

TEST(CommandLine, HelpListsEveryRow) {
    std::vector<OptionRow> table = Table();
    // Keeps --help, --version, --circuit and --measure; the last has no help text, so only its
    // heading is printed.
    table.resize(4);
    table[1].help = "A line break keeps\n  the text as it stands.";
    // The first line ends at column 76, six of indent and 70 of text; " word" would bring it to
    // 81, past 78.
    table[2].help = "Long texts are wrapped at seventy-eight columns and indented by six, a "
                    "word that would pass the end starting the next line.";
    EXPECT_EQ(CommandLineHelp("Usage: prog [options]\n", table),
              "Usage: prog [options]\n"
              "\n"
              "Options:\n"
              "  -h, --help\n"
              "      Shows this.\n"
              "  -v, --version\n"
              "      A line break keeps\n"
              "        the text as it stands.\n"
              "  --circuit[=NAME]\n"
              "      Long texts are wrapped at seventy-eight columns and indented by six, a\n"
              "      word that would pass the end starting the next line.\n"
              "  --measure FROM:TO\n");
}

} // namespace

// What duoscope reads of its command line before any window exists.
#include "StartOptions.h"
#include "CalibrationFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Runs argument lists through duoscope's own option table and checks the typed values, refusals
// and help text that come back. Read takes the program's name and options from DuoscopeLine and
// hands them to ParseCommandLine, which yields either a CommandLine or a refusal as text. From a
// CommandLine, LoopbackOf and CalibrationOf then draw the chosen circuit and the calibration. Bad
// values surface in the parse itself, so the refusal tests need nothing beyond Read. The tests
// share no state, and the files one of them needs live in its own temporary directory.
std::variant<CommandLine, std::string> Read(const std::vector<std::string>& arguments) {
    const ProgramLine program = duoscope::DuoscopeLine();
    return ParseCommandLine(program.name, program.options, arguments);
}

TEST(StartOptions, LoopbackChoosesTheCircuit) {
    // An empty Circuit stands for the direct wire, so a bare --loopback and --loopback=wire expect
    // the same. Parts left out keep their defaults: rc-highpass with only C=1u still has R at 1e3,
    // and its L stays 0.0 because that circuit has none. R=1k,C=330n spells out the low-pass
    // defaults, so the row must equal DefaultCircuit.
    const struct {
        std::vector<std::string> args;
        bool loopback;
        Circuit circuit;
        double noise;
    } cases[] = {
        {{}, false, {}, 0.0},
        {{"--screenshot", "x.png"}, false, {}, 0.0},
        {{"--loopback"}, true, {}, 0.0},
        {{"--loopback=wire"}, true, {}, 0.0},
        {{"--loopback=rc-lowpass,R=1k,C=330n"}, true, DefaultCircuit(CircuitKind::RcLowPass), 0.0},
        {{"--screenshot", "x.png", "--loopback=rlc-c,R=100,L=0.1,C=1u,noise=5"},
         true,
         DefaultCircuit(CircuitKind::RlcC),
         5.0},
        {{"--loopback=rc-highpass,C=1u"}, true, {CircuitKind::RcHighPass, {1e3, 0.0, 1e-6}}, 0.0},
    };
    for (const auto& c : cases) {
        const auto read = Read(c.args);
        // The streamed std::get runs only when the assertion fails, when the variant does hold the
        // refusal; on success it would throw.
        ASSERT_TRUE(std::holds_alternative<CommandLine>(read)) << std::get<std::string>(read);
        const CommandLine& line = std::get<CommandLine>(read);
        // An empty answer means that no help was asked for; the help loop below shows the other
        // case.
        EXPECT_TRUE(line.answer().empty());
        const auto loopback = duoscope::LoopbackOf(line);
        // Without the option the optional is empty, so this has to stop the test before the lines
        // below dereference it. The circuit and noise of such rows are never compared.
        ASSERT_EQ(loopback.has_value(), c.loopback);
        if (c.loopback) {
            EXPECT_EQ(loopback->circuit, c.circuit);
            EXPECT_EQ(loopback->noiseMillivolts, c.noise);
        }
    }
    // A request for help wins over a bad value, even one that stands before it: nonsense alone
    // would be refused as an unknown circuit. Each spelling is reported as --help.
    for (const char* help : {"-h", "--help", "-?"}) {
        const auto read = Read({"--loopback=nonsense", help});
        ASSERT_TRUE(std::holds_alternative<CommandLine>(read)) << help;
        EXPECT_EQ(std::get<CommandLine>(read).answer(), "--help") << help;
    }
}

// Every refusal says what is wrong, in the words of the command line.
TEST(StartOptions, BadValuesAreNamed) {
    // Ranges are checked after the prefix is applied: L=0.1u is 0.1 µH, below 1 µH, and
    // delay=-0.03s is -30 ms, beyond 20 ms. L=1m and C=1n are each within their limits and fail
    // only together, as 1 / (2π·√(1e-3·1e-9)) is 159.155 kHz. A bare number is fine for noise and
    // delay, but a prefix without its unit, as in delay=1m, is not.
    const struct {
        const char* arg;
        const char* message;
    } cases[] = {
        {"--loopback=", "--loopback= needs a circuit first, for instance --loopback=rc-lowpass"},
        {"--loopback=lc",
         "unknown circuit 'lc'; the circuits are wire, rc-lowpass, rc-highpass, rlc-r, rlc-c, "
         "and generators wires the generators apart"},
        {"--loopback=rc-lowpass,R", "'R' needs a value: NAME=VALUE"},
        {"--loopback=rc-lowpass,Q=3",
         "unknown value 'Q'; a circuit takes R, L, C (as it has them), noise and delay"},
        {"--loopback=rc-highpass,L=1m", "this circuit has no L"},
        {"--loopback=rc-lowpass,C=1n,C=2n", "C is given twice"},
        {"--loopback=rc-lowpass,R=abc",
         "R 'abc' is not a value: give a number, with a prefix p n u µ m k M if you like (330n)"},
        {"--loopback=rc-lowpass,R=0", "R '0' must be positive"},
        {"--loopback=rc-lowpass,C=-1u", "C '-1u' must be positive"},
        {"--loopback=rc-lowpass,R=1e300", "R '1e300' lies outside 1 Ω to 10 MΩ"},
        {"--loopback=rlc-r,L=0.1u", "L '0.1u' lies outside 1 µH to 100 H"},
        {"--loopback=rlc-r,L=1m,C=1n",
         "the circuit resonates at 159.155 kHz, above the 20 kHz a sound card can show: raise L "
         "or C"},
        {"--loopback=wire,noise=-2", "noise '-2' is negative"},
        {"--loopback=wire,noise=150", "noise '150' lies above 100 mV"},
        {"--loopback=wire,noise=x",
         "noise 'x' is not a value: give millivolts (5) or a value with its unit (5mV, 500uV)"},
        {"--loopback=generators,C=1u", "generators has no C; it takes noise and delay"},
        {"--loopback=wire,delay=21", "delay '21' lies beyond 20 ms either way"},
        {"--loopback=wire,delay=-0.03s", "delay '-0.03s' lies beyond 20 ms either way"},
        {"--loopback=wire,delay=1m",
         "delay '1m' is not a value: give milliseconds (1.5) or a value with its unit (250us)"},
    };
    for (const auto& c : cases) {
        // One argument at a time, so the message can only come from that value. It is compared
        // whole, so any rewording has to be repeated in the table.
        const auto read = Read({c.arg});
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.arg;
        EXPECT_EQ(std::get<std::string>(read), c.message) << c.arg;
    }
}

// The help names every option, every circuit with its parts' defaults, the
// limits and the noise's calibration.
TEST(StartOptions, HelpListsCircuitsAndDefaults) {
    const ProgramLine program = duoscope::DuoscopeLine();
    const std::string help = CommandLineHelp(program.usage, program.options);
    // Each text is searched for on its own, so the order of the entries is not checked. Line
    // breaks and indents inside a text do count: wrapping the help at another column breaks the
    // circuits' entries, and a leading line break with two blanks pins an option to the start of
    // its line.
    for (const char* text :
         {"wire          přímé spojení: the generator itself, the default",
          "rc-lowpass    RC dolní propust: the voltage across C\n                      (R=1kΩ "
          "C=330nF)",
          "rc-highpass   RC horní propust: the voltage across R\n                      (R=1kΩ "
          "C=330nF)",
          "rlc-r         sériový RLC obvod, napětí na R: the voltage across R\n"
          "                      (R=100Ω L=100mH C=1µF)",
          "rlc-c         sériový RLC obvod, napětí na C: the voltage across C\n"
          "                      (R=100Ω L=100mH C=1µF)",
          "R 1 Ω to 10 MΩ, L 1 µH to 100 H",
          "C 1 pF to 100 mF",
          "at most at 20 kHz",
          "start-up calibration",
          "--loopback=rlc-c,R=100,L=0.1,C=1u,noise=5",
          "Usage: duoscope [options]\n",
          "\n  -h, -?, --help\n",
          "\n  -v, --version\n",
          "\n  --loopback[=CIRCUIT[,NAME=VALUE...]]\n      The generator's output",
          "\n  --frequency-response FROM:TO[:POINTS_PER_DECADE]\n",
          "\n  --output FILE.csv\n",
          "\n  --plot FILE.svg|FILE.png\n",
          "\n  --screenshot FILE.png\n",
          "\n  -platform NAME\n",
          "\n  -display DISPLAY\n",
          "delay=MS makes L arrive MS milliseconds after R (negative: R after L)",
          "--loopback=generators[,noise=MV][,delay=MS]",
          "generator 1 alone, L generator 2 alone"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

// --calibration FILE, with a blank or "=": read and checked before anything
// starts; what is wrong with the file is said with its name.
TEST(StartOptions, CalibrationIsReadFromItsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string good = dir.filePath(QStringLiteral("trida.txt")).toStdString();
    const duoscope::CardCalibration card{6e-5, 4e-5, 5e-5, "2027-01-03"};
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // parser opens it.
    std::ofstream(good) << duoscope::CalibrationFileText(card);
    // Has an output value but no left one, which is the key the refusal must name.
    const std::string bad = dir.filePath(QStringLiteral("bad.txt")).toStdString();
    std::ofstream(bad) << "duoscope-calibration = 1\noutput = 6e-05\n";
    // Only a path: nothing is written there, so that reading it fails.
    const std::string none = dir.filePath(QStringLiteral("none.txt")).toStdString();

    for (const auto& args : {std::vector<std::string>{"--calibration", good},
                             std::vector<std::string>{"--calibration=" + good}}) {
        const auto read = Read(args);
        ASSERT_TRUE(std::holds_alternative<CommandLine>(read)) << std::get<std::string>(read);
        // An optional around a variant: empty when the option is absent, otherwise holding a
        // CardCalibration or its alternative. Hence two checks before the value is compared with
        // the card that was written.
        const auto calibration = duoscope::CalibrationOf(std::get<CommandLine>(read));
        ASSERT_TRUE(calibration);
        ASSERT_TRUE(std::holds_alternative<duoscope::CardCalibration>(*calibration));
        EXPECT_EQ(std::get<duoscope::CardCalibration>(*calibration), card);
    }
    const auto without = Read({"--loopback"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(without));
    EXPECT_FALSE(duoscope::CalibrationOf(std::get<CommandLine>(without)));

    // The file is read during the parse, so a missing or incomplete one is already refused by
    // Read. No value and an empty value get the same message, and a second --calibration is
    // refused even when both name the same good file.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--calibration"}, "volba --calibration potřebuje hodnotu"},
        {{"--calibration="}, "volba --calibration potřebuje hodnotu"},
        {{"--calibration", none},
         "--calibration " + none + ": soubor nelze přečíst: soubor neexistuje"},
        {{"--calibration", bad}, "--calibration " + bad + ": chybí „left“"},
        {{"--calibration", good, "--calibration=" + good}, "volba --calibration je zadána dvakrát"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const auto read = Read(c.args);
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), c.error);
    }
}

} // namespace

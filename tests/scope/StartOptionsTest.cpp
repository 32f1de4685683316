// What duoscope reads of its command line before any window exists.
#include "StartOptions.h"
#include "CalibrationFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using duoscope::ReadStartOptions;

TEST(StartOptions, LoopbackChoosesTheCircuit) {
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
        const auto options = ReadStartOptions(c.args);
        EXPECT_TRUE(options.error.empty()) << options.error;
        EXPECT_FALSE(options.help);
        ASSERT_EQ(options.loopback.has_value(), c.loopback);
        if (c.loopback) {
            EXPECT_EQ(options.loopback->circuit, c.circuit);
            EXPECT_EQ(options.loopback->noiseMillivolts, c.noise);
        }
    }
    for (const char* help : {"-h", "--help", "-?"})
        EXPECT_TRUE(ReadStartOptions({"--loopback=nonsense", help}).help) << help;
    EXPECT_TRUE(duoscope::IsLoopbackArgument("--loopback"));
    EXPECT_TRUE(duoscope::IsLoopbackArgument("--loopback=rlc-r"));
    EXPECT_FALSE(duoscope::IsLoopbackArgument("--loopbacks"));
}

// Every refusal says what is wrong, in the words of the command line.
TEST(StartOptions, BadValuesAreNamed) {
    const struct {
        const char* arg;
        const char* message;
    } cases[] = {
        {"--loopback=", "--loopback= needs a circuit first, for instance --loopback=rc-lowpass"},
        {"--loopback=lc",
         "unknown circuit 'lc'; the circuits are wire, rc-lowpass, rc-highpass, rlc-r, rlc-c"},
        {"--loopback=rc-lowpass,R", "'R' needs a value: NAME=VALUE"},
        {"--loopback=rc-lowpass,Q=3",
         "unknown value 'Q'; a circuit takes R, L, C (as it has them) and noise"},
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
    };
    for (const auto& c : cases) {
        const auto options = ReadStartOptions({c.arg});
        EXPECT_EQ(options.error, c.message) << c.arg;
    }
    EXPECT_EQ(ReadStartOptions({"--loopback", "--loopback=rc-lowpass"}).error,
              "--loopback is given more than once");
}

// --calibration FILE, with a blank or "=": read and checked before anything
// starts, and not left to Qt's parser.
TEST(StartOptions, CalibrationIsReadFromItsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string good = dir.filePath(QStringLiteral("trida.txt")).toStdString();
    const duoscope::CardCalibration card{6e-5, 4e-5, 5e-5, "2027-01-03"};
    std::ofstream(good) << duoscope::CalibrationFileText(card);
    const std::string bad = dir.filePath(QStringLiteral("bad.txt")).toStdString();
    std::ofstream(bad) << "duoscope-calibration = 1\noutput = 6e-05\n";
    const std::string none = dir.filePath(QStringLiteral("none.txt")).toStdString();

    for (const auto& args : {std::vector<std::string>{"--calibration", good},
                             std::vector<std::string>{"--calibration=" + good}}) {
        const auto options = ReadStartOptions(args);
        EXPECT_EQ(options.error, "");
        EXPECT_EQ(options.calibrationFile, good);
        EXPECT_EQ(options.calibration, card);
    }
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--calibration"}, "--calibration needs a file: --calibration FILE"},
        {{"--calibration="}, "--calibration needs a file: --calibration FILE"},
        {{"--calibration", none}, "--calibration " + none + ": No such file or directory"},
        {{"--calibration", bad}, "--calibration " + bad + ": 'left' is missing"},
        {{"--calibration", good, "--calibration=" + good}, "--calibration is given more than once"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(ReadStartOptions(c.args).error, c.error);
    }
    EXPECT_EQ(duoscope::ArgumentsLeft({"--screenshot", "x.png", "--calibration", good,
                                       "--loopback=wire", "--calibration=" + good, "-v"}),
              (std::vector<std::string>{"--screenshot", "x.png", "-v"}));
}

// The help names every circuit with its parts' defaults, the limits and
// the noise's calibration.
TEST(StartOptions, HelpListsCircuitsAndDefaults) {
    const std::string help = duoscope::LoopbackHelp();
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
          "R 1 Ω to 10 MΩ, L 1 µH to 100 H", "C 1 pF to 100 mF", "at most at 20 kHz",
          "start-up calibration", "--loopback=rlc-c,R=100,L=0.1,C=1u,noise=5"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

} // namespace

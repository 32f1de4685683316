// Values with SI prefixes, and the --loopback value that chooses a circuit.
#include "BenchSettings.h"
#include "SiValue.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using K = BenchProblem::Kind;

// F is the one unit accepted in the table. Prefix and unit are each optional, and an exponent
// combines with the prefix, so 1e-3k is 1. Case matters: 1m is 0.001, 1M is 1,000,000 and 1K is
// refused. Micro may be written as u, the micro sign or the Greek mu. A number too large for a
// double (1e400) gives nullopt, as do inf, nan and hexadecimal.
TEST(SiValue, ReadsNumbersPrefixesAndUnits) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"330n", 330e-9},
        {"330 nF", 330e-9},
        {"330nF", 330e-9},
        {"0.33u", 0.33e-6},
        {"0.33µ", 0.33e-6},
        {"0.33μF", 0.33e-6},
        {"1k", 1e3},
        {"4.7k", 4.7e3},
        {"1M", 1e6},
        {"1m", 1e-3},
        {"100mF", 0.1},
        {"2.2p", 2.2e-12},
        {"1e3", 1e3},
        {"1E-6", 1e-6},
        {"1e-3k", 1.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"+5", 5.0},
        {"-5", -5.0},
        {"  12  ", 12.0},
        {"0", 0.0},
        {"1F", 1.0},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"k", std::nullopt},
        {"1K", std::nullopt},
        {"1x", std::nullopt},
        {"1 k k", std::nullopt},
        {"1kk", std::nullopt},
        {"1H", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
        {"0x10", std::nullopt},
        {"1,5", std::nullopt},
        {"--1", std::nullopt},
        {"+", std::nullopt},
        {"1e", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto q = ReadSiQuantity(c.text, {"F"});
        // Ends the test on a disagreement. Past this line a present q means a present c.value, so
        // both can be dereferenced below.
        ASSERT_EQ(q.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (q) {
            EXPECT_DOUBLE_EQ(q->value, *c.value) << '"' << c.text << '"';
        }
    }
    // A caller may pass several spellings of one unit. The prefix k has to be split off before
    // either of them: 10 × 1e3 gives 1e4.
    const auto q = ReadSiQuantity("10 kΩ", {"Ω", "ohm"});
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->prefixed);
    EXPECT_TRUE(q->withUnit);
    EXPECT_DOUBLE_EQ(q->value, 1e4);
    EXPECT_TRUE(ReadSiQuantity("10kohm", {"Ω", "ohm"}));
}

// The expected texts carry at most six significant digits, so 159154.94 Hz becomes 159.155 kHz.
// Rounding has to count when the prefix is chosen: 999.9999999 becomes 1 kΩ, not 1000 Ω. Zero
// takes no prefix.
TEST(SiValue, FormatsWithThePrefixThatFits) {
    const struct {
        double value;
        const char* unit;
        const char* text;
    } cases[] = {
        {330e-9, "F", "330 nF"}, {1e3, "Ω", "1 kΩ"},          {100.0, "Ω", "100 Ω"},
        {0.1, "H", "100 mH"},    {1e-6, "F", "1 µF"},         {4.7e3, "Ω", "4.7 kΩ"},
        {1e7, "Ω", "10 MΩ"},     {1e-12, "F", "1 pF"},        {999.9999999, "Ω", "1 kΩ"},
        {0.0, "mV", "0 mV"},     {503.29, "Hz", "503.29 Hz"}, {159154.94, "Hz", "159.155 kHz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSi(c.value, c.unit), c.text) << c.value;
    // What is written reads back as the same value.
    for (double v : {330e-9, 1e3, 0.1, 4.7e3, 1e-12, 1e7, 63.33e-9, 123.456e-6}) {
        // The round trip holds because these values have at most six significant digits,
        // 123.456e-6 having exactly six. A value with more digits would come back rounded.
        const auto q = ReadSiQuantity(FormatSi(v, "F"), {"F"});
        ASSERT_TRUE(q) << FormatSi(v, "F");
        EXPECT_DOUBLE_EQ(q->value, v);
    }
}

TEST(BenchSettings, ReadsEveryCircuitWithItsDefaults) {
    // The loop runs over the circuit table itself, so a row added there is tested without a change
    // here. A name with nothing after it must yield that circuit's default parts and zero noise.
    for (const CircuitInfo& info : CircuitTable()) {
        const auto parsed = ParseBenchSettings(info.commandName);
        ASSERT_TRUE(std::holds_alternative<BenchSettings>(parsed)) << info.commandName;
        EXPECT_EQ(std::get<BenchSettings>(parsed), (BenchSettings{DefaultCircuit(info.kind), 0.0}));
    }
    // The values stand in the order R, L, C. A part the circuit does not have is 0, as L is in the
    // RC low-pass.
    EXPECT_EQ(DefaultCircuit(CircuitKind::RcLowPass).values, (CircuitValues{1e3, 0.0, 330e-9}));
    EXPECT_EQ(DefaultCircuit(CircuitKind::RlcC).values, (CircuitValues{100.0, 0.1, 1e-6}));
}

// A value left out keeps the circuit's default: rc-highpass,C=10n still has R at 1e3. Part names
// are read in either case (r=47). Noise without a unit is in millivolts, so noise=0.5 and
// noise=500uV both give 0.5.
TEST(BenchSettings, ReadsValuesAndNoise) {
    const struct {
        const char* text;
        BenchSettings settings;
    } cases[] = {
        {"rlc-c,R=100,L=0.1,C=1u,noise=5", {{CircuitKind::RlcC, {100, 0.1, 1e-6}}, 5.0}},
        {"rc-lowpass,R=1k,C=330n", {{CircuitKind::RcLowPass, {1e3, 0, 330e-9}}, 0.0}},
        {"rc-highpass,C=10n", {{CircuitKind::RcHighPass, {1e3, 0, 10e-9}}, 0.0}},
        {"rlc-r,L=10mH,r=47,c=2.2µF", {{CircuitKind::RlcR, {47, 10e-3, 2.2e-6}}, 0.0}},
        {"wire,noise=0.5", {{CircuitKind::Wire, {}}, 0.5}},
        {"wire,noise=500uV", {{CircuitKind::Wire, {}}, 0.5}},
        {"wire,noise=2mV", {{CircuitKind::Wire, {}}, 2.0}},
        {"wire,noise=0", {{CircuitKind::Wire, {}}, 0.0}},
        {"rc-lowpass,R=10M,C=100m", {{CircuitKind::RcLowPass, {1e7, 0, 0.1}}, 0.0}},
        {"rc-lowpass,R=1,C=1p,noise=100", {{CircuitKind::RcLowPass, {1, 0, 1e-12}}, 100.0}},
        {"rc-lowpass,R=1kΩ", {{CircuitKind::RcLowPass, {1e3, 0, 330e-9}}, 0.0}},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseBenchSettings(c.text);
        // This has to come before std::get, which throws when the variant holds the BenchProblem
        // alternative.
        ASSERT_TRUE(std::holds_alternative<BenchSettings>(parsed)) << c.text;
        const BenchSettings& s = std::get<BenchSettings>(parsed);
        EXPECT_EQ(s.circuit.kind, c.settings.circuit.kind) << c.text;
        // The parts are compared one at a time because a number scaled by its prefix may differ
        // from the literal in the last bits. EXPECT_DOUBLE_EQ allows for that, and == on the whole
        // struct would not.
        for (Part p : {Part::R, Part::L, Part::C})
            EXPECT_DOUBLE_EQ(s.circuit.values[p], c.settings.circuit.values[p]) << c.text;
        EXPECT_DOUBLE_EQ(s.noiseMillivolts, c.settings.noiseMillivolts) << c.text;
        EXPECT_EQ(s.wiring, Wiring::Circuit) << c.text;
        EXPECT_EQ(s.delayMilliseconds, 0.0) << c.text;
    }
}

// The generators apart take noise and a delay, as every circuit does; the
// delay reaches the bench in whole samples.
TEST(BenchSettings, ReadsTheGeneratorsApartAndTheDelay) {
    // A delay without a unit is in milliseconds and may be negative; -0.02 s is stored as -20. The
    // frame counts follow from 44,100 frames a second: 20 ms is 882 exactly, 1 ms is 44.1 and
    // becomes 44, -0.5 ms is -22.05 and becomes -22.
    const struct {
        const char* text;
        Wiring wiring;
        CircuitKind kind;
        double noise;
        double delayMs;
        int delayFrames;
    } cases[] = {
        {"generators", Wiring::Generators, CircuitKind::Wire, 0.0, 0.0, 0},
        {"generators,noise=2,delay=1", Wiring::Generators, CircuitKind::Wire, 2.0, 1.0, 44},
        {"wire,delay=1ms", Wiring::Circuit, CircuitKind::Wire, 0.0, 1.0, 44},
        {"wire,delay=250us", Wiring::Circuit, CircuitKind::Wire, 0.0, 0.25, 11},
        {"rc-lowpass,delay=-0.5", Wiring::Circuit, CircuitKind::RcLowPass, 0.0, -0.5, -22},
        {"wire,delay=20ms", Wiring::Circuit, CircuitKind::Wire, 0.0, 20.0, 882},
        {"wire,delay=-0.02 s", Wiring::Circuit, CircuitKind::Wire, 0.0, -20.0, -882},
        {"wire,delay=0.0227", Wiring::Circuit, CircuitKind::Wire, 0.0, 0.0227, 1},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseBenchSettings(c.text);
        ASSERT_TRUE(std::holds_alternative<BenchSettings>(parsed)) << c.text;
        const BenchSettings& s = std::get<BenchSettings>(parsed);
        EXPECT_EQ(s.wiring, c.wiring) << c.text;
        EXPECT_EQ(s.circuit.kind, c.kind) << c.text;
        EXPECT_DOUBLE_EQ(s.noiseMillivolts, c.noise) << c.text;
        EXPECT_DOUBLE_EQ(s.delayMilliseconds, c.delayMs) << c.text;
        EXPECT_EQ(DelayFrames(s.delayMilliseconds), c.delayFrames) << c.text;
    }
}

// Each expected problem holds its kind, the name concerned and the offending value as typed.
// Circuit names are matched by exact case, so RC-LOWPASS is unknown. The sign is judged apart from
// the range: R=0 is NotPositive, while R=0.5 is positive but OutOfRange. For noise and delay a
// prefix needs its unit: 5m and 1m are refused, although 2mV and 1ms are read.
TEST(BenchSettings, RefusesWhatIsNotACircuit) {
    const struct {
        const char* text;
        BenchProblem problem;
    } cases[] = {
        {"", {K::NoCircuit, "", ""}},
        {",R=1k", {K::NoCircuit, "", ""}},
        {"rc-bandpass", {K::UnknownCircuit, "rc-bandpass", ""}},
        {"RC-LOWPASS", {K::UnknownCircuit, "RC-LOWPASS", ""}},
        {"rc-lowpass,", {K::NoValue, "", ""}},
        {"rc-lowpass,R", {K::NoValue, "R", ""}},
        {"rc-lowpass,X=1", {K::UnknownName, "X", ""}},
        {"rc-lowpass,=1", {K::UnknownName, "", ""}},
        {"rc-lowpass,L=1m", {K::NotInCircuit, "L", ""}},
        {"wire,R=1k", {K::NotInCircuit, "R", ""}},
        {"rc-lowpass,R=1k,R=2k", {K::Twice, "R", ""}},
        {"wire,noise=1,noise=2", {K::Twice, "noise", ""}},
        {"rc-lowpass,R=", {K::NotAValue, "R", ""}},
        {"rc-lowpass,R=abc", {K::NotAValue, "R", "abc"}},
        {"rc-lowpass,C=1uH", {K::NotAValue, "C", "1uH"}},
        {"rc-lowpass,R=nan", {K::NotAValue, "R", "nan"}},
        {"rc-lowpass,R=0", {K::NotPositive, "R", "0"}},
        {"rc-lowpass,C=-330n", {K::NotPositive, "C", "-330n"}},
        {"rc-lowpass,R=0.5", {K::OutOfRange, "R", "0.5"}},
        {"rc-lowpass,R=20M", {K::OutOfRange, "R", "20M"}},
        {"rc-lowpass,C=1", {K::OutOfRange, "C", "1"}},
        {"rc-lowpass,C=0.1p", {K::OutOfRange, "C", "0.1p"}},
        {"rlc-c,L=1000", {K::OutOfRange, "L", "1000"}},
        {"rlc-c,L=1e-300", {K::OutOfRange, "L", "1e-300"}},
        {"wire,noise=-1", {K::NotPositive, "noise", "-1"}},
        {"wire,noise=101", {K::OutOfRange, "noise", "101"}},
        {"wire,noise=5m", {K::NotAValue, "noise", "5m"}},
        {"wire,noise=5 mA", {K::NotAValue, "noise", "5 mA"}},
        {"rlc-c,L=1m,C=10n", {K::ResonanceTooHigh, "", "50.3292 kHz"}},
        {"generators,R=1k", {K::NotInCircuit, "R", "generators"}},
        {"generator", {K::UnknownCircuit, "generator", ""}},
        {"wire,delay=1,delay=2", {K::Twice, "delay", ""}},
        {"wire,delay=", {K::NotAValue, "delay", ""}},
        {"wire,delay=1m", {K::NotAValue, "delay", "1m"}},
        {"wire,delay=1 mV", {K::NotAValue, "delay", "1 mV"}},
        {"wire,delay=20.1", {K::OutOfRange, "delay", "20.1"}},
        {"wire,delay=-21ms", {K::OutOfRange, "delay", "-21ms"}},
    };
    // ResonanceTooHigh reports a computed frequency in place of typed text: for 1 mH and 10 nF, 1
    // / (2π√(1e-3 × 10e-9)) is 50.3292 kHz. The accepted pair after the loop, 1 mH and 63.33 nF,
    // comes to about 19,999 Hz.
    for (const auto& c : cases) {
        const auto parsed = ParseBenchSettings(c.text);
        ASSERT_TRUE(std::holds_alternative<BenchProblem>(parsed)) << c.text;
        EXPECT_EQ(std::get<BenchProblem>(parsed), c.problem) << c.text;
    }
    // The resonance limit itself is in.
    EXPECT_TRUE(std::holds_alternative<BenchSettings>(ParseBenchSettings("rlc-r,L=1m,C=63.33n")));
}

// Both ends of each part's range are inclusive, even after a trip through text. If formatting or
// scaling moved a limit slightly outward, ReadPartValue would refuse the very limit that FormatSi
// had written.
TEST(BenchSettings, LimitsAsWrittenAreIn) {
    for (Part p : {Part::R, Part::L, Part::C}) {
        const PartInfo& info = InfoOf(p);
        for (double v : {info.min, info.max}) {
            const auto read = ReadPartValue(p, FormatSi(v, info.unit));
            ASSERT_TRUE(std::holds_alternative<double>(read)) << FormatSi(v, info.unit);
            EXPECT_DOUBLE_EQ(std::get<double>(read), v);
        }
    }
}

} // namespace

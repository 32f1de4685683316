// The command line's options of the measurement: each value checked on its
// own, then all of them applied to the plan and the settings.
#include "GeneratorAmplitude.h"
#include "ResponseArguments.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace duoscope;

// One case: a checking function, the text handed to it, and the start of the message expected
// back.
struct Value {
    std::string (*check)(std::string_view);
    const char* text;
    const char* problem; // empty: right
};
// GoogleTest finds this by its name and the argument's type, and prints the option's text in place
// of the structure's raw bytes.
void PrintTo(const Value& v, std::ostream* os) {
    *os << '"' << v.text << '"';
}
class OptionValues : public ::testing::TestWithParam<Value> {};
// The cases sit on both sides of each limit: 1872 passes and 1873 fails for the amplitude, 10 and
// 10.01 for settling, 1000 and 1001 for periods. Others fix the spelling: capitals count, and
// units, exponents and a decimal comma in the amplitude are refused.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionValues,
    ::testing::Values(
        Value{AmplitudeProblem, "1", ""}, Value{AmplitudeProblem, "1872", ""},
        Value{AmplitudeProblem, "35.5", ""}, Value{AmplitudeProblem, "0.5", ""},
        Value{AmplitudeProblem, "0", "--amplitude: "},
        Value{AmplitudeProblem, "35,5", "--amplitude: "},
        Value{AmplitudeProblem, "1873", "--amplitude: "},
        Value{AmplitudeProblem, "-5", "--amplitude: "},
        Value{AmplitudeProblem, "2e3", "--amplitude: "},
        Value{AmplitudeProblem, "", "--amplitude: "}, Value{SettleProblem, "auto", ""},
        Value{SettleProblem, "0", ""}, Value{SettleProblem, "0.25", ""},
        Value{SettleProblem, "10", ""}, Value{SettleProblem, "10.01", "--settle: "},
        Value{SettleProblem, "Auto", "--settle: "}, Value{SettleProblem, "1s", "--settle: "},
        Value{PeriodsProblem, "1", ""}, Value{PeriodsProblem, "1000", ""},
        Value{PeriodsProblem, "0", "--periods: "}, Value{PeriodsProblem, "2.5", "--periods: "},
        Value{PeriodsProblem, "1001", "--periods: "}, Value{ReferenceProblem, "R", ""},
        Value{ReferenceProblem, "L", ""}, Value{ReferenceProblem, "l", "--reference: "},
        Value{ReferenceProblem, "RL", "--reference: "}, Value{PointsPerDecadeProblem, "50", ""},
        Value{PointsPerDecadeProblem, "7", "--points-per-decade: "}, Value{StepProblem, "1", ""},
        Value{StepProblem, "20000", ""}, Value{StepProblem, "0", "--step: "},
        Value{StepProblem, "20001", "--step: "}, Value{StepProblem, "12.5", "--step: "}));
// A wrong value is named in a line that names its option.
TEST_P(OptionValues, AreCheckedOnTheirOwn) {
    const std::string problem = GetParam().check(GetParam().text);
    if (*GetParam().problem == '\0') {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_TRUE(problem.starts_with(GetParam().problem)) << problem;
        // The message closes by quoting the refused text exactly, so an empty value must end in a
        // pair of quotes with nothing between.
        EXPECT_TRUE(problem.ends_with(", ne \"" + std::string(GetParam().text) + "\"")) << problem;
    }
}

// The same plan, settings and millivolts pass through the successive calls, so the order of the
// steps matters: later ones start from what earlier ones set.
TEST(ResponseOptions, ChangeThePlanAndTheSettings) {
    PlanSettings plan{.fromHz = 100, .toHz = 1000};
    ResponseSettings settings;
    double millivolts = kDefaultAmplitudeMillivolts;
    // With no options given, the default amplitude is still converted to counts: 514 × 32767 /
    // 1872 = 8996.9, rounded to 8997.
    EXPECT_EQ(ApplyResponseOptions({}, "100:1000", plan, settings, millivolts), "");
    EXPECT_EQ(settings.amplitude, 8997); // 514 mV
    EXPECT_TRUE(settings.autoSettle);
    EXPECT_EQ(plan.pointsPerDecade, 10);

    // In order: amplitude, settling, periods, reference, points per decade, step. The settling
    // time has a decimal comma and must still come out as 0.25.
    const ResponseOptions all{"35.5", "0,25", "20", "L", "50", ""};
    EXPECT_EQ(ApplyResponseOptions(all, "100:1000", plan, settings, millivolts), "");
    // The amplitude is kept twice, in millivolts as typed and in whole counts in the settings,
    // where 621.4 becomes 621.
    EXPECT_EQ(millivolts, 35.5);
    EXPECT_EQ(settings.amplitude, 621); // 35.5 × 32.767 / 1.872
    // A settling time in seconds also switches automatic settling off; "auto" below switches it on
    // again.
    EXPECT_FALSE(settings.autoSettle);
    EXPECT_EQ(settings.settleSeconds, 0.25);
    EXPECT_EQ(settings.periods, 20);
    EXPECT_EQ(settings.reference, Reference::Left);
    EXPECT_EQ(plan.spacing, Spacing::Logarithmic);
    EXPECT_EQ(plan.pointsPerDecade, 50);

    // Starts from the logarithmic plan and fixed settling left by the previous call, so both have
    // to be switched back, not merely left at their defaults.
    ResponseOptions step;
    step.step = "100";
    step.settle = "auto";
    EXPECT_EQ(ApplyResponseOptions(step, "100:1000", plan, settings, millivolts), "");
    EXPECT_EQ(plan.spacing, Spacing::Linear);
    EXPECT_EQ(plan.stepHz, 100);
    EXPECT_TRUE(settings.autoSettle);

    // The points per decade once only, and no linear step beside them.
    ResponseOptions twice;
    twice.pointsPerDecade = "20";
    // The third part of the range, 10, already gives the points per decade, so the option
    // conflicts with it even though 20 is a valid value.
    EXPECT_TRUE(ApplyResponseOptions(twice, "100:1000:10", plan, settings, millivolts)
                    .starts_with("--points-per-decade: "));
    // The same step was accepted above with "100:1000"; only the range's third part makes it an
    // error, reported under the step's own option.
    EXPECT_TRUE(ApplyResponseOptions(step, "100:1000:10", plan, settings, millivolts)
                    .starts_with("--step: "));
}

} // namespace

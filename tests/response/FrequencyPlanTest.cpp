/*
 * Checks which frequencies a sweep visits and which requests are refused, in table-driven tests.
 * Valid settings go through MakePlan and must give an exact list of whole hertz, while CheckPlan
 * must report no error for them. Faulty settings must give a specific PlanError and an empty plan.
 * The last tests feed text to ParseResponseArgument, which yields either PlanSettings or an error
 * string.
 */
#include "FrequencyPlan.h"
#include "ResponseArguments.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace {

using namespace duoscope;
using Plan = std::vector<std::int32_t>;

struct PlanCase {
    PlanSettings settings;
    Plan plan;
};

class PlanCases : public ::testing::TestWithParam<PlanCase> {};

// Leaves stepHz at its default, so a logarithmic case rests on the ends and the density alone.
PlanSettings Log(int from, int to, int perDecade) {
    return {
        .fromHz = from, .toHz = to, .spacing = Spacing::Logarithmic, .pointsPerDecade = perDecade};
}
PlanSettings Linear(int from, int to, int step) {
    return {.fromHz = from, .toHz = to, .spacing = Spacing::Linear, .stepHz = step};
}

// With linear spacing the upper end is reached only if the step lands on it: 100 to 150 by 20
// stops at 140. A step wider than the span still gives a second point, so 100 to 101 by 50 yields
// 150, beyond toHz.
INSTANTIATE_TEST_SUITE_P(
    Plans, PlanCases,
    ::testing::Values(
        // Three decades at 5 per decade: 15 intervals.
        PlanCase{
            Log(20, 20000, 5),
            {20, 32, 50, 80, 126, 200, 317, 502, 796, 1262, 2000, 3170, 5024, 7962, 12619, 20000}},
        // Ends that are no grid points: the points between are spread evenly.
        PlanCase{Log(100, 1000, 10), {100, 126, 158, 200, 251, 316, 398, 501, 631, 794, 1000}},
        PlanCase{Log(100, 150, 5), {100, 150}},
        // Whole hertz at 50 per decade repeat at the bottom: once each.
        PlanCase{Log(10, 20, 50), {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        // The stepped run's own plans.
        PlanCase{Linear(100, 200, 10), {100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200}},
        PlanCase{Linear(100, 150, 20), {100, 120, 140}}, PlanCase{Linear(100, 101, 50), {100, 150}},
        // Never above 20 kHz.
        PlanCase{Linear(19000, 20000, 700), {19000, 19700}}));

TEST_P(PlanCases, Frequencies) {
    EXPECT_EQ(MakePlan(GetParam().settings), GetParam().plan);
    EXPECT_FALSE(CheckPlan(GetParam().settings));
}

TEST(FrequencyPlan, TenPerDecadeOverTheAudioBand) {
    const Plan plan = MakePlan(Log(20, 20000, 10));
    ASSERT_EQ(plan.size(), 31u);
    // Point k is 20 × 10^(k/10) rounded: k = 7 gives 100.2, so 100, and k = 17 gives 1002.4, so
    // 1002.
    EXPECT_EQ(plan[7], 100);
    EXPECT_EQ(plan[17], 1002);
}

struct BadCase {
    PlanSettings settings;
    PlanError error;
};
class BadPlans : public ::testing::TestWithParam<BadCase> {};
// Where several rules are broken, the order of the checks decides the error: 20001 to 20002
// reports the lower end first, and 10 to 9 reports a range fault rather than wrong order.
INSTANTIATE_TEST_SUITE_P(Faults, BadPlans,
                         ::testing::Values(BadCase{Log(9, 100, 10), PlanError::FromOutOfRange},
                                           BadCase{Log(20001, 20002, 10),
                                                   PlanError::FromOutOfRange},
                                           BadCase{Log(10, 20001, 10), PlanError::ToOutOfRange},
                                           BadCase{Log(10, 9, 10), PlanError::ToOutOfRange},
                                           BadCase{Log(500, 500, 10), PlanError::FromNotBelowTo},
                                           BadCase{Log(600, 500, 10), PlanError::FromNotBelowTo},
                                           BadCase{Log(10, 100, 7), PlanError::PointsPerDecade},
                                           BadCase{Linear(10, 100, 0), PlanError::Step},
                                           BadCase{Linear(10, 100, -5), PlanError::Step}));
TEST_P(BadPlans, RefusedWithNoPoints) {
    EXPECT_EQ(CheckPlan(GetParam().settings), GetParam().error);
    // MakePlan has to refuse by itself, even when the caller has not asked CheckPlan first.
    EXPECT_TRUE(MakePlan(GetParam().settings).empty());
    EXPECT_FALSE(PlanErrorText(GetParam().error).empty());
}

TEST(ResponseArgument, FromToAndPointsPerDecade) {
    const auto full = ParseResponseArgument("20:20000:20");
    ASSERT_TRUE(std::holds_alternative<PlanSettings>(full));
    EXPECT_EQ(std::get<PlanSettings>(full).fromHz, 20);
    EXPECT_EQ(std::get<PlanSettings>(full).toHz, 20000);
    EXPECT_EQ(std::get<PlanSettings>(full).pointsPerDecade, 20);
    EXPECT_EQ(std::get<PlanSettings>(full).spacing, Spacing::Logarithmic);
    const auto shortForm = ParseResponseArgument("100:1000");
    ASSERT_TRUE(std::holds_alternative<PlanSettings>(shortForm));
    // Without a third field the density falls back to 10 per decade.
    EXPECT_EQ(std::get<PlanSettings>(shortForm).pointsPerDecade, 10);
}

class BadArguments : public ::testing::TestWithParam<const char*> {};
// The texts up to "20:1e4" break the form: fields missing or extra, or not plain whole numbers.
// The next four are well formed but break the plan's rules, and the last number is too large for
// 32 bits.
INSTANTIATE_TEST_SUITE_P(Texts, BadArguments,
                         ::testing::Values("", "20", "20:", ":20000", "20:20000:", "20:20000:10:1",
                                           "a:b", "20.5:1000", "-20:1000", " 20:1000", "20:1e4",
                                           "20:20000:7", "1000:100", "5:100", "20:30000",
                                           "99999999999:100"));
TEST_P(BadArguments, SayWhatIsWrong) {
    const auto parsed = ParseResponseArgument(GetParam());
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << GetParam();
    EXPECT_FALSE(std::get<std::string>(parsed).empty());
}

} // namespace

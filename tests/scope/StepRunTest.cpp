// The stepped run's numbers: the limits a start applies to the typed values,
// the number of steps, and arithmetic that stays in range for any input.
#include "StepRun.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

using duoscope::ScopeState;
using duoscope::StepRunFixes;
using duoscope::StepRunInput;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// A start raises from to at least 20 and to to at least 21, but accepts a to below from. The count
// is (to - from) / step, rounded with halves going to the even number and never below 1: 50 / 20 =
// 2.5 gives 2, 70 / 20 = 3.5 gives 4, and -100 / 10 gives 1.
TEST(StepRunTest, StartAppliesLimitsAndCountsSteps) {
    struct Case {
        const char* name;
        // Mind the order: the typed values have the dwell before the step, the fixes have the step
        // before the dwell. The dwell is flagged at 1 second as well as below, though 1 still
        // gives 1000 ms.
        StepRunInput typed; // from, to, dwell seconds, step
        std::int32_t from, to, step, dwellMs, count;
        StepRunFixes fixes;
    };
    // The dwell in milliseconds must fit 32 bits: 2147483 s is still exact, while 2147484 s would
    // pass the maximum and is held at kMax.
    const Case cases[] = {
        {"form values", {100, 200, 1, 10}, 100, 200, 10, 1000, 10, {false, false, false, true}},
        {"below 20", {10, 15, 2, 10}, 20, 21, 10, 2000, 1, {true, true, false, false}},
        {"zero step and dwell",
         {100, 200, 0, 0},
         100,
         200,
         1,
         1000,
         100,
         {false, false, true, true}},
        {"negative step and dwell",
         {100, 200, -3, -5},
         100,
         200,
         1,
         1000,
         100,
         {false, false, true, true}},
        {"half rounds to even down", {100, 150, 2, 20}, 100, 150, 20, 2000, 2, {}},
        {"half rounds to even up", {100, 170, 2, 20}, 100, 170, 20, 2000, 4, {}},
        {"downwards", {200, 100, 2, 10}, 200, 100, 10, 2000, 1, {}},
        {"longest exact dwell", {100, 200, 2147483, 10}, 100, 200, 10, 2147483000, 10, {}},
        {"dwell past the timer", {100, 200, 2147484, 10}, 100, 200, 10, kMax, 10, {}},
        {"largest values", {kMax, kMax, kMax, kMax}, kMax, kMax, kMax, kMax, 1, {}},
        {"smallest values", {kMin, kMin, kMin, kMin}, 20, 21, 1, 1000, 1, {true, true, true, true}},
        {"widest span",
         {20, kMax, 1, 1},
         20,
         kMax,
         1,
         1000,
         kMax - 20,
         {false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = std::make_unique<ScopeState>();
        // A leftover index from an earlier run, so that the check for 0 shows the start resets it.
        s->StepIndex = 7;
        const StepRunFixes fixes = duoscope::StartStepRun(*s, c.typed);
        EXPECT_EQ(s->StepFrom, c.from);
        EXPECT_EQ(s->StepTo, c.to);
        EXPECT_EQ(s->StepSize, c.step);
        EXPECT_EQ(s->StepDwellMs, c.dwellMs);
        EXPECT_EQ(s->StepCount, c.count);
        EXPECT_EQ(s->StepIndex, 0);
        EXPECT_EQ(fixes.from, c.fixes.from);
        EXPECT_EQ(fixes.to, c.fixes.to);
        EXPECT_EQ(fixes.step, c.fixes.step);
        EXPECT_EQ(fixes.dwell, c.fixes.dwell);
    }
}

TEST(StepRunTest, StepsAreExactAndSaturate) {
    struct Case {
        StepRunInput typed;
        std::vector<std::int32_t> frequencies; // step 0 to StepCount
    };
    // A run need not end on the typed limit: 100 to 150 by 20 has two steps and stops at 140.
    // Steps go upwards even when to is lower, so 200 to 100 plays 200 and 210, and kMax plus kMax
    // stays at kMax.
    const Case cases[] = {
        {{100, 150, 1, 20}, {100, 120, 140}},       {{200, 100, 1, 10}, {200, 210}},
        {{1000, 1500, 1, 250}, {1000, 1250, 1500}}, {{kMax - 5, kMax, 1, 4}, {kMax - 5, kMax - 1}},
        {{kMax, kMax, 1, kMax}, {kMax, kMax}},
    };
    for (const Case& c : cases) {
        auto s = std::make_unique<ScopeState>();
        duoscope::StartStepRun(*s, c.typed);
        std::vector<std::int32_t> played;
        // StepFrequency reads the index from the state, so the state's own field is the loop
        // counter. Both ends count: StepCount steps make StepCount + 1 frequencies.
        for (s->StepIndex = 0; s->StepIndex <= s->StepCount; ++s->StepIndex)
            played.push_back(duoscope::StepFrequency(*s));
        EXPECT_EQ(played, c.frequencies) << c.typed.from << " to " << c.typed.to;
        // The index now stands one past StepCount, so this also shows that the last frequency does
        // not depend on the current step.
        EXPECT_EQ(duoscope::LastStepFrequency(*s), c.frequencies.back());
    }
}

} // namespace

// The circuits' step responses against the blackboard's formulas, once
// after a long rest and in a square wave's steady state.
#include "StepResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace duoscope;

// A step from −1 to +1 at t = 0 after a long rest.
double Textbook(const Circuit& c, double t) {
    const CircuitValues& v = c.values;
    switch (c.kind) {
    case CircuitKind::RcLowPass:
        return 1 - 2 * std::exp(-t / (v.R * v.C));
    case CircuitKind::RcHighPass:
        return 2 * std::exp(-t / (v.R * v.C));
    case CircuitKind::RlcC:
    case CircuitKind::RlcR: {
        const double tau = 2 * v.L / v.R;
        const double wd = std::sqrt(1 / (v.L * v.C) - 1 / (tau * tau));
        const double e = std::exp(-t / tau);
        if (c.kind == CircuitKind::RlcC)
            return 1 - 2 * e * (std::cos(wd * t) + std::sin(wd * t) / (wd * tau));
        return 4 / (wd * tau) * e * std::sin(wd * t);
    }
    case CircuitKind::Wire:
        break;
    }
    return 1;
}

const Circuit kCircuits[] = {
    {CircuitKind::RcLowPass, {1e3, 0, 330e-9}}, {CircuitKind::RcHighPass, {2.2e3, 0, 1e-6}},
    {CircuitKind::RlcC, {100, 0.1, 1e-6}},      {CircuitKind::RlcR, {100, 0.1, 1e-6}},
    {CircuitKind::RlcC, {6.3, 0.1, 1e-6}},      {CircuitKind::RlcR, {10, 0.01, 0.5e-6}},
};

TEST(StepResponse, FollowsTheTextbookAfterALongRest) {
    for (const Circuit& c : kCircuits) {
        const StepResponse step(c, 0);
        for (double t = 0; t < 20e-3; t += 0.37e-3)
            EXPECT_NEAR(step.at(t), Textbook(c, t), 1e-12)
                << InfoOf(c.kind).commandName << " R=" << c.values.R << " at " << t;
    }
}

// In the steady state the output after a rising edge is the negative of
// the output after the falling one, y(t + H) = −y(t); at an edge it is
// continuous, but for the high-pass, which jumps by the input's step of 2.
TEST(StepResponse, InASquareWaveEachHalfMirrorsTheOther) {
    for (const Circuit& c : kCircuits) {
        const double half = 2e-3; // short: the rings overlap
        const StepResponse step(c, half);
        const double jump = c.kind == CircuitKind::RcHighPass ? 2 : 0;
        // Just before the next edge the output stands where the falling
        // half begins, the mirror of where this one began, less the jump.
        EXPECT_NEAR(step.at(0) + step.at(half), jump, 1e-9) << InfoOf(c.kind).commandName;
        // And after a long half period the steady state is the single step.
        const StepResponse slow(c, 1.0);
        EXPECT_NEAR(slow.at(1e-3), Textbook(c, 1e-3), 1e-9) << InfoOf(c.kind).commandName;
    }
}

TEST(StepResponse, AnOverdampedCircuitDecaysWithoutRinging) {
    // R = 2 kΩ against √(L/C) = 316 Ω: two real poles.
    const Circuit c{CircuitKind::RlcC, {2e3, 0.1, 1e-6}};
    const StepResponse step(c, 0);
    double before = step.at(0);
    for (double t = 1e-4; t < 0.1; t += 1e-4) {
        EXPECT_GE(step.at(t), before - 1e-12);
        before = step.at(t);
    }
    EXPECT_NEAR(step.at(0.5), 1, 1e-9);
}

} // namespace

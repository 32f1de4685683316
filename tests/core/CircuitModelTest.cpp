// The virtual circuits: the discrete system against its own exact response,
// and that response against the analog circuit of the textbook.
#include "CircuitModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFs = CircuitModel::kSampleRate;

double Db(std::complex<double> h) {
    return 20.0 * std::log10(std::abs(h));
}

double Degrees(double radians) {
    return radians * 180.0 / kPi;
}

std::string Name(const Circuit& c) {
    return std::string(InfoOf(c.kind).commandName) + " R=" + std::to_string(c.values.R) +
           " L=" + std::to_string(c.values.L) + " C=" + std::to_string(c.values.C);
}

Circuit Make(CircuitKind kind, double R, double L, double C) {
    return {kind, {R, L, C}};
}

// Every corner of the allowed ranges, for every circuit; where a series
// circuit would resonate too high, its C (or else its L) is lowered to put
// the resonance at the limit.
std::vector<Circuit> Corners() {
    std::vector<Circuit> corners;
    const double w = 2 * kPi * kMaxResonanceHz;
    for (const CircuitInfo& info : CircuitTable()) {
        if (info.kind == CircuitKind::Wire)
            continue;
        for (double R : {InfoOf(Part::R).min, InfoOf(Part::R).max})
            for (double L : {InfoOf(Part::L).min, InfoOf(Part::L).max})
                for (double C : {InfoOf(Part::C).min, InfoOf(Part::C).max}) {
                    Circuit c = Make(info.kind, R, info.has[1] ? L : 0.0, C);
                    if (ResonanceHz(c) > kMaxResonanceHz) {
                        c.values.C = 1.0 / (w * w * L);
                        if (c.values.C > InfoOf(Part::C).max) {
                            c.values.C = C;
                            c.values.L = 1.0 / (w * w * C);
                        }
                    }
                    EXPECT_TRUE(InRange(c)) << Name(c);
                    corners.push_back(c);
                }
    }
    return corners;
}

// Circuits of a lesson: the defaults, and values that move the corner or the
// resonance across the band and the damping from heavy to light.
std::vector<Circuit> LessonCircuits() {
    std::vector<Circuit> circuits;
    for (const CircuitInfo& info : CircuitTable())
        if (info.kind != CircuitKind::Wire)
            circuits.push_back(DefaultCircuit(info.kind));
    for (CircuitKind kind : {CircuitKind::RcLowPass, CircuitKind::RcHighPass}) {
        circuits.push_back(Make(kind, 10e3, 0, 1e-6));   // 16 Hz
        circuits.push_back(Make(kind, 1e3, 0, 10e-9));   // 15.9 kHz
        circuits.push_back(Make(kind, 100, 0, 100e-12)); // 15.9 MHz
    }
    for (CircuitKind kind : {CircuitKind::RlcR, CircuitKind::RlcC}) {
        circuits.push_back(Make(kind, 10, 0.1, 1e-6));       // Q 31.6
        circuits.push_back(Make(kind, 1e3, 0.1, 1e-6));      // Q 0.32
        circuits.push_back(Make(kind, 632.4555, 0.1, 1e-6)); // critically damped
        circuits.push_back(Make(kind, 10, 1e-3, 100e-9));    // 15.9 kHz, Q 10
        circuits.push_back(Make(kind, 1, 1e-3, 63.33e-9));   // 20 kHz, Q 126
    }
    return circuits;
}

// Fits the settled output to a sin + b cos of the input's phase: exact for
// any length of window, whole periods or not.
std::complex<double> MeasuredResponse(const Circuit& circuit, double hz, int settle) {
    CircuitModel model(circuit);
    const double w = 2.0 * kPi * hz / kFs;
    const int latency = model.latency();
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
    const int window = 8820;
    for (int m = 0; m < settle + window; ++m) {
        const double y = model.Process(std::sin(w * m));
        if (m < settle)
            continue;
        const double s = std::sin(w * (m - latency)), c = std::cos(w * (m - latency));
        ss += s * s;
        sc += s * c;
        cc += c * c;
        ys += y * s;
        yc += y * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det; // y = a sin + b cos = |H| sin(ωn + φ)
    const double b = (yc * ss - ys * sc) / det;
    return {a, b};
}

struct SettledCase {
    Circuit circuit;
    int settle; // samples
};

class CircuitSine : public ::testing::TestWithParam<SettledCase> {};

// After settling, a sine at f comes out as |H(f)| and arg H(f) of the
// textbook formula, across the whole band, and as the system's own
// response says.
TEST_P(CircuitSine, SettledSineFollowsTheAnalogCircuit) {
    const SettledCase& c = GetParam();
    for (double hz : {10.0, 20.0, 50.0, 100.0, 200.0, 482.0, 503.0, 1000.0, 2000.0, 5000.0, 10000.0,
                      15000.0, 17800.0, 20000.0}) {
        SCOPED_TRACE(hz);
        const std::complex<double> measured = MeasuredResponse(c.circuit, hz, c.settle);
        const std::complex<double> analog = AnalogResponse(c.circuit, hz);
        EXPECT_NEAR(Db(measured), Db(analog), 0.005);
        EXPECT_NEAR(Degrees(std::arg(measured / analog)), 0.0, 0.05);
        const std::complex<double> own = CircuitModel(c.circuit).Response(hz);
        EXPECT_NEAR(std::abs(measured / own), 1.0, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Circuits, CircuitSine,
    ::testing::Values(SettledCase{DefaultCircuit(CircuitKind::RcLowPass), 4410},
                      SettledCase{DefaultCircuit(CircuitKind::RcHighPass), 4410},
                      SettledCase{DefaultCircuit(CircuitKind::RlcR), 22050},
                      SettledCase{DefaultCircuit(CircuitKind::RlcC), 22050},
                      // Q 31.6 rings for 0.02 s per e-fold.
                      SettledCase{Make(CircuitKind::RlcC, 10, 0.1, 1e-6), 88200},
                      SettledCase{Make(CircuitKind::RcHighPass, 10e3, 0, 1e-6), 22050},
                      SettledCase{Circuit{}, 0}));

// The discrete system agrees with the textbook formula from 10 Hz to 20 kHz
// (the measurement promises 0.05 dB and 0.5°), everywhere in the allowed
// ranges where the response is above -80 dB, below which 16-bit samples
// hold nothing.
TEST(CircuitModel, ResponseMatchesTheAnalogCircuitUpTo20kHz) {
    std::vector<Circuit> circuits = LessonCircuits();
    for (const Circuit& c : Corners())
        circuits.push_back(c);
    for (const Circuit& c : circuits) {
        SCOPED_TRACE(Name(c));
        const CircuitModel model(c);
        double worstDb = 0, worstDegrees = 0;
        for (double hz = 10.0; hz <= 20000.0 * 1.0001; hz *= 1.005) {
            const std::complex<double> analog = AnalogResponse(c, hz);
            if (std::abs(analog) < 1e-4)
                continue;
            const std::complex<double> ratio = model.Response(hz) / analog;
            worstDb = std::max(worstDb, std::fabs(Db(ratio)));
            worstDegrees = std::max(worstDegrees, std::fabs(Degrees(std::arg(ratio))));
        }
        EXPECT_LT(worstDb, 0.005);
        EXPECT_LT(worstDegrees, 0.05);
    }
}

// The textbook formulas themselves, at the corner and the resonance.
TEST(CircuitModel, AnalogResponseAtTheCorner) {
    const Circuit rc = DefaultCircuit(CircuitKind::RcLowPass);
    const double corner = 1.0 / (2 * kPi * 1e3 * 330e-9); // 482.29 Hz
    EXPECT_NEAR(std::abs(AnalogResponse(rc, corner)), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(Degrees(std::arg(AnalogResponse(rc, corner))), -45.0, 1e-9);
    const Circuit high{CircuitKind::RcHighPass, rc.values};
    EXPECT_NEAR(Degrees(std::arg(AnalogResponse(high, corner))), 45.0, 1e-9);
    const Circuit rlc = DefaultCircuit(CircuitKind::RlcC);
    const double f0 = 1.0 / (2 * kPi * std::sqrt(0.1 * 1e-6));
    EXPECT_NEAR(std::abs(AnalogResponse(rlc, f0)), std::sqrt(0.1 / 1e-6) / 100, 1e-9);
    EXPECT_NEAR(Degrees(std::arg(AnalogResponse(rlc, f0))), -90.0, 1e-9);
}

// A unit step at sample 0: once the band-limited input sees only ones
// (kHalfSpan samples on) the capacitor charges exactly as e^(-t/RC) at the
// samples, t counted from the middle of the step, where a band-limited step
// passes one half (to within what its ripple charged). The high-pass gives
// the rest of the input, across R.
TEST(CircuitModel, RcStepFollowsTheExponential) {
    // RC of 14.5, 44 and 441 samples.
    for (const double C : {330e-9, 1e-6, 10e-6}) {
        SCOPED_TRACE(C);
        const Circuit low = Make(CircuitKind::RcLowPass, 1e3, 0, C);
        const Circuit high = Make(CircuitKind::RcHighPass, 1e3, 0, C);
        const double tau = 1e3 * C * kFs; // in samples
        CircuitModel lowModel(low), highModel(high);
        const int latency = lowModel.latency();
        std::vector<double> lowOut, highOut;
        for (int m = -100; m < 4000 + latency; ++m) {
            const double x = m >= 0 ? 1.0 : 0.0;
            const double yl = lowModel.Process(x), yh = highModel.Process(x);
            if (m - latency >= 0) {
                lowOut.push_back(yl);
                highOut.push_back(yh);
            }
        }
        const int first = CircuitModel::kHalfSpan;
        for (int n = first; n < 4000 && std::exp(-(n + 0.5) / tau) > 1e-6; ++n) {
            const double rest = 1.0 - lowOut[n];
            const double exact = std::exp(-(n + 0.5) / tau);
            EXPECT_NEAR(rest, exact, 3e-4 * exact) << n;
            if (n > first) {
                EXPECT_NEAR(rest / (1.0 - lowOut[n - 1]), std::exp(-1.0 / tau), 1e-9) << n;
            }
            EXPECT_NEAR(highOut[n], rest, 1e-12) << n;
        }
        // No gain or loss at DC.
        EXPECT_NEAR(lowModel.Response(0.0).real(), 1.0, 1e-12);
        EXPECT_NEAR(std::abs(highModel.Response(0.0)), 0.0, 1e-12);
    }
}

// Golden-section search for the largest |H| between lo and hi.
double PeakHz(const CircuitModel& model, double lo, double hi) {
    const double g = (std::sqrt(5.0) - 1) / 2;
    double a = lo, b = hi;
    for (int i = 0; i < 200; ++i) {
        const double c = b - g * (b - a), d = a + g * (b - a);
        if (std::abs(model.Response(c)) > std::abs(model.Response(d)))
            b = d;
        else
            a = c;
    }
    return (a + b) / 2;
}

// Bisection for |H| = level on the side of the peak where |H| grows with f
// (rising) or falls (falling).
double LevelHz(const CircuitModel& model, double level, double lo, double hi, bool rising) {
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        const bool below = std::abs(model.Response(mid)) < level;
        ((below == rising) ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// The series circuit resonates at 1/(2π√(LC)) with a quality factor of
// (1/R)√(L/C): the voltage across R peaks there at the full input, in
// phase, with its -3 dB points f0/Q apart; across C it is Q times the input,
// lagging 90°. Measured on the discrete system and on a driven sine.
TEST(CircuitModel, RlcResonanceAndQuality) {
    const struct {
        double R, L, C;
    } cases[] = {{100, 0.1, 1e-6}, {10, 0.1, 1e-6}, {1e3, 1.0, 1e-6}, {20, 10e-3, 100e-9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.R);
        const double f0 = 1.0 / (2 * kPi * std::sqrt(c.L * c.C));
        const double q = std::sqrt(c.L / c.C) / c.R;
        const CircuitModel acrossR(Make(CircuitKind::RlcR, c.R, c.L, c.C));
        const CircuitModel acrossC(Make(CircuitKind::RlcC, c.R, c.L, c.C));

        const double peak = PeakHz(acrossR, f0 / 2, f0 * 1.5);
        EXPECT_NEAR(peak, f0, 1e-4 * f0);
        EXPECT_NEAR(std::abs(acrossR.Response(f0)), 1.0, 1e-4);
        EXPECT_NEAR(Degrees(std::arg(acrossR.Response(f0))), 0.0, 0.01);
        const double lower = LevelHz(acrossR, std::sqrt(0.5), 1.0, f0, true);
        const double upper = LevelHz(acrossR, std::sqrt(0.5), f0, 22000.0, false);
        EXPECT_NEAR(f0 / (upper - lower), q, 1e-4 * q);

        EXPECT_NEAR(std::abs(acrossC.Response(f0)), q, 1e-4 * q);
        EXPECT_NEAR(Degrees(std::arg(acrossC.Response(f0))), -90.0, 0.01);
        const std::complex<double> driven = MeasuredResponse(acrossC.circuit(), f0, 441000);
        EXPECT_NEAR(std::abs(driven), q, 1e-4 * q);
        EXPECT_NEAR(Degrees(std::arg(driven)), -90.0, 0.01);
    }
}

// Full-scale noise for a second, at every corner of the allowed ranges: the
// output stays finite and the state decays or holds, never grows.
TEST(CircuitModel, StableAndFiniteAtEveryCorner) {
    for (const Circuit& c : Corners()) {
        SCOPED_TRACE(Name(c));
        CircuitModel model(c);
        std::uint32_t seed = 1;
        double largest = 0.0;
        for (int n = 0; n < 44100; ++n) {
            seed = seed * 1103515245u + 12345u;
            const double x = static_cast<double>((seed >> 8) & 0xFFFF) - 32768.0;
            const double y = model.Process(x);
            ASSERT_TRUE(std::isfinite(y)) << n;
            largest = std::max(largest, std::fabs(y));
        }
        // Bounded by the input times the largest gain, Q = 10^7 at most.
        EXPECT_LT(largest, 32768.0 * 1.1e7);
        for (double hz : {0.0, 10.0, 1000.0, 22050.0})
            EXPECT_TRUE(std::isfinite(std::abs(model.Response(hz)))) << hz;
    }
}

// Each model keeps its own state: two runs of the same circuit give the
// same samples, and a reset starts from rest again.
TEST(CircuitModel, StateBelongsToTheRun) {
    CircuitModel a(DefaultCircuit(CircuitKind::RlcC)), b(DefaultCircuit(CircuitKind::RlcC));
    std::vector<double> first;
    for (int n = 0; n < 500; ++n)
        first.push_back(a.Process(n % 37 == 0 ? 1000.0 : 0.0));
    for (int n = 0; n < 500; ++n)
        EXPECT_EQ(b.Process(n % 37 == 0 ? 1000.0 : 0.0), first[n]) << n;
    a.Reset();
    for (int n = 0; n < 500; ++n)
        EXPECT_EQ(a.Process(n % 37 == 0 ? 1000.0 : 0.0), first[n]) << n;
}

// The wire: no delay, no change, a response of exactly 1.
TEST(CircuitModel, WireIsExact) {
    CircuitModel wire;
    EXPECT_EQ(wire.latency(), 0);
    for (double x : {0.0, 1.0, -32768.0, 32767.0, 123.0}) {
        EXPECT_EQ(wire.Process(x), x);
        EXPECT_EQ(wire.DelayedInput(), x);
    }
    EXPECT_EQ(wire.Response(1000.0), std::complex<double>(1.0));

    // Values that should have been refused never reach the samples.
    for (const Circuit& c : {Circuit{CircuitKind::RcLowPass, {0.0, 0.0, 330e-9}},
                             Circuit{CircuitKind::RlcC, {100, -0.1, 1e-6}},
                             Circuit{CircuitKind::RlcR, {100, 1e-3, 1e-9}}}) {
        CircuitModel refused(c);
        EXPECT_EQ(refused.circuit(), Circuit{});
        EXPECT_EQ(refused.Process(123.0), 123.0);
    }
}

// The input that an output belongs to comes out with it.
TEST(CircuitModel, DelayedInputKeepsStepWithTheOutput) {
    CircuitModel model(DefaultCircuit(CircuitKind::RcLowPass));
    EXPECT_EQ(model.latency(), 31);
    for (int n = 0; n < 80; ++n) {
        model.Process(static_cast<double>(n));
        EXPECT_EQ(model.DelayedInput(), std::max(0, n - 31)) << n;
    }
}

} // namespace

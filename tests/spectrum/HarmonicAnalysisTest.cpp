// The table of harmonics on tones of known amplitudes, phases and
// frequencies: between bins and whole periods, with noise, without a
// fundamental, and the synthesizers' own loops.
#include "HarmonicAnalysis.h"
#include "FourHarmonicSynthesis.h"
#include "PeriodSynthesis.h"
#include "Tones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using duoscope::HarmonicAnalysis;
using duoscope::HarmonicTable;
using tones::Partial;
using tones::Tone;

// Measures synthesized tones and compares each table with the partials that made it. The cases all
// run through one parameterized test: it samples the tone, analyses the samples and checks the
// rows against tolerances worked out from the noise and the frames used. Further tests take away
// the fundamental, then the tone itself, and last play synthesizer loops whose slider settings are
// the expected result. Phase differences are folded to within half a turn of zero before they are
// compared, so 358 degrees counts as −2.
double Wrapped(double degrees) {
    return degrees - 360 * std::round(degrees / 360);
}

// One tone and the length of its block. The frames given here are both sampled and analysed, and
// the name also becomes part of the test's name.
struct Case {
    const char* name;
    Tone tone;
    int frames;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the
// structure's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class HarmonicAnalysisTest : public ::testing::TestWithParam<Case> {
protected:
    // GoogleTest builds a new fixture for each case, so no analyser state passes from one tone to
    // the next.
    std::unique_ptr<HarmonicAnalysis> analysis = std::make_unique<HarmonicAnalysis>();
};

// A tone is its frequency, its partials as number, peak and phase in degrees, then the noise's RMS
// and an offset. The fundamental must come first among the partials, since the test takes the
// front one as the reference for shares and phases.
const Case kCases[] = {
    {"a220HzToneOfFiveHarmonics",
     {220, {{1, 10000, 30}, {2, 5000, 90}, {3, 2500, -45}, {5, 1000, 180}, {7, 300, 10}}},
     65536},
    {"between the bins and periods",
     {1000.37, {{1, 12000, -100}, {2, 3000, 45}, {3, 600, 135}}},
     16384},
    {"a low tone", {50.123, {{1, 8000, 0}, {2, 4000, 0}, {4, 2000, 60}, {6, 500, -90}}}, 65536},
    {"a high tone, four harmonics below 20 kHz",
     {4321.5, {{1, 9000, 12}, {2, 900, 24}, {3, 90, 36}, {4, 45, 48}}},
     8192},
    {"with noise", {440, {{1, 10000, 0}, {2, 1000, 70}, {3, 500, -20}}, 100}, 4096},
    {"with noise and an offset",
     {137.5, {{1, 6000, 45}, {2, 3000, 45}, {10, 600, 90}}, 300, 2000},
     32768},
};
INSTANTIATE_TEST_SUITE_P(Tones, HarmonicAnalysisTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may not hold spaces or punctuation, so "with noise"
                             // becomes "withnoise". Two cases must still differ once these are
                             // dropped.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

// Levels within five deviations of the noise, phases likewise, the
// fundamental to a thousandth of a hertz, THD exact and THD+N with the
// noise in it.
TEST_P(HarmonicAnalysisTest, LevelsPhasesAndDistortionAreTheTones) {
    const Case& c = GetParam();
    const std::vector<double> x = tones::Samples(c.tone, c.frames);
    const HarmonicTable t = analysis->analyse(x.data(), c.frames);
    ASSERT_TRUE(t.measured);
    EXPECT_NEAR(t.f1, c.tone.hz, c.tone.noiseRms > 0 ? 0.005 : 0.001);
    // Only harmonics strictly below 20 kHz count, and at most 30 of them. For 4321.5 Hz the
    // quotient is 4.63, rounded up to 5, less one: 4. At 220 Hz the limit of 30 holds.
    EXPECT_EQ(t.count, std::min(30, static_cast<int>(std::ceil(20000 / c.tone.hz)) - 1));
    // The analysis may use fewer frames than it was given, but no less than nine tenths. The
    // tolerances below go by the number it used.
    EXPECT_GE(t.frames, c.frames * 0.9);

    // The rounding to counts repeats with the tone: its error is harmonics
    // of a few hundredths of a count, not noise.
    const double noise = c.tone.noiseRms * c.tone.noiseRms + 1.0 / 12;
    // Noise of variance v over N frames moves a measured peak by about the root of 2v/N. With 100
    // counts of noise and 4096 frames that is 2.2 counts, so a level may be off by some 11. The
    // twelfth above is the variance of rounding to whole counts.
    const double amplitudeDeviation = std::sqrt(2 * noise / t.frames) + 0.01;
    const Partial& first = c.tone.partials.front();
    double harmonics = 0.0;
    for (int n = 1; n <= t.count; ++n) {
        SCOPED_TRACE(n);
        // A harmonic that the tone lacks stays at zero here, so its row is checked too and must
        // read nothing beyond the noise.
        double peak = 0.0;
        double phase = 0.0;
        for (const Partial& p : c.tone.partials)
            if (p.n == n) {
                peak = p.peak;
                phase = p.phaseDeg;
            }
        const auto& row = t.rows[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(row.n, n);
        // An error in the fundamental grows n-fold at harmonic n, and so does the tolerance.
        EXPECT_NEAR(row.hz, n * c.tone.hz, n * 0.005);
        EXPECT_NEAR(row.rms * std::numbers::sqrt2, peak, 5 * amplitudeDeviation + 1e-5 * peak);
        EXPECT_NEAR(row.share, peak / first.peak,
                    5 * amplitudeDeviation / first.peak + 1e-5 * peak / first.peak);
        // A harmonic with no level has no phase to give: the row must say NaN, and the phase
        // checks are passed over.
        if (peak == 0.0) {
            EXPECT_TRUE(std::isnan(row.phaseDeg)) << row.phaseDeg;
            continue;
        }
        // The harmonic's own phase error in radians is its deviation over its peak. The
        // fundamental's enters n times, as its phase is multiplied by n in the reference. The two
        // are joined as independent errors and turned into degrees.
        const double phaseDeviation =
            std::hypot(amplitudeDeviation / peak, n * amplitudeDeviation / first.peak) * 180 /
            std::numbers::pi;
        ASSERT_FALSE(std::isnan(row.phaseDeg));
        // Phases are relative to the fundamental, which makes them independent of where the block
        // starts. In the first tone harmonic 2 gives 90 − 2 · 30 = 30, and harmonic 7 gives 10 −
        // 210 = −200, which is 160.
        EXPECT_NEAR(Wrapped(row.phaseDeg - (phase - n * first.phaseDeg)), 0,
                    5 * phaseDeviation + 0.001);
        // The range is open below and closed above: half a turn must read 180, not −180.
        EXPECT_GT(row.phaseDeg, -180);
        EXPECT_LE(row.phaseDeg, 180);
        if (n >= 2)
            harmonics += peak * peak;
    }
    EXPECT_NEAR(t.thd, std::sqrt(harmonics) / first.peak,
                5 * amplitudeDeviation * std::sqrt(t.count) / first.peak + 1e-4 * t.thd);
    // Halving the squared peaks gives mean squares, to which the noise's can be added; doubling
    // goes back to peaks. For 1000 and 500 with noise of 100 on 10000 this is 0.1127, against a
    // THD of 0.1118. The offset has no part in it.
    const double withNoise =
        std::sqrt((harmonics / 2 + c.tone.noiseRms * c.tone.noiseRms) * 2) / first.peak;
    EXPECT_NEAR(t.thdPlusNoise, withNoise, 0.01 * withNoise + 1e-4);
}

TEST(HarmonicAnalysis, WithoutItsFundamentalATableHasNoSharesNorPhases) {
    auto analysis = std::make_unique<HarmonicAnalysis>();
    const std::vector<double> x =
        tones::Samples({200, {{2, 8000, 10}, {3, 6000, 20}, {4, 1000, 0}}}, 32768);
    const HarmonicTable t = analysis->analyse(x.data(), 32768);
    ASSERT_TRUE(t.measured);
    // The partials lie at 400, 600 and 800 Hz, yet the tone repeats 200 times a second, and that
    // is the fundamental expected.
    EXPECT_NEAR(t.f1, 200, 0.001);
    EXPECT_LT(t.rows[0].rms, 0.1); // the rounding's own harmonics
    EXPECT_NEAR(t.rows[1].rms * std::numbers::sqrt2, 8000, 0.1);
    EXPECT_NEAR(t.rows[2].rms * std::numbers::sqrt2, 6000, 0.1);
    EXPECT_NEAR(t.rows[3].rms * std::numbers::sqrt2, 1000, 0.1);
    for (int n = 1; n <= t.count; ++n) {
        EXPECT_TRUE(std::isnan(t.rows[static_cast<std::size_t>(n - 1)].share)) << n;
        EXPECT_TRUE(std::isnan(t.rows[static_cast<std::size_t>(n - 1)].phaseDeg)) << n;
    }
    EXPECT_TRUE(std::isnan(t.thd));
    EXPECT_TRUE(std::isnan(t.thdPlusNoise));
}

TEST(HarmonicAnalysis, SilenceAndNoiseHaveNoTable) {
    auto analysis = std::make_unique<HarmonicAnalysis>();
    const std::vector<double> silence(16384, 0.0);
    EXPECT_FALSE(analysis->analyse(silence.data(), 16384).measured);
    // With no partials the 100 Hz is only nominal: the samples are noise alone.
    const std::vector<double> noise = tones::Samples({100, {}, 3000}, 16384);
    EXPECT_FALSE(analysis->analyse(noise.data(), 16384).measured);
}

// ovtone30's and ovtone4's loops, as a resampler that leaves the band alone
// plays them: each slider's percentage within 0.2 of a point of the
// fundamental, ovtone4's amplitudes within 0.2 % and its phase shifts
// within a degree of what its sliders show.
TEST(HarmonicAnalysis, SynthesizerTonesReadBackTheirSliders) {
    auto analysis = std::make_unique<HarmonicAnalysis>();
    struct Tone30 {
        const char* name;
        std::vector<int> percent; // harmonics 1, 2, ...
        int pitch;                // 10 to 44
    };
    const Tone30 tones30[] = {
        {"start", {50}, 22},
        {"odd harmonics", {60, 0, 20, 0, 12, 0, 8, 0, 6}, 10},
        {"falling", {50, 25, 17, 12, 10, 8, 7, 6, 5, 5}, 44},
        {"top harmonics",
         {40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0,  0,
          0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 30},
         30},
    };
    for (const Tone30& t : tones30) {
        SCOPED_TRACE(t.name);
        // Zeroed first, so harmonics past the end of the list are silent.
        ovtone30::HarmonicTable table{};
        for (std::size_t k = 0; k < t.percent.size(); ++k)
            table[k] = static_cast<std::uint16_t>(t.percent[k]);
        const std::vector<double> x =
            tones::IdealLoop(ovtone30::SynthesizePeriod(table), t.pitch * 1000, 65536);
        const HarmonicTable r = analysis->analyse(x.data(), 65536);
        ASSERT_TRUE(r.measured);
        EXPECT_NEAR(r.f1, 10.0 * t.pitch, 0.005);
        for (std::size_t k = 0; k < 30 && k < static_cast<std::size_t>(r.count); ++k) {
            const double set = k < t.percent.size() ? t.percent[k] : 0;
            // Shares are relative to the first slider, not to full scale: 30 beside 40 for
            // harmonic 30 must read 75 %.
            EXPECT_NEAR(r.rows[k].share * 100, 100 * set / t.percent[0], 0.2) << "n = " << k + 1;
            // A silent harmonic's phase is NaN, which would fail any comparison.
            if (set > 0) {
                EXPECT_NEAR(Wrapped(r.rows[k].phaseDeg), 0, 1) << "n = " << k + 1;
            }
        }
    }

    struct Tone4 {
        const char* name;
        ovtone4::FourHarmonicState state;
        // The state holds only phase codes, so the degrees are kept beside it as the expected
        // values. Entry 0 belongs to harmonic 2. A shift of 181 may read back as −179, which
        // Wrapped makes equal.
        std::array<int, 3> positions; // the phase sliders, as their readouts show
    };
    const auto state = [](int a1, int a2, int a3, int a4, std::array<int, 3> p, int f1) {
        return ovtone4::FourHarmonicState{
            static_cast<std::uint16_t>(a1),       static_cast<std::uint16_t>(a2),
            static_cast<std::uint16_t>(a3),       static_cast<std::uint16_t>(a4),
            ovtone4::PhaseCodeFromPosition(p[0]), ovtone4::PhaseCodeFromPosition(p[1]),
            ovtone4::PhaseCodeFromPosition(p[2]), static_cast<std::uint16_t>(f1)};
    };
    const Tone4 tones4[] = {
        {"all four in phase", state(50, 30, 30, 30, {0, 0, 0}, 22), {0, 0, 0}},
        {"shifted", state(40, 20, 10, 5, {90, 45, 135}, 10), {90, 45, 135}},
        {"the far end", state(30, 30, 15, 30, {181, 120, 60}, 23), {181, 120, 60}},
        {"odd shifts", state(50, 7, 13, 29, {17, 163, 99}, 15), {17, 163, 99}},
    };
    for (const Tone4& t : tones4) {
        SCOPED_TRACE(t.name);
        const std::vector<double> x = tones::IdealLoop(ovtone4::SynthesizeFourHarmonics(t.state),
                                                       t.state.F1Position * 1000, 65536);
        const HarmonicTable r = analysis->analyse(x.data(), 65536);
        ASSERT_TRUE(r.measured);
        EXPECT_NEAR(r.f1, 20.0 * t.state.F1Position, 0.005);
        const int set[4] = {t.state.Amplitude1, t.state.Amplitude2, t.state.Amplitude3,
                            t.state.Amplitude4};
        for (int n = 1; n <= 4; ++n) {
            const auto& row = r.rows[static_cast<std::size_t>(n - 1)];
            // 220 counts a percent, RMS.
            EXPECT_NEAR(row.rms * std::numbers::sqrt2 / 220, set[n - 1], 0.002 * set[n - 1])
                << "n = " << n;
            if (n >= 2) {
                EXPECT_NEAR(Wrapped(row.phaseDeg - t.positions[static_cast<std::size_t>(n - 2)]), 0,
                            1)
                    << "n = " << n;
            }
        }
        // The fifth harmonic has no slider and must stay below a thousandth of the fundamental.
        EXPECT_LT(r.rows[4].share, 0.001);
    }
}

} // namespace

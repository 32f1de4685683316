// The measurement on the loopback's virtual circuits against their textbook
// formulas, through the command as a user runs it: every point to 20 kHz,
// the maximum, the -3 dB points and Q at the plan's spacings, an overloaded
// input, a resonance that settles slowly, and the uncertainties with noise.
#include "GeneratorReadout.h"
#include "ResponseLoopback.h"

#include <QEventLoop>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

using namespace duoscope;

constexpr double kPi = std::numbers::pi;

// The textbook results of a series RLC circuit of f0 and Q.
struct Resonance {
    double maxHz, lowerHz, upperHz, q;
};
Resonance AcrossR(const Circuit& c) {
    const double f0 = ResonanceHz(c), q = std::sqrt(c.values.L / c.values.C) / c.values.R;
    const double root = std::sqrt(1 + 1 / (4 * q * q));
    return {f0, f0 * (root - 1 / (2 * q)), f0 * (root + 1 / (2 * q)), q};
}
// Across C: 1/|H|² = u² - (2 - 1/Q²) u + 1 in u = (f/f0)², least at
// u_p = 1 - 1/2Q², twice as high at u_p ± √(1/Q² - 1/4Q⁴).
Resonance AcrossC(const Circuit& c) {
    const double f0 = ResonanceHz(c), q = std::sqrt(c.values.L / c.values.C) / c.values.R;
    const double up = 1 - 1 / (2 * q * q);
    const double m = std::sqrt(1 / (q * q) - 1 / (4 * q * q * q * q));
    const Resonance r{f0 * std::sqrt(up), f0 * std::sqrt(up - m), f0 * std::sqrt(up + m), 0};
    return {r.maxHz, r.lowerHz, r.upperHz, r.maxHz / (r.upperHz - r.lowerHz)};
}

using ResponseAccuracy = ResponseLoopback;

class EveryCircuit : public ResponseAccuracy, public ::testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(Loopback, EveryCircuit,
                         ::testing::Values("rc-lowpass", "rc-highpass", "rlc-r", "rlc-c",
                                           "rc-lowpass,R=100,C=10n", "rc-highpass,R=100,C=10n",
                                           "rlc-r,R=10,L=1m,C=100n", "rlc-c,R=100,L=1m,C=63.33n"));
// At the defaults, from 20 Hz to 20 kHz, every point within 0.05 dB and
// 0.5° of the circuit's formula; and circuits whose corner or resonance
// lies high in the band (159 kHz, 15.9 kHz and 20 kHz).
TEST_P(EveryCircuit, EveryPointLiesOnTheTextbookCurveTo20kHz) {
    ASSERT_EQ(Measure(GetParam(), "20:20000:10", {}, "plot.png"), kCommandDone) << Log();
    ASSERT_GE(file.rows.size(), 31u);
    double worstDb = 0, worstDeg = 0;
    for (const auto& row : file.rows) {
        const double hz = row[ResponseFile::kHz].toDouble();
        const Deviation d = FromFormula(circuit, hz, row[ResponseFile::kGain].toDouble(),
                                        row[ResponseFile::kPhase].toDouble());
        EXPECT_NEAR(d.db, 0, 0.05) << hz << " Hz";
        EXPECT_NEAR(d.deg, 0, 0.5) << hz << " Hz";
        worstDb = std::max(worstDb, std::fabs(d.db));
        worstDeg = std::max(worstDeg, std::fabs(d.deg));
        EXPECT_FALSE(row[ResponseFile::kNote].contains("přebuzený")) << hz << " Hz";
        EXPECT_FALSE(row[ResponseFile::kNote].contains("neustálený")) << hz << " Hz";
    }
    std::printf("%s: at most %.4f dB, %.3f°, %zu points\n", GetParam(), worstDb, worstDeg,
                file.rows.size());
    EXPECT_LE(file.result("přidané body"), 12);
    EXPECT_FALSE(QImage(Path("plot.png")).isNull());
}

struct ResultCase {
    const char* loopback;
    const char* range;
    bool acrossC;
    std::int32_t amplitude; // counts
};
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.loopback << " " << c.range;
}
class Results : public ResponseAccuracy, public ::testing::WithParamInterface<ResultCase> {};
INSTANTIATE_TEST_SUITE_P(
    Loopback, Results,
    ::testing::Values(
        // Q 3.2 and 31.6, at 5, 10 and 20 points a decade.
        ResultCase{"rlc-r", "20:20000:10", false, 9000},
        ResultCase{"rlc-r,R=10", "20:20000:10", false, 9000},
        ResultCase{"rlc-r,R=10", "20:20000:5", false, 9000},
        ResultCase{"rlc-r,R=10", "20:20000:20", false, 9000},
        ResultCase{"rlc-c", "20:20000:10", true, 9000},
        ResultCase{"rlc-c", "20:20000:5", true, 9000},
        // Q 31.6 across C rises 30 dB: at a level that does not clip.
        ResultCase{"rlc-c,R=10", "20:20000:10", true, 600},
        // Q 50 at 1 kHz and at 12 kHz.
        ResultCase{"rlc-r,R=2,L=15.915m,C=1.5915u", "100:10000:10", false, 9000},
        ResultCase{"rlc-c,R=2,L=1.3263m,C=132.63n", "1000:20000:5", true, 500}));
// The maximum and the -3 dB points within 0.2 % of the formula's, Q within
// 1 %, by the points the run adds near them; no more than 12 of them.
TEST_P(Results, MaximumThreeDecibelPointsAndQ) {
    ResponseSettings settings;
    settings.amplitude = GetParam().amplitude;
    ASSERT_EQ(Measure(GetParam().loopback, GetParam().range, settings), kCommandDone) << Log();
    const Resonance r = GetParam().acrossC ? AcrossC(circuit) : AcrossR(circuit);
    EXPECT_EQ(file.results.at("druh").value(0), "pásmová propust");
    EXPECT_NEAR(file.result("f_max [Hz]"), r.maxHz, 0.002 * r.maxHz);
    EXPECT_NEAR(file.result("dolní mezní frekvence -3 dB [Hz]"), r.lowerHz, 0.002 * r.lowerHz);
    EXPECT_NEAR(file.result("horní mezní frekvence -3 dB [Hz]"), r.upperHz, 0.002 * r.upperHz);
    EXPECT_NEAR(file.result("Q"), r.q, 0.01 * r.q);
    EXPECT_LE(file.result("přidané body"), 12);
    EXPECT_EQ(file.result("přebuzené body"), 0);
    std::printf("%s %s: f_max %.3f (%.3f), -3 dB %.3f %.3f (%.3f %.3f), Q %.4f ± %.4f (%.4f), "
                "%g added\n",
                GetParam().loopback, GetParam().range, file.result("f_max [Hz]"), r.maxHz,
                file.result("dolní mezní frekvence -3 dB [Hz]"),
                file.result("horní mezní frekvence -3 dB [Hz]"), r.lowerHz, r.upperHz,
                file.result("Q"), file.result("Q", 1), r.q, file.result("přidané body"));
}

// Q 31.6 across C at 1100 counts rises to 34,800 counts at its peak: the
// points near it clip, are marked and counted, and the results say so; at
// 1020 counts the peak stays just below full scale, 32,250 counts, and
// nothing is marked.
TEST_F(ResponseAccuracy, OverloadIsMarkedAndNotJustBelowFullScale) {
    ResponseSettings settings;
    settings.amplitude = 1100;
    ASSERT_EQ(Measure("rlc-c,R=10", "300:900:20", settings), kCommandDone) << Log();
    int marked = 0;
    for (const auto& row : file.rows) {
        const double hz = row[ResponseFile::kHz].toDouble();
        const double peak = 1100 * std::abs(AnalogResponse(circuit, hz));
        // Well above or below full scale: the mark agrees.
        if (peak > 33000 || peak < 32500) {
            EXPECT_EQ(row[ResponseFile::kNote].contains("přebuzený"), peak > 32767) << hz << " Hz";
        }
        marked += row[ResponseFile::kNote].contains("přebuzený");
    }
    EXPECT_GT(marked, 0);
    EXPECT_EQ(file.result("přebuzené body"), marked);
    EXPECT_NE(Log().find("přebuzený vstup: snižte amplitudu"), std::string::npos) << Log();

    settings.amplitude = 1020;
    ASSERT_EQ(Measure("rlc-c,R=10", "300:900:20", settings), kCommandDone) << Log();
    for (const auto& row : file.rows)
        EXPECT_TRUE(row[ResponseFile::kNote].isEmpty() || row[ResponseFile::kNote] == "přidaný")
            << row.join(',').toStdString();
    EXPECT_EQ(file.result("přebuzené body"), 0);
}

// Q 50 at 100 Hz settles to 0.01 dB in 6.8·Q/(π·f0) = 1.1 s. Settling
// automatically, every point lies within 0.05 dB of its formula, none
// marked; with the fixed 0.2 s the points near the resonance have not
// settled, and are marked so.
TEST_F(ResponseAccuracy, SlowResonanceSettlesAutomatically) {
    const char* q50 = "rlc-r,R=12.566,L=1,C=2.533u";
    ASSERT_EQ(Measure(q50, "50:200:20"), kCommandDone) << Log();
    EXPECT_EQ(file.settings.at("ustálení"), "automaticky");
    double worstDb = 0;
    for (const auto& row : file.rows) {
        const double hz = row[ResponseFile::kHz].toDouble();
        const Deviation d = FromFormula(circuit, hz, row[ResponseFile::kGain].toDouble(),
                                        row[ResponseFile::kPhase].toDouble());
        EXPECT_NEAR(d.db, 0, 0.05) << row.join(',').toStdString();
        EXPECT_NEAR(d.deg, 0, 0.5) << hz << " Hz";
        EXPECT_FALSE(row[ResponseFile::kNote].contains("neustálený")) << hz << " Hz";
        worstDb = std::max(worstDb, std::fabs(d.db));
    }
    const Resonance r = AcrossR(circuit);
    EXPECT_NEAR(file.result("Q"), r.q, 0.01 * r.q);
    std::printf("Q 50 settling by itself: at most %.4f dB, Q %.3f\n", worstDb, file.result("Q"));

    ResponseSettings fixed;
    fixed.autoSettle = false;
    fixed.settleSeconds = 0.2;
    ASSERT_EQ(Measure(q50, "50:200:20", fixed), kCommandDone) << Log();
    EXPECT_EQ(file.settings.at("ustálení [s]"), "0.20");
    EXPECT_GT(file.result("neustálené body"), 0);
}

// Noise on each input at 10 % of its own signal's RMS, set anew as each
// point starts: of all the points of the four circuits, at least nine in
// ten lie within twice their uncertainty of the formula, in gain and in
// phase. The formula as the readouts see it: both inputs get the same
// counts, which their calibrations read 0.0054 dB apart.
TEST_F(ResponseAccuracy, UncertaintiesCoverTheErrorsOfNoisyPoints) {
    const double calibration = 20 * std::log10(kStartLeftRmsFactor / kStartRightRmsFactor);
    int points = 0, gainIn = 0, phaseIn = 0;
    for (const char* name : {"rc-lowpass", "rc-highpass", "rlc-r", "rlc-c"}) {
        SCOPED_TRACE(name);
        const PacedClock paced;
        const NanoClock clock = paced.clock();
        LoopbackAudio cable(clock);
        ConnectBench(cable, std::get<BenchSettings>(ParseBenchSettings(name)));
        const Circuit c = cable.bench().model().circuit();
        HeadlessInstrument instrument(cable.recorder(), cable.player());
        ResponseRun run(instrument, clock);
        instrument.setRun(&run);
        ASSERT_TRUE(instrument.startOutput());
        ResponseSettings settings;
        const std::vector<std::int32_t> plan = MakePlan({20, 20000, Spacing::Logarithmic, 10, 10});
        settings.plan.assign(plan.begin(), plan.end());
        const double rms = settings.amplitude / std::numbers::sqrt2;
        QObject::connect(&run, &ResponseRun::pointStarted, [&](int index) {
            const double hz = run.hzOf(index);
            cable.setNoise(0.1 * rms, 0.1 * rms * std::abs(AnalogResponse(c, hz)));
        });
        QEventLoop loop;
        QObject::connect(&run, &ResponseRun::finished, &loop, [&](RunEnd end) {
            EXPECT_EQ(end, RunEnd::Completed);
            loop.quit();
        });
        ASSERT_TRUE(run.start(settings));
        loop.exec();
        ASSERT_GE(run.points().size(), settings.plan.size());
        double worstDb = 0, worstDeg = 0;
        for (const ResponsePoint& p : run.points()) {
            const Deviation d = FromFormula(c, p.hz, p.gainDb - calibration, p.phaseDeg);
            EXPECT_NEAR(d.db, 0, 0.2) << p.hz << " Hz";
            EXPECT_NEAR(d.deg, 0, 2) << p.hz << " Hz";
            EXPECT_GT(p.gainUncertaintyDb, 0) << p.hz << " Hz";
            EXPECT_GT(p.phaseUncertaintyDeg, 0) << p.hz << " Hz";
            ++points;
            gainIn += std::fabs(d.db) <= 2 * p.gainUncertaintyDb;
            phaseIn += std::fabs(d.deg) <= 2 * p.phaseUncertaintyDeg;
            worstDb = std::max(worstDb, std::fabs(d.db));
            worstDeg = std::max(worstDeg, std::fabs(d.deg));
        }
        std::printf("%s with noise: at most %.4f dB, %.3f°\n", name, worstDb, worstDeg);
    }
    EXPECT_GE(gainIn * 10, points * 9);
    EXPECT_GE(phaseIn * 10, points * 9);
    std::printf("within 2u: %d (gain) and %d (phase) of %d points\n", gainIn, phaseIn, points);
}

} // namespace

// Averages of spectra in power, and the peaks held.
#include "SpectrumAverage.h"
#include "HarmonicAverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using duoscope::Averaging;
using duoscope::SpectrumAverage;
using Kind = Averaging::Kind;

// Spectrum number s: bin k has level s + k + 1.
std::vector<double> Levels(int s, int bins) {
    std::vector<double> v(static_cast<std::size_t>(bins));
    for (int k = 0; k < bins; ++k)
        v[static_cast<std::size_t>(k)] = s + k + 1;
    return v;
}

} // namespace

// Each expected level is worked out afresh from the spectra's formula, with no running sums, so a
// drift or a wrongly dropped spectrum in the average shows up as a difference.
TEST(SpectrumAverage, EachKindAveragesPowerAsItSays) {
    constexpr int kBins = 5;
    constexpr int kSpectra = 150;
    const struct {
        const char* name;
        Averaging averaging;
        // The expected level of bin k after spectra 0 to last.
        double (*expected)(int last, int k);
    } cases[] = {
        {"off", {Kind::Off, 1}, [](int last, int k) { return double(last + k + 1); }},
        {"the last 4",
         {Kind::Last, 4},
         [](int last, int k) {
             double p = 0;
             int n = 0;
             // Until the window is full, the sum is divided by the spectra there are. After three
             // of them bin 0 has levels 1, 2 and 3, and the result is the root of 14/3, about
             // 2.16.
             for (int s = std::max(0, last - 3); s <= last; ++s, ++n)
                 p += std::pow(s + k + 1, 2);
             return std::sqrt(p / n);
         }},
        {"the last 64",
         {Kind::Last, 64},
         [](int last, int k) {
             double p = 0;
             int n = 0;
             for (int s = std::max(0, last - 63); s <= last; ++s, ++n)
                 p += std::pow(s + k + 1, 2);
             return std::sqrt(p / n);
         }},
        {"all",
         {Kind::All, 1},
         [](int last, int k) {
             double p = 0;
             for (int s = 0; s <= last; ++s)
                 p += std::pow(s + k + 1, 2);
             return std::sqrt(p / (last + 1));
         }},
        {"exponential",
         {Kind::Exponential, 1},
         [](int last, int k) {
             // The average starts from the first spectrum's power, not from zero, so it has no
             // climb at the beginning.
             double p = std::pow(k + 1, 2);
             for (int s = 1; s <= last; ++s)
                 p += SpectrumAverage::kExponentialWeight * (std::pow(s + k + 1, 2) - p);
             return std::sqrt(p);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = std::make_unique<SpectrumAverage>();
        a->configure(kBins, c.averaging);
        for (int s = 0; s < kSpectra; ++s) {
            a->add(Levels(s, kBins).data());
            // Checked after 1, 3, 64, 65 and 150 spectra: a single one, a window of 4 partly
            // filled, a window of 64 just full, the first spectrum dropped from it, and the end.
            if (s != 0 && s != 2 && s != 63 && s != 64 && s != kSpectra - 1)
                continue;
            for (int k = 0; k < kBins; ++k) {
                ASSERT_NEAR(a->levels()[k], c.expected(s, k), 1e-5 * c.expected(s, k))
                    << "after " << s + 1 << ", bin " << k;
            }
        }
        // The peaks are the highest levels, whatever the averaging.
        for (int k = 0; k < kBins; ++k)
            EXPECT_EQ(a->peaks()[k], kSpectra + k);
        // After the reset the old peak of 152 in bin 2 must be gone, and the quieter spectrum that
        // follows sets it to 3.
        a->resetPeaks();
        a->add(Levels(0, kBins).data());
        EXPECT_EQ(a->peaks()[2], 3);
    }
}

// A new number of bins or averaging starts the average anew.
TEST(SpectrumAverage, ANewSettingStartsAnew) {
    auto a = std::make_unique<SpectrumAverage>();
    a->configure(3, {Kind::Last, 8});
    a->add(Levels(10, 3).data());
    // The same setting again must leave the average going; only a changed one clears it.
    a->configure(3, {Kind::Last, 8});
    EXPECT_EQ(a->added(), 1);
    a->configure(3, {Kind::Last, 16});
    EXPECT_EQ(a->added(), 0);
    a->add(Levels(0, 3).data());
    EXPECT_EQ(a->levels()[0], 1);
}

TEST(HarmonicAverage, TablesAverageInPowerAndPhaseAndRestartOnAnotherTone) {
    // Builds a table of two harmonics whose shares and THD agree with its levels, the
    // fundamental's phase being 0.
    const auto table = [](double f1, double u1, double u2, double phase2) {
        duoscope::HarmonicTable t;
        t.measured = true;
        t.f1 = f1;
        t.count = 2;
        t.frames = 1000;
        t.rows[0] = {1, f1, u1, 1.0, 0.0};
        t.rows[1] = {2, 2 * f1, u2, u2 / u1, phase2};
        t.thd = u2 / u1;
        t.thdPlusNoise = 1.5 * u2 / u1;
        return t;
    };
    auto a = std::make_unique<duoscope::HarmonicAverage>();
    a->configure({Kind::Last, 2});
    a->add(table(100.0, 1000, 100, 179));
    // A fundamental 0.2 Hz away still counts as the same tone. The phases 179 and −179 must meet
    // at 180, each table counting alike: weighted by their levels of 100 and 300 they would give
    // about −179.5.
    a->add(table(100.2, 1000, 300, -179));
    duoscope::HarmonicTable r = a->result();
    ASSERT_TRUE(r.measured);
    EXPECT_NEAR(r.f1, 100.1, 1e-9);
    EXPECT_NEAR(r.rows[1].rms, std::sqrt((100.0 * 100 + 300 * 300) / 2), 1e-9);
    EXPECT_NEAR(std::fabs(r.rows[1].phaseDeg), 180, 1e-9); // not 0
    // THD follows from the averaged levels, about 0.224 here; the mean of the two tables' own THDs
    // would be 0.2.
    EXPECT_NEAR(r.thd, r.rows[1].rms / 1000, 1e-12);
    // Phases that disagree are not shown.
    a->add(table(100.2, 1000, 300, 170));
    EXPECT_TRUE(std::isnan(a->result().rows[1].phaseDeg));
    // Another tone, or none, starts anew.
    a->add(table(110.0, 500, 50, 10));
    EXPECT_EQ(a->added(), 1);
    EXPECT_NEAR(a->result().rows[0].rms, 500, 1e-9);
    // An unmeasured table is not skipped: it ends the average, and the result is unmeasured as
    // well.
    a->add(duoscope::HarmonicTable());
    EXPECT_FALSE(a->result().measured);
}

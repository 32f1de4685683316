// The spectrum of a block: a sine's peak reads its RMS (within 0.05 % with
// flat-top, wherever it falls between two bins), the highest peak reads
// the sine's frequency to a hundredth of a hertz and its exact level.
#include "AmplitudeSpectrum.h"
#include "SpectrumPeak.h"
#include "Tones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using duoscope::AmplitudeSpectrum;
using duoscope::WindowKind;

std::vector<double> Spectrum(AmplitudeSpectrum& s, const std::vector<double>& x) {
    std::copy(x.begin(), x.begin() + s.length(), s.samples());
    std::vector<double> rms(static_cast<std::size_t>(s.bins()));
    s.compute(rms.data());
    return rms;
}

} // namespace

TEST(AmplitudeSpectrum, ASinesPeakReadsItsRmsThroughFlatTopAnywhereBetweenBins) {
    auto s = std::make_unique<AmplitudeSpectrum>();
    for (int length : {4096, 8192, 16384, 32768, 65536}) {
        s->configure(length, WindowKind::FlatTop);
        for (double place : {100.0, 100.125, 100.25, 100.375, 100.5, 1234.77}) {
            SCOPED_TRACE(::testing::Message() << length << " points, bin " << place);
            const double hz = place * s->binHz();
            const std::vector<double> rms =
                Spectrum(*s, tones::Samples({hz, {{1, 20000, 33}}}, length));
            const double top = *std::max_element(rms.begin(), rms.end());
            EXPECT_NEAR(top, 20000 / std::numbers::sqrt2, 0.0005 * 20000 / std::numbers::sqrt2);
        }
    }
}

// Hann and Blackman-Harris read a sine on a bin exactly, and part two
// tones six bins apart that flat-top's wide peak would merge; the mean is
// bin 0 whatever the window.
TEST(AmplitudeSpectrum, WindowsOnABinAndTheMean) {
    auto s = std::make_unique<AmplitudeSpectrum>();
    for (WindowKind kind : {WindowKind::FlatTop, WindowKind::Hann, WindowKind::BlackmanHarris}) {
        SCOPED_TRACE(static_cast<int>(kind));
        s->configure(16384, kind);
        EXPECT_EQ(s->window(), kind);
        const double hz = 300 * s->binHz();
        const std::vector<double> rms =
            Spectrum(*s, tones::Samples({hz, {{1, 10000}, {7, 1000}}, 0, -700}, 16384));
        EXPECT_NEAR(rms[300], 10000 / std::numbers::sqrt2, 0.05);
        EXPECT_NEAR(rms[2100], 1000 / std::numbers::sqrt2, 0.05);
        EXPECT_NEAR(rms[0], 700, 0.01);
        if (kind != WindowKind::FlatTop) {
            // Between the tones, far below either.
            const std::vector<double> pair =
                Spectrum(*s, tones::Samples({hz, {{1, 10000}}}, 16384));
            EXPECT_LT(pair[306], 1e-3 * pair[300]);
        }
    }
}

// A clean sine's frequency to 0.01 Hz and its level within 0.01 %, from
// 20 Hz to 20 kHz, on the shortest and the longest transform.
TEST(PeakFinder, ACleanSineReadsToAHundredthOfAHertz) {
    auto s = std::make_unique<AmplitudeSpectrum>();
    auto finder = std::make_unique<duoscope::PeakFinder>();
    for (int length : {4096, 65536}) {
        s->configure(length, WindowKind::FlatTop);
        for (double hz : {20.5, 100.0, 440.37, 1001.234, 7777.7, 19990.0}) {
            SCOPED_TRACE(::testing::Message() << length << " points, " << hz << " Hz");
            const std::vector<double> x = tones::Samples({hz, {{1, 9000, 10}}}, length);
            const std::vector<double> rms = Spectrum(*s, x);
            const duoscope::SpectrumPeak p =
                finder->find(rms.data(), s->bins(), s->binHz(), x.data(), length);
            ASSERT_TRUE(p.found);
            EXPECT_NEAR(p.hz, hz, 0.01);
            EXPECT_NEAR(p.rms, 9000 / std::numbers::sqrt2, 1e-4 * 9000 / std::numbers::sqrt2);
        }
    }
}

// The highest peak lies between 20 Hz and 20 kHz: a louder hum below, a
// louder tone above and an offset do not count; silence has none. What
// leaks from them into the fit is a few counts.
TEST(PeakFinder, OnlyBetweenTwentyHertzAndTwentyKilohertz) {
    auto s = std::make_unique<AmplitudeSpectrum>();
    auto finder = std::make_unique<duoscope::PeakFinder>();
    s->configure(65536, WindowKind::FlatTop);
    std::vector<double> x = tones::Samples({10, {{1, 20000}}, 0, 3000}, 65536);
    const std::vector<double> high = tones::Samples({21000, {{1, 9000}}}, 65536);
    const std::vector<double> tone = tones::Samples({523.25, {{1, 3000}}}, 65536);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = x[i] / 2 + high[i] + tone[i];
    std::vector<double> rms = Spectrum(*s, x);
    duoscope::SpectrumPeak p = finder->find(rms.data(), s->bins(), s->binHz(), x.data(), 65536);
    ASSERT_TRUE(p.found);
    EXPECT_NEAR(p.hz, 523.25, 0.01);
    EXPECT_NEAR(p.rms, 3000 / std::numbers::sqrt2, 3);

    const std::vector<double> silence(65536, 0.0);
    rms = Spectrum(*s, silence);
    EXPECT_FALSE(finder->find(rms.data(), s->bins(), s->binHz(), silence.data(), 65536).found);
}

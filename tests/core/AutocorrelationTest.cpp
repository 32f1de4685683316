// The autocorrelation that the frequency readouts rest on, against its sums
// one lag at a time and its spectrum against the DFT's own sums.
#include "Autocorrelation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace {

std::vector<double> Noise(int count, std::uint32_t seed) {
    std::vector<double> x(static_cast<std::size_t>(count));
    for (double& v : x) {
        // The unsigned seed wraps modulo 2^32, so a given seed yields the same samples on each
        // run. Its upper 16 bits less 32768 span -32768 to 32767, the range of 16-bit audio.
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<double>(seed >> 16) - 32768.0;
    }
    return x;
}

} // namespace

TEST(Autocorrelation, EveryLagIsItsSumAndEveryBinItsPower) {
    auto acf = std::make_unique<duoscope::Autocorrelation>();
    for (int count : {1, 5, 1000, 8191, duoscope::Autocorrelation::kMaxFrames}) {
        SCOPED_TRACE(count);
        const std::vector<double> x = Noise(count, static_cast<std::uint32_t>(count));
        acf->compute(x.data(), count);
        const double scale = 32768.0 * 32768.0 * count;
        // Lags 0 to 20 are checked one by one, then every 97th (117, 214 and so on), which limits
        // the number of direct sums. A lag of count or more leaves the sum at 0, so at() must be
        // nearly 0 there too.
        for (int t = 0; t < duoscope::Autocorrelation::kMaxFrames; t += t < 20 ? 1 : 97) {
            double sum = 0;
            for (int i = 0; i + t < count; ++i)
                sum += x[static_cast<std::size_t>(i)] * x[static_cast<std::size_t>(i + t)];
            ASSERT_NEAR(acf->at(t), sum, 1e-12 * scale) << "lag " << t;
        }
        for (int bin : {0, 1, 777, duoscope::Autocorrelation::kBins - 1}) {
            // The angle uses π over kMaxFrames, not 2π, so this is a transform of length 2 ×
            // kMaxFrames with zeros after the first count samples.
            std::complex<double> dft;
            for (int i = 0; i < count; ++i)
                dft += x[static_cast<std::size_t>(i)] *
                       std::polar(1.0, -std::numbers::pi * bin * i /
                                           duoscope::Autocorrelation::kMaxFrames);
            ASSERT_NEAR(acf->power(bin), std::norm(dft), 1e-9 * scale) << "bin " << bin;
        }
    }
}

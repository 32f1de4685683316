#pragma once

#include "HarmonicAnalysis.h"
#include "SpectrumAverage.h"

#include <array>
#include <complex>

namespace duoscope {

// Tables of harmonics averaged as the spectra are (Averaging): levels in
// power, phases as unit vectors, the fundamental's frequency as it is. A
// table without a fundamental, or with another one (off by more than half
// a percent), starts the average anew; All keeps what it has instead.
class HarmonicAverage {
public:
    void configure(Averaging averaging);
    void reset();
    void add(const HarmonicTable& table);
    const HarmonicTable& result() const { return result_; }
    int added() const { return added_; }

private:
    struct Sums {
        double weight = 0.0;
        double f1 = 0.0;
        double residual = 0.0; // (THD+N · U1)²
        int count = HarmonicTable::kMaxRows;
        int frames = 0;
        bool fundamental = true;
        std::array<double, HarmonicTable::kMaxRows> power{};
        std::array<std::complex<double>, HarmonicTable::kMaxRows> phase{};
        std::array<double, HarmonicTable::kMaxRows> phaseWeight{};
    };
    void accumulate(Sums& sums, const HarmonicTable& t, double weight) const;
    HarmonicTable tableOf(const Sums& sums) const;

    Averaging averaging_;
    std::array<HarmonicTable, SpectrumAverage::kMaxCount> ring_{};
    int next_ = 0;
    int added_ = 0;
    Sums sums_;
    HarmonicTable result_;
};

} // namespace duoscope

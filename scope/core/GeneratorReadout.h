#pragma once

namespace duoscope {

// The generator readouts in millivolts: amplitude ÷ 32.767 × the factor.
constexpr double kCountsPerMillivolt = 32.767;
constexpr double kGen1Millivolts = 0.78 * 2.4;
constexpr double kGen2Millivolts = 1.1;

// Generator 1's amplitude in counts for its readout's millivolts, and back.
constexpr double Gen1Counts(double millivolts) {
    return millivolts * kCountsPerMillivolt / kGen1Millivolts;
}
constexpr double Gen1Millivolts(double counts) {
    return counts / kCountsPerMillivolt * kGen1Millivolts;
}

} // namespace duoscope

#pragma once

namespace duoscope {

// The generator readouts in millivolts: amplitude ÷ 32.767 × the factor.
constexpr double kCountsPerMillivolt = 32.767;
constexpr double kGen1Millivolts = 0.78 * 2.4;
constexpr double kGen2Millivolts = 1.1;

} // namespace duoscope

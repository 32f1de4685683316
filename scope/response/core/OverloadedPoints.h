#pragma once

#include "ResponsePoint.h"

#include <cstdint>
#include <span>

namespace duoscope {

// The amplitude, in counts, at which the loudest of the overloaded points
// would reach half of full scale, from the peak its clipped share tells
// (ResponsePoint::overloadPeakCounts); at least 1, and never above
// `amplitude`. `amplitude` itself when no point is overloaded.
std::int32_t AmplitudeForOverloaded(std::span<const ResponsePoint> points, std::int32_t amplitude);

} // namespace duoscope

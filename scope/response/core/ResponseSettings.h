#pragma once

#include "ResponsePoint.h"

#include <cstdint>
#include <vector>

namespace duoscope {

// How a response run measures.
struct ResponseSettings {
    std::vector<double> plan; // hertz, ascending
    // Automatic: each point is measured in two windows until they agree
    // (PointSettling), its settling doubled each time they do not. Else the
    // circuit settles for `settleSeconds`.
    bool autoSettle = true;
    double settleSeconds = 0.2;
    // Each window measures at least this many periods, and at least
    // kMinMeasureSeconds.
    int periods = 10;
    std::int32_t amplitude = 9000; // counts, as generator 1's
    Reference reference = Reference::Right;
    // Points added near the maximum and the -3 dB points (ResponseRefinement).
    bool refine = true;
};

} // namespace duoscope

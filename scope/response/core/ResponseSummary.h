#pragma once

#include "CurveFit.h"
#include "ResponsePoint.h"

#include <optional>
#include <span>

namespace duoscope {

// What a run's curve says about the circuit.
enum class ResponseShape {
    LowPass,  // the passband at the low end, a -3 dB corner above it
    HighPass, // the passband at the high end, a -3 dB corner below it
    BandPass, // -3 dB points on both sides of the maximum
    Other,
};

// Half the power: 10·log10(2) dB.
constexpr double kHalfPowerDb = 3.0102999566398120;
// Gains closer than this (or than twice their uncertainty) are level: a
// maximum no higher above the range's end is a plateau reaching it.
constexpr double kLevelDb = 0.05;

// A result and its standard uncertainty, from the points' own.
struct Figure {
    double value = 0;
    double uncertainty = 0;
};

// Where the curve passes the -3 dB level on one side.
struct LevelCrossing {
    enum Where {
        Inside,     // between two measured points: `hz`
        BelowRange, // the measured curve lies below the level at its low end
        AboveRange, // ... at its high end
        Unknown,    // the level itself is not known
    };
    Where where = Unknown;
    Figure hz;
};

// Where the maximum lies.
enum class MaxPlace { Inside, LowEnd, HighEnd };

struct ResponseSummary {
    bool empty = true;     // no point with a gain
    bool complete = false; // from a whole run: the kind of filter is named
    Figure maxGainDb;
    Figure maxHz; // between points, where the curve through them peaks
    MaxPlace maxPlace = MaxPlace::Inside;
    // The gain the -3 dB points are counted from: the maximum, or the
    // passband that a low-pass or high-pass tends to at its end, which may
    // lie beyond the measured range (`passbandBeyond`).
    std::optional<Figure> passbandDb;
    bool passbandBeyond = false;
    LevelCrossing lower;               // below the maximum
    LevelCrossing upper;               // above it
    std::optional<Figure> bandwidthHz; // upper - lower
    std::optional<Figure> q;           // the maximum's frequency / bandwidth
    ResponseShape shape = ResponseShape::Other;
    int overloadedPoints = 0;
    int unsettledPoints = 0;
    int addedPoints = 0;

    // A low-pass's -3 dB corner is its upper crossing, a high-pass's its lower.
    const LevelCrossing& corner() const { return shape == ResponseShape::HighPass ? lower : upper; }
};

// Points in any order; points without a gain are passed over, and so are
// overloaded ones while others remain. The maximum and the -3 dB points
// come from the second-order curve that fits the few points around each
// best (CurveFit), so that they hold between points far apart; their
// uncertainties from the points' by propagation. Until `complete`, no kind
// of filter is named.
ResponseSummary Summarize(std::span<const ResponsePoint> points, bool complete = true);

} // namespace duoscope

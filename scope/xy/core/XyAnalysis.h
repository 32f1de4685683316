#pragma once

#include "Calibration.h"
#include "DelayMeter.h"
#include "FrequencyRatio.h"
#include "Fundamental.h"
#include "ToneFit.h"

#include <array>
#include <complex>
#include <cstdint>
#include <memory>

namespace duoscope {

// One channel of a block, in the readouts' millivolts.
struct ChannelReading {
    Fundamental::Kind kind = Fundamental::Kind::None;
    double hz = 0.0; // the fundamental, exact, when periodic
    // The fundamental's sine: peak counts, and phase at the block's first frame.
    std::complex<double> phasor;
    double rmsMillivolts = 0.0;  // the fundamental's, as a level readout reads a sine
    double peakMillivolts = 0.0; // the largest sample either way
    double offsetMillivolts = 0.0;
    bool clipped = false; // a sample at full scale
    bool weak = false;    // too small to measure a phase on
    bool periodic() const { return kind == Fundamental::Kind::Periodic; }
};

// The figure's axes: which channel runs across.
enum class Across { Right, Left };

// What the XY window reads of a block of both channels.
struct XyReadings {
    ChannelReading left;
    ChannelReading right;

    // Both periodic: fL / fR and the fraction nearest it.
    bool bothPeriodic = false;
    double ratio = 0.0;
    Fraction fraction;
    bool onFraction = false; // within kOnFraction
    double turningHz = 0.0;  // TurningHz, when near a fraction

    // UL / UR of the fundamentals, both periodic.
    double amplitudeRatio = 0.0;
    double ratioDb = 0.0;

    // One frequency on both channels (1 : 1): the phase of L against R
    // from the fit at the common fundamental, L's lead in (−180°, 180°].
    bool sameFrequency = false;
    double commonHz = 0.0;
    double phaseDegrees = 0.0;
    // The phase stays the same from the first half of the block to the
    // second; else the figure turns and the phase is no one value.
    bool phaseSteady = false;

    // The phase as read off the figure: |sin φ| = y0 / ymax, where y0 is
    // the height at which the trace crosses the vertical axis and ymax its
    // highest point; φ beyond 90° when the figure leans back. Read on the
    // trace averaged over its periods, as the eye reads a trace drawn over
    // itself.
    bool figureRead = false;
    double y0Millivolts = 0.0;
    double yMaxMillivolts = 0.0;
    double figureDegrees = 0.0; // 0 to 180

    DelayReading delay;
    double delayMilliseconds = 0.0;
    double repeatMilliseconds = 0.0;
};

// Reads a block of kFrames frames. Holds the scratch arrays and transforms
// it needs: nothing is allocated once it exists.
class XyAnalyser {
public:
    static constexpr int kFrames = DelayMeter::kFrames;
    static constexpr double kSampleRate = 44100.0;
    // A fundamental below this peak (in counts, about 0.7 mV) carries no phase.
    static constexpr double kWeakCounts = 20.0;
    // Phases of the two halves further apart than this: the figure turns.
    static constexpr double kSteadyDegrees = 1.0;

    XyAnalyser();
    ~XyAnalyser();

    // `interleaved`: kFrames frames, right sample first.
    XyReadings analyse(const std::int16_t* interleaved, const Calibration& calibration,
                       Across across);

private:
    ChannelReading readChannel(const std::int16_t* interleaved, InputChannel channel,
                               double factor);
    void readFigure(XyReadings& r, Across across, const Calibration& calibration);

    std::unique_ptr<FundamentalMeter> meter_;
    DelayMeter delayMeter_;
    std::array<std::int32_t, FundamentalMeter::kMaxFrames> channel_{};
    std::array<double, kFrames> right_{};
    std::array<double, kFrames> left_{};
    // The figure folded onto one period.
    static constexpr std::size_t kFoldBins = 512;
    std::array<double, kFoldBins> foldX_{};
    std::array<double, kFoldBins> foldY_{};
    std::array<int, kFoldBins> foldCount_{};
};

} // namespace duoscope

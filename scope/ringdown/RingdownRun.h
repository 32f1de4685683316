#pragma once

#include "Calibration.h"
#include "Circuit.h"
#include "EdgeAverage.h"
#include "InputListener.h"
#include "OutputSource.h"
#include "RingdownFiles.h"
#include "RingdownFit.h"
#include "RingdownResults.h"
#include "SquareWave.h"
#include "SteadyClock.h"
#include "StepCapture.h"
#include "StretchFold.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace duoscope {

// What a ring-down measurement needs of the instrument.
class RingdownHost {
public:
    virtual ~RingdownHost() = default;
    // Generator 1 played by `source` from the next output block on; false,
    // changing nothing, while another room holds the output.
    virtual bool takeOutput(OutputSource& source) = 0;
    // The generators as they played before.
    virtual void giveBackOutput(OutputSource& source) = 0;
    virtual std::optional<std::int64_t> inputAgeFrames() const { return std::nullopt; }
    virtual Calibration calibration() const = 0;
};

enum class Excitation { Square, Steps };
enum class Channel { Left, Right };

struct RingdownSettings {
    Excitation excitation = Excitation::Square;
    double squareHz = 10;          // 1 to 100
    std::int32_t amplitude = 1750; // counts, as generator 1's: about 100 mV
    Channel measured = Channel::Left;
    // Rising edges to average before the measurement ends; 0: until stopped.
    int edges = 20;
};

enum class RingdownEnd { Completed, Stopped, NoInput };

// Plays the square wave (or the steps) in generator 1's stead, folds the
// input after every edge into one average, aligned to the sample, and
// fits it on request. The input records without a break while it
// measures; each burst is a stretch of its own, whose edges the fold finds
// anew. Frames recorded before the excitation was heard are left out.
class RingdownRun final : public QObject, public InputListener, public OutputSource {
    Q_OBJECT
public:
    static constexpr double kRate = 44100;
    static constexpr double kMinSquareHz = 1;
    static constexpr double kMaxSquareHz = 100;
    // Past the moment the output's queue says the excitation is heard, for
    // the disagreement of the server's two latencies.
    static constexpr double kGuardSeconds = 0.1;
    // What a single step keeps after it, and how far around its moment it
    // is looked for.
    static constexpr double kStepSeconds = 0.5;
    static constexpr double kStepSearchSeconds = 0.06;
    static constexpr int kNoInputMs = 5000;
    static constexpr double kBurstSeconds = 20;
    static constexpr double kMovedSeconds = 0.025;

    RingdownRun(RingdownHost& host, NanoClock clock = {}, QObject* parent = nullptr);
    ~RingdownRun() override;

    // False, changing nothing, while it runs, for settings out of range,
    // or when the output is held by another room.
    bool start(const RingdownSettings& settings);
    void stop();
    bool running() const { return running_; }
    // In step mode: the next output block steps.
    void step();

    const RingdownSettings& settings() const { return settings_; }
    // Samples per half period of the square (the ring-down's length).
    int half() const { return average_.half(); }
    double squareHz() const { return kRate / (2.0 * half()); }
    int risingEdges() const;
    bool overloaded() const { return overloaded_; }
    Calibration calibration() const { return host_.calibration(); }
    bool edgeFromMeasured() const { return fromMeasured_; }

    // Averages what has come so far and fits it: `millivolts` the rising
    // edges' average as the readouts' calibration reads it.
    struct Analysis {
        std::vector<double> millivolts;
        RingdownFit fit;
        RingdownResults results;
    };
    const Analysis& analyse();
    const Analysis& analysis() const { return analysis_; }
    // What the results' file records of the measurement.
    RingdownContext context(const std::optional<Circuit>& circuit) const;

    void fillOutput(std::int16_t* buffer, int& size, std::int64_t queuedFrames) override;
    void burstStarted() override;
    void bufferFilled(const std::int16_t* samples, int bytes) override;
    bool keepRecording() const override;

signals:
    // A new rising edge is in the average.
    void edgesChanged(int rising);
    void finished(RingdownEnd end);

private:
    double now() const;
    void closeStretch();
    void end(RingdownEnd how);

    RingdownHost& host_;
    NanoClock clock_;
    RingdownSettings settings_;
    bool running_ = false;
    SquareWave wave_;
    EdgeAverage average_;
    EdgeAverage merged_; // the average and the open stretch together
    StretchFold fold_;
    StepCapture steps_;
    double heardFrom_ = 0; // when the excitation is first heard
    bool heard_ = false;
    bool inBurst_ = false;
    double burstStart_ = 0;
    std::int64_t burstFrames_ = 0;
    bool stretchOpen_ = false;
    bool overloaded_ = false;
    bool fromMeasured_ = false;
    int reportedEdges_ = 0;
    Analysis analysis_;
    QTimer noInput_;
};

// The circuit's exact response to the measurement's excitation in
// millivolts at t seconds after a rising edge, as the measured input reads
// it with `calibration` on the loopback (L the circuit's output, R the
// generator); empty for the wire.
std::function<double(double)> ExactRingdown(const Circuit& circuit,
                                            const RingdownSettings& settings, int half,
                                            const Calibration& calibration);

} // namespace duoscope

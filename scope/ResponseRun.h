#pragma once

#include "ResponsePoint.h"
#include "RunTone.h"
#include "SteadyClock.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <vector>

namespace duoscope {

// What a response run needs of the instrument it measures with: the
// output, for its tone, and how long a change takes to come back in.
class ResponseHost {
public:
    virtual ~ResponseHost() = default;
    // From the next output block on, the output plays `tone`; null gives it
    // back to the generator, as it played before the run.
    virtual void useTone(RunTone* tone) = 0;
    // The tone moved to a new frequency.
    virtual void toneChanged(std::int32_t /*hz*/, std::int32_t /*amplitude*/) {}
    // The longest time from a change of the output's samples, while its
    // blocks are `blockBytes` long, to the first of them in a recording.
    virtual double toneLatency(int blockBytes) const = 0;
    // The longest block the output plays before the run's tone.
    virtual int blockBytesBefore() const = 0;
    virtual Calibration calibration() const = 0;
};

struct ResponseSettings {
    std::vector<std::int32_t> plan;
    double settleSeconds = 0.2;
    // Each point measures at least this many periods, and at least one
    // whole buffer of the input.
    int periods = 10;
    std::int32_t amplitude = 9000; // counts, as generator 1's
    Reference reference = Reference::Right;
};

enum class RunEnd { Completed, Stopped, NoInput };

// Measures a circuit's response point by point: plays each frequency, lets
// it settle, and takes the input's buffers that were recorded wholly after
// that, until enough periods are in. The instrument tells it of every burst
// it starts and every buffer it receives; a burst's buffers follow each
// other without a gap, so a buffer's first frame was recorded one buffer
// length per buffer before it after the burst's start.
class ResponseRun final : public QObject {
    Q_OBJECT
public:
    using Clock = NanoClock;

    explicit ResponseRun(ResponseHost& host, QObject* parent = nullptr);
    ResponseRun(ResponseHost& host, Clock clock, QObject* parent = nullptr);
    ~ResponseRun() override;

    // False, changing nothing, while a run goes on or with an empty plan.
    bool start(const ResponseSettings& settings);
    // Ends a run with RunEnd::Stopped; nothing when none runs.
    void stop();
    bool running() const { return running_; }

    const ResponseSettings& settings() const { return settings_; }
    const std::vector<ResponsePoint>& points() const { return points_; }
    // The point being measured, from 0.
    int index() const { return index_; }
    // Seconds the rest of the run is expected to take.
    double secondsLeft() const;
    // Seconds of input the measured points were fitted over, all together.
    double measuredSeconds() const { return measuredSeconds_; }

    // From the instrument.
    void burstStarted();
    void bufferFilled(const std::int16_t* samples, int bytes);

    // Without a buffer for this long the run ends with RunEnd::NoInput.
    static constexpr int kNoInputMs = 5000;

signals:
    // The point at `index` of the plan is being measured now.
    void pointStarted(int index);
    void pointMeasured(int index, const ResponsePoint& point);
    void finished(RunEnd end);

private:
    void beginPoint(int index);
    void flush();
    void end(RunEnd how);
    double now() const;
    double pointSeconds(std::int32_t hz) const;

    ResponseHost& host_;
    Clock clock_;
    RunTone tone_;
    ResponseSettings settings_;
    std::vector<ResponsePoint> points_;
    PointAverage average_{Reference::Right};
    bool running_ = false;
    double measuredSeconds_ = 0;
    int index_ = 0;
    double readyAt_ = 0;                // seconds on the clock
    double latency_ = 0;                // between points
    double burstStart_ = -1e18;         // none seen yet: no buffer qualifies
    int burstBuffer_ = 0;               // buffers of the burst so far
    int segmentEnd_ = -1;               // the burst's buffer that ends the segment
    std::vector<std::int16_t> segment_; // contiguous accepted frames
    QTimer noInput_;
};

} // namespace duoscope

#pragma once

#include "InputListener.h"
#include "OutputSource.h"
#include "PointTiming.h"
#include "ResponsePoint.h"
#include "RunTone.h"
#include "SteadyClock.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <vector>

namespace duoscope {

// What a response run needs of the instrument it measures with.
class ResponseHost {
public:
    virtual ~ResponseHost() = default;
    // On: from the next output block on, the output's blocks come from
    // ResponseRun::fillTone; false, changing nothing, while another room
    // holds the output. Off gives the output back to the generator, as it
    // played before the run.
    virtual bool playRunTone(bool on) = 0;
    // Whether playRunTone(true) would take the output now.
    virtual bool outputFree() const { return true; }
    // The run's tone moved to a new frequency.
    virtual void toneChanged(std::int32_t /*hz*/, std::int32_t /*amplitude*/) {}
    // While a buffer is delivered: how many frames before now its first
    // frame was recorded, when the input can tell
    // (BurstRecorder::deliveredAgeFrames).
    virtual std::optional<std::int64_t> inputAgeFrames() const { return std::nullopt; }
    virtual Calibration calibration() const = 0;
};

struct ResponseSettings {
    std::vector<std::int32_t> plan;
    double settleSeconds = 0.2;
    // Each point measures at least this many periods, and at least
    // kMinMeasureSeconds.
    int periods = 10;
    std::int32_t amplitude = 9000; // counts, as generator 1's
    Reference reference = Reference::Right;
};

enum class RunEnd { Completed, Stopped, NoInput };

// Measures a circuit's response point by point. The output plays the plan
// without a pause, each point for as long as its timing says; the moment
// each point is heard comes from the output's queue at the fill that
// begins it. The input records without a break while the run goes on; the
// first buffer of a burst says when it was recorded, where the input can
// tell, and the buffers after it follow it frame by frame unless the input
// says otherwise. Each point
// takes the frames that fall within its measured part.
// A point whose part the input missed (a break in the recording) is
// played again after the others; the results come in the plan's order.
class ResponseRun final : public QObject, public InputListener, public OutputSource {
    Q_OBJECT
public:
    using Clock = NanoClock;

    // The uncertainty of when a sample is heard and when a frame was
    // recorded, as the sound server reports them: through the tests' cable
    // the two disagree by up to 12 ms on PulseAudio and 22 ms on PipeWire.
    static constexpr double kGuardSeconds = 0.05;
    // A point is played this often before it counts with what it has.
    static constexpr int kTries = 3;
    // A point whose later blocks are heard this much off the time its first
    // one gave is played again; a buffer that the input says was recorded
    // this much off its place in the count starts the count anew.
    static constexpr double kMovedSeconds = kGuardSeconds / 2;
    // Without a buffer for this long the run ends with RunEnd::NoInput.
    static constexpr int kNoInputMs = 5000;
    // A burst is begun anew after this long, so that the frames' times do
    // not drift from the clock with the input's.
    static constexpr double kBurstSeconds = 20;

    explicit ResponseRun(ResponseHost& host, QObject* parent = nullptr);
    ResponseRun(ResponseHost& host, Clock clock, QObject* parent = nullptr);
    ~ResponseRun() override;

    // False, changing nothing, while a run goes on, with an empty plan, or
    // while another room holds the output (outputRefused()).
    bool start(const ResponseSettings& settings);
    bool outputRefused() const { return outputRefused_; }
    // Ends a run with RunEnd::Stopped; nothing when none runs.
    void stop();
    bool running() const { return running_; }

    const ResponseSettings& settings() const { return settings_; }
    // The measured points, in the plan's order.
    const std::vector<ResponsePoint>& points() const { return points_; }
    // The point being measured, from 0.
    int index() const;
    // Seconds the rest of the run is expected to take.
    double secondsLeft() const;
    // Seconds of input the measured points were fitted over, all together.
    double measuredSeconds() const { return measuredSeconds_; }
    PointTiming timing(std::int32_t hz) const;

    // From the instrument. The output's next block while the run plays it:
    // `size` in the room in bytes, out the bytes filled; `queuedFrames` as
    // the output tells them inside its fill (RingPlayer::queuedFrames).
    void fillTone(std::int16_t* buffer, int& size, std::int64_t queuedFrames);
    void fillOutput(std::int16_t* buffer, int& size, std::int64_t queuedFrames) override {
        fillTone(buffer, size, queuedFrames);
    }
    void burstStarted() override;
    void bufferFilled(const std::int16_t* samples, int bytes) override;
    // Whether the burst that delivered the last buffer is to go on.
    bool keepRecording() const override;

signals:
    // The point at `index` of the plan begins at the output.
    void pointStarted(int index);
    void pointMeasured(int index, const ResponsePoint& point);
    void finished(RunEnd end);

private:
    struct Segment {
        int point = 0;
        PointTiming timing;
        double heardAt = 0; // seconds on the clock; valid once played
        bool played = false;
        // The output's queue said otherwise while it played: a gap in the
        // output (a stalled program) moved the rest of it.
        bool moved = false;
    };

    void addSegment(int point);
    void beginSegment(double heardAt);
    void closeStretch();
    void finishSegment();
    void reportReady();
    void end(RunEnd how);
    double now() const;

    ResponseHost& host_;
    Clock clock_;
    RunTone tone_;
    ResponseSettings settings_;
    bool running_ = false;
    bool outputRefused_ = false;
    std::vector<Segment> segments_;
    int playing_ = -1;      // the segment the output's blocks have reached
    std::int64_t left_ = 0; // its samples still to fill
    int measuring_ = 0;     // the segment whose part the input fills
    std::vector<std::optional<ResponsePoint>> results_;
    std::vector<int> tries_;
    std::vector<ResponsePoint> points_;
    std::size_t reported_ = 0;
    double measuredSeconds_ = 0;
    PointAverage average_{Reference::Right};
    std::vector<std::int16_t> stretch_; // contiguous frames of the measured part
    bool inBurst_ = false;
    double burstStart_ = 0;        // when the burst's first frame was recorded
    std::int64_t burstFrames_ = 0; // delivered so far
    QTimer noInput_;
};

} // namespace duoscope

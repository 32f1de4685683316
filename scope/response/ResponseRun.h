#pragma once

#include "InputListener.h"
#include "OutputSource.h"
#include "PointTiming.h"
#include "ResponsePoint.h"
#include "ResponseSettings.h"
#include "RunTone.h"
#include "SteadyClock.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <string>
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
    // Another program of ours that plays on the same output now, whose
    // sound would add to the run's (RingPlayer::otherPlayer).
    virtual std::optional<std::string> otherPlayer() const { return std::nullopt; }
    // The run's tone moved to a new frequency.
    virtual void toneChanged(double /*hz*/, std::int32_t /*amplitude*/) {}
    // While a buffer is delivered: how many frames before now its first
    // frame was recorded, when the input can tell
    // (BurstRecorder::deliveredAgeFrames).
    virtual std::optional<std::int64_t> inputAgeFrames() const { return std::nullopt; }
    virtual Calibration calibration() const = 0;
};

// Shared: another program of ours began to play on the same output
// (ResponseRun::sharedWith()).
enum class RunEnd { Completed, Stopped, NoInput, Shared };

// Measures a circuit's response point by point. The output plays the plan
// without a pause, each point for as long as its timing says; the moment
// each point is heard comes from the output's queue at the fill that
// begins it. The input records without a break while the run goes on; the
// first buffer of a burst says when it was recorded, where the input can
// tell, and the buffers after it follow it frame by frame unless the input
// says otherwise. Each point takes the frames that fall within its two
// windows. A point whose windows the input missed (a break in the
// recording) is played again after the others; one that has not settled is
// played again next, with twice the time. Points the refinement adds are
// played next as well. The plan's points are reported in the plan's order,
// the others as they are measured.
// While another program of ours plays on the same output the run does not
// start, and one that begins to play there ends it: the points measured
// before it stand, none after it is taken.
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
    // Automatic settling gives a point at most this long, settling and
    // windows together; a point still changing then counts as unsettled.
    static constexpr double kMaxSettleSeconds = 4;

    explicit ResponseRun(ResponseHost& host, QObject* parent = nullptr);
    ResponseRun(ResponseHost& host, Clock clock, QObject* parent = nullptr);
    ~ResponseRun() override;

    // False, changing nothing, while a run goes on, with an empty plan,
    // while another room holds the output (outputRefused()) or while
    // another program plays on it (sharedWith()).
    bool start(const ResponseSettings& settings);
    // After a run: its overloaded points once more at `amplitude`, their new
    // results (marked repeated) taking the old ones' places. False when no
    // point is overloaded, a run goes on, or another room holds the output.
    bool remeasureOverloaded(std::int32_t amplitude);
    bool outputRefused() const { return outputRefused_; }
    // The other program that kept the last start from starting, or ended
    // the last run (RunEnd::Shared): "ovtone30 (proces 4242)".
    const std::optional<std::string>& sharedWith() const { return sharedWith_; }
    // Ends a run with RunEnd::Stopped; nothing when none runs.
    void stop();
    bool running() const { return running_; }

    const ResponseSettings& settings() const { return settings_; }
    // The amplitude of the last repeat of the overloaded points; 0 for none.
    std::int32_t repeatAmplitude() const { return repeatAmplitude_; }
    // The measured points, ascending in frequency.
    const std::vector<ResponsePoint>& points() const { return points_; }
    // Points so far: the plan's and those added to it.
    int pointCount() const { return static_cast<int>(hz_.size()); }
    double hzOf(int point) const { return hz_[static_cast<std::size_t>(point)]; }
    // The point being measured: the plan's from 0, then the added ones.
    int index() const;
    // Seconds the rest of the run is expected to take.
    double secondsLeft() const;
    // Seconds of input the kept results were fitted over, all together.
    double measuredSeconds() const { return measuredSeconds_; }
    // Seconds given to settling: each point's settling time, and the
    // windows of tries that had not settled.
    double settlingSeconds() const { return settlingSeconds_; }
    // A point's first try at `hz`.
    PointTiming timing(double hz) const { return timing(hz, 0); }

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
    // The point `index` (see index()) begins at the output.
    void pointStarted(int index);
    void pointMeasured(int index, const ResponsePoint& point);
    void finished(RunEnd end);

private:
    struct Segment {
        int point = 0;
        int level = 0; // automatic settling: the settling doubled this often
        std::int32_t amplitude = 0;
        PointTiming timing;
        double heardAt = 0; // seconds on the clock; valid once played
        bool played = false;
        // The output's queue said otherwise while it played: a gap in the
        // output (a stalled program) moved the rest of it.
        bool moved = false;
    };

    PointTiming timing(double hz, int level) const;
    // The output taken and the input listened to; false when another room
    // holds the output.
    bool begin();
    int addPoint(double hz);
    // Played after the others, or next.
    void addSegment(int point, int level, std::int32_t amplitude, bool next);
    void beginSegment(double heardAt);
    void closeStretch();
    void finishSegment();
    void keep(const Segment& segment, ResponsePoint point);
    void reportReady();
    void refine();
    void end(RunEnd how);
    double now() const;

    ResponseHost& host_;
    Clock clock_;
    RunTone tone_;
    ResponseSettings settings_;
    bool running_ = false;
    std::int32_t repeatAmplitude_ = 0;
    std::vector<double> hz_; // every point's: the plan's, then the added
    bool outputRefused_ = false;
    std::optional<std::string> sharedWith_;
    std::vector<Segment> segments_;
    int playing_ = -1;      // the segment the output's blocks have reached
    std::int64_t left_ = 0; // its samples still to fill
    int measuring_ = 0;     // the segment whose windows the input fills
    int window_ = 0;        // which of them
    std::vector<std::optional<ResponsePoint>> results_;
    std::vector<int> tries_;
    std::vector<ResponsePoint> points_;
    std::size_t planReported_ = 0;
    int added_ = 0;
    double measuredSeconds_ = 0;
    double settlingSeconds_ = 0;
    PointAverage averages_[2] = {PointAverage(Reference::Right), PointAverage(Reference::Right)};
    std::vector<std::int16_t> stretch_; // contiguous frames of a window
    bool inBurst_ = false;
    double burstStart_ = 0;        // when the burst's first frame was recorded
    std::int64_t burstFrames_ = 0; // delivered so far
    QTimer noInput_;
};

} // namespace duoscope

/*
 * Steps through a plan of frequencies and turns the recorded input into one ResponsePoint for
 * each. The host reports bursts and buffers; bufferFilled() works out when each buffer began,
 * drops those from before the tone has settled, and joins the rest into a segment. flush() fits a
 * segment with LockIn and adds it to the point's average, and once enough periods are in, the next
 * point begins or the run ends. Signals go out through the event queue, so receivers run after the
 * state change is complete.
 */
#include "ResponseRun.h"

#include "BurstRecorder.h"
#include "LockIn.h"
#include "SteadyClock.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace duoscope {

namespace {

constexpr double kRate = BurstRecorder::kFrameRate;
// A frame is 4 bytes, one 16-bit sample for each of two channels.
constexpr double kBufferSeconds = BurstRecorder::kBufferBytes / 4 / kRate;

} // namespace

ResponseRun::ResponseRun(ResponseHost& host, QObject* parent)
    : ResponseRun(host, SteadyClock(), parent) {}

ResponseRun::ResponseRun(ResponseHost& host, Clock clock, QObject* parent)
    : QObject(parent), host_(host), clock_(std::move(clock)) {
    noInput_.setSingleShot(true);
    noInput_.setInterval(kNoInputMs);
    connect(&noInput_, &QTimer::timeout, this, [this] { end(RunEnd::NoInput); });
}

// The host holds a pointer to the member tone_, so it must let go before the member dies. No
// finished() is emitted on this path.
ResponseRun::~ResponseRun() {
    if (running_)
        host_.useTone(nullptr);
}

double ResponseRun::now() const {
    return static_cast<double>(clock_()) * 1e-9;
}

// Periods below 1 and negative settling times are raised to 1 and 0. The segment gets room for two
// bursts up front, so appending buffers need not reallocate.
bool ResponseRun::start(const ResponseSettings& settings) {
    if (running_ || settings.plan.empty())
        return false;
    settings_ = settings;
    settings_.periods = std::max(settings_.periods, 1);
    settings_.settleSeconds = std::max(settings_.settleSeconds, 0.0);
    points_.clear();
    measuredSeconds_ = 0;
    points_.reserve(settings_.plan.size());
    segment_.clear();
    segment_.reserve(2 * BurstRecorder::kNumBuffers * BurstRecorder::kBufferBytes / 2);
    segmentEnd_ = -1;
    // Set before useTone(), because a host may start a burst inside that call and burstStarted()
    // ignores a run that is not running.
    running_ = true;
    latency_ = host_.toneLatency(RunTone::kBlockSamples * 2);
    host_.useTone(&tone_);
    // Has to come before the adjustment of readyAt_, which it sets afresh. With a latency of 0.3 s
    // for tone blocks and 0.5 s for the earlier ones, the first point alone waits 0.2 s longer.
    beginPoint(0);
    // The ring may still hold longer blocks ahead of the tone.
    readyAt_ += std::max(host_.toneLatency(host_.blockBytesBefore()) - latency_, 0.0);
    noInput_.start();
    return true;
}

void ResponseRun::stop() {
    if (running_)
        end(RunEnd::Stopped);
}

// Samples still in the segment belong to the previous frequency and are dropped, not averaged. At
// clock 10 s with 0.3 s latency and 0.2 s settling, buffers starting before 10.5 s are refused.
void ResponseRun::beginPoint(int index) {
    index_ = index;
    const std::int32_t hz = settings_.plan[static_cast<std::size_t>(index)];
    tone_.set(hz, settings_.amplitude);
    host_.toneChanged(hz, settings_.amplitude);
    average_ = PointAverage(settings_.reference);
    segment_.clear();
    segmentEnd_ = -1;
    readyAt_ = now() + latency_ + settings_.settleSeconds;
    QMetaObject::invokeMethod(
        this, [this, index] { emit pointStarted(index); }, Qt::QueuedConnection);
}

void ResponseRun::burstStarted() {
    if (!running_)
        return;
    // Two bursts have a gap between them, so their frames must not share a segment; the old one is
    // fitted on its own first.
    flush();
    burstStart_ = now();
    burstBuffer_ = 0;
    segmentEnd_ = -1;
}

void ResponseRun::bufferFilled(const std::int16_t* samples, int bytes) {
    if (!running_ || samples == nullptr || bytes < 4)
        return;
    // Restarted even for a buffer that is dropped below, since it still proves that input arrives.
    noInput_.start();
    // Dropped buffers count too, which keeps the timing right: the buffer with k = 2 began two
    // buffer lengths after the burst.
    const int k = burstBuffer_++;
    const double first = burstStart_ + k * kBufferSeconds;
    if (first < readyAt_)
        return;
    if (segmentEnd_ != k - 1)
        flush();
    const int frames = bytes / 4;
    segment_.insert(segment_.end(), samples, samples + 2 * frames);
    segmentEnd_ = k;
    const std::int32_t hz = tone_.hz();
    const double segmentPeriods = static_cast<double>(segment_.size() / 2) * hz / kRate;
    // Whole periods count: with 10 wanted and none averaged yet, a segment of 9.8 periods is not
    // enough.
    if (average_.periods() + std::floor(segmentPeriods) < settings_.periods)
        return;
    flush();
    const ResponsePoint point = average_.result(hz, host_.calibration());
    points_.push_back(point);
    measuredSeconds_ += average_.frames() / kRate;
    // Index and point are copied into the queued call, because beginPoint() moves index_ on before
    // the signal is delivered.
    const int index = index_;
    QMetaObject::invokeMethod(
        this, [this, index, point] { emit pointMeasured(index, point); }, Qt::QueuedConnection);
    if (static_cast<std::size_t>(index + 1) < settings_.plan.size())
        beginPoint(index + 1);
    else
        end(RunEnd::Completed);
}

// The segment so far into the point's average.
void ResponseRun::flush() {
    // Must run while tone_ still has the frequency at which the segment was recorded.
    if (!segment_.empty())
        average_.add(LockIn(segment_, tone_.hz(), kRate));
    segment_.clear();
    segmentEnd_ = -1;
}

// Points measured so far stay readable; the unfinished one is discarded.
void ResponseRun::end(RunEnd how) {
    running_ = false;
    noInput_.stop();
    segment_.clear();
    host_.useTone(nullptr);
    QMetaObject::invokeMethod(
        this, [this, how] { emit finished(how); }, Qt::QueuedConnection);
}

// If a burst lasted 0.5 s, 4 Hz would fit 2 periods in it and 10 periods would take 5 bursts. The
// lower bound of 1 avoids a division by zero when one period outlasts a burst.
double ResponseRun::pointSeconds(std::int32_t hz) const {
    // Whole buffers, half a buffer's wait for the first, and the gap
    // between bursts when one burst is not enough.
    const double periodsPerBurst =
        std::max(1.0, std::floor(BurstRecorder::kNumBuffers * kBufferSeconds * hz));
    const double bursts = std::ceil(settings_.periods / periodsPerBurst);
    const double buffers =
        bursts > 1
            ? bursts * BurstRecorder::kNumBuffers
            : std::ceil(std::max(settings_.periods / static_cast<double>(hz), kBufferSeconds) /
                        kBufferSeconds);
    return latency_ + settings_.settleSeconds + (buffers + 0.5) * kBufferSeconds;
}

double ResponseRun::secondsLeft() const {
    if (!running_)
        return 0;
    // For the current point, the real time until readyAt_ replaces the latency and settling that
    // pointSeconds() includes, hence their subtraction below.
    double left = std::max(readyAt_ - now(), 0.0);
    const std::int32_t hz = settings_.plan[static_cast<std::size_t>(index_)];
    left += pointSeconds(hz) - latency_ - settings_.settleSeconds;
    for (std::size_t i = static_cast<std::size_t>(index_) + 1; i < settings_.plan.size(); ++i)
        left += pointSeconds(settings_.plan[i]);
    return left;
}

} // namespace duoscope

#include "ResponseRun.h"

#include "BurstRecorder.h"
#include "LockIn.h"

#include <algorithm>
#include <cmath>

namespace duoscope {

namespace {

constexpr double kRate = BurstRecorder::kFrameRate;
constexpr double kBufferSeconds = BurstRecorder::kBufferBytes / 4 / kRate;
// Before its first block the output plays out what it holds: a block of
// the generator's and the lead.
constexpr double kFirstBlockSeconds = 0.6;
// The longest measured part a stretch keeps room for from the start.
constexpr double kStretchRoomSeconds = 30;

} // namespace

ResponseRun::ResponseRun(ResponseHost& host, QObject* parent)
    : ResponseRun(host, SteadyClock(), parent) {}

ResponseRun::ResponseRun(ResponseHost& host, Clock clock, QObject* parent)
    : QObject(parent), host_(host), clock_(std::move(clock)) {
    noInput_.setSingleShot(true);
    noInput_.setInterval(kNoInputMs);
    connect(&noInput_, &QTimer::timeout, this, [this] { end(RunEnd::NoInput); });
}

ResponseRun::~ResponseRun() {
    if (running_)
        host_.playRunTone(false);
}

double ResponseRun::now() const {
    return static_cast<double>(clock_()) * 1e-9;
}

PointTiming ResponseRun::timing(std::int32_t hz) const {
    return TimePoint(hz, settings_.settleSeconds, settings_.periods, kGuardSeconds, kRate);
}

bool ResponseRun::start(const ResponseSettings& settings) {
    outputRefused_ = false;
    if (running_ || settings.plan.empty())
        return false;
    if (!host_.outputFree()) {
        outputRefused_ = true;
        return false;
    }
    settings_ = settings;
    settings_.periods = std::max(settings_.periods, 1);
    settings_.settleSeconds = std::max(settings_.settleSeconds, 0.0);
    const std::size_t n = settings_.plan.size();
    segments_.clear();
    segments_.reserve(n * kTries);
    results_.assign(n, std::nullopt);
    tries_.assign(n, 1);
    points_.clear();
    points_.reserve(n);
    reported_ = 0;
    measuredSeconds_ = 0;
    double longest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        addSegment(static_cast<int>(i));
        longest = std::max(longest, segments_.back().timing.measureSeconds);
    }
    stretch_.clear();
    stretch_.reserve(
        2 * static_cast<std::size_t>(std::ceil(std::min(longest, kStretchRoomSeconds) * kRate)));
    playing_ = -1;
    left_ = 0;
    measuring_ = 0;
    average_ = PointAverage(settings_.reference);
    inBurst_ = false;
    running_ = true;
    if (!host_.playRunTone(true)) {
        running_ = false;
        outputRefused_ = true;
        return false;
    }
    noInput_.start();
    return true;
}

void ResponseRun::addSegment(int point) {
    Segment s;
    s.point = point;
    s.timing = timing(settings_.plan[static_cast<std::size_t>(point)]);
    segments_.push_back(s);
}

void ResponseRun::stop() {
    if (running_)
        end(RunEnd::Stopped);
}

int ResponseRun::index() const {
    if (segments_.empty())
        return 0;
    const auto last = static_cast<int>(segments_.size()) - 1;
    return segments_[static_cast<std::size_t>(std::min(measuring_, last))].point;
}

void ResponseRun::fillTone(std::int16_t* buffer, int& size, std::int64_t queuedFrames) {
    const int count = std::clamp(size / 2, 0, RunTone::kBlockSamples);
    size = 2 * count;
    const double heard = now() + static_cast<double>(queuedFrames) / kRate;
    if (left_ > 0) {
        Segment& s = segments_[static_cast<std::size_t>(playing_)];
        const double expected =
            s.heardAt + static_cast<double>(s.timing.toneSamples - left_) / kRate;
        if (std::fabs(heard - expected) > kMovedSeconds)
            s.moved = true;
    }
    for (int at = 0; at < count;) {
        if (left_ == 0 && running_ && playing_ + 1 < static_cast<int>(segments_.size()))
            beginSegment(heard + at / kRate);
        // Past the last point its tone goes on, until the run ends.
        const int n =
            left_ > 0 ? static_cast<int>(std::min<std::int64_t>(left_, count - at)) : count - at;
        tone_.fill(buffer + at, n);
        left_ = std::max<std::int64_t>(left_ - n, 0);
        at += n;
    }
}

void ResponseRun::beginSegment(double heardAt) {
    Segment& s = segments_[static_cast<std::size_t>(++playing_)];
    s.heardAt = heardAt;
    s.played = true;
    left_ = s.timing.toneSamples;
    const std::int32_t hz = settings_.plan[static_cast<std::size_t>(s.point)];
    tone_.set(hz, settings_.amplitude);
    host_.toneChanged(hz, settings_.amplitude);
    const int point = s.point;
    QMetaObject::invokeMethod(
        this, [this, point] { emit pointStarted(point); }, Qt::QueuedConnection);
}

void ResponseRun::burstStarted() {
    if (!running_)
        return;
    // A new burst's frames do not join the ones before.
    closeStretch();
    inBurst_ = true;
    burstStart_ = now();
    burstFrames_ = 0;
}

// A burst that began before the run, at a time the run does not know,
// ends as it would have.
bool ResponseRun::keepRecording() const {
    return running_ && inBurst_ && burstFrames_ < static_cast<std::int64_t>(kBurstSeconds * kRate);
}

void ResponseRun::bufferFilled(const std::int16_t* samples, int bytes) {
    if (!running_ || samples == nullptr || bytes < 4)
        return;
    noInput_.start();
    if (!inBurst_)
        return; // its frames' time is not known
    const int frames = bytes / 4;
    double start = burstStart_ + static_cast<double>(burstFrames_) / kRate;
    // Where the input can tell, its word is better than the moment of the
    // start (the first sound may come from before it, or later) and than
    // the count of frames, should some be lost on the way.
    if (const auto age = host_.inputAgeFrames()) {
        const double told = now() - static_cast<double>(*age) / kRate;
        if (burstFrames_ == 0 || std::fabs(told - start) > kMovedSeconds) {
            closeStretch();
            start = told;
            burstStart_ = told - static_cast<double>(burstFrames_) / kRate;
        }
    }
    burstFrames_ += frames;
    while (running_ && measuring_ < static_cast<int>(segments_.size())) {
        const Segment& s = segments_[static_cast<std::size_t>(measuring_)];
        if (!s.played)
            return; // recorded before the point was heard
        const FrameRange r = FramesWithin(start, frames, s.heardAt + s.timing.windowStart(),
                                          s.heardAt + s.timing.windowEnd(), kRate);
        stretch_.insert(stretch_.end(), samples + 2 * r.first, samples + 2 * r.last);
        if (!r.ended) {
            // The part goes on into the next buffer, which joins this one.
            return;
        }
        finishSegment();
    }
}

// The stretch so far into the point's average.
void ResponseRun::closeStretch() {
    if (!stretch_.empty()) {
        const std::int32_t hz = settings_.plan[static_cast<std::size_t>(
            segments_[static_cast<std::size_t>(measuring_)].point)];
        average_.add(LockIn(stretch_, hz, kRate));
    }
    stretch_.clear();
}

void ResponseRun::finishSegment() {
    closeStretch();
    const Segment s = segments_[static_cast<std::size_t>(measuring_)];
    const auto point = static_cast<std::size_t>(s.point);
    // The fit's periods fall short by the rounding of its frames, never by
    // half a period unless some were missed.
    const bool whole = average_.periods() + 0.5 >= s.timing.periods && !s.moved;
    if (whole || tries_[point] >= kTries) {
        results_[point] = average_.result(settings_.plan[point], host_.calibration());
        measuredSeconds_ += average_.frames() / kRate;
    } else {
        ++tries_[point];
        addSegment(s.point);
    }
    average_ = PointAverage(settings_.reference);
    ++measuring_;
    reportReady();
}

// The points measured, in the plan's order, as far as none is missing.
void ResponseRun::reportReady() {
    while (reported_ < results_.size() && results_[reported_]) {
        const ResponsePoint point = *results_[reported_];
        points_.push_back(point);
        const int index = static_cast<int>(reported_++);
        QMetaObject::invokeMethod(
            this, [this, index, point] { emit pointMeasured(index, point); }, Qt::QueuedConnection);
    }
    if (reported_ == results_.size())
        end(RunEnd::Completed);
}

void ResponseRun::end(RunEnd how) {
    running_ = false;
    noInput_.stop();
    stretch_.clear();
    inBurst_ = false;
    host_.playRunTone(false);
    QMetaObject::invokeMethod(
        this, [this, how] { emit finished(how); }, Qt::QueuedConnection);
}

double ResponseRun::secondsLeft() const {
    if (!running_)
        return 0;
    double rest = 0;
    for (std::size_t i = static_cast<std::size_t>(playing_ + 1); i < segments_.size(); ++i)
        rest += static_cast<double>(segments_[i].timing.toneSamples) / kRate;
    const double t = now();
    double heardEnd = t + kFirstBlockSeconds + rest;
    if (playing_ >= 0) {
        const Segment& s = segments_[static_cast<std::size_t>(playing_)];
        heardEnd = s.heardAt + static_cast<double>(s.timing.toneSamples) / kRate + rest;
    }
    // And the buffer that brings the last part in.
    return std::max(heardEnd - t, 0.0) + kBufferSeconds / 2;
}

} // namespace duoscope

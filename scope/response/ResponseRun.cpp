#include "ResponseRun.h"

#include "BurstRecorder.h"
#include "LockIn.h"
#include "PointSettling.h"
#include "ResponseRefinement.h"

#include <algorithm>
#include <cmath>

namespace duoscope {

namespace {

constexpr double kRate = BurstRecorder::kFrameRate;
constexpr double kBufferSeconds = BurstRecorder::kBufferBytes / 4 / kRate;
// Before its first block the output plays out what it holds: a block of
// the generator's and the lead.
constexpr double kFirstBlockSeconds = 0.6;
// Tries a point may take, for a lost input and for settling together.
constexpr std::size_t kSegmentsPerPoint = 8;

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

PointTiming ResponseRun::timing(double hz, int level) const {
    if (!settings_.autoSettle)
        return TimePoint(hz, settings_.settleSeconds, settings_.periods, kGuardSeconds, kRate,
                         Windows::Halves);
    // Each try doubles the time of the one before: windows and settling.
    const double windows =
        TimePoint(hz, 0, settings_.periods, kGuardSeconds, kRate, Windows::Twice).measureSeconds;
    return TimePoint(hz, (std::ldexp(1.0, level) - 1) * windows, settings_.periods, kGuardSeconds,
                     kRate, Windows::Twice);
}

bool ResponseRun::start(const ResponseSettings& settings) {
    outputRefused_ = false;
    if (running_ || settings.plan.empty())
        return false;
    if (!host_.outputFree()) {
        outputRefused_ = true;
        return false;
    }
    sharedWith_ = host_.otherPlayer();
    if (sharedWith_)
        return false;
    settings_ = settings;
    settings_.periods = std::max(settings_.periods, 1);
    settings_.settleSeconds = std::max(settings_.settleSeconds, 0.0);
    repeatAmplitude_ = 0;
    const std::size_t n = settings_.plan.size();
    const std::size_t most = n + kMaxAddedPoints;
    hz_.clear();
    hz_.reserve(most);
    results_.clear();
    results_.reserve(most);
    tries_.clear();
    tries_.reserve(most);
    segments_.clear();
    segments_.reserve(most * kSegmentsPerPoint);
    points_.clear();
    points_.reserve(most);
    planReported_ = 0;
    added_ = 0;
    measuring_ = 0;
    measuredSeconds_ = 0;
    settlingSeconds_ = 0;
    double longest = 0;
    for (const double hz : settings_.plan) {
        addSegment(addPoint(hz), 0, settings_.amplitude, false);
        const PointTiming& t = segments_.back().timing;
        longest = std::max({longest, t.windowSeconds[0], t.windowSeconds[1]});
    }
    stretch_.clear();
    stretch_.reserve(2 * static_cast<std::size_t>(std::ceil(longest * kRate) + 1));
    return begin();
}

bool ResponseRun::remeasureOverloaded(std::int32_t amplitude) {
    outputRefused_ = false;
    if (running_ || amplitude <= 0)
        return false;
    if (!host_.outputFree()) {
        outputRefused_ = true;
        return false;
    }
    sharedWith_ = host_.otherPlayer();
    if (sharedWith_)
        return false;
    // What a stopped run had still to play is not played now.
    segments_.resize(static_cast<std::size_t>(measuring_));
    const std::size_t first = segments_.size();
    for (std::size_t point = 0; point < results_.size(); ++point)
        if (results_[point] && results_[point]->overloaded) {
            tries_[point] = 1;
            addSegment(static_cast<int>(point), 0, amplitude, false);
        }
    if (segments_.size() == first)
        return false;
    if (!begin()) {
        segments_.resize(first);
        return false;
    }
    repeatAmplitude_ = amplitude;
    return true;
}

bool ResponseRun::begin() {
    left_ = 0;
    playing_ = measuring_ - 1;
    window_ = 0;
    averages_[0] = averages_[1] = PointAverage(settings_.reference);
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

int ResponseRun::addPoint(double hz) {
    hz_.push_back(hz);
    results_.emplace_back();
    tries_.push_back(1);
    return static_cast<int>(hz_.size()) - 1;
}

void ResponseRun::addSegment(int point, int level, std::int32_t amplitude, bool next) {
    Segment s;
    s.point = point;
    s.level = level;
    s.amplitude = amplitude;
    s.timing = timing(hz_[static_cast<std::size_t>(point)], level);
    // Next after the one the output plays: every segment before it has
    // been heard, and the input measures them in their order.
    const auto at = static_cast<std::size_t>(std::max(playing_ + 1, measuring_));
    if (next && at < segments_.size())
        segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(at), s);
    else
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
    const double hz = hz_[static_cast<std::size_t>(s.point)];
    tone_.set(hz, s.amplitude);
    host_.toneChanged(hz, s.amplitude);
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
    // Its sound is in what comes from now on; what came before was
    // recorded before it could be heard.
    sharedWith_ = host_.otherPlayer();
    if (sharedWith_) {
        end(RunEnd::Shared);
        return;
    }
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
        const double from =
            s.heardAt + (window_ == 0 ? s.timing.windowStart() : s.timing.splitAt());
        const double to = s.heardAt + (window_ == 0 ? s.timing.splitAt() : s.timing.windowEnd());
        const FrameRange r = FramesWithin(start, frames, from, to, kRate);
        stretch_.insert(stretch_.end(), samples + 2 * r.first, samples + 2 * r.last);
        if (!r.ended) {
            // The window goes on into the next buffer, which joins this one.
            return;
        }
        closeStretch();
        if (window_ == 0)
            window_ = 1;
        else
            finishSegment();
    }
}

// The stretch so far into its window's average.
void ResponseRun::closeStretch() {
    if (!stretch_.empty() && measuring_ < static_cast<int>(segments_.size())) {
        const double hz =
            hz_[static_cast<std::size_t>(segments_[static_cast<std::size_t>(measuring_)].point)];
        averages_[window_].add(LockIn(stretch_, hz, kRate));
    }
    stretch_.clear();
}

void ResponseRun::finishSegment() {
    const Segment s = segments_[static_cast<std::size_t>(measuring_)];
    const auto point = static_cast<std::size_t>(s.point);
    const double hz = hz_[point];
    const double fitted = (averages_[0].frames() + averages_[1].frames()) / kRate;
    // The fit's periods fall short by the rounding of its frames, never by
    // half a period unless some were missed.
    const bool whole =
        averages_[0].periods() + averages_[1].periods() + 0.5 >= s.timing.periods && !s.moved;
    ++measuring_;
    if (!whole && tries_[point] < kTries) {
        ++tries_[point];
        addSegment(s.point, s.level, s.amplitude, false);
    } else {
        const SettlingCheck check =
            CheckSettling(averages_[0], averages_[1], hz, host_.calibration());
        const PointTiming longer = timing(hz, s.level + 1);
        if (settings_.autoSettle && !check.settled &&
            longer.settleSeconds + longer.measureSeconds <= kMaxSettleSeconds + 1e-9) {
            settlingSeconds_ += s.timing.settleSeconds + fitted;
            addSegment(s.point, s.level + 1, s.amplitude, true);
        } else {
            settlingSeconds_ += s.timing.settleSeconds;
            measuredSeconds_ += fitted;
            keep(s, check.point);
        }
    }
    window_ = 0;
    averages_[0] = averages_[1] = PointAverage(settings_.reference);
    reportReady();
}

void ResponseRun::keep(const Segment& segment, ResponsePoint point) {
    const auto index = static_cast<std::size_t>(segment.point);
    point.added = index >= settings_.plan.size();
    point.repeated = segment.amplitude != settings_.amplitude;
    const bool again = results_[index].has_value();
    results_[index] = point;
    // Once reported, a point is reported anew in its place.
    if (again || point.added) {
        if (again)
            std::erase_if(points_, [&](const ResponsePoint& p) { return p.hz == hz_[index]; });
        points_.insert(std::upper_bound(points_.begin(), points_.end(), point,
                                        [](const ResponsePoint& a, const ResponsePoint& b) {
                                            return a.hz < b.hz;
                                        }),
                       point);
        const int i = segment.point;
        QMetaObject::invokeMethod(
            this, [this, i, point] { emit pointMeasured(i, point); }, Qt::QueuedConnection);
    }
}

// The plan's points measured, in the plan's order, as far as none is
// missing; then what the refinement adds, and the end.
void ResponseRun::reportReady() {
    while (planReported_ < settings_.plan.size() && results_[planReported_]) {
        const ResponsePoint point = *results_[planReported_];
        points_.insert(std::upper_bound(points_.begin(), points_.end(), point,
                                        [](const ResponsePoint& a, const ResponsePoint& b) {
                                            return a.hz < b.hz;
                                        }),
                       point);
        const int index = static_cast<int>(planReported_++);
        QMetaObject::invokeMethod(
            this, [this, index, point] { emit pointMeasured(index, point); }, Qt::QueuedConnection);
    }
    if (!running_)
        return;
    refine();
    if (measuring_ >= static_cast<int>(segments_.size()))
        end(RunEnd::Completed);
}

void ResponseRun::refine() {
    if (!settings_.refine || added_ >= kMaxAddedPoints)
        return;
    std::vector<double> pending;
    for (std::size_t i = static_cast<std::size_t>(measuring_); i < segments_.size(); ++i)
        pending.push_back(hz_[static_cast<std::size_t>(segments_[i].point)]);
    RefinementState state;
    state.measured = points_;
    state.pending = pending;
    state.fromHz = settings_.plan.front();
    state.toHz = settings_.plan.back();
    state.planDone = planReported_ == settings_.plan.size();
    state.added = added_;
    for (const double hz : PointsToAdd(state)) {
        ++added_;
        addSegment(addPoint(hz), 0, repeatAmplitude_ > 0 ? repeatAmplitude_ : settings_.amplitude,
                   true);
    }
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
    if (playing_ >= 0 && playing_ < static_cast<int>(segments_.size())) {
        const Segment& s = segments_[static_cast<std::size_t>(playing_)];
        if (s.played)
            heardEnd = s.heardAt + static_cast<double>(s.timing.toneSamples) / kRate + rest;
    }
    // And the buffer that brings the last part in.
    return std::max(heardEnd - t, 0.0) + kBufferSeconds / 2;
}

} // namespace duoscope

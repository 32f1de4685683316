/*
 * Runs one ring-down measurement: it plays the excitation through the host's output and averages
 * the recorded response after the edges. fillOutput notes when the excitation is first heard, and
 * bufferFilled drops input recorded before that. Square-wave input gathers in a fold that joins
 * the average when its stretch closes, while single steps are passed on after each buffer. analyse
 * also works during a run, since it merges the open fold into a copy. A started run ends through
 * end, unless the object is destroyed first.
 */
#include "RingdownRun.h"

#include "DecimalText.h"
#include "GeneratorReadout.h"
#include "StepResponse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace duoscope {

namespace {

// The output's blocks while the ring-down plays: short, so that a stopped
// measurement gives the output back soon.
constexpr int kBlockSamples = 4410;
constexpr int kFullScale = 32767;

// The limits are symmetric: 32767 counts as clipped at the top, and -32767 as well as -32768 at
// the bottom.
bool Clipped(std::int16_t sample) {
    return sample >= kFullScale || sample <= -kFullScale;
}

} // namespace

RingdownRun::RingdownRun(RingdownHost& host, NanoClock clock, QObject* parent)
    : QObject(parent), host_(host), clock_(clock ? std::move(clock) : SteadyClock()) {
    // Single shot, but each usable buffer during a run restarts it, so it fires only after 5000 ms
    // without one.
    noInput_.setSingleShot(true);
    noInput_.setInterval(kNoInputMs);
    connect(&noInput_, &QTimer::timeout, this, [this] { end(RingdownEnd::NoInput); });
}

// Hands the output back without queuing a finished signal. The host has to outlive this object.
RingdownRun::~RingdownRun() {
    if (running_)
        host_.giveBackOutput(*this);
}

double RingdownRun::now() const {
    return static_cast<double>(clock_()) * 1e-9;
}

bool RingdownRun::start(const RingdownSettings& settings) {
    if (running_)
        return false;
    const bool square = settings.excitation == Excitation::Square;
    // The negated range also refuses a NaN frequency. In step mode the frequency is not looked at.
    if ((square && !(settings.squareHz >= kMinSquareHz && settings.squareHz <= kMaxSquareHz)) ||
        settings.amplitude < 1 || settings.amplitude > kFullScale || settings.edges < 0)
        return false;
    settings_ = settings;
    // This length sizes all that follows; the fold spans two of them, one whole period. Single
    // steps get 0.5 * 44100 = 22050 samples.
    const int half = square ? SquareWave::HalfPeriodFor(settings.squareHz)
                            : static_cast<int>(std::lround(kStepSeconds * kRate));
    average_.reset(half);
    merged_.reset(half);
    fold_.reset(2 * half);
    steps_.reset(half, kStepSearchSeconds, kRate);
    if (square)
        wave_.setSquare(half, settings.amplitude);
    else
        wave_.setSteps(settings.amplitude);
    heard_ = false;
    inBurst_ = false;
    stretchOpen_ = false;
    overloaded_ = false;
    fromMeasured_ = false;
    reportedEdges_ = 0;
    analysis_ = {};
    // The output may ask for its first block at once.
    running_ = true;
    if (!host_.takeOutput(*this)) {
        running_ = false;
        return false;
    }
    // Started only once the output is granted, so a refused start leaves no timer behind.
    noInput_.start();
    return true;
}

void RingdownRun::stop() {
    if (running_)
        end(RingdownEnd::Stopped);
}

void RingdownRun::step() {
    if (running_ && settings_.excitation == Excitation::Steps)
        wave_.step();
}

int RingdownRun::risingEdges() const {
    int edges = average_.risingEdges();
    // The open fold counts from two whole periods on. With half at 2205 a period is 4410 frames:
    // 8819 frames add nothing, 8820 add 2.
    if (settings_.excitation == Excitation::Square && stretchOpen_ &&
        fold_.frames() >= 2 * static_cast<std::int64_t>(2 * half()))
        edges += static_cast<int>(fold_.frames() / (2 * half()));
    return edges;
}

void RingdownRun::fillOutput(std::int16_t* buffer, int& size, std::int64_t queuedFrames) {
    // size counts single samples, two to a frame, and returns what was filled: at most 4410
    // frames, or 8820 samples.
    const int count = std::clamp(size / 2, 0, kBlockSamples);
    size = 2 * count;
    // The block is heard once the frames queued before it have played: 2205 of them put it 0.05 s
    // from now.
    const double heard = now() + static_cast<double>(queuedFrames) / kRate;
    const SquareWave::Filled filled = wave_.fill(buffer, count);
    if (!heard_) {
        heard_ = true;
        heardFrom_ = heard;
    }
    if (filled.stepped)
        steps_.addStep(heard, filled.rising);
}

void RingdownRun::burstStarted() {
    if (!running_)
        return;
    // A new burst's frames do not follow on from the ones before.
    closeStretch();
    inBurst_ = true;
    burstStart_ = now();
    burstFrames_ = 0;
}

// A burst that began before the measurement ends as it would have.
bool RingdownRun::keepRecording() const {
    // 20 s at 44100 frames per second make 882000 frames.
    return running_ && inBurst_ && burstFrames_ < static_cast<std::int64_t>(kBurstSeconds * kRate);
}

void RingdownRun::bufferFilled(const std::int16_t* samples, int bytes) {
    if (!running_ || samples == nullptr || bytes < 4)
        return;
    // Restarted before the burst check, so input outside a burst also counts as a sign of life.
    noInput_.start();
    if (!inBurst_)
        return; // its frames' time is not known
    const int frames = bytes / 4;
    double start = burstStart_ + static_cast<double>(burstFrames_) / kRate;
    if (const auto age = host_.inputAgeFrames()) {
        const double told = now() - static_cast<double>(*age) / kRate;
        // The first buffer of a burst takes the host's time. Later ones keep the counted time
        // unless the two differ by more than 25 ms, so small jitter does not break the stretch.
        if (burstFrames_ == 0 || std::fabs(told - start) > kMovedSeconds) {
            // Frames were lost on the way: the fold's bins no longer hold.
            closeStretch();
            start = told;
            // Shifted back by the frames already counted, so that later buffers continue from the
            // told time. burstFrames_ stays as it is, because keepRecording goes by it.
            burstStart_ = told - static_cast<double>(burstFrames_) / kRate;
        }
    }
    burstFrames_ += frames;
    if (!heard_)
        return;
    // Single steps are looked for around their moments; the generator's
    // last sine never lies there.
    const bool square = settings_.excitation == Excitation::Square;
    // Frames to skip at the buffer's start. If a square is heard from 10.00 s and the buffer
    // begins at 10.05 s, the guard leaves 0.05 s, about 2205 frames. The cap comes before the
    // cast, as a distant moment might not fit an int.
    const double from = (heardFrom_ + (square ? kGuardSeconds : 0.0) - start) * kRate;
    const int first = from <= 0 ? 0 : static_cast<int>(std::min<double>(std::ceil(from), frames));
    if (first >= frames)
        return; // recorded before the excitation was heard
    if (!stretchOpen_) {
        stretchOpen_ = true;
        fold_.clear();
        steps_.begin(start + first / kRate);
    }
    const bool left = settings_.measured == Channel::Left;
    for (int i = first; i < frames; ++i) {
        // Each frame holds the right sample first; the channel not measured is the reference.
        const std::int16_t right = samples[2 * i];
        const std::int16_t leftSample = samples[2 * i + 1];
        const std::int16_t measured = left ? leftSample : right;
        const std::int16_t reference = left ? right : leftSample;
        if (Clipped(measured) || Clipped(reference))
            overloaded_ = true;
        if (square)
            fold_.add(measured, reference);
        else
            steps_.add(measured, reference);
    }
    if (!square) {
        steps_.process(average_);
        fromMeasured_ = fromMeasured_ || (average_.risingEdges() > 0 && steps_.lastFromMeasured());
    }
    const int edges = risingEdges();
    if (edges != reportedEdges_) {
        reportedEdges_ = edges;
        // Queued, so that listeners run from the event loop and not inside the input callback.
        QMetaObject::invokeMethod(
            this, [this, edges] { emit edgesChanged(edges); }, Qt::QueuedConnection);
    }
    if (settings_.edges > 0 && edges >= settings_.edges)
        end(RingdownEnd::Completed);
}

// A square's fold joins the average aligned at its rising edge, or is dropped if none is found.
// Steps need only the flag cleared.
void RingdownRun::closeStretch() {
    if (!stretchOpen_)
        return;
    stretchOpen_ = false;
    if (settings_.excitation != Excitation::Square)
        return;
    if (const auto edge = fold_.risingEdge()) {
        fold_.addTo(average_, edge->bin);
        fromMeasured_ = fromMeasured_ || edge->fromMeasured;
    }
    fold_.clear();
}

const RingdownRun::Analysis& RingdownRun::analyse() {
    // Working on a copy lets the open stretch be included without closing it, and repeated calls
    // do not count it twice.
    merged_ = average_;
    bool fromMeasured = fromMeasured_;
    if (settings_.excitation == Excitation::Square && stretchOpen_)
        if (const auto edge = fold_.risingEdge()) {
            fold_.addTo(merged_, edge->bin);
            fromMeasured = fromMeasured || edge->fromMeasured;
        }
    std::vector<double>& mv = analysis_.millivolts;
    merged_.risingMeasured(mv);
    const Calibration c = host_.calibration();
    // ExactRingdown scales in the same way; change both together, or the two curves no longer
    // match.
    const double factor =
        (settings_.measured == Channel::Left ? c.leftFactor : c.rightFactor) / std::sqrt(2.0);
    for (double& v : mv)
        v *= factor;
    analysis_.fit = FitRingdown(mv);
    analysis_.results = ResultsOf(analysis_.fit);
    analysis_.results.edges = merged_.risingEdges();
    analysis_.results.overloaded = overloaded_;
    analysis_.results.edgeFromMeasured = fromMeasured;
    return analysis_;
}

// running_ falls first, so a buffer or a stop arriving later does nothing. The stretch is closed
// before the signal goes out, so that a listener's analyse finds the last edges in the average.
void RingdownRun::end(RingdownEnd how) {
    running_ = false;
    noInput_.stop();
    closeStretch();
    inBurst_ = false;
    host_.giveBackOutput(*this);
    QMetaObject::invokeMethod(
        this, [this, how] { emit finished(how); }, Qt::QueuedConnection);
}

RingdownContext RingdownRun::context(const std::optional<Circuit>& circuit) const {
    RingdownContext c;
    if (settings_.excitation == Excitation::Square) {
        std::string hz;
        // The frequency follows from the whole-sample half period: 223 samples give 44100 / 446 =
        // 98.88 Hz.
        AppendFixed(hz, squareHz(), 2);
        c.excitation = "obdélník " + hz + " Hz";
    } else {
        c.excitation = "jednotlivé skoky";
    }
    c.amplitudeMv = GeneratorMillivolts(settings_.amplitude, host_.calibration());
    c.channel = settings_.measured == Channel::Left ? 'L' : 'R';
    if (circuit) {
        const CircuitInfo& info = InfoOf(circuit->kind);
        c.circuit = std::string(info.commandName);
        for (Part part : {Part::R, Part::L, Part::C})
            if (info.has[static_cast<std::size_t>(part)]) {
                char value[32];
                std::snprintf(value, sizeof value, " %c=%.6g", InfoOf(part).symbol,
                              circuit->values[part]);
                c.circuit += value;
            }
    }
    return c;
}

std::function<double(double)> ExactRingdown(const Circuit& circuit,
                                            const RingdownSettings& settings, int half,
                                            const Calibration& calibration) {
    if (circuit.kind == CircuitKind::Wire)
        return {};
    // With half at 2205 this is 0.05 s; single steps pass 0.
    const double halfPeriod =
        settings.excitation == Excitation::Square ? half / RingdownRun::kRate : 0.0;
    const bool left = settings.measured == Channel::Left;
    const double scale = settings.amplitude *
                         (left ? calibration.leftFactor : calibration.rightFactor) / std::sqrt(2.0);
    // R is the generator itself.
    if (!left)
        return [scale](double) { return scale; };
    // The scale is fixed here, so a later calibration does not alter a curve already handed out.
    return
        [step = StepResponse(circuit, halfPeriod), scale](double t) { return scale * step.at(t); };
}

} // namespace duoscope

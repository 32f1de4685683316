/*
 * Runs the live side of the window: input buffers go into a history, from which a quick path draws
 * and a slower one measures. drawNow() plays the newest stretch as a trace, while readNow()
 * analyses a full block and then refreshes the texts, the ranges and the predicted ellipse. Both
 * paths fill view_, which the figure is given whole, and both scale by the calibration_ taken at
 * the last reading. readTotal_ marks the block already analysed, and −1 there makes the next
 * readNow() analyse again. listen() starts and stops it all.
 */
#include "XyWindow.h"

#include "Announce.h"
#include "StatusText.h"
#include "XyHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace duoscope {

namespace {

constexpr double kRate = XyAnalyser::kSampleRate;
// Before the first reading: a trace of 50 ms on axes of 100 mV.
constexpr int kFirstTraceFrames = 2205;
constexpr double kFirstRangeMillivolts = 100.0;
constexpr int kShortestTraceFrames = 441;

// The same scale as the analyser's peak and offset, so trace, ranges and ellipse agree: 1000
// counts at a factor of 1 are 707.1 mV.
double Millivolts(std::int16_t counts, double factor) {
    return counts * factor / std::numbers::sqrt2;
}

} // namespace

void XyWindow::listen(bool on) {
    // A repeated call must not clear a history that is being filled or register with the host
    // twice.
    if (on == listening_)
        return;
    // Set before the host is called, since keepRecording() answers from it.
    listening_ = on;
    host_.listenToInput(*this, on);
    if (on) {
        // Opened again, it reads afresh.
        history_->clear();
        readTotal_ = -1;
        hasReadings_ = false;
        leftAuto_ = AutoRange();
        rightAuto_ = AutoRange();
        // An invalid timer lets the first reading be announced at once, and the cleared status is
        // told again even if it is the same as before.
        sinceAnnounced_.invalidate();
        announced_.clear();
        showReadings();
        optionsChanged();
        frameTimer_.start();
        readingTimer_.start();
    } else {
        frameTimer_.stop();
        readingTimer_.stop();
    }
}

void XyWindow::burstStarted() {
    // What a new burst records does not follow on from what came before.
    history_->clear();
    // The count restarts at 0 and could reach the old total again, which would pass for a block
    // already read. The last readings stay on show until a full block has come.
    readTotal_ = -1;
}

void XyWindow::bufferFilled(const std::int16_t* samples, int bytes) {
    // A frame is two 16-bit samples, 4 bytes: 4096 bytes are 1024 frames.
    const int frames = std::max(bytes, 0) / 4;
    history_->append(samples, frames);
    lastBufferFrames_ = frames;
    sinceBuffer_.start();
}

void XyWindow::readNow() {
    const std::int64_t total = history_->total();
    // Nothing new has come, or too little for the analyser, which takes exactly kFrames frames.
    if (total == readTotal_ || total < XyAnalyser::kFrames)
        return;
    if (!history_->copy(total - XyAnalyser::kFrames, XyAnalyser::kFrames, block_.data()))
        return;
    readTotal_ = total;
    calibration_ = host_.calibration();
    readings_ = analyser_->analyse(block_.data(), calibration_, across());
    hasReadings_ = true;
    leftAuto_.update(readings_.left.peakMillivolts);
    rightAuto_.update(readings_.right.peakMillivolts);
    showReadings();
    optionsChanged();
}

void XyWindow::optionsChanged() {
    // A new orientation is read anew: the figure's own reading depends on it.
    if (across() != view_.across)
        readTotal_ = -1;
    // Set before the two calls below, which assign the channels to the axes by view_.across.
    view_.across = across();
    chooseRanges();
    chooseEllipse();
    figure_->setView(view_);
    figure_->drawFrame();
}

void XyWindow::chooseRanges() {
    double left = kFirstRangeMillivolts;
    double right = kFirstRangeMillivolts;
    // Entry 1 follows the host's ranges; otherwise each channel's own peaks decide, once there are
    // readings.
    if (ranges_->currentIndex() == 1) {
        left = RangeMillivolts(host_.leftRange());
        right = RangeMillivolts(host_.rightRange());
    } else if (hasReadings_) {
        left = leftAuto_.range();
        right = rightAuto_.range();
    }
    // The larger range serves both: 50 and 200 mV become 200 mV each, so neither axis shrinks.
    if (equal_->isChecked())
        left = right = std::max(left, right);
    const bool rightAcross = view_.across == Across::Right;
    view_.xRange = rightAcross ? right : left;
    view_.yRange = rightAcross ? left : right;
}

void XyWindow::chooseEllipse() {
    const XyReadings& r = readings_;
    // An ellipse needs one common frequency and a phasor strong enough in both channels for its
    // phase to mean something.
    view_.ellipse =
        predicted_->isChecked() && hasReadings_ && r.sameFrequency && !r.left.weak && !r.right.weak;
    if (!view_.ellipse)
        return;
    const bool rightAcross = view_.across == Across::Right;
    const ChannelReading& x = rightAcross ? r.right : r.left;
    const ChannelReading& y = rightAcross ? r.left : r.right;
    const double xFactor = rightAcross ? calibration_.rightFactor : calibration_.leftFactor;
    const double yFactor = rightAcross ? calibration_.leftFactor : calibration_.rightFactor;
    // The phasor's length is in peak counts, so this is the half width in peak millivolts.
    view_.ellipseX = std::abs(x.phasor) * xFactor / std::numbers::sqrt2;
    view_.ellipseY = std::abs(y.phasor) * yFactor / std::numbers::sqrt2;
    const double lead = r.phaseDegrees * std::numbers::pi / 180;
    // The lead of the vertical channel over the horizontal one. phaseDegrees is L's lead over R,
    // so 30° stays 30° with R across and becomes −30° with L across.
    view_.ellipseLead = rightAcross ? lead : -lead;
    view_.ellipseCentre = QPointF(x.offsetMillivolts, y.offsetMillivolts);
}

int XyWindow::traceFrames() const {
    if (!hasReadings_)
        return kFirstTraceFrames;
    const XyReadings& r = readings_;
    double seconds = 0.0;
    // Twice the time the figure takes to close: p periods of L, q of R.
    if (r.bothPeriodic && r.fraction.error <= kNearFraction)
        seconds = 2.0 * r.fraction.q / r.right.hz;
    else if (r.bothPeriodic)
        seconds = 2.0 / std::min(r.left.hz, r.right.hz);
    else if (r.left.periodic() || r.right.periodic())
        seconds = 2.0 / (r.left.periodic() ? r.left.hz : r.right.hz);
    else
        return kFirstTraceFrames;
    return std::clamp(static_cast<int>(std::lround(seconds * kRate)), kShortestTraceFrames,
                      kMaxTraceFrames);
}

void XyWindow::drawNow() {
    const std::int64_t total = history_->total();
    int count = 0;
    if (total > 0) {
        // The trace plays the input a buffer late and moves on between
        // buffers as time does, so that it runs smoothly.
        const std::int64_t lag = lastBufferFrames_;
        // 441 frames pass in 10 ms, which is 10,000,000 ns. The clamp below keeps the head within
        // the last buffer, so when no more buffers come the trace stops at the newest frame.
        const std::int64_t moved =
            sinceBuffer_.isValid() ? sinceBuffer_.nsecsElapsed() * 441 / 10'000'000 : 0;
        const std::int64_t head = total - lag + std::clamp<std::int64_t>(moved, 0, lag);
        const std::int64_t from = std::max(head - traceFrames(), history_->first());
        const int frames = static_cast<int>(std::max<std::int64_t>(head - from, 0));
        // At most kMaxTraceFrames frames are copied, so traceSamples_ must already have room for
        // twice as many samples.
        if (frames > 1 && history_->copy(from, frames, traceSamples_.data())) {
            const int most = std::clamp(4 * figure_->width(), 400, kMaxTracePoints);
            // Rounded up, so that the points never exceed `most`: 8820 frames at a width of 500
            // give a limit of 2000, a step of 5 and 1764 points.
            const int step = (frames + most - 1) / most;
            const bool rightAcross = view_.across == Across::Right;
            const double fr = calibration_.rightFactor;
            const double fl = calibration_.leftFactor;
            for (int i = 0; i < frames && count < kMaxTracePoints; i += step) {
                const double r = Millivolts(traceSamples_[static_cast<std::size_t>(2 * i)], fr);
                const double l = Millivolts(traceSamples_[static_cast<std::size_t>(2 * i + 1)], fl);
                tracePoints_[static_cast<std::size_t>(count++)] =
                    rightAcross ? QPointF(r, l) : QPointF(l, r);
            }
        }
    }
    // The view points into tracePoints_, which therefore must not be resized while the figure uses
    // it. With no input the count is 0.
    view_.trace = tracePoints_.data();
    view_.traceCount = count;
    // The scope's ranges as they change.
    chooseRanges();
    figure_->setView(view_);
    figure_->drawFrame();
}

void XyWindow::showReadings() {
    if (!hasReadings_) {
        texts_ = XyTexts{};
        // Each readout holds a pointer to its member of XyTexts, so the texts have to be complete
        // before the labels are filled from them.
        for (const Readout& r : readouts_)
            texts_.*r.text = "–";
        texts_.status = "Čeká se na záznam ze vstupu.";
    } else {
        texts_ = DescribeReadings(readings_);
        if (texts_.status.empty())
            texts_.status = "Měření je v pořádku.";
    }
    for (const Readout& r : readouts_)
        r.value->setText(Subscripts(QString::fromStdString(texts_.*r.text)));
    status_->setStatus(QString::fromStdString(texts_.status));
    announce();
}

void XyWindow::announce() {
    // The readings' names carry their values: a screen reader reads them
    // where it finds them, and hears them change no more than this often;
    // a new status is told as a notification, as seldom.
    if (hasReadings_ && sinceAnnounced_.isValid() && sinceAnnounced_.elapsed() < kAnnounceMs)
        return;
    // Started only by real readings, so the waiting text does not hold back the first values.
    if (hasReadings_)
        sinceAnnounced_.start();
    for (const Readout& r : readouts_)
        r.value->setAccessibleName(r.name + QStringLiteral(": ") +
                                   QString::fromStdString(texts_.*r.text));
    if (hasReadings_ && status_->text() != announced_) {
        announced_ = status_->text();
        Announce(*this, status_->spoken());
    }
    figure_->setAccessibleDescription(
        QStringLiteral("fáze L proti R %1, poměr frekvencí %2")
            .arg(QString::fromStdString(texts_.phase), QString::fromStdString(texts_.fraction)));
}

} // namespace duoscope

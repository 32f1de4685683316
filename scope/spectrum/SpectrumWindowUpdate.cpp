/*
 * Carries captured audio through to the window's display. Incoming buffers go to engine_ and are
 * time-stamped for pacing_; tick() then asks pacing_ how far the measurement may reach, lets the
 * engine update to that frame and refreshes the parts of the window, the costlier or more restless
 * ones less often. The show methods read engine_ and calibration_ and turn counts into millivolts
 * through factor(), so tick() must refresh the calibration before it calls them. Without enough
 * input, or with none, only the status changes, and the plot shows it as its message until there
 * is a first spectrum.
 */
#include "SpectrumWindow.h"

#include "SpectrogramView.h"
#include "SpectrumTables.h"
#include "SpectrumTexts.h"
#include "SpectrumView.h"
#include "StatusText.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace duoscope {

namespace {

// The table is measured and shown at every sixth update, about twice a
// second, so that it can be read; until there is one, at every update.
constexpr int kTableEvery = 6;
// The peak's and the cursor's readouts at every third, three or four
// times a second, as a meter's; the plot shows every update.
constexpr int kReadoutsEvery = 3;
// The spectrogram at every second, five times a second: it moves by its
// columns of a tenth of a second, two at a time, for half the drawing.
constexpr int kSpectrogramEvery = 2;
// Live readouts reach a screen reader at most this often.
constexpr int kAnnounceMs = 3000;
// Without a buffer for this long the input is said to be silent.
constexpr int kNoInputMs = 3000;

} // namespace

void SpectrumWindow::burstStarted() {
    engine_->burstStarted();
}

void SpectrumWindow::bufferFilled(const std::int16_t* samples, int bytes) {
    engine_->bufferFilled(samples, bytes);
    lastBuffer_ = clock_.nsecsElapsed();
    // total() is read after the engine has been given the buffer, so that the frame count and the
    // time stamp belong to the same moment.
    pacing_.arrived(engine_->history().total(), lastBuffer_);
}

bool SpectrumWindow::channelShown(SpectrumChannel channel) const {
    const int shown = channels_->currentIndex(); // L a R, L, R
    // Index 0 shows both. Otherwise the two comparisons must agree: at index 2, (shown == 1) is
    // false, which matches Right and not Left.
    return shown == 0 || (shown == 1) == (channel == SpectrumChannel::Left);
}

double SpectrumWindow::factor(SpectrumChannel channel) const {
    return channel == SpectrumChannel::Left ? calibration_.leftFactor : calibration_.rightFactor;
}

void SpectrumWindow::tick() {
    const std::int64_t now = clock_.nsecsElapsed();
    const std::int64_t end = pacing_.end(now);
    // Taken before the freeze check, so that a new calibration reaches saved and copied tables
    // even while the display is frozen.
    calibration_ = host_.calibration();
    if (freeze_->isChecked())
        return;
    const std::int64_t missing = engine_->framesMissing(end);
    // The clock counts nanoseconds: 3000 ms is 3,000,000,000, more than a 32-bit int holds, hence
    // the 64-bit product.
    if (now - lastBuffer_ > std::int64_t{kNoInputMs} * 1000000) {
        showStatus(QStringLiteral("ze vstupu nepřichází záznam"));
        return;
    }
    if (missing > 0) {
        const int length = engine_->settings().length;
        // Seconds gathered and seconds needed: with a length of 16,384 and 4096 frames missing,
        // 0.28 s of 0.37 s.
        showStatus(WaitingText((length - missing) / 44100.0, length / 44100.0));
        return;
    }
    // Nothing is redrawn unless the end has moved on and the engine has made a new spectrum, so
    // updates_ counts successful updates only.
    if (end <= engine_->updatedTo() || !engine_->update(end))
        return;
    ++updates_;
    // Counted before the test, so the first update has the remainder 1 and fills every part at
    // once. The table then follows at 7 and 13, the readouts at 4 and 7, the spectrogram at 3 and
    // 5.
    const bool table = updates_ % kTableEvery == 1;
    if (table || !engine_->harmonics().measured)
        engine_->updateHarmonics(end);
    showStatus(QStringLiteral("měří se"));
    showSpectrum();
    if (updates_ % kSpectrogramEvery == 1)
        showSpectrogram();
    if (updates_ % kReadoutsEvery == 1)
        showPeakAndCursor();
    const bool measured = engine_->harmonics().measured;
    // A table that appears or vanishes between its turns is shown at once; the row count tells
    // what is on screen now.
    if (table || measured != (table_->rowCount() > 0))
        showHarmonics();
    enableFiles();
    // Last, because announce() copies the texts that the labels have just been given.
    announce();
}

void SpectrumWindow::showSpectrum() {
    if (plot_ == nullptr)
        return;
    SpectrumPicture p;
    const bool any = engine_->updatedTo() > 0 && engine_->averaged() > 0;
    double highest = 0.0;
    if (any) {
        const bool millivolts = plot_->levelAxis().unit() == LevelAxis::Unit::Millivolts;
        const auto add = [&](const double* levels, SpectrumChannel c, QColor colour,
                             const QString& name) {
            // With peak hold and both channels there are four traces, each channel's held peaks
            // ahead of its levels. The held ones have no name.
            p.traces[static_cast<std::size_t>(p.traceCount++)] = {
                levels, engine_->bins(), engine_->binHz(), factor(c), colour, name};
            if (!millivolts)
                return; // the dBV axis stays as it is
            // The highest level in view, for the mV axis's top.
            const FrequencyAxis& f = plot_->frequencyAxis();
            // Bin 0 is the block's mean and must not stretch the axis. The ends are rounded
            // outwards to take in the bins on either side of the view: at 2.69 Hz a bin, 20 Hz to
            // 20 kHz covers bins 7 to 7431.
            const int from = std::max(1, static_cast<int>(f.from() / engine_->binHz()));
            const int to = std::min(engine_->bins() - 1,
                                    static_cast<int>(std::ceil(f.to() / engine_->binHz())));
            double top = 0.0;
            for (int k = from; k <= to; ++k)
                top = std::max(top, levels[k]);
            highest = std::max(highest, Millivolts(top, factor(c)));
        };
        for (SpectrumChannel c : {SpectrumChannel::Left, SpectrumChannel::Right}) {
            if (!channelShown(c))
                continue;
            const QColor colour = c == SpectrumChannel::Left ? kSpectrumLeft : kSpectrumRight;
            if (peakHold_->isChecked())
                add(engine_->peaks(c), c, colour.darker(200), QString());
            add(engine_->levels(c), c, colour, ChannelName(c));
        }
        const SpectrumPeak& peak = engine_->peak();
        // The peak is found on the analysed channel alone, so it is marked only while that channel
        // is shown.
        if (peak.found && channelShown(engine_->settings().analysed)) {
            p.peakHz = peak.hz;
            p.peakMv = Millivolts(peak.rms, factor(engine_->settings().analysed));
        }
    } else {
        p.message = status_ != nullptr ? status_->text() : QString();
    }
    // The axis is fitted before the plot gets the picture, so that the new traces meet a scale
    // that already holds them.
    plot_->levelAxis().fit(highest);
    plot_->setPicture(p);
}

void SpectrumWindow::showSpectrogram() {
    if (spectrogram_ == nullptr)
        return;
    SpectrogramPicture p;
    // The picture holds pointers to the engine's history and to the plot's axis, not copies, so
    // both must outlive it. Sharing the axis keeps the two views on the same frequencies.
    p.history = &engine_->spectrogram();
    p.frequency = &plot_->frequencyAxis();
    p.seconds = seconds_->value();
    p.factor = factor(engine_->settings().analysed);
    spectrogram_->setPicture(p);
}

void SpectrumWindow::showPeakAndCursor() {
    if (peak_ == nullptr || cursor_ == nullptr)
        return;
    const SpectrumChannel a = engine_->settings().analysed;
    peak_->setText(engine_->updatedTo() > 0 ? PeakText(engine_->peak(), a, factor(a))
                                            : QStringLiteral("\u2013"));
    const double hz = plot_->cursorHz();
    // NaN stands for no level: it stays when there is no cursor, whose frequency is then not
    // finite, or no spectrum.
    double levels[2] = {NAN, NAN};
    if (std::isfinite(hz) && engine_->updatedTo() > 0) {
        // The nearest bin, kept inside the array: at 2.69 Hz a bin, 1000 Hz is 371.5 bins along
        // and reads bin 372.
        const int bin = std::clamp(static_cast<int>(std::lround(hz / engine_->binHz())), 0,
                                   engine_->bins() - 1);
        levels[0] =
            Millivolts(engine_->levels(SpectrumChannel::Left)[bin], factor(SpectrumChannel::Left));
        levels[1] = Millivolts(engine_->levels(SpectrumChannel::Right)[bin],
                               factor(SpectrumChannel::Right));
    }
    cursor_->setText(CursorText(hz, levels[0], levels[1], channelShown(SpectrumChannel::Left),
                                channelShown(SpectrumChannel::Right), plot_->levelAxis().unit()));
}

void SpectrumWindow::showHarmonics() {
    if (table_ == nullptr)
        return;
    const HarmonicTable& t = engine_->harmonics();
    const SpectrumChannel a = engine_->settings().analysed;
    summary_->setText(engine_->updatedTo() > 0 ? HarmonicsSummary(t, a) : QStringLiteral("\u2013"));
    const int rows = t.measured ? t.count : 0;
    // Shrinking the table deletes the items of the rows cut off, so a row that comes back finds
    // null items below and gets new ones, which the table then owns.
    table_->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const QStringList cells = HarmonicCells(t.rows[static_cast<std::size_t>(r)], factor(a));
        for (int c = 0; c < cells.size(); ++c) {
            QTableWidgetItem* item = table_->item(r, c);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                table_->setItem(r, c, item);
            }
            // Only cells whose text differs are written, so a steady tone leaves most of the table
            // untouched.
            if (item->text() != cells[c])
                item->setText(cells[c]);
        }
    }
    const QString level =
        a == SpectrumChannel::Left ? QStringLiteral("UL [mV]") : QStringLiteral("UR [mV]");
    // The header item of column 2 must have been set before this runs; Qt returns null for a
    // header never given one.
    if (table_->horizontalHeaderItem(2)->text() != level)
        table_->horizontalHeaderItem(2)->setText(level);
}

void SpectrumWindow::showStatus(const QString& text) {
    if (status_ == nullptr || status_->text() == text)
        return;
    // A new state is told at once, the seconds waited for quietly.
    const QString kind = text.section(QLatin1Char(':'), 0, 0);
    status_->setStatus(text, kind != statusKind_ ? StatusText::Tell::Announce
                                                 : StatusText::Tell::Quietly);
    statusKind_ = kind;
    // Until the first update the plot displays this text itself, so it has to be drawn again with
    // it.
    if (engine_->updatedTo() == 0 && plot_ != nullptr)
        showSpectrum();
}

void SpectrumWindow::announce() {
    // An invalid timer means that nothing has been announced yet, so the first call passes at
    // once. Only the accessible names wait; the visible texts keep their own pace.
    if (announced_.isValid() && announced_.elapsed() < kAnnounceMs)
        return;
    announced_.start();
    peak_->setAccessibleName(QStringLiteral("nejvyšší špička: ") + peak_->text());
    cursor_->setAccessibleName(QStringLiteral("kurzor: ") + cursor_->text());
    summary_->setAccessibleName(summary_->text());
}

void SpectrumWindow::enableFiles() {
    const bool spectrum = engine_->updatedTo() > 0;
    // The same conditions as the saving methods test, so a lost fundamental disables the
    // harmonics' buttons again while the spectrum's stay enabled.
    const bool harmonics = spectrum && engine_->harmonics().measured;
    saveSpectrum_->setEnabled(spectrum);
    savePlot_->setEnabled(spectrum);
    saveSpectrogram_->setEnabled(spectrum);
    saveHarmonics_->setEnabled(harmonics);
    copyHarmonics_->setEnabled(harmonics);
}

QString SpectrumWindow::statusText() const {
    return status_->text();
}

QString SpectrumWindow::peakText() const {
    return peak_->text();
}

QString SpectrumWindow::cursorText() const {
    return cursor_->text();
}

QString SpectrumWindow::harmonicsText() const {
    return summary_->text();
}

} // namespace duoscope

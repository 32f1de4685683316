/*
 * Runs one pass of the scope: starts a recording burst, measures both channels, writes amplitudes
 * and frequencies into the form and, while the sweep is periodic, draws grid, scales and traces.
 * MyIdleEvent is the timer's entry, and the generator and step-run handlers call RunFrame
 * directly. Both work on state_, which the recorder's callback and those handlers also use. Within
 * RunFrame a channel's amplitude comes first, then its range step, then its frequency.
 */
#include "TForm1.h"

#include "BurstRecorder.h"
#include "Canvas.h"
#include "ColorPanel.h"
#include "Frequency.h"
#include "ScreenFrame.h"
#include "TextBox.h"
#include "Traces.h"
#include "TriggerChannel.h"

#include <QComboBox>

#include <cstring>

namespace duoscope {

namespace {

// Every pass writes the readouts, also over what a user typed into them;
// comparing first with what the box holds spares the allocation of setting
// an unchanged text.
template <std::size_t N> void ShowText(TextBox* box, const char (&text)[N]) {
    // strnlen stops at N, so a text that fills its array without a terminator is still read within
    // bounds.
    const QLatin1String computed(text, static_cast<qsizetype>(::strnlen(text, N)));
    if (box->text() != computed)
        box->setText(computed);
}

} // namespace

void TForm1::MyIdleEvent() {
    StartBurst();
    if (state_->PeriodicSweep == 1) {
        DrawGrid(*canvas_, *state_);
        RunFrame();
        return;
    }
    // Single sweep: the picture stays, the readouts follow the input.
    LeftAmplitude(*state_, leftLevel_, peaks_);
    ShowText(Edit4, leftLevel_.text);
    ShowText(Edit11, peaks_.text);
    MeasureLeft();
    RightAmplitude(*state_, rightLevel_);
    ShowText(Edit1, rightLevel_.text);
    MeasureRight();
}

void TForm1::RunFrame() {
    ScopeState& s = *state_;
    LeftAmplitude(s, leftLevel_, peaks_);
    ShowText(Edit4, leftLevel_.text);
    ShowText(Edit11, peaks_.text);
    ApplyLeftRangeStep();
    MeasureLeft();
    RightAmplitude(s, rightLevel_);
    ShowText(Edit1, rightLevel_.text);
    ApplyRightRangeStep();
    MeasureRight();

    // With no trigger channel the pass ends here: the readouts are already written, and scales and
    // traces are not redrawn.
    const TriggerChannel trigger = PickTriggerChannel(s, trigItem_);
    if (trigger == TriggerChannel::None)
        return;
    const int timeBaseItem = ComboBox1->currentIndex();
    ApplyTimeBase(*canvas_, s, trigger, timeBaseItem);
    DrawScales(*canvas_, s, timeBaseItem, trigItem_);
    DrawTriggeredTraces(*canvas_, s, trigger);
}

// Both channels steer the one Panel14. The right one is measured last, so its Show or Hide
// overrides the left one's, while its Keep leaves that standing.
void TForm1::MeasureLeft() {
    ShowPanel14(LeftFrequency(*state_, leftFreq_));
    ShowText(Edit12, leftFreq_.text);
}

void TForm1::MeasureRight() {
    ShowPanel14(RightFrequency(*state_, rightFreq_));
    ShowText(Edit8, rightFreq_.text);
}

void TForm1::ApplyLeftRangeStep() {
    const RangeChange change = ApplyLeftRange(*state_, ComboBox9->currentIndex());
    if (!change.changed)
        return;
    Edit2->setText(QString::fromUtf8(change.topLabel.data(), change.topLabel.size()));
    Edit5->setText(QString::fromUtf8(change.bottomLabel.data(), change.bottomLabel.size()));
    canvas_->clear();
}

void TForm1::ApplyRightRangeStep() {
    const RangeChange change = ApplyRightRange(*state_, ComboBox10->currentIndex());
    if (!change.changed)
        return;
    Edit18->setText(QString::fromUtf8(change.topLabel.data(), change.topLabel.size()));
    Edit19->setText(QString::fromUtf8(change.bottomLabel.data(), change.bottomLabel.size()));
    canvas_->clear();
}

void TForm1::ShowPanel14(Panel14Change change) {
    if (change == Panel14Change::Keep)
        return;
    const bool show = change == Panel14Change::Show;
    // isVisibleTo tells whether the panel would show if the window did, so a hidden window causes
    // no needless setVisible.
    if (Panel14->isVisibleTo(this) != show)
        Panel14->setVisible(show);
}

} // namespace duoscope

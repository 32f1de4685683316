#include "TForm1.h"

#include "BurstRecorder.h"
#include "Canvas.h"
#include "ColorPanel.h"
#include "FrameMeasurement.h"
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
    const QLatin1String computed(text, static_cast<qsizetype>(::strnlen(text, N)));
    if (box->text() != computed)
        box->setText(computed);
}

} // namespace

void TForm1::MyIdleEvent() {
    StartBurst();
    if (state_->PeriodicSweep == 1) {
        FramePass(true);
        return;
    }
    // Single sweep: the picture stays, the readouts follow the input.
    frameCache_.MeasureReadouts(*state_, readouts_);
    ShowReadouts();
}

void TForm1::RunFrame() {
    FramePass(false);
}

void TForm1::FramePass(bool idleGrid) {
    ScopeState& s = *state_;
    // What the measurements and the trigger search find decides everything
    // drawn below; they draw nothing themselves, so the picture is drawn in
    // the order it always was: the idle pass's grid, the clearing for a new
    // range, the rest.
    const FrameTrigger trigger = frameCache_.MeasureFrame(
        s, ComboBox9->currentIndex(), ComboBox10->currentIndex(), trigItem_, readouts_);
    const int timeBaseItem = ComboBox1->currentIndex();
    const DrawInputs inputs = DrawInputsOf(s, trigger, timeBaseItem, canvas_->clientWidth(),
                                           canvas_->clientHeight(), idleGrid);
    const bool rangeChanged = readouts_.leftRange.changed || readouts_.rightRange.changed;
    if (!rangeChanged && drawing_.unchanged(inputs, canvas_->revision())) {
        ShowReadouts();
        return;
    }
    if (idleGrid)
        DrawGrid(*canvas_, s);
    ShowReadouts();
    if (trigger.channel != TriggerChannel::None) {
        ApplyTimeBase(*canvas_, s, trigger.channel, timeBaseItem);
        DrawScales(*canvas_, s, timeBaseItem, trigItem_);
        DrawTraces(*canvas_, s, trigger.window);
    }
    drawing_.drawn(inputs, canvas_->revision());
}

void TForm1::ShowReadouts() {
    const FrameReadouts& r = readouts_;
    ShowText(Edit4, r.leftLevel.text);
    ShowText(Edit11, r.peaks.text);
    ShowRangeLabels(r.leftRange, Edit2, Edit5);
    ShowPanel14(r.leftPanel);
    ShowText(Edit12, r.leftFrequency.text);
    ShowText(Edit1, r.rightLevel.text);
    ShowRangeLabels(r.rightRange, Edit18, Edit19);
    ShowPanel14(r.rightPanel);
    ShowText(Edit8, r.rightFrequency.text);
}

void TForm1::ShowRangeLabels(const RangeChange& change, TextBox* top, TextBox* bottom) {
    if (!change.changed)
        return;
    top->setText(QString::fromUtf8(change.topLabel.data(), change.topLabel.size()));
    bottom->setText(QString::fromUtf8(change.bottomLabel.data(), change.bottomLabel.size()));
    canvas_->clear();
}

void TForm1::ShowPanel14(Panel14Change change) {
    if (change == Panel14Change::Keep)
        return;
    const bool show = change == Panel14Change::Show;
    if (Panel14->isVisibleTo(this) != show)
        Panel14->setVisible(show);
}

} // namespace duoscope

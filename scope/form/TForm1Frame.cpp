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
        DrawGrid(*canvas_, *state_);
        RunFrame();
        return;
    }
    // Single sweep: the picture stays, the readouts follow the input.
    MeasureReadouts(*state_, readouts_);
    ShowReadouts();
}

void TForm1::RunFrame() {
    ScopeState& s = *state_;
    MeasureFrame(s, ComboBox9->currentIndex(), ComboBox10->currentIndex(), readouts_);
    ShowReadouts();

    const TriggerChannel trigger = PickTriggerChannel(s, trigItem_);
    if (trigger == TriggerChannel::None)
        return;
    const int timeBaseItem = ComboBox1->currentIndex();
    ApplyTimeBase(*canvas_, s, trigger, timeBaseItem);
    DrawScales(*canvas_, s, timeBaseItem, trigItem_);
    DrawTriggeredTraces(*canvas_, s, trigger);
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

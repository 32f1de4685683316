/*
 * Turns clicks on the scope's buttons, boxes and menu items into changes of the shared ScopeState
 * and of the trigger item that frames use. Several handlers clear the canvas so that old traces do
 * not linger, and two of them also run a frame at once.
 */
#include "TForm1.h"

#include "Canvas.h"
#include "TimeBase.h"
#include "TriggerChannel.h"
#include "VoltageRanges.h"
#include "VolumeControl.h"

#include <QComboBox>
#include <QPushButton>

namespace duoscope {

void TForm1::Button3Click() {
    ScopeState& s = *state_;
    if (s.PeriodicSweep == 1) {
        // The caption names the mode the next click selects, so it changes opposite to
        // PeriodicSweep.
        s.PeriodicSweep = 0;
        Button3->setText(QStringLiteral("periodické"));
        canvas_->clear();
        RunFrame();
    } else {
        s.PeriodicSweep = 1;
        Button3->setText(QStringLiteral("jednorázové"));
    }
}

void TForm1::ShowChannels(int leftVisible, int rightVisible, int comboBox4Item) {
    canvas_->clear();
    state_->LeftVisible = leftVisible;
    state_->RightVisible = rightVisible;
    ComboBox4->setCurrentIndex(comboBox4Item);
    // QComboBox does not emit activated when its index is set from code, so the frames' copy is
    // set here as well.
    trigItem_ = comboBox4Item;
}

void TForm1::RadioButton5Click() {
    ShowChannels(1, 1, kTriggerAutomatic);
}

void TForm1::RadioButton3Click() {
    ShowChannels(1, 0, kTriggerFromLeft);
}

void TForm1::RadioButton4Click() {
    ShowChannels(0, 1, kTriggerFromRight);
}

void TForm1::ComboBox4Click(int index) {
    trigItem_ = index;
    canvas_->clear();
}

void TForm1::ComboBox1Activated(int index) {
    ComboBox1Click(*state_, index);
}

void TForm1::ComboBox9Activated(int index) {
    ComboBox9Click(*state_, index);
}

void TForm1::ComboBox10Activated(int index) {
    ComboBox10Click(*state_, index);
}

void TForm1::file1Click() {
    canvas_->clear();
    RunFrame();
}

void TForm1::mix1Click() {
    OpenVolumeControl(this, "ctmxcm.exe");
}

} // namespace duoscope

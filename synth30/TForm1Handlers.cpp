#include "Synth30Form.h"

#include "Canvas.h"
#include "PeriodSynthesis.h"
#include "TextBox.h"
#include "VolumeControl.h"
#include "VolumeWord.h"

#include <QCloseEvent>
#include <QEvent>

namespace ovtone30 {

void TForm1::RestoreMixerLevels() {
    guard_.RestoreIfSaved();
}

void TForm1::RebuildTone() {
    toneLoop_.StopToneLoop();
    const ToneSamples samples = SynthesizePeriod(state_.HarmonicAmplitudes);
    toneLoop_.StartToneLoop(state_.PitchPosition, samples);
}

void TForm1::DrawHarmonics() {
    plot_.DrawHarmonics(*canvas_, state_);
}

void TForm1::changeEvent(QEvent* event) {
    // Qt reports every activation, also when a message box or another
    // program hands the focus back; the levels are saved and the state set
    // once, when the window first becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        activated_ = true;
        FormActivate();
        // A window manager maximises a new window before it activates it,
        // or with the activation; what is still waiting then may hold the
        // maximise. After that, a window manager that would not maximise
        // leaves the user's first resize to play.
        QMetaObject::invokeMethod(this, &TForm1::EndStartUp, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::WindowStateChange) {
        if (!isMaximized())
            awaitingMaximise_ = false;
        else if (!shown_)
            awaitingMaximise_ = true;
    }
    QMainWindow::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
    shown_ = true;
    QMainWindow::showEvent(event);
}

void TForm1::EndStartUp() {
    awaitingMaximise_ = false;
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

void TForm1::FormActivate() {
    guard_.Save();
    guard_.SynthesizerMute();
    state_.HarmonicAmplitudes[0] = 50;
    state_.HarmonicAmplitudes[1] = 0;
    state_.HarmonicAmplitudes[2] = 0;
    state_.HarmonicAmplitudes[3] = 0;
    state_.DisplayMode = 1;
    DrawHarmonics();
    guard_.SetWaveOut(VolumeWord(15 - ScrollBar31->value()));
    state_.PitchPosition = static_cast<std::uint16_t>(ScrollBar32->value());
    Edit31->setText(QStringLiteral("220"));
}

void TForm1::FormResize() {
    DrawHarmonics();
    // The start-up plays nothing: the resizes up to the first activation,
    // and the maximise of a window shown maximised, which is the first
    // resize once it is on screen, whenever around the activation it comes.
    if (awaitingMaximise_) {
        if (shown_)
            awaitingMaximise_ = false;
        return;
    }
    if (activated_)
        RebuildTone();
}

void TForm1::FormClose() {
    guard_.RestoreIfSaved();
    toneLoop_.StopToneLoop();
}

void TForm1::FormMouseDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        RebuildTone();
    else if (button == Qt::RightButton || button == Qt::MiddleButton)
        toneLoop_.StopToneLoop();
}

void TForm1::Panel1MouseDown(Qt::MouseButton button) {
    FormMouseDown(button);
}

void TForm1::START1Click() {
    RebuildTone();
}

void TForm1::STOP1Click() {
    toneLoop_.StopToneLoop();
}

void TForm1::jednotlivchharmonickchivslednhoprbhu1Click() {
    state_.DisplayMode = 1;
    DrawHarmonics();
}

void TForm1::jenvslednhoprbhu1Click() {
    state_.DisplayMode = 0;
    DrawHarmonics();
}

void TForm1::po1Click() {
    // Each slider that moves updates its amplitude and edit box through
    // its change handler; the others keep whatever their boxes show.
    const HarmonicTable start = StartHarmonics();
    for (std::size_t i = 0; i < kHarmonicCount; ++i)
        harmonicBars_[i]->setValue(start[i]);
    state_.HarmonicAmplitudes = start;
    DrawHarmonics();
    RebuildTone();
}

void TForm1::zobrazenmixnhopultu1Click() {
    OpenVolumeControl(this, "ctmix32.exe");
}

void TForm1::ScrollBar31Change(int position) {
    guard_.SetWaveOut(VolumeWord(15 - position));
}

void TForm1::ScrollBar32Change(int position) {
    state_.PitchPosition = static_cast<std::uint16_t>(position);
    Edit31->setText(QString::number(position * 10));
    RebuildTone();
}

void TForm1::HarmonicScrollBarChange(int k, int position) {
    const auto i = static_cast<std::size_t>(k - 1);
    state_.HarmonicAmplitudes[i] = static_cast<std::uint16_t>(position);
    harmonicEdits_[i]->setText(QStringLiteral(" ") + QString::number(position));
}

void TForm1::HarmonicScrollBarScroll(int k, ScrollKind kind, int position) {
    switch (kind) {
    case ScrollKind::Track:
        toneLoop_.StopToneLoop();
        return;
    case ScrollKind::Position:
    case ScrollKind::LineUp:
    case ScrollKind::LineDown:
    case ScrollKind::PageUp:
    case ScrollKind::PageDown:
        HarmonicScrollBarChange(k, position);
        // The fundamental's slider has always played before it redraws.
        if (k == 1) {
            RebuildTone();
            DrawHarmonics();
        } else {
            DrawHarmonics();
            RebuildTone();
        }
        return;
    case ScrollKind::Top:
    case ScrollKind::Bottom:
    case ScrollKind::EndScroll:
        // Home and End move the slider silently; the tone and the picture
        // catch up at the next rebuild and redraw.
        return;
    }
}

} // namespace ovtone30

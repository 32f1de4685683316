#pragma once

#include "FourHarmonicCurves.h"
#include "FourHarmonicState.h"
#include "MixerGuard.h"
#include "ScrollKindBar.h"
#include "ToneLoop.h"

#include <QMainWindow>

#include <array>
#include <functional>

class Canvas;
class ColorPanel;
class Mixer;
class QPushButton;
class TextBox;
class TonePlayer;

namespace ovtone4 {

// The four-harmonic synthesizer's window: the teal control panel on the
// left, the harmonics and their sum drawn on the black area to its right.
class Tovtone4 : public QMainWindow {
    Q_OBJECT
public:
    // fatalExit ends the program after a tone file that cannot be written.
    Tovtone4(Mixer& mixer, TonePlayer& player, FileCalls& files, std::function<void()> fatalExit,
             QWidget* parent = nullptr);

    // Puts back the mixer levels found at the first activation, if any.
    void RestoreMixerLevels();

    Canvas* canvas() const { return canvas_; }
    const FourHarmonicState& State() const { return state_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPanel();
    void BuildSliders();

    void FormActivate();
    void FormResize();
    void FormMouseDown(Qt::MouseButton button, QPoint pos);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    // ScrollBar1Change to ScrollBar8Change and their scroll handlers, by slider number.
    void SliderChange(int slider, int position);
    void SliderScroll(int slider, ScrollKind kind, int position);
    void ScrollBar9Change(int position);

    void ApplySlider(int slider, int position);
    void LayOutSliders();
    void RebuildTone();
    void DrawFourHarmonics();

    MixerGuard mixerGuard_;
    ToneLoop toneLoop_;
    FourHarmonicState state_;
    CurveScales scales_;
    ToneSamples samples_{};
    bool activated_ = false;

    Canvas* canvas_ = nullptr;
    ColorPanel* panel1_ = nullptr;
    ColorPanel* panel5_ = nullptr;
    std::array<ScrollKindBar*, kHarmonicSliderCount> sliders_{};
    std::array<TextBox*, kHarmonicSliderCount> edits_{};
    // The position each slider's readout and state were last set from.
    std::array<int, kHarmonicSliderCount> appliedPositions_{};
    ScrollKindBar* scrollBar9_ = nullptr;
    TextBox* edit10_ = nullptr;
};

} // namespace ovtone4

#pragma once

#include "HarmonicPlot.h"
#include "MixerGuard.h"
#include "ScrollKindBar.h"
#include "SynthState.h"
#include "ToneLoop.h"

#include <QMainWindow>
#include <QSize>

#include <array>
#include <functional>

class Canvas;
class Mixer;
class QAction;
class TextBox;
class FileCalls;
class TonePlayer;

namespace ovtone30 {

// The synthesizer's one window: thirty harmonic sliders, volume and pitch,
// the picture on the black client area and the looped tone.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // The client area it is built with, before it is maximised.
    static constexpr QSize kDesignClientSize{743, 555};

    TForm1(Mixer& mixer, TonePlayer& player, FileCalls& files, std::function<void()> fatalExit,
           QWidget* parent = nullptr);

    // For an ending that bypasses the close handler; harmless when nothing
    // was saved yet.
    void RestoreMixerLevels();

    Canvas* canvas() const { return canvas_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildSliderPanel();
    void BuildVolumeAndPitch();
    void BuildMenu();

    void FormActivate();
    void EndStartUp();
    void FormResize();
    void FormClose();
    void FormMouseDown(Qt::MouseButton button);
    void Panel1MouseDown(Qt::MouseButton button);
    void START1Click();
    void STOP1Click();
    void jednotlivchharmonickchivslednhoprbhu1Click();
    void jenvslednhoprbhu1Click();
    void po1Click();
    void zobrazenmixnhopultu1Click();
    void ScrollBar31Change(int position);
    void ScrollBar32Change(int position);
    // Harmonic k from 1 to 30; one handler for all thirty sliders.
    void HarmonicScrollBarChange(int k, int position);
    void HarmonicScrollBarScroll(int k, ScrollKind kind, int position);

    void RebuildTone();
    void DrawHarmonics();

    MixerGuard guard_;
    ToneLoop toneLoop_;
    SynthState state_;
    HarmonicPlot plot_;
    bool activated_ = false;
    bool shown_ = false;
    // Shown maximised, until the platform's maximise has come or the
    // start-up has ended without it.
    bool awaitingMaximise_ = false;

    Canvas* canvas_ = nullptr;
    std::array<ScrollKindBar*, kHarmonicCount> harmonicBars_{};
    std::array<TextBox*, kHarmonicCount> harmonicEdits_{};
    ScrollKindBar* ScrollBar31 = nullptr;
    ScrollKindBar* ScrollBar32 = nullptr;
    TextBox* Edit31 = nullptr;
};

} // namespace ovtone30

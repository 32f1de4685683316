/*
 * Brings the scope to a known state: window and control positions, calibration, ranges, time base,
 * trigger, generators and timers. FormCreate does this once after connecting the devices and
 * timers, and the optimum button does it again with a second set of values. Both go through
 * ResetScope, where order matters: calibration comes before the readouts worked out from it, and
 * the player and the idle timer start last.
 */
#include "TForm1.h"

#include "Canvas.h"
#include "ColorPanel.h"
#include "GeneratorReadout.h"
#include "RingPlayer.h"
#include "ScreenFrame.h"
#include "TextBox.h"
#include "TimeBase.h"
#include "TriggerChannel.h"
#include "VolumeWord.h"

#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace duoscope {

namespace {

// The client area the reset gives the window; the time bases are fitted to
// its width.
constexpr int kClientWidth = 794;
constexpr int kClientHeight = 526;

constexpr int kGen1StartAmplitude = 9000;
constexpr int kGen1OptimumAmplitude = 3000;

} // namespace

void TForm1::FormCreate() {
    ConnectDevices();
    connect(canvas_, &Canvas::resized, this, &TForm1::FormResize);
    const QScreen* display = screen();
    idleTimer_.setTimerType(Qt::PreciseTimer);
    // With no screen known the refresh rate is passed as 0.0, so IdlePeriodMs has to give a usable
    // period for that as well.
    idleTimer_.setInterval(IdlePeriodMs(display ? display->refreshRate() : 0.0));
    connect(&idleTimer_, &QTimer::timeout, this, &TForm1::MyIdleEvent);
    // A coarse timer may fire several percent early; a step must last its dwell.
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    ResetScope({.leftRmsFactor = kStartLeftRmsFactor,
                .rightRmsFactor = kStartRightRmsFactor,
                .leftGain = 0.089,
                .rightGain = 0.089,
                .timeBaseItem = kComboBox1Automatic,
                .raiseWaveOut = true,
                .gen1Amplitude = kGen1StartAmplitude,
                .gen1ReadoutMillivolts = kGen1Millivolts,
                .freqFromGenerator = 0});
}

void TForm1::Button2Click() {
    OptimumSettings();
}

// The second calibration set, with the time base and the frequency readouts
// tied to generator 1.
void TForm1::OptimumSettings() {
    ResetScope({.leftRmsFactor = 0.02644596,
                .rightRmsFactor = 0.035,
                .leftGain = 0.042,
                .rightGain = 0.0494,
                .timeBaseItem = kComboBox1Generator,
                .raiseWaveOut = false,
                .gen1Amplitude = kGen1OptimumAmplitude,
                .gen1ReadoutMillivolts = kGen2Millivolts,
                .freqFromGenerator = 1});
}

void TForm1::PlaceControls() {
    // A maximised window would ignore the size.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    move(0, 0);
    // The menu bar's height is added so that the canvas keeps its full 526 rows below it.
    resize(kClientWidth, kClientHeight + menuBar()->heightForWidth(kClientWidth));
    // A window not yet shown gets its resize event later, so the canvas is sized directly for the
    // drawing that follows in the reset.
    canvas_->resize(kClientWidth, kClientHeight);
    Panel110->move(388, 498);
    state_->RightSignStart = 1;
    // The centre is 263, which puts the upper range labels at 37 and the lower ones at 475.
    const int yc = kClientHeight / 2;
    Edit18->move(Edit18->x(), yc - 226);
    Edit2->move(Edit2->x(), yc - 226);
    Edit19->move(Edit19->x(), yc + 212);
    Edit5->move(Edit5->x(), yc + 212);
}

void TForm1::ResetScope(const ResetSet& set) {
    ScopeState& s = *state_;
    s.CaptureCount = kInputBufferBytes;
    PlaceControls();
    // Filled before FactorsInForce() is called; applied_ in turn must be set before
    // ResetGen1Amplitude computes its readout from it.
    resetFactors_.leftFactor = set.leftRmsFactor;
    resetFactors_.rightFactor = set.rightRmsFactor;
    // A card's own calibration holds for both sets: "optimum" changes
    // nothing of the card.
    applied_ = FactorsInForce();
    s.LeftRmsFactor = applied_.leftFactor;
    s.RightRmsFactor = applied_.rightFactor;
    s.LeftGain = set.leftGain;
    s.RightGain = set.rightGain;
    s.Gen2Amplitude = 0;
    s.Gen2Freq = 0;
    // Stays 0 while the reset moves generator 1's bars, whose handler may already draw a frame;
    // the set's own value goes in afterwards.
    s.FreqFromGenerator = 0;
    ResetRanges(s);
    s.PeriodicSweep = 1;
    s.GridLevel = 75;
    DrawGrid(*canvas_, s);
    s.PointStep = 6;
    s.AppliedTimeBase = kNoTimeBase;
    s.AutoTimeBase = 1;
    ComboBox1->setCurrentIndex(set.timeBaseItem);
    ComboBox4->setCurrentIndex(kTriggerAutomatic);
    trigItem_ = kTriggerAutomatic;

    // Comes before SetWaveOut, so that what is saved is the state before the change.
    guard_.Save();
    if (set.raiseWaveOut)
        guard_.SetWaveOut(MakeVolumeWord(0xFFFF, 0));

    ResetGen1Frequency();
    s.LeftFreq = s.RightFreq = 40.0;
    ShowPanel14(Panel14Change::Hide);
    ResetGen1Amplitude(set.gen1Amplitude, set.gen1ReadoutMillivolts);
    s.FreqFromGenerator = set.freqFromGenerator;
    s.AutoTimeBase = 1;

    Panel410->move(0, 472);
    s.SweptOutput = 0;
    s.StepRunActive = 0;
    Timer1.stop();
    // A stopped run's button offers the start again.
    Button203->setText(QStringLiteral("start"));
    s.LeftVisible = s.RightVisible = 1;
    ComboBox9->setCurrentIndex(kRangeBoxAutomatic);
    ComboBox10->setCurrentIndex(kRangeBoxAutomatic);
    RadioButton5->setChecked(true);

    // A failed start gets one more try, and the reset goes on whatever comes of it.
    if (!player_.start())
        player_.start();
    // Starting a running timer would begin its interval anew, so a repeated reset leaves it alone.
    if (!idleTimer_.isActive())
        idleTimer_.start();
}

} // namespace duoscope

#pragma once

#include "CalibrationWindow.h"
#include "FrameCache.h"
#include "FrameMeasurement.h"
#include "Generator.h"
#include "KnownCircuit.h"
#include "MixerGuard.h"
#include "RepeatedDrawing.h"
#include "ResponseRun.h"
#include "RingdownRun.h"
#include "ScopeState.h"
#include "SpectrumHost.h"
#include "SteadyClock.h"
#include "WholeFile.h"
#include "XyHost.h"

#include <QByteArray>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BurstRecorder;
class Canvas;
class CardCalibrations;
class LoopbackAudio;
struct BenchSettings;
class ScreenMenu;
class ColorPanel;
class Mixer;
class QAction;
class QComboBox;
class QPushButton;
class QMenu;
class QRadioButton;
class RingPlayer;
class ScrollKindBar;
class TextBox;

namespace duoscope {

// The input and output devices the oscilloscope runs on.
struct ScopeDevices {
    BurstRecorder& recorder;
    RingPlayer& player;
    // The clock of the frequency response's timing; a steady one when empty.
    NanoClock clock = {};
};

// The oscilloscope's one window: the top bar of readouts and boxes, the
// black screen with grid, scales and traces, and the generator's output.
class ResponseWindow;
class SpectrumWindow;
class XyWindow;

class RingdownWindow;

class TForm1 : public QMainWindow,
               private SweptFields,
               private ResponseHost,
               private RingdownHost,
               private XyHost,
               private CalibrationHost,
               private SpectrumHost {
    Q_OBJECT
public:
    TForm1(ScopeDevices devices, Mixer& mixer, QWidget* parent = nullptr);
    TForm1(BurstRecorder& recorder, RingPlayer& player, Mixer& mixer, QWidget* parent = nullptr);
    ~TForm1() override;

    // For an ending that bypasses the close handler; harmless when nothing
    // was saved yet.
    void RestoreMixerLevels();

    // One pass of the idle loop, and one frame; public so that tests and
    // benchmarks can run them without waiting for the loop's timer.
    void MyIdleEvent();
    void RunFrame();

    Canvas* canvas() const { return canvas_; }
    // What a right click on the black screen offers; nothing at first.
    ScreenMenu& screenMenu() const { return *screenMenu_; }
    // In loopback mode: the virtual circuits on the screen's menu, the
    // loopback set to `start`.
    void OfferVirtualCircuits(LoopbackAudio& cable, const BenchSettings& start);
    ScopeState& state() { return *state_; }
    const QTimer& idleTimer() const { return idleTimer_; }
    // The stepped run's pace, and one tick of it: public so that tests can
    // step a run without waiting for the dwell.
    const QTimer& stepTimer() const { return Timer1; }
    void Timer1Timer();

    // Milliseconds between idle passes for a screen refreshing `hz` times a
    // second (60 when unknown): never faster than the screen.
    static int IdlePeriodMs(double hz);

    // Rooms that take every input buffer while they are open; the input then
    // records without a break. A listener may be removed from inside its
    // own call.
    void AddInputListener(InputListener& listener);
    void RemoveInputListener(InputListener& listener);
    // A room that plays on the output in the generators' stead, one at a
    // time: false, changing nothing, while another holds it. The stepped
    // run stops; what the generators played comes back with the output.
    bool TakeOutput(OutputSource& source);
    void GiveBackOutput(OutputSource& source);
    bool OutputTaken() const { return outputOwner_ != nullptr; }

    // The frequency response: its run, its window (made on first use), and
    // where the exact response of a connected circuit comes from.
    ResponseRun& responseRun() { return *responseRun_; }
    ResponseWindow* responseWindow();
    void setExactResponseSource(std::function<KnownCircuit()> source);
    // The Lissajous figures' window, made on first use.
    XyWindow* xyWindow();
    // The spectrum's window, made on first use.
    SpectrumWindow* spectrumWindow();

    // Damped oscillations: the measurement, its window (made on first
    // use), and the virtual circuit connected, if any.
    RingdownRun& ringdownRun() { return *ringdownRun_; }
    RingdownWindow* ringdownWindow();
    void setCircuitSource(std::function<std::optional<Circuit>()> source);

    // A card's own calibration: which one holds, and the guided procedure's
    // window (made on first use).
    CardCalibrations& cardCalibrations() { return *cardCalibrations_; }
    CalibrationWindow* calibrationWindow();

    // The client area as shown, and the last captured block as it came.
    QImage ScreenPicture() const;
    std::vector<std::int16_t> LastRecord() const;
    bool SavePicture(const QString& path, FileCalls& calls = SystemFileCalls());
    bool SaveRecord(const QString& path, FileCalls& calls = SystemFileCalls());

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The input and output devices: their handlers, and the bursts.
    void ConnectDevices();
    void DisconnectDevices();
    // The output's next block: the room's that holds the output, else the
    // generators'; with `parts`, each generator's alone as well.
    bool FillOutput(std::int16_t* buffer, int& size, const GeneratorParts* parts);
    void StartBurst();

    // The frequency response and the screen's commands.
    void BuildScreenActions();
    void ShowResponseWindow();
    void ShowXyWindow();
    void ShowSpectrumWindow();
    void SavePictureAs();
    void CopyPicture();
    void SaveRecordAs();
    bool playRunTone(bool on) override;
    bool outputFree() const override {
        return outputOwner_ == nullptr || outputOwner_ == responseRun_.get();
    }
    std::optional<std::string> otherPlayer() const override;
    void ShowRingdownWindow();
    bool takeOutput(OutputSource& source) override;
    void giveBackOutput(OutputSource& source) override;
    void toneChanged(double hz, std::int32_t amplitude) override;
    std::optional<std::int64_t> inputAgeFrames() const override;
    Calibration calibration() const override;
    // XyHost, and the spectrum's window's host (SpectrumHost) with it.
    void listenToInput(InputListener& listener, bool on) override;
    VoltRange leftRange() const override;
    VoltRange rightRange() const override;

    // The card's calibration: its items on the screen's menu, its window,
    // and the factors in force on the readouts.
    void BuildCalibrationActions();
    void ShowCalibrationWindow();
    Calibration FactorsInForce() const;
    void ApplyCalibration();
    void ShowCalibrationState();

    // Construction, by area of the window.
    void BuildTopBar();
    void BuildScreenLabels();
    void BuildHiddenPanels();
    void BuildMenu();
    void BuildGeneratorPanels();
    void BuildGeneratorMenu(QMenu* menu);
    void BuildRunPanels();
    void FormCreate();
    void FormResize();
    void FormClose();

    // Handlers.
    void Button3Click();
    void RadioButton5Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void ComboBox4Click(int index);
    void ComboBox1Activated(int index);
    void ComboBox9Activated(int index);
    void ComboBox10Activated(int index);
    void file1Click();
    void mix1Click();
    void ShowChannels(int leftVisible, int rightVisible, int comboBox4Item);

    // Generator panels and their menu.
    void ComboBox7Click(int index);
    void ComboBox8Click(int index);
    void ScrollBar4Change();
    void ScrollBar5Change();
    void Edit13DblClick();
    void Edit14DblClick();
    void Edit403DblClick();
    void Edit409DblClick();
    // A readout's typed whole number: value := valueOf(number), then the
    // bar := value, which clamps it and, when its position changes, runs its
    // handler.
    void ApplyTypedValue(TextBox* box, ScrollKindBar* bar, std::int32_t& value,
                         const std::function<std::int32_t(std::int32_t)>& valueOf);
    int Gen1Readout(std::int32_t amplitude) const;
    int Gen2Readout(std::int32_t amplitude) const;
    void ComboBox410Change(int index);
    void ComboBox411Click(int index);
    void ScrollBar403Change();
    void ScrollBar406Change();
    void ShowGen2Amplitude();
    void zobrazit1Click();
    void zruit1Click();
    void zobrazit2Click();
    void zruit2Click();
    void ResetGen1Frequency();
    void ResetGen1Amplitude(std::int32_t amplitude, double readoutMillivolts);

    // The stepped run and the swept output.
    void Button203Click();
    void Button204Click();
    void PlayStep(std::int32_t hz);
    void WidenFrequencyBarFor(std::int32_t lowest, std::int32_t highest);
    void StopStepRun();
    void Button103Click();
    void Button104Click();
    void zobrazit3Click();
    void zruit3Click();
    void zobrazit4Click();
    void zruit4Click();

    // What the start-up and the optimum reset do differently.
    struct ResetSet {
        double leftRmsFactor, rightRmsFactor;
        double leftGain, rightGain;
        int timeBaseItem;  // ComboBox1's item
        bool raiseWaveOut; // else the levels are only saved
        std::int32_t gen1Amplitude;
        double gen1ReadoutMillivolts; // Edit13 shows amplitude ÷ 32.767 × this
        std::int16_t freqFromGenerator;
    };
    void ResetScope(const ResetSet& set);
    void PlaceControls();
    void Button2Click();
    void OptimumSettings();

    // A frame, after the idle pass's grid when `idleGrid`.
    void FramePass(bool idleGrid);
    // The frame's and the measurements' results on the controls.
    void ShowReadouts();
    void ShowRangeLabels(const RangeChange& change, TextBox* top, TextBox* bottom);
    void ShowPanel14(Panel14Change change);

    // SweptFields over Edit106 and Edit110.
    std::string_view text(Field field) override;
    void setText(Field field, std::string_view text) override;
    void reportNotInteger(Field field, std::string_view text) override;
    TextBox* SweptField(Field field) const;

    BurstRecorder& recorder_;
    RingPlayer& player_;
    // In loopback mode; it may go before the window does.
    QPointer<LoopbackAudio> cable_;
    MixerGuard guard_;
    std::unique_ptr<ScopeState> state_;
    std::vector<InputListener*> listeners_;
    bool dispatching_ = false;
    // While a room holds the output, what the generators played before.
    OutputSource* outputOwner_ = nullptr;
    struct Generators {
        std::int32_t gen1Freq, gen1Amplitude, gen2Freq, gen2Amplitude, sweptOutput;
    } beforeTakeover_{};
    CardCalibrations* cardCalibrations_ = nullptr;
    CalibrationWindow* calibrationWindow_ = nullptr;
    QAction* calibrationState_ = nullptr;
    // The readouts' factors of the last reset (start-up or "optimum") and
    // what the readouts take now: those, or the card's own.
    Calibration resetFactors_;
    Calibration applied_;
    std::unique_ptr<ResponseRun> responseRun_;
    ResponseWindow* responseWindow_ = nullptr;
    XyWindow* xyWindow_ = nullptr;
    std::function<KnownCircuit()> exactSource_;
    std::unique_ptr<RingdownRun> ringdownRun_;
    RingdownWindow* ringdownWindow_ = nullptr;
    std::function<std::optional<Circuit>()> circuitSource_;
    SpectrumWindow* spectrumWindow_ = nullptr;
    int lastBlockBytes_ = 0; // none captured yet
    QTimer idleTimer_;
    QTimer Timer1;
    bool sweptErrorPending_ = false;

    // The readouts' texts as the last pass computed them.
    FrameReadouts readouts_;
    // The frames that show a block again measure and draw it no more.
    FrameCache frameCache_;
    RepeatedDrawing drawing_;
    QByteArray fieldText_;
    // ComboBox4's selected item as a frame sees it: none once its text is edited.
    int trigItem_ = 0;
    // Whether the channel button being clicked was checked when pressed.
    bool channelButtonWasChecked_ = false;

    Canvas* canvas_ = nullptr;
    ScreenMenu* screenMenu_ = nullptr;
    QComboBox* ComboBox4 = nullptr;
    ColorPanel* Panel15 = nullptr;
    QPushButton* Button3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    TextBox* Edit4 = nullptr;
    QComboBox* ComboBox9 = nullptr;
    TextBox* Edit12 = nullptr;
    TextBox* Edit1 = nullptr;
    QComboBox* ComboBox10 = nullptr;
    TextBox* Edit8 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    ColorPanel* Panel10 = nullptr;
    QPushButton* Button2 = nullptr;
    TextBox* Edit18 = nullptr;
    TextBox* Edit19 = nullptr;
    TextBox* Edit2 = nullptr;
    TextBox* Edit5 = nullptr;
    ColorPanel* Panel14 = nullptr;
    ColorPanel* Panel3 = nullptr;
    TextBox* Edit11 = nullptr;

    ColorPanel* Panel110 = nullptr;
    TextBox* Edit130 = nullptr;
    TextBox* Edit106 = nullptr;
    TextBox* Edit109 = nullptr;
    TextBox* Edit110 = nullptr;
    QPushButton* Button103 = nullptr;
    QPushButton* Button104 = nullptr;

    ColorPanel* Panel215 = nullptr;
    TextBox* Edit225 = nullptr;
    TextBox* Edit206 = nullptr;
    TextBox* Edit227 = nullptr;
    TextBox* Edit216 = nullptr;
    TextBox* Edit224 = nullptr;
    QComboBox* ComboBox212 = nullptr;
    TextBox* Edit223 = nullptr;
    TextBox* Edit229 = nullptr;
    TextBox* Edit222 = nullptr;
    QPushButton* Button203 = nullptr;
    QPushButton* Button204 = nullptr;

    ColorPanel* Panel13 = nullptr;
    QComboBox* ComboBox7 = nullptr;
    TextBox* Edit13 = nullptr;
    TextBox* Edit6 = nullptr;
    ScrollKindBar* ScrollBar4 = nullptr;
    ScrollKindBar* ScrollBar5 = nullptr;
    TextBox* Edit14 = nullptr;
    TextBox* Edit3 = nullptr;
    QComboBox* ComboBox8 = nullptr;
    ColorPanel* Panel410 = nullptr;
    QComboBox* ComboBox410 = nullptr;
    TextBox* Edit403 = nullptr;
    TextBox* Edit10 = nullptr;
    ScrollKindBar* ScrollBar403 = nullptr;
    ScrollKindBar* ScrollBar406 = nullptr;
    TextBox* Edit409 = nullptr;
    TextBox* Edit9 = nullptr;
    QComboBox* ComboBox411 = nullptr;
};

} // namespace duoscope

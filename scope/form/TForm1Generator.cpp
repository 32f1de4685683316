/*
 * Builds the control panels of two generators and keeps three things in step for each: the scroll
 * bars, the text readouts and the amplitude and frequency held in the shared scope state. A range
 * box sets a bar's limits and position, the bar's valueChanged signal then writes the state and
 * the readout, and a double click on a readout sends a typed number back through the bar. Qt emits
 * valueChanged only when a value really moves, so several methods also write the state or the text
 * themselves after setting a bar. The panels have to be built before the other methods touch them.
 */
#include "TForm1.h"

#include "BurstRecorder.h"
#include "Canvas.h"
#include "ColorPanel.h"
#include "FormControls.h"
#include "Gen1FrequencyBar.h"
#include "GeneratorReadout.h"
#include "IntEntry.h"
#include "RingPlayer.h"
#include "Rounding.h"
#include "ScrollKindBar.h"
#include "TextBox.h"
#include "TimeBase.h"

#include <QComboBox>
#include <QMenu>

#include <array>

namespace duoscope {

namespace {

constexpr int kPanelWidth = 800;
constexpr int kPanelHeight = 29;
constexpr int kRowTop = 4;
constexpr int kRowHeight = 21;

// Generator 1 starts here and again whenever its panel is shown anew.
constexpr int kGen1StartFreq = 100;
constexpr int kGen1ShownAmplitude = 3000;

// Limits an amplitude bar in the raw counts that the state holds, not in millivolts; the lower
// limit is 0 for every row.
struct AmplitudeRow {
    int maximum;
    int position;
};
// Both amplitude boxes share the rows; the items past them keep the bar.
constexpr std::array<AmplitudeRow, 7> kAmplitudeRows{{{32767, 16384},
                                                      {16384, 8192},
                                                      {8200, 4100},
                                                      {3280, 164},
                                                      {1640, 164},
                                                      {820, 164},
                                                      {328, 164}}};

// Holds bar positions. For generator 2 they are the frequency itself; for generator 1, positions
// from 1000 up go through Gen1KilohertzBandFreq first.
struct FrequencyRow {
    int minimum;
    int maximum;
    int position;
};
// The order has to match kFrequencyItems, because the index of the chosen item picks the row.
constexpr std::array<FrequencyRow, 4> kFrequencyRows{
    {{20, 100, 50}, {100, 1000, 100}, {1000, 20000, 4000}, {10, 20000, 100}}};
constexpr int kRangeHzTo1kHz = 1;
constexpr int kRange1kHzTo20kHz = 2;
// These are the first items past the rows: 7 follows the seven amplitude rows, 4 the four
// frequency rows. A new row would shift them.
constexpr int kGen1Off = 7;
constexpr int kGen2Off = 4;

constexpr std::array<const char*, 8> kComboBox7Items{" 0 až 1 V",    " 0 až 500 mV", " 0 až 200 mV",
                                                     " 0 až 100 mV", " 0 až 50 mV",  " 0 až 20 mV",
                                                     " 0 až 10 mV ", "  vypnuto"};
// The labels are not those of ComboBox7 at the same index: item 0 reads 2000 mV here and 1 V
// there, yet both take the row with maximum 32767.
constexpr std::array<const char*, 9> kComboBox410Items{
    " 0 až 2000m V", " 0 až 1000mV", " 0 až 500 mV",
    " 0 až 200 mV",  " 0 až 100 mV", " 0 až 50 mV",
    " 0 až 20 mV",   " 0 až 10 mV ", ""};
constexpr std::array<const char*, 4> kFrequencyItems{"20 Hz až 100 Hz", "100 Hz až 1 kHz",
                                                     "1 kHz až 20 kHz", "10 Hz až 20 kHz"};

QString Int(std::int32_t value) {
    return QString::number(value);
}

// The left edge also decides the width: an amplitude box at 4 gets 101 and so ends about where its
// readout begins (4 + 101 = 105 against 104), while a frequency box gets 120.
template <std::size_t N>
QComboBox* MakeBox(QWidget* parent, const char* name, int left,
                   const std::array<const char*, N>& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(left, kRowTop, left == 4 ? 101 : 120, kRowHeight);
    for (const char* item : items)
        box->addItem(QString::fromUtf8(item));
    return box;
}

TextBox* MakeBox(QWidget* parent, const char* name, int left, int width, const QString& text,
                 bool unitLabel) {
    const QRect geometry(left, kRowTop, width, kRowHeight);
    return unitLabel ? MakeLabel(parent, name, geometry, kTeal, kWhite, text)
                     : MakeEdit(parent, name, geometry, kWhite, kBlack, text);
}

ScrollKindBar* MakeBar(QWidget* parent, const char* name, int left, int width, const char* hint) {
    auto* bar = new ScrollKindBar(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(left, kRowTop, width, kRowHeight);
    bar->setToolTip(QString::fromUtf8(hint));
    return bar;
}

} // namespace

// The result depends on the calibration in applied_, so a readout already on screen stays as it
// was until something writes it again.
int TForm1::Gen1Readout(std::int32_t amplitude) const {
    return GeneratorReadoutMv(amplitude, applied_, kGen1Millivolts);
}

int TForm1::Gen2Readout(std::int32_t amplitude) const {
    return GeneratorReadoutMv(amplitude, applied_, kGen2Millivolts);
}

void TForm1::BuildGeneratorPanels() {
    Panel13 = MakePanel(canvas_, "Panel13", QRect(0, 0, kPanelWidth, kPanelHeight), kTeal);
    ComboBox7 = MakeBox(Panel13, "ComboBox7", 4, kComboBox7Items);
    Edit13 = MakeBox(Panel13, "Edit13", 104, 57, QString(), false);
    Edit6 = MakeBox(Panel13, "Edit6", 137, 25, QStringLiteral("mV"), true);
    ScrollBar4 = MakeBar(Panel13, "ScrollBar4", 164, 221, "nastavení amplitudy");
    // These limits are provisional; ResetGen1Amplitude and ResetGen1Frequency give generator 1's
    // bars their working ranges.
    ScrollBar4->setup(0, 100, 1, 1, 0);
    ScrollBar5 = MakeBar(Panel13, "ScrollBar5", 388, 219, "nastavení frekvence");
    ScrollBar5->setup(0, 100, 1, 10, 0);
    Edit14 = MakeBox(Panel13, "Edit14", 608, 67, QString(), false);
    Edit14->setToolTip(QStringLiteral("double click"));
    Edit3 = MakeBox(Panel13, "Edit3", 648, 27, QStringLiteral(" Hz"), true);
    ComboBox8 = MakeBox(Panel13, "ComboBox8", 674, kFrequencyItems);

    Panel410 = MakePanel(canvas_, "Panel410", QRect(0, 0, kPanelWidth, kPanelHeight), kTeal);
    Panel410->hide();
    ComboBox410 = MakeBox(Panel410, "ComboBox410", 4, kComboBox410Items);
    Edit403 = MakeBox(Panel410, "Edit403", 104, 57, QStringLiteral("1000"), false);
    Edit10 = MakeBox(Panel410, "Edit10", 138, 24, QStringLiteral("mV"), true);
    ScrollBar403 = MakeBar(Panel410, "ScrollBar403", 164, 221, "nastavení amplitudy");
    ScrollBar403->setup(0, 32767, 1, 10, 1000);
    ScrollBar406 = MakeBar(Panel410, "ScrollBar406", 388, 219, "nastavení frekvence");
    ScrollBar406->setup(100, 1000, 1, 1, 500);
    Edit409 = MakeBox(Panel410, "Edit409", 608, 67, QStringLiteral(" 500"), false);
    Edit9 = MakeBox(Panel410, "Edit9", 648, 27, QStringLiteral(" Hz"), true);
    ComboBox411 = MakeBox(Panel410, "ComboBox411", 674, kFrequencyItems);
    ComboBox411->addItem(QStringLiteral("     zrušit"));

    // Each unit label lies over the right end of its box, after the number.
    for (QWidget* label : {Edit6, Edit3, Edit10, Edit9})
        label->raise();
    // Child widgets without a font of their own inherit the panel's, so setting it here reaches
    // the controls inside.
    for (ColorPanel* panel : {Panel13, Panel410}) {
        QFont font = panel->font();
        font.setBold(true);
        panel->setFont(font);
    }

    // Connected last, so that the setup calls above run no handler. The boxes use activated, which
    // Qt emits only for a user's choice: setCurrentIndex in the reset code therefore moves a box
    // without running its click handler.
    connect(ComboBox7, &QComboBox::activated, this, &TForm1::ComboBox7Click);
    connect(ComboBox8, &QComboBox::activated, this, &TForm1::ComboBox8Click);
    connect(ScrollBar4, &QScrollBar::valueChanged, this, &TForm1::ScrollBar4Change);
    connect(ScrollBar5, &QScrollBar::valueChanged, this, &TForm1::ScrollBar5Change);
    connect(Edit13, &TextBox::doubleClicked, this, &TForm1::Edit13DblClick);
    connect(Edit14, &TextBox::doubleClicked, this, &TForm1::Edit14DblClick);
    connect(ComboBox410, &QComboBox::activated, this, &TForm1::ComboBox410Change);
    connect(ComboBox411, &QComboBox::activated, this, &TForm1::ComboBox411Click);
    connect(Edit403, &TextBox::doubleClicked, this, &TForm1::Edit403DblClick);
    connect(Edit409, &TextBox::doubleClicked, this, &TForm1::Edit409DblClick);
    connect(ScrollBar403, &QScrollBar::valueChanged, this, &TForm1::ScrollBar403Change);
    connect(ScrollBar406, &QScrollBar::valueChanged, this, &TForm1::ScrollBar406Change);
}

void TForm1::BuildGeneratorMenu(QMenu* menu) {
    // The parent menu owns each submenu and the submenu owns its two actions, so no pointers are
    // kept; the object names are what they can be found by.
    const auto submenu = [this, menu](const char* title, const char* show, const char* hide,
                                      void (TForm1::*onShow)(), void (TForm1::*onHide)()) {
        QMenu* sub = menu->addMenu(QString::fromUtf8(title));
        QAction* showItem = sub->addAction(QStringLiteral("zobrazit"));
        showItem->setObjectName(QString::fromLatin1(show));
        connect(showItem, &QAction::triggered, this, onShow);
        QAction* hideItem = sub->addAction(QStringLiteral("zrušit"));
        hideItem->setObjectName(QString::fromLatin1(hide));
        connect(hideItem, &QAction::triggered, this, onHide);
    };
    submenu("generátor 1", "zobrazit1", "zruit1", &TForm1::zobrazit1Click, &TForm1::zruit1Click);
    submenu("generátor 2", "zobrazit2", "zruit2", &TForm1::zobrazit2Click, &TForm1::zruit2Click);
    submenu("automatický", "zobrazit3", "zruit3", &TForm1::zobrazit3Click, &TForm1::zruit3Click);
    submenu("rozmítaný", "zobrazit4", "zruit4", &TForm1::zobrazit4Click, &TForm1::zruit4Click);
}

void TForm1::ResetGen1Frequency() {
    ScopeState& s = *state_;
    // With the canvas 526 high this gives 263 + 235 = 498, leaving room below for 28 of the
    // panel's 29 rows.
    Panel13->move(0, canvas_->height() / 2 + 235);
    ScrollBar5->setMinimum(kGen1StartFreq);
    ScrollBar5->setMaximum(1000);
    ScrollBar5->setValue(kGen1StartFreq);
    // Written here too, because a bar already standing at 100 emits no signal and ScrollBar5Change
    // would not run.
    s.Gen1Freq = kGen1StartFreq;
    Edit14->setText(QLatin1Char(' ') + Int(kGen1StartFreq));
    ScrollBar5->setSingleStep(1);
    ScrollBar5->setPageStep(10);
}

// The caller passes the readout scale because the two reset sets use different ones.
void TForm1::ResetGen1Amplitude(std::int32_t amplitude, double readoutMillivolts) {
    ComboBox7->setCurrentIndex(0);
    ComboBox8->setCurrentIndex(kRangeHzTo1kHz);
    ScrollBar4->setMinimum(0);
    ScrollBar4->setMaximum(32767);
    ScrollBar4->setValue(amplitude);
    state_->Gen1Amplitude = amplitude;
    // Has to come after setValue: that may run ScrollBar4Change, which writes the text on the
    // kGen1Millivolts scale, and the caller's scale must win.
    Edit13->setText(Int(GeneratorReadoutMv(amplitude, applied_, readoutMillivolts)));
}

void TForm1::ComboBox7Click(int index) {
    ScopeState& s = *state_;
    // Tested before the bounds check, which would turn this item away. Only the state goes to 0;
    // the bar keeps its position, and its next move sets an amplitude again.
    if (index == kGen1Off) {
        s.Gen1Amplitude = 0;
        Edit13->setText(Int(0));
        return;
    }
    if (index < 0 || index >= static_cast<int>(kAmplitudeRows.size()))
        return;
    const AmplitudeRow row = kAmplitudeRows[static_cast<std::size_t>(index)];
    ScrollBar4->setMinimum(0);
    // A lower maximum can move the bar by itself. From 9000, item 3 first pulls it to 3280 and
    // then to 164, and ScrollBar4Change runs for both moves.
    ScrollBar4->setMaximum(row.maximum);
    ScrollBar4->setValue(row.position);
    // The first two items write the state and the readout here as well, which counts when the bar
    // already stood at the row's position; the other rows leave both to the signal.
    if (index <= 1) {
        s.Gen1Amplitude = ScrollBar4->value();
        Edit13->setText(Int(Gen1Readout(s.Gen1Amplitude)));
    }
}

// Works as ComboBox7Click does, but has no item for off, and each move of the bar on the way also
// calls player_.start() through ScrollBar403Change.
void TForm1::ComboBox410Change(int index) {
    if (index < 0 || index >= static_cast<int>(kAmplitudeRows.size()))
        return;
    const AmplitudeRow row = kAmplitudeRows[static_cast<std::size_t>(index)];
    ScrollBar403->setMinimum(0);
    ScrollBar403->setMaximum(row.maximum);
    ScrollBar403->setValue(row.position);
    if (index <= 1) {
        state_->Gen2Amplitude = ScrollBar403->value();
        ShowGen2Amplitude();
    }
}

void TForm1::ComboBox8Click(int index) {
    if (index < 0 || index >= static_cast<int>(kFrequencyRows.size()))
        return;
    const FrequencyRow row = kFrequencyRows[static_cast<std::size_t>(index)];
    // From a lower range the minimum would pass the old maximum.
    if (index == kRange1kHzTo20kHz) {
        // From 20 to 100 Hz at 50, the maximum goes to 20000, the minimum of 1000 lifts the bar to
        // 1000, and the position then takes it to 4000.
        ScrollBar5->setMaximum(row.maximum);
        ScrollBar5->setMinimum(row.minimum);
    } else {
        // Coming down from 1000 to 20000 Hz, the minimum falls to 20 before the maximum drops to
        // 100, so the limits never cross.
        ScrollBar5->setMinimum(row.minimum);
        ScrollBar5->setMaximum(row.maximum);
    }
    ScrollBar5->setValue(row.position);
}

void TForm1::ComboBox411Click(int index) {
    if (index == kGen2Off) {
        Panel410->hide();
        state_->Gen2Amplitude = 0;
        state_->Gen2Freq = 0;
        // Called after the new values are in the state, the order ScrollBar403Change and
        // ScrollBar406Change keep too.
        player_.start();
        return;
    }
    if (index < 0 || index >= static_cast<int>(kFrequencyRows.size()))
        return;
    const FrequencyRow row = kFrequencyRows[static_cast<std::size_t>(index)];
    if (index == kRange1kHzTo20kHz) {
        ScrollBar406->setMaximum(row.maximum);
        ScrollBar406->setMinimum(row.minimum);
    } else {
        ScrollBar406->setMinimum(row.minimum);
        ScrollBar406->setMaximum(row.maximum);
    }
    ScrollBar406->setValue(row.position);
}

void TForm1::ScrollBar4Change() {
    state_->Gen1Amplitude = ScrollBar4->value();
    Edit13->setText(Int(Gen1Readout(state_->Gen1Amplitude)));
}

// Turns the bar position into generator 1's frequency, text, unit and step sizes, then has the
// scope follow. Position 250 gives 250, shown as " 250" with " Hz"; position 1000 is the first to
// take the kilohertz branch, where steps are ten times larger.
void TForm1::ScrollBar5Change() {
    ScopeState& s = *state_;
    const int p = ScrollBar5->value();
    if (p < 1000) {
        s.Gen1Freq = p;
        Edit14->setText(QLatin1Char(' ') + Int(p));
        ScrollBar5->setSingleStep(1);
        ScrollBar5->setPageStep(10);
    } else if (p <= 20000) {
        s.Gen1Freq = Gen1KilohertzBandFreq(p);
        Edit14->setText(QString::fromStdString(Gen1KilohertzText(s.Gen1Freq)));
        ScrollBar5->setSingleStep(10);
        ScrollBar5->setPageStep(100);
    }
    // The unit follows the converted frequency, not the bar position, so it agrees with the number
    // beside it.
    Edit3->setText(s.Gen1Freq >= 1000 ? QStringLiteral("kHz") : QStringLiteral(" Hz"));
    ShowPanel14(Panel14ForGenerator(s.Gen1Freq));
    StartBurst();
    // In a single sweep the picture has to stay, so no frame is drawn then.
    if (s.PeriodicSweep == 1)
        RunFrame();
}

void TForm1::ScrollBar403Change() {
    state_->Gen2Amplitude = ScrollBar403->value();
    player_.start();
    ShowGen2Amplitude();
}

void TForm1::ShowGen2Amplitude() {
    Edit403->setText(Int(Gen2Readout(state_->Gen2Amplitude)));
}

void TForm1::ScrollBar406Change() {
    state_->Gen2Freq = ScrollBar406->value();
    player_.start();
    // Generator 2 shows plain hertz over its whole range: position 4000 reads "4000", and Edit9
    // keeps its unit.
    Edit409->setText(Int(ScrollBar406->value()));
}

// Here value refers to the state field that the bar's handler also writes. With generator 2 at 500
// in the range 100 to 1000, typing 5000 stores 5000 first; the bar then stops at 1000, and its
// handler stores and shows 1000.
void TForm1::ApplyTypedValue(TextBox* box, ScrollKindBar* bar, std::int32_t& value,
                             const std::function<std::int32_t(std::int32_t)>& valueOf) {
    std::int32_t typed = 0;
    // Text that does not convert leaves the state and the bar untouched.
    if (!TextToIntOrReport(this, box->text(), typed))
        return;
    value = valueOf(typed);
    bar->setValue(value);
}

// An amplitude is typed in the readout's unit, so the readout shows the
// typed value back.
void TForm1::Edit13DblClick() {
    ApplyTypedValue(Edit13, ScrollBar4, state_->Gen1Amplitude, [this](std::int32_t mv) {
        return GeneratorCounts(mv, applied_, kGen1Millivolts);
    });
}

// The number is taken as hertz even while the readout shows kilohertz, so 4 kHz is typed as 4000.
void TForm1::Edit14DblClick() {
    ApplyTypedValue(Edit14, ScrollBar5, state_->Gen1Freq, [](std::int32_t hz) { return hz; });
}

void TForm1::Edit403DblClick() {
    ApplyTypedValue(Edit403, ScrollBar403, state_->Gen2Amplitude, [this](std::int32_t mv) {
        return GeneratorCounts(mv, applied_, kGen2Millivolts);
    });
}

void TForm1::Edit409DblClick() {
    ApplyTypedValue(Edit409, ScrollBar406, state_->Gen2Freq, [](std::int32_t hz) { return hz; });
}

void TForm1::zobrazit1Click() {
    ScopeState& s = *state_;
    Panel13->show();
    ScrollBar5->setMinimum(kGen1StartFreq);
    ScrollBar5->setMaximum(1000);
    ScrollBar5->setValue(kGen1StartFreq);
    s.Gen1Freq = ScrollBar5->value();
    Edit14->setText(QLatin1Char(' ') + Int(s.Gen1Freq));
    ScrollBar5->setSingleStep(1);
    ScrollBar5->setPageStep(10);
    s.LeftFreq = s.RightFreq = 40.0;
    // Has to follow the moves of ScrollBar5 above, since its handler may have shown Panel14.
    ShowPanel14(Panel14Change::Hide);
    ComboBox7->setCurrentIndex(0);
    ComboBox8->setCurrentIndex(kRangeHzTo1kHz);
    ScrollBar4->setMinimum(0);
    ScrollBar4->setMaximum(32767);
    ScrollBar4->setValue(kGen1ShownAmplitude);
    s.Gen1Amplitude = ScrollBar4->value();
}

void TForm1::zruit1Click() {
    ScopeState& s = *state_;
    Panel13->hide();
    s.Gen1Amplitude = 0;
    // With generator 1 put away, the time base returns to automatic and no longer follows it.
    ComboBox1->setCurrentIndex(kComboBox1Automatic);
    s.AutoTimeBase = 1;
    s.FreqFromGenerator = 0;
}

void TForm1::zobrazit2Click() {
    ScopeState& s = *state_;
    Panel410->show();
    Panel110->hide();
    Panel215->hide();
    Panel215->setEnabled(false);
    // The values come from the bars, which zruit2Click leaves alone, so generator 2 returns with
    // the settings it had when it was put away.
    s.Gen2Freq = ScrollBar406->value();
    player_.start();
    Edit409->setText(Int(s.Gen2Freq));
    s.Gen2Amplitude = ScrollBar403->value();
    player_.start();
    ShowGen2Amplitude();
}

void TForm1::zruit2Click() {
    Panel410->hide();
    Panel110->hide();
    Panel215->hide();
    // Undoes the disabling by zobrazit2Click; the panel itself stays hidden.
    Panel215->setEnabled(true);
    state_->Gen2Amplitude = 0;
    state_->Gen2Freq = 0;
}

} // namespace duoscope

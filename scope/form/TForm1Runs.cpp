/*
 * Builds the two panels for frequency runs and drives the runs started from them. A step run goes
 * from Button203Click, which checks the fields and plays the first frequency, through one
 * Timer1Timer tick per further step to StopStepRun. The swept output is only switched on and off
 * here through SweptOutput, and its two limits are read and written as text through SweptField.
 * Both runs share ScopeState with the rest of the form, and StepRunActive there decides whether a
 * tick does anything.
 */
#include "TForm1.h"

#include "Canvas.h"
#include "ColorPanel.h"
#include "Fonts.h"
#include "FormControls.h"
#include "IntEntry.h"
#include "MessageBoxes.h"
#include "RingPlayer.h"
#include "ScrollKindBar.h"
#include "StepRun.h"
#include "TextBox.h"
#include "TimeBase.h"

#include <QComboBox>
#include <QPushButton>

#include <array>

namespace duoscope {

namespace {

constexpr int kRowTop = 4;
constexpr int kRowHeight = 21;

QRect Row(int left, int width) {
    return {left, kRowTop, width, kRowHeight};
}

// ComboBox8's items and the range the run widens the bar to.
constexpr int kRange20HzTo100Hz = 0;
constexpr int kRange100HzTo1kHz = 1;
constexpr int kWideLowest = 10;
constexpr int kWideHighest = 20000;
constexpr int kWarnAboveHz = 2500;

constexpr int kTimeBase100ms = 1;

} // namespace

void TForm1::BuildRunPanels() {
    // Over the right half of generator 1's panel: the sweep replaces its
    // frequency controls.
    Panel110 = MakePanel(canvas_, "Panel110", QRect(0, 0, 409, 29), kDarkGrey);
    Panel110->hide();
    // One label carries the whole phrase, with blanks where the value lies: Edit106 starts at 88
    // and covers the gap in this label, which spans 2 to 161. Moving a box means changing the
    // blanks as well.
    Edit130 = MakeLabel(Panel110, "Edit130", Row(2, 159), kSilver, kBlack,
                        QStringLiteral("od frekvence               Hz"));
    Edit106 = MakeEdit(Panel110, "Edit106", Row(88, 49), kWhite, kBlack, QStringLiteral("100"));
    Edit109 = MakeLabel(Panel110, "Edit109", Row(168, 153), kSilver, kBlack,
                        QStringLiteral("do frekvence              Hz"));
    Edit110 = MakeEdit(Panel110, "Edit110", Row(248, 49), kWhite, kBlack, QStringLiteral("500"));
    Button103 = MakeButton(Panel110, "Button103", Row(325, 33), QStringLiteral("start"));
    Button104 = MakeButton(Panel110, "Button104", Row(362, 42), QStringLiteral("zrušit"));

    // Shares its place with generator 2's panel.
    Panel215 = MakePanel(canvas_, "Panel215", QRect(0, 472, 801, 30), kTeal);
    Panel215->hide();
    Edit225 = MakeLabel(Panel215, "Edit225", Row(8, 141), kSilver, kBlack,
                        QStringLiteral("od frekvence                  Hz"));
    Edit206 = MakeEdit(Panel215, "Edit206", Row(80, 45), kWhite, kBlack, QStringLiteral("100"));
    Edit227 = MakeLabel(Panel215, "Edit227", Row(148, 133), kSilver, kBlack,
                        QStringLiteral("do frekvence                Hz"));
    Edit216 = MakeEdit(Panel215, "Edit216", Row(216, 41), kWhite, kBlack, QStringLiteral("200"));
    Edit224 = MakeLabel(
        Panel215, "Edit224", Row(288, 260), kDarkGrey, kWhite,
        QStringLiteral("krok změny frekvence                                           Hz      "
                       "                                    "));
    ComboBox212 = MakeCombo(Panel215, "ComboBox212", Row(400, 89));
    ComboBox212->setEditable(true);
    ComboBox212->addItems({QStringLiteral("automaticky"), QStringLiteral("   ručně")});
    // Set after addItems, because a combo box selects the first item it receives and would
    // overwrite this text.
    ComboBox212->setEditText(QStringLiteral("       ručně"));
    Edit223 = MakeEdit(Panel215, "Edit223", Row(488, 35), kWhite, kBlack, QStringLiteral("10"));
    Edit229 = MakeLabel(Panel215, "Edit229", Row(555, 153), kBlack, kWhite,
                        QStringLiteral("prodleva mezi kroky           sec"));
    Edit222 = MakeEdit(Panel215, "Edit222", Row(656, 25), kWhite, kBlack, QStringLiteral("1"));
    Button203 = MakeButton(Panel215, "Button203", Row(712, 33), QStringLiteral("start"));
    Button204 = MakeButton(Panel215, "Button204", Row(749, 42), QStringLiteral("zrušit"));

    // Plain, not bold: the labels' texts must fit between the value boxes.
    // The swept panel keeps the window's bold font, whose blanks put its
    // "Hz" after the boxes.
    Panel215->setFont(Fonts::SansSerif(11, false));
    // The value boxes lie on the labels that name them.
    for (QWidget* box : std::initializer_list<QWidget*>{Edit106, Edit110, Edit206, Edit216,
                                                        ComboBox212, Edit223, Edit222})
        box->raise();

    connect(Button103, &QPushButton::clicked, this, &TForm1::Button103Click);
    connect(Button104, &QPushButton::clicked, this, &TForm1::Button104Click);
    connect(Button203, &QPushButton::clicked, this, &TForm1::Button203Click);
    connect(Button204, &QPushButton::clicked, this, &TForm1::Button204Click);
}

void TForm1::Button203Click() {
    // Every click reads all four fields, a stopping one too.
    struct Field {
        TextBox* edit;
        const char* empty;
    };
    // The order fixes the meaning of values: start, end, dwell, step. An empty box gets its
    // default before the conversion, so emptiness alone raises no error.
    const std::array<Field, 4> fields{
        {{Edit206, "20"}, {Edit216, "20"}, {Edit222, "1"}, {Edit223, "1"}}};
    std::array<std::int32_t, 4> values{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].edit->text().isEmpty())
            fields[i].edit->setText(QString::fromLatin1(fields[i].empty));
        // The first text that is not an integer ends the click before the run's state is touched.
        // Boxes before it may already have received their defaults.
        if (!TextToIntOrReport(this, fields[i].edit->text(), values[i]))
            return;
    }
    ScopeState& s = *state_;
    // The button toggles, so its caption and StepRunActive have to change together, here and in
    // StopStepRun.
    if (s.StepRunActive == 1) {
        StopStepRun();
        return;
    }
    Button203->setText(QStringLiteral("stop"));
    const StepRunFixes fixes = StartStepRun(s, {values[0], values[1], values[2], values[3]});
    // Each flag StartStepRun returns rewrites its box. The end frequency becomes 21 here, one
    // above the start's 20, while an empty end box is filled with 20.
    if (fixes.from)
        Edit206->setText(QStringLiteral("20"));
    if (fixes.to)
        Edit216->setText(QStringLiteral("21"));
    if (fixes.step)
        Edit223->setText(QStringLiteral("1"));
    if (fixes.dwell)
        Edit222->setText(QStringLiteral("1"));
    // Comes before the first PlayStep, so that the bar can take the run's frequencies and Edit14,
    // which reads the bar back, shows them.
    WidenFrequencyBarFor(s.StepFrom, LastStepFrequency(s));
    PlayStep(s.StepFrom);
    canvas_->clear();
    RunFrame();
    Timer1.start(s.StepDwellMs);
    // The timer fires from the event loop, so the first tick comes after this line and finds the
    // flag set.
    s.StepRunActive = 1;
}

// Plays one step per tick. The click has already played the first frequency, so the index rises
// before it is used: from index 0 with StepCount 4, the ticks play steps 1 to 4 and the fourth
// ends the run.
void TForm1::Timer1Timer() {
    ScopeState& s = *state_;
    if (s.StepRunActive != 1)
        return;
    ++s.StepIndex;
    PlayStep(StepFrequency(s));
    RunFrame();
    if (s.StepIndex == s.StepCount)
        StopStepRun();
}

void TForm1::PlayStep(std::int32_t hz) {
    ScopeState& s = *state_;
    s.Gen1Freq = hz;
    ScrollBar5->setValue(hz);
    // The bar's handler rounds kilohertz to hundreds; the run plays its step.
    s.Gen1Freq = hz;
    // 2500 Hz itself still hides the panel; 2501 Hz shows it.
    ShowPanel14(hz > kWarnAboveHz ? Panel14Change::Show : Panel14Change::Hide);
    Edit14->setText(QLatin1Char(' ') + QString::number(ScrollBar5->value()));
    // The readout is now whole hertz, whatever unit the handler chose.
    Edit3->setText(QStringLiteral(" Hz"));
    // 99 Hz selects the first range; 100 Hz and everything above select the second, steps beyond 1
    // kHz included.
    ComboBox8->setCurrentIndex(hz < 100 ? kRange20HzTo100Hz : kRange100HzTo1kHz);
}

// Leaves the bar alone if both ends fit. With a bar of 20 to 100, a run from 50 to 200 fails on
// the upper end and the bar becomes 10 to 20000.
void TForm1::WidenFrequencyBarFor(std::int32_t lowest, std::int32_t highest) {
    if (lowest >= ScrollBar5->minimum() && highest <= ScrollBar5->maximum())
        return;
    // A superset of every range the box offers: the position stays.
    ScrollBar5->setMinimum(kWideLowest);
    ScrollBar5->setMaximum(kWideHighest);
}

// Leaves Gen1Freq as it is, so generator 1 keeps the last step's frequency. It may be called with
// no run active, as Button204Click does.
void TForm1::StopStepRun() {
    Button203->setText(QStringLiteral("start"));
    state_->StepRunActive = 0;
    Timer1.stop();
}

void TForm1::Button204Click() {
    Panel215->hide();
    state_->SweptOutput = 0;
    StopStepRun();
}

void TForm1::Button103Click() {
    ScopeState& s = *state_;
    ComboBox1->setCurrentIndex(kTimeBase100ms);
    // Cleared after the combo box is set, so that it ends at 0 even if the box's change handler
    // sets it. The flags are all in place before the player starts.
    s.AutoTimeBase = 0;
    s.FreqFromGenerator = 0;
    s.SweptOutput = 1;
    player_.start();
}

void TForm1::Button104Click() {
    Panel110->hide();
    state_->SweptOutput = 0;
}

void TForm1::zobrazit3Click() {
    ScopeState& s = *state_;
    Panel215->show();
    // zobrazit4Click leaves this panel disabled, so showing it is not enough.
    Panel215->setEnabled(true);
    Panel410->hide();
    s.SweptOutput = 0;
    player_.start();
    Panel110->hide();
    s.Gen2Amplitude = 0;
    s.Gen2Freq = 0;
}

// Enables both panels again but leaves the run itself alone; Button204Click is the handler that
// also stops it.
void TForm1::zruit3Click() {
    Panel215->hide();
    Panel110->setEnabled(true);
    Panel215->setEnabled(true);
}

// The step panel is disabled as well as hidden; zobrazit3Click, zruit3Click and zruit4Click enable
// it again.
void TForm1::zobrazit4Click() {
    Panel110->show();
    Panel215->setEnabled(false);
    Panel215->hide();
    Panel410->hide();
    state_->Gen2Amplitude = 0;
    state_->Gen2Freq = 0;
}

void TForm1::zruit4Click() {
    Panel110->hide();
    Panel215->setEnabled(true);
    Panel410->hide();
}

TextBox* TForm1::SweptField(Field field) const {
    return field == Field::From ? Edit106 : Edit110;
}

// The view points into fieldText_, which the next call overwrites for either field. A caller must
// finish with one limit before asking for the other.
std::string_view TForm1::text(Field field) {
    fieldText_ = SweptField(field)->text().toUtf8();
    return {fieldText_.constData(), static_cast<std::size_t>(fieldText_.size())};
}

void TForm1::setText(Field field, std::string_view text) {
    SweptField(field)->setText(Utf8(text));
}

void TForm1::reportNotInteger(Field, std::string_view text) {
    // Every refill of the ring meets the same field: one box, shown once the
    // fill has returned, tells the user.
    if (sweptErrorPending_)
        return;
    sweptErrorPending_ = true;
    // The text is converted into the lambda's own variable, since the view may be gone when the
    // event loop runs it. With `this` as context, the call is dropped if the form is destroyed
    // first. The flag falls only after the message call returns, so reports until then are
    // ignored.
    QTimer::singleShot(0, this, [this, shown = Utf8(text)] {
        MessageBoxes::ShowConversionError(this, shown);
        sweptErrorPending_ = false;
    });
}

} // namespace duoscope

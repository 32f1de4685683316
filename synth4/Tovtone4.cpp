/*
 * Runs the four-harmonic synthesizer's window: builds the controls from tables and turns their
 * signals into state, picture and sound. A harmonic slider's move goes through SliderScroll or
 * SliderChange to ApplySlider, which updates state_ and the readout; RebuildTone and
 * DrawFourHarmonics then work from state_, the picture also from scales_, which follows the canvas
 * size. The mixer levels are saved at the first activation, before the volume is set, and restored
 * on closing. sliders_, edits_ and appliedPositions_ share one index, the slider number minus 1.
 */
#include "Tovtone4.h"

#include "Canvas.h"
#include "ColorPanel.h"
#include "Fonts.h"
#include "FourHarmonicControls.h"
#include "FourHarmonicDrawing.h"
#include "FourHarmonicLayout.h"
#include "FourHarmonicSynthesis.h"
#include "MessageBoxes.h"
#include "Synth4AccessibleNames.h"
#include "TextBox.h"
#include "VolumeControl.h"
#include "VolumeWord.h"

#include <QCloseEvent>
#include <QPushButton>

#include <utility>

namespace ovtone4 {

namespace {

const char* const kHelpText =
    "Reprodukce stiskem levého tlačítka myši nad ovládačem START a nebo kdekoliv nad černou "
    "nebo barevnou plochou. Zastavení reprodukce  ovládačem STOP i stiskem pravého tlačítka "
    "myši nad černou nebo barevnou plochou";

// One push button of the top row; click is the member function that BuildPanel connects to it.
struct ButtonRow {
    const char* name;
    const char* caption;
    const char* hint; // nullptr: none
    ControlRect rect;
    void (Tovtone4::*click)();
};

struct LabelRow {
    const char* name;
    const char* caption;
    ControlRect rect;
    // 0xRRGGBB without alpha; QColor makes an opaque colour of it, so 0x000000 is solid black.
    std::uint32_t captionColor;
    bool bold;
    bool clickable; // Panel6 ignores the mouse
};

// BuildPanel finds Panel5 again by its name, so that name must stay the same in both places.
const LabelRow kLabels[] = {
    {"Panel4", "hlasitost", {8, 16, 57, 17}, kWhite, true, true},
    {"Panel6", "[ - dB ]", {8, 32, 57, 17}, kWhite, false, false},
    {"Panel2", "   amplitudy harmonických v %  ", {80, 16, 150, 17}, 0x000000, false, true},
    {"Panel3", "   první        druhá  třetí   čtvrtá", {80, 32, 145, 17}, 0x000000, false, true},
    {"Panel5",
     "                          f1[Hz]     fázový posuv [stupně]",
     {8, 288, 233, 16},
     0x000000,
     false,
     true},
};

constexpr ControlRect kEdit10Rect{16, 48, 41, 21};
constexpr ControlRect kScrollBar9Rect{16, 72, 41, 209};
// Three steps of 3 dB, hence the 9 that BuildPanel writes into Edit10; change both together.
constexpr int kScrollBar9Start = 3;

void Place(QWidget* w, const ControlRect& r) {
    w->setGeometry(r.left, r.top, r.width, r.height);
}

// The tables hold Czech text as UTF-8 bytes, so it is decoded explicitly.
QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

Tovtone4::Tovtone4(Mixer& mixer, TonePlayer& player, FileCalls& files,
                   std::function<void()> fatalExit, QWidget* parent)
    : QMainWindow(parent), mixerGuard_(mixer), toneLoop_(player, files, this, std::move(fatalExit)),
      canvas_(new Canvas(this)) {
    setObjectName(QStringLiteral("ovtone4"));
    setWindowTitle(QStringLiteral("ovtone4 – skládání čtyř harmonických"));
    setCentralWidget(canvas_);
    BuildPanel();
    BuildSliders();
    ApplyAccessibleNames(this, Synth4AccessibleNames());
    connect(canvas_, &Canvas::resized, this, &Tovtone4::FormResize);
    connect(canvas_, &Canvas::mousePressed, this, &Tovtone4::FormMouseDown);
    move(316, 187);
    resize(599, 570);
    // Taken from the requested size, so that valid scales exist before the canvas reports its own
    // size through FormResize.
    scales_ = ScalesFor(599, 570);
}

// Creates the teal control panel with its buttons, captions and volume slider. It must run before
// BuildSliders, which puts its sliders on panel1_ and then sets the mouse attribute on all the
// panel's direct children.
void Tovtone4::BuildPanel() {
    panel1_ = new ColorPanel(canvas_);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setColor(QColor(kTeal));
    panel1_->setGeometry(0, 0, 233, 570);
    connect(panel1_, &ColorPanel::mousePressed, this, &Tovtone4::FormMouseDown);

    const ButtonRow buttons[] = {
        {"Button1",
         "start",
         "zahájí generování výsledného průběhu",
         {0, 0, 57, 17},
         &Tovtone4::Button1Click},
        {"Button2", "stop", "zastaví generování", {56, 0, 49, 17}, &Tovtone4::Button2Click},
        {"Button4", "mixážní pult", nullptr, {104, 0, 81, 17}, &Tovtone4::Button4Click},
        {"Button3", "pomoc", "zobrazí návod k obsluze", {184, 0, 52, 17}, &Tovtone4::Button3Click},
    };
    for (const ButtonRow& row : buttons) {
        auto* button = new QPushButton(Text(row.caption), panel1_);
        button->setObjectName(Text(row.name));
        button->setFont(Fonts::SansSerif(11, true));
        if (row.hint != nullptr)
            button->setToolTip(Text(row.hint));
        Place(button, row.rect);
        // clicked also carries a checked flag, which Qt drops because the handlers take no
        // argument.
        connect(button, &QPushButton::clicked, this, row.click);
    }

    for (const LabelRow& row : kLabels) {
        auto* label = new ColorPanel(panel1_);
        label->setObjectName(Text(row.name));
        label->setColor(QColor(kTeal));
        label->setCaption(Text(row.caption));
        label->setCaptionColor(QColor(row.captionColor));
        if (row.bold)
            label->setFont(Fonts::SansSerif(11, true));
        Place(label, row.rect);
        // A press on these captions plays or stops the tone like one on the panel itself.
        if (row.clickable)
            connect(label, &ColorPanel::mousePressed, this, &Tovtone4::FormMouseDown);
    }

    // Needs the loop above to have created the label: findChild returns null for a missing name,
    // and LayOutSliders uses panel5_ unchecked.
    panel5_ = panel1_->findChild<ColorPanel*>(QStringLiteral("Panel5"));

    edit10_ = new TextBox(panel1_);
    edit10_->setObjectName(QStringLiteral("Edit10"));
    Place(edit10_, kEdit10Rect);
    edit10_->setText(QStringLiteral("     9"));
    edit10_->setReadOnly(true);

    scrollBar9_ = new ScrollKindBar(Qt::Vertical, panel1_);
    scrollBar9_->setObjectName(QStringLiteral("ScrollBar9"));
    Place(scrollBar9_, kScrollBar9Rect);
    // Set before the signal is connected, so ScrollBar9Change does not run for the start position;
    // FormActivate sends the first volume.
    scrollBar9_->setup(0, 14, 1, 1, kScrollBar9Start);
    scrollBar9_->setToolTip(QStringLiteral("celková regulace hlasitosti"));
    connect(scrollBar9_, &QScrollBar::valueChanged, this, &Tovtone4::ScrollBar9Change);
}

// Makes the eight sliders and readouts from kHarmonicSliders, where row i describes slider i + 1.
// The start texts and positions must agree with the start values of state_, because no handler
// runs here to bring them into line.
void Tovtone4::BuildSliders() {
    for (std::size_t i = 0; i < kHarmonicSliders.size(); ++i) {
        const HarmonicSliderRow& row = kHarmonicSliders[i];
        const int slider = static_cast<int>(i) + 1;

        auto* bar = new ScrollKindBar(Qt::Vertical, panel1_);
        bar->setObjectName(Text(row.sliderName));
        Place(bar, row.slider);
        // Amplitude sliders are upright with their minimum at the top, so positions run against
        // the percentage: slider 1 starts at position 0 for 50 %, slider 3 at position 30 for 0 %.
        bar->setup(row.minimum, row.maximum, 1, 1, row.start);
        bar->setToolTip(Text(row.hint));
        // Two signals report one movement: scrolled tells how the slider was moved, valueChanged
        // only that it has a new value. SliderChange compares with appliedPositions_ to avoid
        // doing the work twice.
        connect(bar, &ScrollKindBar::scrolled, this, [this, slider](ScrollKind kind, int position) {
            SliderScroll(slider, kind, position);
        });
        connect(bar, &QScrollBar::valueChanged, this,
                [this, slider](int position) { SliderChange(slider, position); });

        auto* edit = new TextBox(panel1_);
        edit->setObjectName(Text(row.editName));
        Place(edit, row.edit);
        edit->setColors(QColor(row.editColor), Qt::black);
        edit->setText(Text(row.startText));
        // A readout: what plays is set by the slider alone.
        edit->setReadOnly(true);

        sliders_[i] = bar;
        edits_[i] = edit;
        appliedPositions_[i] = row.start;
    }
    // A press on a control is the control's; the panels behind it must not
    // take it for a press on themselves and start or stop the tone.
    panel1_->setAttribute(Qt::WA_NoMousePropagation);
    // Covers only children that exist by now, so a control added to the panel later needs the
    // attribute set separately.
    for (QWidget* child : panel1_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setAttribute(Qt::WA_NoMousePropagation);
}

void Tovtone4::RestoreMixerLevels() {
    mixerGuard_.RestoreIfSaved();
}

void Tovtone4::changeEvent(QEvent* event) {
    // Qt reports every gain of focus, also when a message box closes or the
    // user comes back from another program; the levels are saved and the
    // window placed only the first time, when the window opens.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        // Set before the call, so that an activation change arising while FormActivate moves and
        // resizes the window cannot run it again.
        activated_ = true;
        FormActivate();
    }
    QMainWindow::changeEvent(event);
}

void Tovtone4::closeEvent(QCloseEvent* event) {
    RestoreMixerLevels();
    QMainWindow::closeEvent(event);
}

// Places the window at the top left with an outer size of 800 by 570, fits the scales and controls
// to the resulting canvas, and takes over the mixer.
void Tovtone4::FormActivate() {
    resize(width(), 570);
    // The outer size is asked for: the frame, if any, comes off the client area.
    move(0, 0);
    // What the frame adds around the client area. With a frame of 8 by 30 pixels, for example, the
    // client area becomes 792 by 540.
    const QSize frame = frameGeometry().size() - size();
    resize(800 - frame.width(), 570 - frame.height());
    scales_ = ScalesFor(canvas_->clientWidth(), canvas_->clientHeight());
    panel1_->resize(panel1_->width(), canvas_->clientHeight());
    // Saving comes first: after the mute or the new volume, the user's own levels could no longer
    // be read and put back on closing.
    mixerGuard_.Save();
    mixerGuard_.SynthesizerMute();
    mixerGuard_.SetWaveOut(VolumeWord(scrollBar9_->value() + 1));
    LayOutSliders();
}

// The scales must be renewed before drawing, or the curves would be fitted to the old size. The
// tone does not depend on the size and is left alone.
void Tovtone4::FormResize() {
    panel1_->resize(panel1_->width(), canvas_->clientHeight());
    scales_ = ScalesFor(canvas_->clientWidth(), canvas_->clientHeight());
    LayOutSliders();
    DrawFourHarmonics();
}

// Shared by the canvas, the panel and the clickable captions; the position of the press does not
// matter.
void Tovtone4::FormMouseDown(Qt::MouseButton button, QPoint) {
    switch (button) {
    case Qt::LeftButton:
        RebuildTone();
        break;
    case Qt::RightButton:
    case Qt::MiddleButton:
        toneLoop_.StopToneLoop();
        break;
    default:
        break;
    }
}

void Tovtone4::Button1Click() {
    RebuildTone();
}

void Tovtone4::Button2Click() {
    toneLoop_.StopToneLoop();
}

void Tovtone4::Button3Click() {
    MessageBoxes::ShowInformation(this, Text(kHelpText));
}

void Tovtone4::Button4Click() {
    OpenVolumeControl(this, "ctmix32.exe");
}

// Does the work for moves that SliderScroll has not applied, such as a drag in progress or Home
// and End. State, readout and, where the slider affects it, the picture follow at once, but no
// tone is started.
void Tovtone4::SliderChange(int slider, int position) {
    // After a step or a release the scroll handler has applied this position.
    if (position == appliedPositions_[static_cast<std::size_t>(slider - 1)])
        return;
    ApplySlider(slider, position);
    if (SliderRedraws(slider))
        DrawFourHarmonics();
}

void Tovtone4::SliderScroll(int slider, ScrollKind kind, int position) {
    switch (kind) {
    case ScrollKind::Track:
        // Silent while the thumb moves; the change handler follows the thumb.
        toneLoop_.StopToneLoop();
        break;
    case ScrollKind::Position:
    case ScrollKind::LineUp:
    case ScrollKind::LineDown:
    case ScrollKind::PageUp:
    case ScrollKind::PageDown:
        // Records the position as applied, so a SliderChange for the same position returns early.
        // After a drag the value may be applied already; applying it again changes nothing, and
        // the tone stopped by the drag starts anew.
        ApplySlider(slider, position);
        RebuildTone();
        DrawFourHarmonics();
        break;
    case ScrollKind::Top:
    case ScrollKind::Bottom:
    case ScrollKind::EndScroll:
        // Home and End move the slider, but the tone waits for the next rebuild.
        break;
    }
}

// Position 4, for example, reads 12 dB and passes 5 to VolumeWord. Only the mixer is told, so a
// running loop is not interrupted.
void Tovtone4::ScrollBar9Change(int position) {
    edit10_->setText(QString::fromStdString(VolumeReadout(position)));
    mixerGuard_.SetWaveOut(VolumeWord(position + 1));
}

// Keeps state, readout and applied position in step; setting one of them elsewhere would make
// SliderChange skip or repeat work.
void Tovtone4::ApplySlider(int slider, int position) {
    const auto index = static_cast<std::size_t>(slider - 1);
    ApplySliderPosition(state_, slider, position);
    edits_[index]->setText(QString::fromStdString(SliderReadout(slider, position)));
    appliedPositions_[index] = position;
}

void Tovtone4::LayOutSliders() {
    // The qualifier is needed: the member function of the same name hides the free one, which only
    // computes the positions.
    const SliderLayout layout = ovtone4::LayOutSliders(canvas_->clientHeight());
    for (std::size_t i = 0; i < kHarmonicSliders.size(); ++i) {
        ScrollKindBar* bar = sliders_[i];
        // Lower sliders move and change height, and their readouts move along; upper ones keep
        // their top edge and readout and only stretch.
        if (kHarmonicSliders[i].lower) {
            bar->setGeometry(bar->x(), layout.lowerSliderTop, bar->width(),
                             layout.lowerSliderHeight);
            edits_[i]->move(edits_[i]->x(), layout.lowerEditTop);
        } else {
            bar->resize(bar->width(), layout.upperSliderHeight);
        }
    }
    // The volume slider is not in the table but shares the height of the upper row.
    scrollBar9_->resize(scrollBar9_->width(), layout.upperSliderHeight);
    panel5_->move(panel5_->x(), layout.panel5Top);
}

// Stops the old loop before samples_ is overwritten. The samples depend on amplitudes and phases
// only; the pitch comes in through F1Position when the loop starts.
void Tovtone4::RebuildTone() {
    toneLoop_.StopToneLoop();
    samples_ = SynthesizeFourHarmonics(state_);
    toneLoop_.StartToneLoop(state_.F1Position, samples_);
}

void Tovtone4::DrawFourHarmonics() {
    ovtone4::DrawFourHarmonics(*canvas_, scales_, state_);
}

} // namespace ovtone4

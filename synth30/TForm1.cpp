/*
 * Builds the thirty-harmonic synthesizer's window and wires its controls to their handlers. The
 * constructor makes the canvas, then the builders hang sliders, readouts and menu on it and on the
 * window, and Qt's parent tree owns them. Slider positions flow through signals into state_, from
 * which the handlers make the picture and the tone, while the volume slider goes to the mixer
 * instead. Start positions are set before the signals are connected, so building the window runs
 * none of the slider handlers.
 */
#include "Synth30Form.h"

#include "Canvas.h"
#include "ColorPanel.h"
#include "ColorValues.h"
#include "Fonts.h"
#include "MenuBar.h"
#include "StripTable.h"
#include "Synth30AccessibleNames.h"
#include "TextBox.h"

#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace ovtone30 {

namespace {

const QColor kTeal(0, 128, 128);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// Panels are not controls a press goes through: a press on a strip or a
// label must not count as one on the panel or the black area behind it.
ColorPanel* MakePanel(QWidget* parent, const QString& name, const QRect& geometry,
                      const QColor& color) {
    auto* panel = new ColorPanel(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->setColor(color);
    panel->setAttribute(Qt::WA_NoMousePropagation);
    return panel;
}

} // namespace

// The base window is complete before the members, so palette() and this can be used in the
// initialiser list. The canvas must exist before the builders run, because they create their
// controls on it; the accessible names come after them, when the controls exist and have their
// object names.
TForm1::TForm1(Mixer& mixer, TonePlayer& player, FileCalls& files, std::function<void()> fatalExit,
               QWidget* parent)
    : QMainWindow(parent), guard_(mixer), toneLoop_(player, files, this, std::move(fatalExit)),
      plot_(palette()), canvas_(new Canvas(this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ovtone30 – skládání tónu ze třiceti harmonických"));
    canvas_->setObjectName(QStringLiteral("Canvas"));
    setCentralWidget(canvas_);
    BuildSliderPanel();
    BuildVolumeAndPitch();
    BuildMenu();
    ApplyAccessibleNames(this, Synth30AccessibleNames());
    // The menu bar takes its height from the window, so that height is added to leave the canvas
    // 743 by 555. BuildMenu must have run, or the size hint would not count the entries.
    resize(kDesignClientSize.width(), kDesignClientSize.height() + menuBar()->sizeHint().height());

    connect(canvas_, &Canvas::resized, this, &TForm1::FormResize);
    connect(canvas_, &Canvas::mousePressed, this, &TForm1::FormMouseDown);
}

void TForm1::BuildSliderPanel() {
    ColorPanel* Panel1 = MakePanel(canvas_, QStringLiteral("Panel1"), QRect(0, 0, 315, 500), kTeal);
    Panel1->setBevels(Bevel::Raised, Bevel::Lowered);
    connect(Panel1, &ColorPanel::mousePressed, this, &TForm1::Panel1MouseDown);

    // A press on the heading ends there: it has no handler, and MakePanel keeps the press from
    // reaching Panel1.
    ColorPanel* Panel34 = MakePanel(Panel1, QStringLiteral("Panel34"), QRect(2, 2, 305, 17), kTeal);
    Panel34->setCaption(QStringLiteral("     nastavení amplitud harmonických tónů          [%]"));
    Panel34->setCaptionColor(kWhite);
    Panel34->setFont(Fonts::SansSerif(11, true));

    const QPalette system = palette();
    const QFont stripFont = Fonts::Small(9, true);
    for (int k = 1; k <= static_cast<int>(kHarmonicCount); ++k) {
        const StripSpec& row = kStrips[static_cast<std::size_t>(k - 1)];
        // Strips are 14 pixels high at a spacing of 16: harmonic 1 sits at y = 20, harmonic 30 at
        // 20 + 16 x 29 = 484, ending at 498, inside the panel's 500.
        ColorPanel* strip = MakePanel(Panel1, QStringLiteral("Panel%1").arg(row.panel),
                                      QRect(2, 20 + 16 * (k - 1), 305, 14),
                                      QColor::fromRgb(ColorValue(row.color, system)));
        strip->setBevels(Bevel::Raised, Bevel::Lowered);
        strip->setAlignment(Qt::AlignLeft);
        strip->setCaption(k < 10 ? QStringLiteral(" %1").arg(k) : QString::number(k));
        strip->setCaptionColor(QColor::fromRgb(ColorValue(row.text, system)));
        strip->setFont(stripFont);

        auto* bar = new ScrollKindBar(Qt::Horizontal, strip);
        bar->setObjectName(QStringLiteral("ScrollBar%1").arg(k));
        bar->setGeometry(16, 2, 265, 10);
        // The slider starts at the amplitude already in state_. No handler is connected yet, so
        // the readout below needs the matching text written by hand: 50 for harmonic 1, 0 for the
        // rest.
        bar->setup(0, 100, 1, 1, state_.HarmonicAmplitudes[static_cast<std::size_t>(k - 1)]);
        harmonicBars_[static_cast<std::size_t>(k - 1)] = bar;

        auto* edit = new TextBox(strip);
        edit->setObjectName(QStringLiteral("Edit%1").arg(k));
        // Both variants end at x = 305, the strip's right edge: 288 + 17 and 280 + 25.
        edit->setGeometry(k == 1 ? QRect(288, 2, 17, 10) : QRect(280, 2, 25, 10));
        edit->setColors(kWhite, kBlack);
        edit->setFont(stripFont);
        edit->setBorderless(true);
        edit->setText(k == 1 ? QStringLiteral("50") : QStringLiteral(" 0"));
        edit->setReadOnly(true);
        harmonicEdits_[static_cast<std::size_t>(k - 1)] = edit;

        // valueChanged also comes when code calls setValue, and it updates only amplitude and
        // readout; scrolled carries the kind of movement, which decides whether tone and picture
        // are renewed. k is captured by value because the loop is over when the signals come.
        connect(bar, &QScrollBar::valueChanged, this,
                [this, k](int position) { HarmonicScrollBarChange(k, position); });
        connect(bar, &ScrollKindBar::scrolled, this, [this, k](ScrollKind kind, int position) {
            HarmonicScrollBarScroll(k, kind, position);
        });
    }
}

void TForm1::BuildVolumeAndPitch() {
    // The background has to be created first: later siblings lie on top of earlier ones, and
    // Panel23, both sliders and the readout cover parts of it.
    ColorPanel* Panel2 = MakePanel(canvas_, QStringLiteral("Panel2"), QRect(0, 500, 315, 37),
                                   QColor::fromRgb(ColorValue(SynthColor::ButtonFace, palette())));
    Panel2->setBevels(Bevel::Raised, Bevel::Lowered);

    ColorPanel* Panel23 =
        MakePanel(canvas_, QStringLiteral("Panel23"), QRect(2, 502, 310, 15), kTeal);
    Panel23->setBevels(Bevel::Lowered, Bevel::Raised);
    Panel23->setAlignment(Qt::AlignLeft);
    Panel23->setCaption(QStringLiteral("  nastavení hlasitosti        nastavení výšky tónu  [Hz]"));
    Panel23->setCaptionColor(kWhite);
    Panel23->setFont(Fonts::SansSerif(11, true));

    ScrollBar31 = new ScrollKindBar(Qt::Horizontal, canvas_);
    ScrollBar31->setObjectName(QStringLiteral("ScrollBar31"));
    ScrollBar31->setGeometry(2, 518, 132, 16);
    // The handler passes 15 - position to VolumeWord, so positions 0 to 14 become 15 to 1 and the
    // start position 12 becomes 3.
    ScrollBar31->setup(0, 14, 1, 1, 12);

    ScrollBar32 = new ScrollKindBar(Qt::Horizontal, canvas_);
    ScrollBar32->setObjectName(QStringLiteral("ScrollBar32"));
    ScrollBar32->setGeometry(142, 518, 139, 16);
    // Ten times the position is the pitch in Hz: 10 to 44 means 100 to 440 Hz, and the start at 22
    // has to agree with the 220 written into Edit31 below.
    ScrollBar32->setup(10, 44, 1, 1, state_.PitchPosition);

    Edit31 = new TextBox(canvas_);
    Edit31->setObjectName(QStringLiteral("Edit31"));
    Edit31->setGeometry(282, 517, 30, 18);
    Edit31->setText(QStringLiteral("220"));
    // A readout: what plays is set by the slider alone.
    Edit31->setReadOnly(true);

    connect(ScrollBar31, &QScrollBar::valueChanged, this, &TForm1::ScrollBar31Change);
    connect(ScrollBar32, &QScrollBar::valueChanged, this, &TForm1::ScrollBar32Change);
}

void TForm1::BuildMenu() {
    // The bar is installed before menuBar() is asked for it; with none set, menuBar() would create
    // a plain QMenuBar.
    setMenuBar(new MenuBar(this));
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Serves the bar and the menus alike, since both take actions as QWidgets. The owner is also
    // the action's parent and deletes it.
    const auto item = [](QWidget* owner, const char* name, const QString& caption) {
        auto* action = new QAction(caption, owner);
        action->setObjectName(QString::fromLatin1(name));
        owner->addAction(action);
        return action;
    };
    const auto submenu = [bar](const char* name, const QString& caption) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };

    connect(item(bar, "START1", QStringLiteral("START REPRODUKCE ")), &QAction::triggered, this,
            &TForm1::START1Click);
    connect(item(bar, "STOP1", QStringLiteral("  STOP REPRODUKCE  ")), &QAction::triggered, this,
            &TForm1::STOP1Click);

    // Both entries change only DisplayMode and redraw; a running tone goes on.
    QMenu* zobrazen1 = submenu("zobrazen1", QStringLiteral("volba zobrazení "));
    connect(item(zobrazen1, "jednotlivchharmonickchivslednhoprbhu1",
                 QStringLiteral("jednotlivých harmonických i výsledného průběhu")),
            &QAction::triggered, this, &TForm1::jednotlivchharmonickchivslednhoprbhu1Click);
    connect(item(zobrazen1, "jenvslednhoprbhu1", QStringLiteral("jen výsledného průběhu")),
            &QAction::triggered, this, &TForm1::jenvslednhoprbhu1Click);

    connect(item(bar, "po1", QStringLiteral("počáteční podmínky")), &QAction::triggered, this,
            &TForm1::po1Click);

    // The captions are the help text itself and describe what FormMouseDown does; choosing one
    // runs no handler.
    QMenu* pomoc1 = submenu("pomoc1", QStringLiteral("  pomoc  "));
    item(pomoc1, "zastavenreprodukcetakstiskemPRAVHOtlatkamyi1",
         QStringLiteral("zastavení reprodukce také stiskem PRAVÉHO tlačítka myši kdekoliv nad "
                        "ČERNOU plochou"));
    item(pomoc1, "startreprodukcetakstiskemLEVHOtlatkamyikdekolivnadERNOUplochou1",
         QStringLiteral("start reprodukce také stiskem LEVÉHO tlačítka myši kdekoliv nad "
                        "ČERNOU plochou"));

    connect(item(bar, "zobrazenmixnhopultu1", QStringLiteral("zobrazení mixážního pultu")),
            &QAction::triggered, this, &TForm1::zobrazenmixnhopultu1Click);
}

} // namespace ovtone30

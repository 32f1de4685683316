/*
 * Assembles the oscilloscope's main window and takes it down again. The constructor creates canvas
 * and screen menu, builds the controls on the canvas, then the menus and actions, and runs
 * FormCreate once they exist. User choices arrive through Qt signals, the boxes' as item indexes
 * whose order must match the tables in the core headers. Closing stops the measurement runs,
 * closes their windows and has guard_ restore the mixer; the destructor stops the runs again and
 * deletes further windows before it disconnects the devices.
 */
#include "TForm1.h"
#include "RingdownWindow.h"

#include "BurstRecorder.h"
#include "Canvas.h"
#include "CircuitMenu.h"
#include "ColorPanel.h"
#include "Fonts.h"
#include "FormControls.h"
#include "LoopbackAudio.h"
#include "MenuBar.h"
#include "ResponseWindow.h"
#include "RingPlayer.h"
#include "ScopeAccessibleNames.h"
#include "ScreenFrame.h"
#include "ScreenMenu.h"
#include "SpectrumWindow.h"
#include "TextBox.h"
#include "TimeBase.h"
#include "TriggerChannel.h"
#include "XyWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace duoscope {

namespace {

constexpr int kBarHeight = 21;

template <std::size_t N>
void AddItems(QComboBox* box, const std::array<std::string_view, N>& items) {
    // Items keep the array's order, so a box index is also an index into the text table and can go
    // straight to the core functions.
    for (std::string_view item : items)
        box->addItem(Utf8(item));
}

void Paint(QWidget* widget, const QColor& back, const QColor& text) {
    QPalette p = widget->palette();
    // Widgets take their background from different roles, so all three get the same colour; the
    // text roles below are treated likewise.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, back);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    widget->setPalette(p);
    // Without this a radio button would not fill its own background and the panel behind it would
    // show through.
    widget->setAutoFillBackground(true);
}

} // namespace

TForm1::TForm1(ScopeDevices devices, Mixer& mixer, QWidget* parent)
    : QMainWindow(parent), recorder_(devices.recorder), player_(devices.player), guard_(mixer),
      state_(std::make_unique<ScopeState>()),
      responseRun_(std::make_unique<ResponseRun>(static_cast<ResponseHost&>(*this),
                                                 devices.clock ? devices.clock : SteadyClock())),
      ringdownRun_(std::make_unique<RingdownRun>(static_cast<RingdownHost&>(*this), devices.clock)),
      canvas_(new Canvas(this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Dvoukanálový osciloskop pro zvukovou kartu Sound Blaster Audigy "
                                  "(vstupy do 1 V rms) – levý kanál žlutě od 1 mV, pravý kanál "
                                  "modře od 10 mV"));
    setFont(Fonts::SansSerif(11, true));
    canvas_->setObjectName(QStringLiteral("Canvas"));
    canvas_->setTextFont(ScreenFont());
    setCentralWidget(canvas_);
    // Made before the builders, since the screen actions and OfferVirtualCircuits belong to a menu
    // that must exist by then.
    screenMenu_ = new ScreenMenu(canvas_);
    BuildHiddenPanels();
    BuildGeneratorPanels();
    BuildRunPanels();
    BuildTopBar();
    BuildScreenLabels();
    // The bottom panels cover the lower scale labels while they are shown.
    for (QWidget* panel : {Panel13, Panel410, Panel215, Panel110})
        panel->raise();
    // The drop-down boxes hold their items in the regular weight only:
    // "automaticky" in 81 pixels, " 0 až 2000m V" in 101. Their lists are
    // short enough to open whole.
    for (QComboBox* box : canvas_->findChildren<QComboBox*>()) {
        box->setFont(Fonts::SansSerif(11, false));
        // The count is read once, so items have to be in the boxes before this loop. findChildren
        // also reaches boxes nested in the panels.
        box->setMaxVisibleItems(box->count());
    }
    BuildMenu();
    BuildScreenActions();
    BuildCalibrationActions();
    FormCreate();
    // The table finds controls by object name, so it is applied after the last of them has been
    // created and named.
    ApplyAccessibleNames(this, ScopeAccessibleNames());
}

TForm1::TForm1(BurstRecorder& recorder, RingPlayer& player, Mixer& mixer, QWidget* parent)
    : TForm1(ScopeDevices{recorder, player}, mixer, parent) {}

TForm1::~TForm1() {
    // Stopped first, so that no further idle pass starts while the window is being dismantled.
    idleTimer_.stop();
    // The calibration's tone ends with its window, before the devices let go.
    if (calibrationWindow_ != nullptr) {
        // Deregistered before the delete, or the list of input listeners would keep a pointer to a
        // destroyed window.
        RemoveInputListener(*calibrationWindow_);
        delete calibrationWindow_;
    }
    responseRun_->stop();
    ringdownRun_->stop();
    // They stop listening as they go, while the window still takes that.
    delete xyWindow_;
    // Deleting a null pointer does nothing, so a window that was never opened needs no check.
    delete spectrumWindow_;
    // Nulled at once, so a null check made while the devices are disconnected finds no window
    // instead of a deleted one.
    spectrumWindow_ = nullptr;
    DisconnectDevices();
}

void TForm1::BuildTopBar() {
    ComboBox4 = MakeCombo(canvas_, "ComboBox4", QRect(0, 0, 82, kBarHeight));
    ComboBox4->setEditable(true);
    // Text confirmed with Enter is not added to the list, which therefore keeps exactly the three
    // items that PickTriggerChannel tells apart.
    ComboBox4->setInsertPolicy(QComboBox::NoInsert);
    // The order is that of kTriggerAutomatic, kTriggerFromLeft and kTriggerFromRight, 0 to 2.
    ComboBox4->addItems({QStringLiteral("automaticky"), QStringLiteral("od kanálu L"),
                         QStringLiteral("od kanálu R")});

    Panel15 = MakePanel(canvas_, "Panel15", QRect(77, 0, 184, kBarHeight), kBlack);
    Panel15->setBevels(Bevel::Lowered, Bevel::None);
    // The box's arrow must stay clickable where the panel overlaps it.
    ComboBox4->raise();

    // Positions on Panel15 count from the panel's corner: x = 8 here is 77 + 8 = 85 on the canvas.
    Button3 = MakeButton(Panel15, "Button3", QRect(8, 3, 65, 16), QStringLiteral("jednorázové"));
    Button3->setToolTip(
        QStringLiteral("přepíná mezi jednrázovým a periodickým (neustálým) spoštěním"));

    const auto radio = [this](const char* name, const QString& text, const QRect& geometry,
                              const QColor& back, const QColor& fore) {
        // The three buttons share Panel15 as parent, and Qt lets only one radio button of a parent
        // be checked at a time.
        auto* button = new QRadioButton(text, Panel15);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(geometry);
        Paint(button, back, fore);
        return button;
    };
    RadioButton4 = radio("RadioButton4", QStringLiteral("R"), QRect(74, 3, 30, 14), kAqua, kBlack);
    RadioButton3 =
        radio("RadioButton3", QStringLiteral("L"), QRect(106, 3, 30, 14), kYellow, kBlack);
    RadioButton5 =
        radio("RadioButton5", QStringLiteral("L+R"), QRect(138, 3, 43, 14), kBlack, kWhite);

    Edit4 = MakeEdit(canvas_, "Edit4", QRect(262, 0, 62, kBarHeight), kYellow, kBlack,
                     QStringLiteral("465 mA"));
    Edit4->setReadOnly(true);
    Edit4->setToolTip(QStringLiteral("velikost napětí v prvním měřicím kanálu"));

    ComboBox9 = MakeCombo(canvas_, "ComboBox9", QRect(323, 0, 81, kBarHeight));
    // The index selects the range as well: item 3, "100 mV", reads entry 2 of kComboBox9Ranges.
    // Reordering the texts alone would set wrong ranges.
    AddItems(ComboBox9, kComboBox9Items);
    Paint(ComboBox9, kYellow, kBlack);

    Edit12 = MakeEdit(canvas_, "Edit12", QRect(403, 0, 58, kBarHeight), kYellow, kBlack,
                      QStringLiteral("12760Hz"));
    Edit12->setReadOnly(true);
    Edit12->setToolTip(QStringLiteral("frekvence napětí v prvním měřicím kanálu"));

    Edit1 = MakeEdit(canvas_, "Edit1", QRect(462, 0, 62, kBarHeight), kAqua, kBlack,
                     QStringLiteral("532.2 mV"));

    ComboBox10 = MakeCombo(canvas_, "ComboBox10", QRect(523, 0, 81, kBarHeight));
    AddItems(ComboBox10, kComboBox10Items);
    Paint(ComboBox10, kAqua, kBlack);

    Edit8 = MakeEdit(canvas_, "Edit8", QRect(603, 0, 57, kBarHeight), kAqua, kBlack,
                     QStringLiteral("12760Hz"));

    ComboBox1 = MakeCombo(canvas_, "ComboBox1", QRect(660, 0, 83, kBarHeight));
    // Items 1 to 7 are the time bases themselves, so SelectTimeBase can return the index
    // unchanged.
    AddItems(ComboBox1, kComboBox1Items);
    ComboBox1->setToolTip(Utf8(kComboBox1Hint));

    Panel10 = MakePanel(canvas_, "Panel10", QRect(744, 0, 50, kBarHeight), kRed);
    Panel10->setBevels(Bevel::Raised, Bevel::Lowered);
    Button2 = MakeButton(canvas_, "Button2", QRect(746, 2, 45, 18), QStringLiteral("optimum"));

    // These buttons hold their captions in the regular weight only:
    // "optimum" on 45 pixels, "jednorázové" on 65.
    for (QWidget* button : {Button3, Button2})
        button->setFont(Fonts::SansSerif(11, false));

    // A user's choice arrives as `activated`; the program's own index
    // changes must not run the handlers.
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    // A channel button's handler runs when a click checks it; Qt also
    // reports a click on the button that is checked already.
    const auto onChecking = [this](QRadioButton* button, void (TForm1::*handler)()) {
        // Qt emits pressed before it changes the check mark, so this is the last moment to see the
        // old state; by the time of clicked the button is checked either way. One flag serves all
        // three buttons, because a press is followed by its own click before another button's.
        connect(button, &QAbstractButton::pressed, this,
                [this, button] { channelButtonWasChecked_ = button->isChecked(); });
        // With R on, a click on L has stored false and runs L's handler; a second click on L
        // stores true and is ignored.
        connect(button, &QAbstractButton::clicked, this, [this, handler] {
            if (!channelButtonWasChecked_)
                (this->*handler)();
        });
    };
    onChecking(RadioButton5, &TForm1::RadioButton5Click);
    onChecking(RadioButton3, &TForm1::RadioButton3Click);
    onChecking(RadioButton4, &TForm1::RadioButton4Click);
    connect(ComboBox4, &QComboBox::activated, this, &TForm1::ComboBox4Click);
    // Typed text matches no item, and -1 is the value PickTriggerChannel maps to None. textEdited
    // reports only the user's typing, unlike textChanged, so choosing an item from the list does
    // not reset the index.
    connect(ComboBox4->lineEdit(), &QLineEdit::textEdited, this, [this] { trigItem_ = -1; });
    connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Activated);
    connect(ComboBox9, &QComboBox::activated, this, &TForm1::ComboBox9Activated);
    connect(ComboBox10, &QComboBox::activated, this, &TForm1::ComboBox10Activated);
}

void TForm1::BuildScreenLabels() {
    const auto label = [this](const char* name, int left, const QColor& color,
                              const QString& text) {
        return MakeLabel(canvas_, name, QRect(left, 0, 27, 15), kBlack, color, text);
    };
    // The right channel's units stand at x = 0 and the left's at 32, over the columns where
    // DrawScales writes each channel's numbers.
    Edit18 = label("Edit18", 0, kAqua, QStringLiteral("+mV"));
    Edit19 = label("Edit19", 0, kAqua, QStringLiteral("-mV"));
    Edit2 = label("Edit2", 32, kYellow, QStringLiteral("mA"));
    Edit5 = label("Edit5", 32, kYellow, QStringLiteral("mA"));

    Panel14 = MakePanel(canvas_, "Panel14", QRect(72, 172, 629, 21), kRed);
    Panel14->setCaption(Utf8(kPanel14Caption));
    Panel14->setCaptionColor(kWhite);
    // Hidden explicitly, because Qt otherwise shows a child together with its window.
    Panel14->hide();
}

void TForm1::BuildHiddenPanels() {
    // Edit11 is written on every left pass but never shown.
    Panel3 = new ColorPanel(canvas_);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(262, 24, 300, 21);
    Panel3->hide();
    // As a child of the hidden Panel3 it stays invisible without a hide of its own, yet can be
    // written like any other edit.
    Edit11 = MakeEdit(Panel3, "Edit11", QRect(0, 0, 300, 21), kWhite, kBlack, QString());
}

void TForm1::BuildMenu() {
    // Has to come before the first menuBar() call, which would create a plain QMenuBar if none
    // were set.
    setMenuBar(new MenuBar(this));
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Returns the action so that a caller can connect it; items whose result is dropped get no
    // handler here.
    const auto item = [bar](const char* name, const QString& caption) {
        auto* action = new QAction(caption, bar);
        action->setObjectName(QString::fromLatin1(name));
        bar->addAction(action);
        return action;
    };
    item("spoutn1", QStringLiteral("   spouštění"));
    connect(item("mix1", QStringLiteral("mix. pult ")), &QAction::triggered, this,
            &TForm1::mix1Click);
    QAction* volbazobrazen1 = item("volbazobrazen1", QStringLiteral("volba zobrazení"));
    volbazobrazen1->setCheckable(true);
    volbazobrazen1->setChecked(true);
    connect(item("file1", QStringLiteral("mazání")), &QAction::triggered, this,
            &TForm1::file1Click);
    item("mickanl1", QStringLiteral("napětíUL"));
    item("volbarozsahu1", QStringLiteral("volba rozsahu"));
    item("frekvence1", QStringLiteral("frekvence"));
    item("naptR1", QStringLiteral("napětíUR"));
    item("volbarozsahu2", QStringLiteral("volba rozsahu"));
    item("frekvence2", QStringLiteral("frekvence"));
    // The ampersand is not shown: it makes the following letter the item's keyboard shortcut.
    item("asovzkladna1", QStringLiteral("časová &osa"));
    // The generator's commands join this menu with their panels.
    QMenu* test2 = bar->addMenu(QStringLiteral("generátor"));
    test2->setObjectName(QStringLiteral("test2"));
    test2->menuAction()->setObjectName(QStringLiteral("test2Action"));
    BuildGeneratorMenu(test2);
}

void TForm1::OfferVirtualCircuits(LoopbackAudio& cable, const BenchSettings& start) {
    // The generators apart, for the wiring that takes each to an input.
    cable_ = &cable;
    // FillOutput gets the mixed block plus one buffer per generator, and size by reference, so it
    // can alter the length. The parts struct lives on this lambda's stack, so the pointer to it is
    // good only during the call.
    cable.setOnFillParts(
        [this](std::int16_t* block, std::int16_t* first, std::int16_t* second, int& size) {
            const GeneratorParts parts{first, second};
            return FillOutput(block, size, &parts);
        });
    new CircuitMenu(*screenMenu_, cable, start, this);
    // Both sources hold the cable by reference and ask it afresh at each call, so they follow
    // later changes of the bench; the cable has to live as long as they can be called.
    setExactResponseSource([&cable] { return KnownCircuitOf(cable); });
    setCircuitSource([&cable] { return std::optional<Circuit>(cable.bench().model().circuit()); });
    // An open response window is given the source again, since the function is the same but the
    // circuit behind it has changed. Having this window as context, the connection ends with it.
    connect(&cable, &LoopbackAudio::benchChanged, this, [this] {
        if (responseWindow_ != nullptr)
            responseWindow_->setExactSource(exactSource_);
    });
}

int TForm1::IdlePeriodMs(double hz) {
    // Written as a negation so that NaN is caught along with zero and negative rates.
    if (!(hz > 0.0))
        hz = 60.0;
    // Rounding up keeps the timer from running faster than the given rate: 60 Hz gives 16.67, so
    // 17 ms, and 144 Hz gives 7 ms. Finite rates above 1000 Hz still yield 1, not 0.
    return static_cast<int>(std::ceil(1000.0 / hz));
}

void TForm1::FormResize() {
    // Mark positions depend on the client's width and height, so what was drawn for the old size
    // would not line up with the next frame.
    canvas_->clear();
}

void TForm1::FormClose() {
    guard_.RestoreIfSaved();
}

void TForm1::RestoreMixerLevels() {
    guard_.RestoreIfSaved();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The runs end before their windows close and before the mixer is restored. The destructor
    // calls stop() on both again, so stop() must tolerate a run that has already ended.
    responseRun_->stop();
    ringdownRun_->stop();
    if (responseWindow_ != nullptr)
        responseWindow_->close();
    if (ringdownWindow_ != nullptr)
        ringdownWindow_->close();
    if (spectrumWindow_ != nullptr)
        spectrumWindow_->close();
    FormClose();
    QMainWindow::closeEvent(event);
}

} // namespace duoscope

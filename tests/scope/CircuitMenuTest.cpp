// In loopback mode, the right click on the black screen: "virtuální obvod"
// with its circuits and "parametry…", driven as a user drives them.
#include "CircuitMenu.h"
#include "AccessibilityWalk.h"
#include "Announce.h"
#include "BenchSettings.h"
#include "Canvas.h"
#include "LoopbackAudio.h"
#include "ScopeFormFixture.h"
#include "ScreenMenu.h"
#include "Utf8.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMenu>

#include <cmath>
#include <complex>

namespace {

// Sends the click to the top-level window in the form's coordinates, so that Qt itself finds the
// widget under the point. Clicking the canvas directly would bypass the controls lying on it.
// Gives null when no popup opened or the popup is not a QMenu.
QMenu* RightClickOn(duoscope::TForm1& form, QPoint at) {
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, form.canvas()->mapTo(&form, at));
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Runs the form with a loopback cable and drives its menu and dialog by mouse and keyboard. The
// helpers build on each other: RightClick opens the menu, ChooseFromMenu goes on to an item, and
// OpenParameters picks the item that shows the dialog. Results are read from the cable's bench,
// not from the widgets alone.
class CircuitMenuTest : public ScopeFormFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because the circuits are offered to its form.
        ScopeFormFixture::SetUp();
        form->OfferVirtualCircuits(cable, BenchSettings{});
    }

    // A right click at `at` on the screen, as the window system delivers
    // it; the menu it opened, if any.
    QMenu* RightClick(QPoint at) { return RightClickOn(*form, at); }

    // Opens the screen's menu, "virtuální obvod" in it, and clicks `item`.
    void ChooseFromMenu(const char* item) {
        // ASSERT leaves only this helper when it fails; the calling test goes on.
        QMenu* menu = RightClick(kEmpty);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        auto* circuits = form->findChild<QMenu*>(QStringLiteral("CircuitMenu"));
        ASSERT_NE(circuits, nullptr);
        const QPoint at = menu->actionGeometry(circuits->menuAction()).center();
        // The pointer moves onto the item before the click, as a user's would; item geometry is in
        // the menu's own coordinates.
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        // The submenu may open with a delay, so its items are clicked only once it is visible and
        // exposed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return circuits->isVisible(); }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(circuits));
        auto* action = circuits->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        const QPoint itemAt = circuits->actionGeometry(action).center();
        QTest::mouseMove(circuits, itemAt);
        QTest::mouseClick(circuits, Qt::LeftButton, {}, itemAt);
        // Choosing an item must close the whole chain of menus, or the next right click would meet
        // a popup still open.
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    // Uses EXPECT because ASSERT needs a function returning void. The caller must therefore check
    // the result for null before using it.
    QDialog* OpenParameters() {
        ChooseFromMenu("CircuitParameters");
        auto* dialog = form->findChild<QDialog*>(QStringLiteral("CircuitDialog"));
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }

    // Finds a child of the dialog by type and object name, and reports the name when there is
    // none.
    template <class T> T* In(QDialog* dialog, const char* name) {
        T* child = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Replaces the field's text by key presses, since setText would not emit textEdited. Delete
    // clears the old text first, so an empty `text` leaves an empty field.
    void TypeIn(QDialog* dialog, const char* field, const QString& text) {
        auto* edit = In<QLineEdit>(dialog, field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // The circuit the bench simulates, returned by reference: a test that needs the earlier value
    // must copy it.
    const Circuit& circuit() const { return cable.bench().model().circuit(); }

    // The middle of the screen, where no control lies.
    static constexpr QPoint kEmpty{400, 300};
    std::int64_t now = 0;
    // The cable's clock reads `now`, which stays 0 in these tests. `now` is declared first and so
    // is initialized before the cable.
    LoopbackAudio cable{[this] { return now; }};
};

// The menu's items as a user reads them, a separator as "—".
QStringList Texts(const QMenu& menu) {
    QStringList texts;
    for (QAction* a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("—") : a->text());
    return texts;
}

const QStringList kScreenCommands{QStringLiteral("frekvenční charakteristika…"),
                                  QStringLiteral("tlumené kmity…"),
                                  QStringLiteral("spektrum…"),
                                  QStringLiteral("uložit obrázek…"),
                                  QStringLiteral("kopírovat obrázek"),
                                  QStringLiteral("uložit záznam…"),
                                  QStringLiteral("XY (Lissajousovy obrazce)…"),
                                  QStringLiteral("—"),
                                  QStringLiteral("kalibrace…"),
                                  QStringLiteral("nekalibrováno: výchozí hodnoty")};

// Outside loopback the screen offers its own commands, and no circuit.
TEST_F(ScopeFormFixture, ScreenOffersItsCommandsOnlyOutsideLoopback) {
    QMenu* menu = RightClickOn(*form, QPoint(400, 300));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Texts(*menu), kScreenCommands);
    // Without OfferVirtualCircuits the submenu must not exist at all, not merely be hidden.
    EXPECT_EQ(form->findChild<QMenu*>(QStringLiteral("CircuitMenu")), nullptr);
    menu->close();
}

TEST_F(CircuitMenuTest, RightClickOffersTheCircuits) {
    QMenu* menu = RightClick(kEmpty);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, form->screenMenu().menu());
    // One menu: the screen's commands, then the circuits.
    const QStringList expected =
        kScreenCommands + QStringList{QStringLiteral("—"), QStringLiteral("virtuální obvod")};
    EXPECT_EQ(Texts(*menu), expected);
    auto* circuits = form->findChild<QMenu*>(QStringLiteral("CircuitMenu"));
    ASSERT_NE(circuits, nullptr);
    EXPECT_EQ(circuits->title(), QStringLiteral("virtuální obvod"));
    QStringList texts;
    for (QAction* a : circuits->actions())
        if (!a->isSeparator())
            texts << a->text() + (a->isChecked() ? QStringLiteral(" ✓") : QString());
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("přímé spojení ✓"), QStringLiteral("RC dolní propust"),
                           QStringLiteral("RC horní propust"),
                           QStringLiteral("sériový RLC obvod, napětí na R"),
                           QStringLiteral("sériový RLC obvod, napětí na C"),
                           QStringLiteral("generátor 1 do R, generátor 2 do L"),
                           QStringLiteral("parametry…")}));
    menu->close();
}

// A right click on a control is the control's: on a panel's bare face,
// which has no menu of its own, and on a readout, which has its edit menu.
TEST_F(CircuitMenuTest, ControlsOnTheScreenKeepTheirRightClick) {
    auto* panel = Child<QWidget>("Panel13");
    QPoint bare(-1, -1);
    // Looks along the panel's middle line for a point no child widget covers; -1 means none was
    // found yet.
    for (int x = 1; x < panel->width() && bare.x() < 0; ++x)
        if (panel->childAt(x, panel->height() / 2) == nullptr)
            bare = QPoint(x, panel->height() / 2);
    ASSERT_GE(bare.x(), 0);
    // mapTo needs the canvas to be an ancestor of the panel. No popup at all may appear, not even
    // the screen's menu.
    EXPECT_EQ(RightClick(panel->mapTo(form->canvas(), bare)), nullptr);

    auto* readout = Child<QWidget>("Edit4");
    QMenu* menu = RightClick(readout->geometry().center());
    EXPECT_NE(menu, nullptr);
    // Some menu has to open, but it must be the readout's own and not the screen's.
    EXPECT_NE(menu, form->screenMenu().menu());
    if (menu != nullptr)
        menu->close();
}

TEST_F(CircuitMenuTest, EachItemPutsItsCircuitBeforeTheLeftInput) {
    // The direct connection comes last because it is in use at the start: chosen first, it would
    // pass even if the click did nothing.
    for (const CircuitInfo& info :
         {InfoOf(CircuitKind::RcLowPass), InfoOf(CircuitKind::RcHighPass),
          InfoOf(CircuitKind::RlcR), InfoOf(CircuitKind::RlcC), InfoOf(CircuitKind::Wire)}) {
        const std::string item = "Circuit-" + std::string(info.commandName);
        ChooseFromMenu(item.c_str());
        EXPECT_EQ(circuit(), DefaultCircuit(info.kind)) << item;
        EXPECT_TRUE(form->findChild<QAction*>(QString::fromStdString(item))->isChecked()) << item;
    }
}

// The dialog edits the circuit in use: its parts and the noise; each
// circuit keeps its values when another is chosen in between.
TEST_F(CircuitMenuTest, ParametersChangeTheCircuitInUse) {
    ChooseFromMenu("Circuit-rc-lowpass");
    QDialog* dialog = OpenParameters();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(In<QLabel>(dialog, "CircuitName")->text(), QStringLiteral("RC dolní propust"));
    EXPECT_EQ(In<QLineEdit>(dialog, "CircuitR")->text(), QStringLiteral("1 kΩ"));
    EXPECT_EQ(In<QLineEdit>(dialog, "CircuitC")->text(), QStringLiteral("330 nF"));
    // This circuit has no coil, so the dialog must not offer a field for L.
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("CircuitL")), nullptr);
    EXPECT_EQ(In<QLineEdit>(dialog, "CircuitNoise")->text(), QStringLiteral("0 mV"));
    // A decimal comma, "u" for µ and a missing unit are accepted: 0,1u is 100 nF. The bare 5 below
    // is taken as millivolts.
    TypeIn(dialog, "CircuitC", QStringLiteral("0,1u"));
    TypeIn(dialog, "CircuitNoise", QStringLiteral("5"));
    // An empty message means that the values typed can be confirmed.
    EXPECT_EQ(In<QLabel>(dialog, "CircuitMessage")->text(), QString());
    QTest::mouseClick(In<QPushButton>(dialog, "CircuitOk"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(circuit(), (Circuit{CircuitKind::RcLowPass, {1e3, 0.0, 100e-9}}));
    // 5 mV as each readout reads it: √2 · 5 / factor counts.
    EXPECT_DOUBLE_EQ(cable.bench().leftNoise(), 5.0 * std::sqrt(2.0) / 0.066465);
    EXPECT_DOUBLE_EQ(cable.bench().rightNoise(), 5.0 * std::sqrt(2.0) / 0.066424);

    ChooseFromMenu("Circuit-rlc-c");
    // The edited RC values must not leak into a circuit that has not been edited.
    EXPECT_EQ(circuit(), DefaultCircuit(CircuitKind::RlcC));
    ChooseFromMenu("Circuit-rc-lowpass");
    EXPECT_EQ(circuit(), (Circuit{CircuitKind::RcLowPass, {1e3, 0.0, 100e-9}}));
    // The noise belongs to the bench, not to a circuit, so it outlasts both changes.
    EXPECT_DOUBLE_EQ(cable.bench().leftNoise(), 5.0 * std::sqrt(2.0) / 0.066465);

    dialog = OpenParameters();
    ASSERT_NE(dialog, nullptr);
    // The dialog shows values in its own notation, not as typed: 0,1u returns as 100 nF and 5 as 5
    // mV.
    EXPECT_EQ(In<QLineEdit>(dialog, "CircuitC")->text(), QStringLiteral("100 nF"));
    EXPECT_EQ(In<QLineEdit>(dialog, "CircuitNoise")->text(), QStringLiteral("5 mV"));
    TypeIn(dialog, "CircuitNoise", QStringLiteral("0"));
    // Return in a field confirms the dialog just as the OK button does.
    QTest::keyClick(In<QLineEdit>(dialog, "CircuitNoise"), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(cable.bench().leftNoise(), 0.0);
    EXPECT_EQ(cable.bench().rightNoise(), 0.0);
}

// The generators apart sit among the circuits: R gets generator 1, L
// generator 2; a circuit chosen again wires the circuit. The delay is the
// dialog's for every one of them, typed as a Czech text writes it.
TEST_F(CircuitMenuTest, GeneratorsApartAndTheDelay) {
    ChooseFromMenu("Circuit-generators");
    EXPECT_EQ(cable.bench().wiring(), Wiring::Generators);
    EXPECT_TRUE(form->findChild<QAction*>(QStringLiteral("Circuit-generators"))->isChecked());
    QDialog* dialog = OpenParameters();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(In<QLabel>(dialog, "CircuitName")->text(),
              QStringLiteral("generátor 1 do R, generátor 2 do L"));
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("CircuitR")), nullptr);
    EXPECT_EQ(In<QLineEdit>(dialog, "CircuitDelay")->text(), QStringLiteral("0,000 ms"));
    // The minus sign is pasted: no key types it.
    auto* delay = In<QLineEdit>(dialog, "CircuitDelay");
    delay->selectAll();
    delay->insert(QStringLiteral("−0,5 ms"));
    QTest::mouseClick(In<QPushButton>(dialog, "CircuitOk"), Qt::LeftButton);
    EXPECT_EQ(cable.bench().delayFrames(), -22);
    EXPECT_EQ(cable.bench().wiring(), Wiring::Generators);
    EXPECT_FALSE(duoscope::ExactResponseOf(cable));

    ChooseFromMenu("Circuit-rc-lowpass");
    EXPECT_EQ(cable.bench().wiring(), Wiring::Circuit);
    EXPECT_EQ(circuit(), DefaultCircuit(CircuitKind::RcLowPass));
    EXPECT_EQ(cable.bench().delayFrames(), -22);
    // The dashed curve knows the delay: R 22 samples late is L that much ahead.
    const duoscope::ExactResponse exact = duoscope::ExactResponseOf(cable);
    ASSERT_TRUE(exact);
    const std::complex<double> turn =
        exact(1000.0) / AnalogResponse(DefaultCircuit(CircuitKind::RcLowPass), 1000.0);
    EXPECT_NEAR(std::abs(turn), 1.0, 1e-12);
    EXPECT_NEAR(std::arg(turn), 2 * M_PI * 1000.0 * 22 / 44100, 1e-12);
    dialog = OpenParameters();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(In<QLineEdit>(dialog, "CircuitDelay")->text(), QStringLiteral("−0,500 ms"));
    dialog->reject();
}

// A wrong value is named as it is typed, the dialog cannot be confirmed,
// and cancelling leaves the circuit as it was.
TEST_F(CircuitMenuTest, WrongValuesAreRefusedAndTheCircuitStays) {
    const struct {
        const char* circuit;
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"Circuit-rc-lowpass", "CircuitC", "abc",
         "C: „abc“ není hodnota. Zadejte číslo, případně s předponou p, n, µ, m, k, M a "
         "jednotkou (např. 330n nebo 330 nF)."},
        {"Circuit-rc-lowpass", "CircuitR", "0.5x",
         "R: „0.5x“ není hodnota. Zadejte číslo, případně s předponou p, n, µ, m, k, M a "
         "jednotkou (např. 4,7k nebo 4,7 kΩ)."},
        {"Circuit-rc-lowpass", "CircuitR", "0", "R musí být kladné číslo."},
        {"Circuit-rc-highpass", "CircuitR", "-1k", "R musí být kladné číslo."},
        {"Circuit-rc-highpass", "CircuitC", "1", "C musí být v rozsahu 1 pF až 100 mF."},
        {"Circuit-rlc-r", "CircuitR", "20M", "R musí být v rozsahu 1 Ω až 10 MΩ."},
        {"Circuit-rlc-r", "CircuitL", "",
         "L: „“ není hodnota. Zadejte číslo, případně s "
         "předponou p, n, µ, m, k, M a jednotkou (např. 100m "
         "nebo 100 mH)."},
        {"Circuit-rlc-c", "CircuitL", "1u",
         "Rezonanční frekvence 159,155 kHz leží nad 20 kHz, kam zvuková karta nesahá. Zvětšete L "
         "nebo C."},
        {"Circuit-wire", "CircuitNoise", "-1", "Šum nemůže být záporný."},
        {"Circuit-wire", "CircuitNoise", "1 V", "Šum může být nejvýše 100 mV."},
        {"Circuit-wire", "CircuitNoise", "5m",
         "Šum: „5m“ není hodnota. Zadejte číslo, případně s předponou p, n, µ, m, k, M a "
         "jednotkou (např. 5 nebo 5 mV)."},
        {"Circuit-generators", "CircuitDelay", "21 ms",
         "Zpoždění může být nejvýše 20 ms na jednu či druhou stranu."},
        {"Circuit-wire", "CircuitDelay", "pet",
         "Zpoždění: „pet“ není hodnota. Zadejte milisekundy (např. 1,5) nebo hodnotu s "
         "jednotkou (např. 250 µs)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ChooseFromMenu(c.circuit);
        const Circuit before = circuit();
        QDialog* dialog = OpenParameters();
        ASSERT_NE(dialog, nullptr);
        TypeIn(dialog, c.field, QString::fromUtf8(c.text));
        EXPECT_EQ(In<QLabel>(dialog, "CircuitMessage")->text(), QString::fromUtf8(c.message));
        // Said as a screen reader hears it, and readable where it stands.
        EXPECT_EQ(LastAnnouncement(*dialog), QString::fromUtf8(c.message));
        EXPECT_EQ(accessibility::Name(In<QLabel>(dialog, "CircuitMessage")),
                  QStringLiteral("chyba v hodnotách: ") + QString::fromUtf8(c.message));
        QTest::keyClick(In<QLineEdit>(dialog, c.field), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        // OK, reached by Tab as ever, refuses and goes back to the value.
        auto* ok = In<QPushButton>(dialog, "CircuitOk");
        EXPECT_TRUE(ok->isEnabled());
        ok->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ok, Qt::Key_Space);
        EXPECT_TRUE(dialog->isVisible());
        if (std::string_view(c.field) != "CircuitL" || std::string_view(c.text) != "1u") {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.field));
        }
        QTest::mouseClick(In<QPushButton>(dialog, "CircuitCancel"), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(circuit(), before);
        EXPECT_EQ(cable.bench().leftNoise(), 0.0);
    }
}

// The dialog's fields and buttons have Czech names and Tab runs through
// them from the top.
TEST_F(CircuitMenuTest, DialogIsReachableByKeyboard) {
    ChooseFromMenu("Circuit-rlc-c");
    QDialog* dialog = OpenParameters();
    ASSERT_NE(dialog, nullptr);
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    accessibility::ExpectNamedAndInReadingOrder(dialog, 7);
    dialog->reject();
}

} // namespace

// Every command of the screen without a mouse: Tab to the screen (the last
// stop, so Shift+Tab from the first control), Shift+F10, the arrows to the
// item, Return; "virtuální obvod" opens with the right arrow.
TEST_F(CircuitMenuTest, EveryScreenCommandIsReachedFromTheKeyboard) {
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* first = Child<QWidget>("ComboBox4");
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), form->canvas());
    const auto open = [this] {
        QTest::keyClick(form->canvas(), Qt::Key_F10, Qt::ShiftModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr);
        return menu;
    };
    // Down from the first item: the arrow keys go to the item named.
    const auto to = [](QMenu* menu, const QString& item) {
        for (int i = 0; i < menu->actions().size() && menu->activeAction() != nullptr &&
                        menu->activeAction()->text() != item;
             ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        return menu->activeAction() != nullptr && menu->activeAction()->text() == item;
    };
    // Each item in turn, round to the first again.
    QStringList reached, items;
    QMenu* menu = open();
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            items << a->text();
    for (qsizetype i = 0; i <= items.size(); ++i) {
        ASSERT_NE(menu->activeAction(), nullptr);
        reached << menu->activeAction()->text();
        QTest::keyClick(menu, Qt::Key_Down);
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(reached, items + QStringList{items.value(0)});
    QStringList commands = kScreenCommands;
    commands.removeAll(QStringLiteral("—"));
    EXPECT_EQ(items, commands + QStringList{QStringLiteral("virtuální obvod")});

    // A command carried out: the picture goes to the clipboard.
    QApplication::clipboard()->clear();
    menu = open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(to(menu, QStringLiteral("kopírovat obrázek")));
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());

    // Each circuit, and "parametry…", in the submenu.
    for (const CircuitInfo& info : CircuitTable()) {
        SCOPED_TRACE(info.commandName.data());
        menu = open();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(to(menu, QStringLiteral("virtuální obvod")));
        QTest::keyClick(menu, Qt::Key_Right);
        auto* circuits = form->findChild<QMenu*>(QStringLiteral("CircuitMenu"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return circuits->isVisible(); }));
        for (int i = 0; i < static_cast<int>(info.kind); ++i)
            QTest::keyClick(circuits, Qt::Key_Down);
        ASSERT_NE(circuits->activeAction(), nullptr);
        EXPECT_EQ(circuits->activeAction()->text(), Utf8(info.czechName));
        QTest::keyClick(circuits, Qt::Key_Return);
        EXPECT_EQ(circuit().kind, info.kind);
    }
    menu = open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(to(menu, QStringLiteral("virtuální obvod")));
    QTest::keyClick(menu, Qt::Key_Right);
    auto* circuits = form->findChild<QMenu*>(QStringLiteral("CircuitMenu"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return circuits->isVisible(); }));
    QTest::keyClick(circuits, Qt::Key_Up);
    EXPECT_EQ(circuits->activeAction()->text(), QStringLiteral("parametry…"));
    QTest::keyClick(circuits, Qt::Key_Return);
    auto* dialog = form->findChild<QDialog*>(QStringLiteral("CircuitDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->reject();
}

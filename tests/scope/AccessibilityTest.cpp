// What a keyboard and screen-reader user meets: a name for every control
// Tab reaches, and Tab in reading order, with each set of panels shown; a
// name for every shown control, its caption where it has one, never its
// hint.
#include "AccessibilityWalk.h"
#include "ScopeFormFixture.h"

#include <QAccessible>
#include <QApplication>

#include <ostream>
#include <vector>

namespace {

struct PanelsShown {
    const char* name;
    std::vector<const char*> menuItems;
    int reachable;
    // The swept run lies over generator 1's frequency controls, which Tab
    // still reaches.
    bool orderedByPlace;
};

const PanelsShown kPanelsShown[] = {
    // The screen among them, last.
    {"at_start", {}, 20, true},
    {"generator_2", {"zobrazit2"}, 26, true},
    {"stepped_run", {"zobrazit3"}, 27, true},
    {"swept_run", {"zobrazit4"}, 24, false},
    {"generator_1_hidden", {"zruit1"}, 14, true},
};

void PrintTo(const PanelsShown& panels, std::ostream* out) {
    *out << panels.name;
}

class ScopeAccessibility : public ScopeFormFixture,
                           public ::testing::WithParamInterface<PanelsShown> {};

} // namespace

TEST_P(ScopeAccessibility, EveryReachableControlIsNamedAndTabReadsInOrder) {
    const PanelsShown& c = GetParam();
    for (const char* item : c.menuItems)
        Menu(item);
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    accessibility::ExpectNamedAndInReadingOrder(form.get(), c.reachable, c.orderedByPlace);
}

TEST_P(ScopeAccessibility, EveryShownControlIsNamedByItsCaptionNotByItsHint) {
    const PanelsShown& c = GetParam();
    for (const char* item : c.menuItems)
        Menu(item);
    accessibility::ExpectShownControlsNamedByCaptionNotByHint(form.get());
}

INSTANTIATE_TEST_SUITE_P(Panels, ScopeAccessibility, ::testing::ValuesIn(kPanelsShown),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScopeFormFixture, AccessibleNamesSayWhatTheControlSetsOrShowsAndHintsStayTooltips) {
    Menu("zobrazit3");
    const struct {
        const char* control;
        const char* name;
        const char* description; // the hint where there is one, unchanged
        const char* value;
    } cases[] = {
        // A live readout with the text it held when last told.
        {"Edit4", "napětí kanálu L: 0.0mV", "velikost napětí v prvním měřicím kanálu", nullptr},
        {"ScrollBar5", "frekvence generátoru 1", "nastavení frekvence", "100"},
        {"ScrollBar4", "amplituda generátoru 1", "nastavení amplitudy", "9000"},
        {"Edit14", "frekvence generátoru 1 v hertzích nebo kilohertzích", "double click", " 100"},
        {"Edit13", "amplituda generátoru 1 v milivoltech", "potvrzení dvojklikem", "514"},
        // Drop-down boxes by what they set, not by their item.
        {"ComboBox9", "rozsah napětí kanálu L", "", "automaticky"},
        {"ComboBox1", "časová osa", "nastavení časové osy", "automatická"},
        // Units and captions by what they label.
        {"Edit6", "jednotka amplitudy generátoru 1", "", "mV"},
        {"Edit3", "jednotka frekvence generátoru 1", "", " Hz"},
        {"Edit229", "popis pole prodleva mezi kroky", "", "prodleva mezi kroky           sec"},
        // Buttons by their captions.
        {"Button2", "optimum", "kalibrační nastavení", nullptr},
        {"RadioButton4", "R", "zobrazit jen pravý kanál", nullptr},
        {"Button3", "jednorázové", "přepíná mezi jednrázovým a periodickým (neustálým) spoštěním",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        auto* control = Child<QWidget>(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(accessibility::Name(control), QString::fromUtf8(c.name));
        EXPECT_EQ(accessibility::Description(control), QString::fromUtf8(c.description));
        if (c.value != nullptr) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Value),
                      QString::fromUtf8(c.value));
        }
    }
    // A caption that changes renames its button.
    auto* button = Child<QPushButton>("Button3");
    button->click();
    EXPECT_EQ(accessibility::Name(button), button->text());
    EXPECT_NE(button->text(), QStringLiteral("jednorázové"));
}

TEST_F(ScopeFormFixture, ArrowKeysChooseTheShownChannelsWithinTheirTabStop) {
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* both = Child<QWidget>("RadioButton5");
    both->setFocus(Qt::TabFocusReason);
    // Reading order R, L, L+R: from L+R the left arrow goes to L, then to R.
    const struct {
        Qt::Key key;
        const char* focused;
        int leftVisible, rightVisible;
    } steps[] = {
        {Qt::Key_Left, "RadioButton3", 1, 0},
        {Qt::Key_Left, "RadioButton4", 0, 1},
        {Qt::Key_Right, "RadioButton3", 1, 0},
        {Qt::Key_Right, "RadioButton5", 1, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.focused);
        QTest::keyClick(QApplication::focusWidget(), step.key);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(step.focused));
        EXPECT_EQ(s().LeftVisible, step.leftVisible);
        EXPECT_EQ(s().RightVisible, step.rightVisible);
    }
}

// What a keyboard and screen-reader user meets: a name for every control
// Tab reaches, and Tab in reading order, with each set of panels shown.
#include "AccessibilityWalk.h"
#include "ScopeFormFixture.h"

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
    {"at_start", {}, 19, true},
    {"generator_2", {"zobrazit2"}, 25, true},
    {"stepped_run", {"zobrazit3"}, 26, true},
    {"swept_run", {"zobrazit4"}, 23, false},
    {"generator_1_hidden", {"zruit1"}, 13, true},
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

INSTANTIATE_TEST_SUITE_P(Panels, ScopeAccessibility, ::testing::ValuesIn(kPanelsShown),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScopeFormFixture, AccessibleNamesSayWhatTheControlSetsOrShowsAndHintsStayTooltips) {
    const struct {
        const char* control;
        const char* name;
        const char* tooltip; // the hint, unchanged
    } cases[] = {
        {"Edit4", "napětí v prvním měřicím kanálu", "velikost napětí v prvním měřicím kanálu"},
        {"ScrollBar5", "frekvence generátoru 1", "nastavení frekvence"},
        {"ScrollBar4", "amplituda generátoru 1", "nastavení amplitudy"},
        {"Edit14", "frekvence generátoru 1, potvrzení dvojklikem", "double click"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        auto* control = Child<QWidget>(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->accessibleName(), QString::fromUtf8(c.name));
        EXPECT_EQ(control->toolTip(), QString::fromUtf8(c.tooltip));
    }
}

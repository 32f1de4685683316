// What a keyboard and screen-reader user meets: a name for every control
// Tab reaches, and Tab in reading order, before and after a resize moves
// the lower sliders.
#include "AccessibilityWalk.h"
#include "Synth4Window.h"

#include <QScrollBar>

TEST_F(Synth4Window, EveryReachableControlIsNamedAndTabReadsInOrder) {
    const struct {
        const char* name;
        QSize size; // empty: as started
    } cases[] = {{"as started", {}}, {"tall", {800, 900}}, {"short", {800, 420}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.size.isEmpty())
            window->resize(c.size);
        // Four buttons, then nine readouts and the nine sliders under them.
        accessibility::ExpectNamedAndInReadingOrder(window.get(), 4 + 9 + 9);
    }
    EXPECT_EQ(control<QScrollBar>("ScrollBar6")->accessibleName(),
              QStringLiteral("fázový posuv 3. harmonické"));
    EXPECT_EQ(control<QScrollBar>("ScrollBar1")->toolTip(),
              QStringLiteral("nastavení amplitudy první harmonické"));
}

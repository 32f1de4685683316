// What a keyboard and screen-reader user meets: a name for every control
// Tab reaches, and Tab in reading order, before and after a resize moves
// the lower sliders; a name for every shown control, its caption where it
// has one, never its hint.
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
              QStringLiteral("fázový posuv třetí harmonické"));
    EXPECT_EQ(control<QScrollBar>("ScrollBar1")->toolTip(),
              QStringLiteral("nastavení amplitudy první harmonické"));
}

TEST_F(Synth4Window, EveryShownControlIsNamedByItsCaptionNotByItsHint) {
    accessibility::ExpectShownControlsNamedByCaptionNotByHint(window.get());
    const struct {
        const char* control;
        const char* name;
        const char* description;
    } cases[] = {
        // Its hint is read once, as the description.
        {"Button1", "start", "zahájí generování výsledného průběhu"},
        {"Button3", "pomoc", "zobrazí návod k obsluze"},
        {"ScrollBar9", "hlasitost", "celková regulace hlasitosti"},
        {"Panel6", "[ - dB ]", ""},
        {"Panel3", "první druhá třetí čtvrtá", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QWidget* w = control<QWidget>(c.control);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(accessibility::Name(w), QString::fromUtf8(c.name));
        EXPECT_EQ(accessibility::Description(w), QString::fromUtf8(c.description));
    }
}

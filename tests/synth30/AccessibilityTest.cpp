// What a keyboard and screen-reader user meets: a name for every control
// Tab reaches, and Tab in reading order, strip after strip; a name for
// every shown control, its caption where it has one.
#include "AccessibilityWalk.h"
#include "Synth30Fixture.h"

TEST_F(Synth30Window, EveryReachableControlIsNamedAndTabReadsInOrder) {
    // Thirty strips of slider and percentage, then volume, pitch and its readout.
    accessibility::ExpectNamedAndInReadingOrder(window.get(), 2 * 30 + 3);
    EXPECT_EQ(Bar(3)->accessibleName(), QStringLiteral("amplituda 3. harmonické"));
    EXPECT_EQ(Edit(30)->accessibleName(), QStringLiteral("amplituda 30. harmonické v procentech"));
}

TEST_F(Synth30Window, EveryShownControlIsNamedByItsCaption) {
    accessibility::ExpectShownControlsNamedByCaptionNotByHint(window.get());
    const struct {
        const char* control;
        const char* name;
    } cases[] = {{"Panel3", "1"},
                 {"Panel33", "30"},
                 {"Panel34", "nastavení amplitud harmonických tónů [%]"},
                 {"ScrollBar31", "nastavení hlasitosti"},
                 {"ScrollBar32", "nastavení výšky tónu"}};
    for (const auto& c : cases) {
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_EQ(accessibility::Name(control), QString::fromUtf8(c.name)) << c.control;
    }
}

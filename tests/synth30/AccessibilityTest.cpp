// What a keyboard and screen-reader user meets: a name for every control
// Tab reaches, and Tab in reading order, strip after strip.
#include "AccessibilityWalk.h"
#include "Synth30Fixture.h"

TEST_F(Synth30Window, EveryReachableControlIsNamedAndTabReadsInOrder) {
    // Thirty strips of slider and percentage, then volume, pitch and its readout.
    accessibility::ExpectNamedAndInReadingOrder(window.get(), 2 * 30 + 3);
    EXPECT_EQ(Bar(3)->accessibleName(), QStringLiteral("amplituda 3. harmonické"));
    EXPECT_EQ(Edit(30)->accessibleName(), QStringLiteral("amplituda 30. harmonické v procentech"));
}

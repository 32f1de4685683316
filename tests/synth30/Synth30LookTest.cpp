// ovtone30's window as a user sees it: every text whole, every menu item on
// the bar.
#include "ColorPanel.h"
#include "LookCheck.h"
#include "MenuBar.h"
#include "Synth30Fixture.h"

#include <QScrollBar>

namespace {

using Synth30Look = Synth30Window;

// Slider settings with the texts they give, and the controls then checked.
struct SliderCase {
    const char* name;
    int harmonics; // position of ScrollBar2 to ScrollBar30
    int pitch;     // position of ScrollBar32
};

TEST_F(Synth30Look, EveryTextFitsItsControl) {
    const SliderCase cases[] = {{"start", 0, 22}, {"highest", 100, 44}, {"lowest", 0, 10}};
    QStringList expected = {"Panel34", "Panel23", "Edit31"};
    for (int k = 1; k <= 30; ++k)
        expected << QStringLiteral("Edit%1").arg(k)
                 << QStringLiteral("Panel%1").arg(k <= 20 ? k + 2 : k + 3);
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Harmonic 1's box is 17 pixels wide and holds two digits.
        for (int k = 2; k <= 30; ++k)
            window->findChild<QScrollBar*>(QStringLiteral("ScrollBar%1").arg(k))
                ->setValue(c.harmonics);
        window->findChild<QScrollBar*>(QStringLiteral("ScrollBar32"))->setValue(c.pitch);
        QStringList checked;
        for (const TextCut& cut : CutTexts(*window, &checked))
            ADD_FAILURE() << cut;
        for (const QString& control : expected)
            EXPECT_TRUE(checked.contains(control)) << control.toStdString();
    }
}

// The header, a strip's number and its percentage, the pitch and the menu
// bar: as at 100 %, only larger.
TEST_F(Synth30Look, TextsAreDrawnAtTheScreensScale) {
    for (const char* name : {"Panel34", "Panel23", "Panel3", "Panel4", "Panel33"}) {
        auto* panel = window->findChild<ColorPanel*>(QString::fromLatin1(name));
        ASSERT_NE(panel, nullptr) << name;
        ExpectDrawnToScale(*panel, panel->captionTextRect() & panel->captionRect(),
                           panel->captionColor(), panel->color());
    }
    // The strips' boxes have no border.
    const struct {
        const char* name;
        int border;
    } edits[] = {{"Edit1", 0}, {"Edit2", 0}, {"Edit31", 2}};
    for (const auto& e : edits) {
        auto* edit = window->findChild<QWidget*>(QString::fromLatin1(e.name));
        ASSERT_NE(edit, nullptr) << e.name;
        ExpectDrawnToScale(*edit, edit->rect().adjusted(e.border, e.border, -e.border, -e.border),
                           Qt::black, edit->palette().color(QPalette::Base));
    }
    QMenuBar* bar = window->menuBar();
    const QRect item = bar->actionGeometry(bar->actions().first());
    ExpectDrawnToScale(*bar, item, bar->palette().color(QPalette::ButtonText),
                       Render(*bar, 1.0).pixelColor(item.topLeft()));
}

TEST_F(Synth30Look, AllMenuItemsStandInOneRowOfTheBar) {
    auto* bar = qobject_cast<MenuBar*>(window->menuBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->rowCount(), 1);
    ASSERT_EQ(bar->actions().size(), 6);
    for (QAction* item : bar->actions()) {
        SCOPED_TRACE(item->text().toStdString());
        const QRect r = bar->actionGeometry(item);
        EXPECT_FALSE(r.isEmpty());
        EXPECT_TRUE(bar->rect().contains(r));
    }
    EXPECT_FALSE(bar->font().bold());
}

} // namespace

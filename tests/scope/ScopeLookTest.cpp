// The oscilloscope's window as a user sees it: every text whole, every unit
// visible, every menu item on the bar.
#include "FormControls.h"
#include "LookCheck.h"
#include "MenuBar.h"
#include "ScopeFormFixture.h"

#include "Fonts.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

namespace {

class ScopeLook : public ScopeFormFixture {
protected:
    QWidget* W(const char* name) { return Child<QWidget>(name); }
};

TEST_F(ScopeLook, MetricTwinFontsAreLoaded) {
    // fonts-wine comes with the build's packages; without it every text
    // would be wider than the layout was made for.
    EXPECT_TRUE(Fonts::MetricTwinsLoaded());
    // QFontInfo tells the family really in use, not the one asked for, so a silent substitute
    // fails here.
    EXPECT_TRUE(
        QFontInfo(form->menuBar()->font()).family().startsWith(QStringLiteral("MS Sans Serif")));
    EXPECT_FALSE(form->menuBar()->font().bold());
    // The strikes where they fit the screen's pixels, else their scalable
    // stand-ins.
    EXPECT_EQ(Fonts::StrikesFitScreens(), form->devicePixelRatioF() == 1.0);
    // At a pixel ratio of 1.0 the strikes are in use and the family must not be scalable; at any
    // other ratio it must be.
    EXPECT_EQ(QFontDatabase::isSmoothlyScalable(QFontInfo(form->font()).family()),
              !Fonts::StrikesFitScreens());
}

// Readouts, units, buttons, drop-down boxes and the menu bar, dark on light
// and light on dark, bold and regular: as at 100 %, only larger.
TEST_F(ScopeLook, TextsAreDrawnAtTheScreensScale) {
    // Shrinks the examined area on all four sides so the control's frame stays out of it: a 60 x
    // 20 widget inset by 2 leaves 56 x 16.
    const auto inset = [](QWidget* w, int by) { return w->rect().adjusted(by, by, -by, -by); };
    for (const char* readout : {"Edit4", "Edit12", "Edit13", "Edit14"})
        ExpectDrawnToScale(*W(readout), inset(W(readout), 2), Qt::black,
                           W(readout)->palette().color(QPalette::Base));
    for (const char* unit : {"Edit3", "Edit6"})
        ExpectDrawnToScale(*W(unit), W(unit)->rect(), Qt::white, duoscope::kTeal);
    auto* optimum = W("Button2");
    ExpectDrawnToScale(*optimum, inset(optimum, 3), Qt::black,
                       optimum->palette().color(QPalette::Button));
    for (const char* name : {"ComboBox9", "ComboBox8"}) {
        auto* box = Child<QComboBox>(name);
        // The style works out the edit field from this option, which leaves the arrow button out
        // of the area compared.
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        ExpectDrawnToScale(*box, field, Qt::black, box->palette().color(QPalette::Button));
    }
    QMenuBar* bar = form->menuBar();
    QAction* generator = form->findChild<QAction*>(QStringLiteral("test2Action"));
    ASSERT_NE(generator, nullptr);
    // The item's background is read from its top left pixel in a rendering at scale 1.0, where no
    // letter is expected, rather than from the palette.
    const QRect item = bar->actionGeometry(generator);
    ExpectDrawnToScale(*bar, item, bar->palette().color(QPalette::ButtonText),
                       Render(*bar, 1.0).pixelColor(item.topLeft()));
}

// Each panel the "generátor" menu shows, with the controls a user then sees.
struct PanelCase {
    const char* menuItem; // nullptr: the window as it starts
    std::vector<const char*> controls;
};

// One window goes through the cases in order, so each panel is checked in the state the previous
// menu choice left.
TEST_F(ScopeLook, EveryTextFitsItsControl) {
    const std::vector<PanelCase> cases = {
        {nullptr,
         {"ComboBox4", "Button3", "RadioButton4", "RadioButton3", "RadioButton5", "Edit4",
          "ComboBox9", "Edit12",  "Edit1",        "ComboBox10",   "Edit8",        "ComboBox1",
          "Button2",   "Edit18",  "Edit2",        "ComboBox7",    "Edit13",       "Edit6",
          "Edit14",    "Edit3",   "ComboBox8"}},
        {"zobrazit2", {"ComboBox410", "Edit403", "Edit10", "Edit409", "Edit9", "ComboBox411"}},
        {"zobrazit3",
         {"Edit225", "Edit206", "Edit227", "Edit216", "Edit224", "ComboBox212", "Edit223",
          "Edit229", "Edit222", "Button203", "Button204"}},
        {"zobrazit4", {"Edit130", "Edit106", "Edit109", "Edit110", "Button103", "Button104"}},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.menuItem ? c.menuItem : "start");
        if (c.menuItem != nullptr)
            Menu(c.menuItem);
        // CutTexts reports texts that do not fit and notes which controls it looked at. Without
        // the second check, a control that was hidden or passed over would count as fitting.
        QStringList checked;
        for (const TextCut& cut : CutTexts(*form, &checked))
            ADD_FAILURE() << cut;
        for (const char* control : c.controls)
            EXPECT_TRUE(checked.contains(QString::fromLatin1(control))) << control;
    }
}

TEST_F(ScopeLook, TextsFitInEveryFrequencyBand) {
    // " 20.0" and "kHz" are the longest the generator's readout and unit get.
    Choose("ComboBox8", QStringLiteral("1 kHz až 20 kHz"));
    // The band is chosen first because setValue clamps to the bar's present range; 20000 then
    // reads " 20.0" with the unit kHz.
    Child<QScrollBar>("ScrollBar5")->setValue(20000);
    Choose("ComboBox7", QStringLiteral(" 0 až 1 V"));
    Child<QScrollBar>("ScrollBar4")->setValue(32767);
    // These make sure the long texts really stand in the boxes; otherwise the search below could
    // pass on shorter ones.
    ASSERT_EQ(Text("Edit14"), QStringLiteral(" 20.0"));
    ASSERT_EQ(Text("Edit3"), QStringLiteral("kHz"));
    ASSERT_EQ(Text("Edit13"), QStringLiteral("1872"));
    for (const TextCut& cut : CutTexts(*form))
        ADD_FAILURE() << cut;
}

TEST_F(ScopeLook, AllMenuItemsStandInOneRowOfTheBar) {
    auto* bar = qobject_cast<MenuBar*>(form->menuBar());
    ASSERT_NE(bar, nullptr);
    // The number of rows depends on the width, so the single row is only promised for this one.
    ASSERT_EQ(bar->width(), 794);
    EXPECT_EQ(bar->rowCount(), 1);
    const QList<QAction*> items = bar->actions();
    ASSERT_EQ(items.size(), 12);
    // The first pixel free for the next item. QRect::right() is the last pixel inside, so an item
    // at 0 with width 60 ends at 59 and the next may start at 60. Items may leave gaps but not
    // overlap or run backwards.
    int right = 0;
    for (QAction* item : items) {
        const QRect r = bar->actionGeometry(item);
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_FALSE(r.isEmpty());
        EXPECT_TRUE(bar->rect().contains(r));
        // Qt's own geometry and the bar's must agree, since other tests aim their clicks with
        // either.
        EXPECT_EQ(r, bar->itemRect(item));
        EXPECT_GE(r.left(), right);
        right = r.right() + 1;
    }
    // The menu itself and the client area below it.
    EXPECT_EQ(Child<QWidget>("Canvas")->geometry(), QRect(0, bar->height(), 794, 526));
}

TEST_F(ScopeLook, NarrowBarWrapsIntoRowsAndTheClientAreaKeepsItsSize) {
    auto* bar = qobject_cast<MenuBar*>(form->menuBar());
    ASSERT_NE(bar, nullptr);
    // Taken while the bar still has one row; it is the unit for the height of the wrapped bar and
    // for telling the rows apart below.
    const int oneRow = bar->height();
    form->resize(400, form->height());
    // The new layout may arrive through the event loop, so these checks poll instead of reading
    // once.
    QTRY_VERIFY(bar->rowCount() > 1);
    QTRY_COMPARE(bar->height(), bar->rowCount() * oneRow);
    // The window has to grow by the added rows; if it kept its height, the canvas would lose them.
    QTRY_COMPARE(Child<QWidget>("Canvas")->height(), 526);
    for (QAction* item : bar->actions()) {
        const QRect r = bar->itemRect(item);
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_TRUE(bar->rect().contains(r));
        EXPECT_LE(r.width(), 400);
    }
    // A click on a wrapped item acts like one on an item of the first row.
    QAction* generator = form->findChild<QAction*>(QStringLiteral("test2Action"));
    ASSERT_NE(generator, nullptr);
    const QRect r = bar->itemRect(generator);
    // Proves that the click lands below the first row: with rows 20 pixels high, the first covers
    // 0 to 19 and this item starts at 20 or later.
    ASSERT_GE(r.top(), oneRow);
    QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
    QTRY_VERIFY(generator->menu()->isVisible());
    // An open popup would take the mouse and keyboard from the window, so it is closed before the
    // next resize.
    generator->menu()->close();
    // Wide again: one row, and the window gives back the rows it took.
    form->resize(794, form->height());
    QTRY_COMPARE(bar->rowCount(), 1);
    QTRY_COMPARE(Child<QWidget>("Canvas")->height(), 526);
}

// A unit label with the panel that shows it.
struct UnitCase {
    const char* menuItem; // nullptr: the window as it starts
    const char* label;
    const char* unit;
};

// A panel with several labels has its menu item triggered again for each one, so the label must
// still be visible after a repeated choice.
TEST_F(ScopeLook, UnitLabelsAreNotCovered) {
    const std::vector<UnitCase> cases = {
        {nullptr, "Edit6", "mV"},        {nullptr, "Edit3", "Hz"},
        {"zobrazit2", "Edit10", "mV"},   {"zobrazit2", "Edit9", "Hz"},
        {"zobrazit3", "Edit225", "Hz"},  {"zobrazit3", "Edit227", "Hz"},
        {"zobrazit3", "Edit229", "sec"}, {"zobrazit4", "Edit130", "Hz"},
        {"zobrazit4", "Edit109", "Hz"},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.menuItem != nullptr)
            Menu(c.menuItem);
        QWidget* label = W(c.label);
        ASSERT_TRUE(label->isVisible());
        // The text may have a value before the unit and blanks around it; only its end has to
        // match.
        ASSERT_TRUE(Text(c.label).trimmed().endsWith(QString::fromUtf8(c.unit)));
        // Two separate ways to lose a unit: running past the label's edge, and lying under another
        // widget.
        const QRect unit = UnitRect(*label);
        EXPECT_TRUE(label->rect().contains(unit)) << unit.x() << "+" << unit.width();
        EXPECT_EQ(CoveringWidgets(*label, unit), QStringList());
    }
}

TEST_F(ScopeLook, UnitGlyphsStandInsideTheirLabels) {
    // The whole window is grabbed, not the label alone, so a widget drawn over the unit spoils the
    // match.
    const QImage picture = form->grab().toImage();
    struct Glyphs {
        const char* label;
        const char* text;
    };
    for (const Glyphs& g : {Glyphs{"Edit6", "mV"}, Glyphs{"Edit3", "Hz"}}) {
        SCOPED_TRACE(g.label);
        QWidget* label = W(g.label);
        // The picture has the window's origin, so the label's corner is mapped from its own
        // coordinates to the form's before the search.
        const QRect area(label->mapTo(form.get(), QPoint(0, 0)), label->size());
        const QRect found = FindText(picture, area, QString::fromUtf8(g.text), label->font(),
                                     Qt::white, duoscope::kTeal);
        EXPECT_FALSE(found.isEmpty());
        EXPECT_TRUE(area.contains(found));
    }
}

TEST_F(ScopeLook, MenuBarShowsGenerator) {
    QMenuBar* bar = form->menuBar();
    QAction* generator = form->findChild<QAction*>(QStringLiteral("test2Action"));
    ASSERT_NE(generator, nullptr);
    const QImage picture = bar->grab().toImage();
    // The picture is of the bar itself, so the item's rectangle needs no mapping. The search is
    // confined to it, and the same word elsewhere on the bar would not count.
    const QRect item = bar->actionGeometry(generator);
    const QRect found =
        FindText(picture, item, QStringLiteral("generátor"), bar->font(),
                 bar->palette().color(QPalette::ButtonText), picture.pixelColor(item.topLeft()));
    EXPECT_FALSE(found.isEmpty());
    EXPECT_TRUE(item.contains(found));
}

} // namespace

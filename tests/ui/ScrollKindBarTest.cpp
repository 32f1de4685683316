/*
 * Drives a ScrollKindBar by mouse and keyboard and checks which ScrollKind and position it
 * announces, and how that relates to the change of its value. A Recorder connected to the bar
 * gathers both signals in two lists; the input then comes from ScrollBarDriver or QTest, and the
 * lists are compared with what the case expects. Where a test sets a starting value, it does so
 * before making the Recorder, or that move would be counted too. The bars are shown and exposed
 * before any input is sent to them.
 */
#include "ScrollKindBar.h"
#include "ScrollBarDriver.h"

#include <QMouseEvent>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// What the handlers would see: each kind with the position it reports and
// the bar's position at that moment, then each change of position.
struct Recorder {
    // The lambdas capture this, so a Recorder must stay where it was built; its QObject member
    // already makes it impossible to copy. The bar must outlive it, which holds in the tests
    // because the bar is always declared first.
    explicit Recorder(ScrollKindBar& bar) : bar(bar) {
        QObject::connect(&bar, &ScrollKindBar::scrolled, &context, [this](ScrollKind k, int pos) {
            // EndScroll is dropped here, so a click or a key press counts as one event whether or
            // not EndScroll follows. A test that must see every kind needs its own connection, as
            // the middle click test has.
            if (k != ScrollKind::EndScroll)
                events.push_back({k, pos, this->bar.value()});
        });
        QObject::connect(&bar, &QScrollBar::valueChanged, &context,
                         [this](int v) { changes.push_back(v); });
    }
    struct Event {
        ScrollKind kind;
        int reported;
        // Read from the bar inside the handler. For a click on the add arrow at 50, reported is 51
        // while this is still 50, which shows that the signal came before the change.
        int valueAtThatTime;
    };
    ScrollKindBar& bar;
    QObject context; // the connections end with the recorder
    std::vector<Event> events;
    std::vector<int> changes;
};

struct ScrollKindBarTest : ::testing::Test {
    void SetUp() override {
        bar.setGeometry(0, 0, 265, 16);
        // Range 0 to 100, line step 1, page step 10, position 50: from there a line down gives 51,
        // a page up gives 40, and End gives 100.
        bar.setup(0, 100, 1, 10, 50);
        bar.show();
        // A fatal failure in SetUp keeps the test body from running, so no input goes to a bar
        // that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    }
    ScrollKindBar bar{Qt::Horizontal};
};

} // namespace

TEST_F(ScrollKindBarTest, ArrowsAndTrackReportKindBeforeTheChange) {
    const struct {
        void (*act)(QScrollBar*);
        ScrollKind kind;
        int expected;
    } cases[] = {
        {ScrollBarDriver::clickAddArrow, ScrollKind::LineDown, 51},
        {ScrollBarDriver::clickSubArrow, ScrollKind::LineUp, 49},
        {ScrollBarDriver::clickTrackAfterThumb, ScrollKind::PageDown, 60},
        {ScrollBarDriver::clickTrackBeforeThumb, ScrollKind::PageUp, 40},
    };
    for (const auto& c : cases) {
        // Put back before the Recorder exists: after the first row the bar stands at 51, and the
        // return to 50 would otherwise appear in changes.
        bar.setValue(50);
        Recorder r(bar);
        c.act(&bar);
        // Fatal, because the lines below index the first event.
        ASSERT_EQ(r.events.size(), 1u);
        EXPECT_EQ(r.events[0].kind, c.kind);
        EXPECT_EQ(r.events[0].reported, c.expected);
        EXPECT_EQ(r.events[0].valueAtThatTime, 50); // not changed yet
        EXPECT_EQ(r.changes, std::vector<int>{c.expected});
    }
}

TEST_F(ScrollKindBarTest, KeysOnAFocusedBar) {
    const struct {
        Qt::Key key;
        int from;
        ScrollKind kind;
        int to;
    } cases[] = {
        {Qt::Key_Right, 50, ScrollKind::LineDown, 51},
        {Qt::Key_Left, 50, ScrollKind::LineUp, 49},
        {Qt::Key_PageDown, 50, ScrollKind::PageDown, 60},
        {Qt::Key_PageUp, 50, ScrollKind::PageUp, 40},
        {Qt::Key_End, 50, ScrollKind::Bottom, 100},
        {Qt::Key_Home, 50, ScrollKind::Top, 0},
        {Qt::Key_End, 100, ScrollKind::Bottom, 100}, // at the limit: a kind, no change
    };
    bar.setFocus();
    for (const auto& c : cases) {
        bar.setValue(c.from);
        Recorder r(bar);
        QTest::keyClick(&bar, c.key);
        ASSERT_EQ(r.events.size(), 1u) << c.key;
        EXPECT_EQ(r.events[0].kind, c.kind);
        EXPECT_EQ(r.events[0].reported, c.to);
        EXPECT_EQ(bar.value(), c.to);
        // Qt emits valueChanged only when the value differs, so End pressed at 100 gives one event
        // and no change, while the other rows give one of each.
        EXPECT_EQ(r.changes.size(), c.from == c.to ? 0u : 1u);
    }
}

TEST_F(ScrollKindBarTest, DragReportsTrackingThenTheRelease) {
    Recorder r(bar);
    ScrollBarDriver::dragThumbTo(&bar, 80);
    // At least one Track and the closing Position; how many Track events come before it is left
    // open.
    ASSERT_GE(r.events.size(), 2u);
    // Stops one short of the end: with three events it checks 0 and 1, and the last is checked on
    // its own as the release.
    for (std::size_t i = 0; i + 1 < r.events.size(); ++i)
        EXPECT_EQ(r.events[i].kind, ScrollKind::Track);
    EXPECT_EQ(r.events.back().kind, ScrollKind::Position);
    EXPECT_EQ(r.events.back().reported, 80);
    EXPECT_EQ(bar.value(), 80);
    EXPECT_EQ(r.changes.back(), 80);
}

TEST_F(ScrollKindBarTest, ProgrammaticMovesReportNoKind) {
    Recorder r(bar);
    // A move made by code still emits valueChanged, so the value is followed, but it must not look
    // like a user's scroll.
    bar.setValue(7);
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(r.changes, std::vector<int>{7});
}

// Every arrow key steps a bar, whichever way it runs: Left and Up towards
// the minimum, Right and Down towards the maximum; the page keys by the page.
TEST(ScrollKindBarKeys, AllArrowKeysStepEitherOrientation) {
    // Steps of 3 and 11 differ from the fixture's 1 and 10, so the results show that the bar uses
    // the steps it was given: 50 - 3 = 47 and 50 + 11 = 61.
    const struct {
        Qt::Key key;
        ScrollKind kind;
        int to;
    } cases[] = {
        {Qt::Key_Left, ScrollKind::LineUp, 47},    {Qt::Key_Up, ScrollKind::LineUp, 47},
        {Qt::Key_Right, ScrollKind::LineDown, 53}, {Qt::Key_Down, ScrollKind::LineDown, 53},
        {Qt::Key_PageUp, ScrollKind::PageUp, 39},  {Qt::Key_PageDown, ScrollKind::PageDown, 61},
    };
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        ScrollKindBar bar(orientation);
        bar.setGeometry(orientation == Qt::Horizontal ? QRect(0, 0, 265, 16)
                                                      : QRect(0, 0, 16, 209));
        bar.setup(0, 100, 3, 11, 50);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        bar.setFocus();
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << orientation << " " << c.key);
            bar.setValue(50);
            Recorder r(bar);
            QTest::keyClick(&bar, c.key);
            ASSERT_EQ(r.events.size(), 1u);
            EXPECT_EQ(r.events[0].kind, c.kind);
            EXPECT_EQ(r.events[0].reported, c.to);
            EXPECT_EQ(r.changes, std::vector<int>{c.to});
        }
    }
}

namespace {

// A style that jumps the thumb to a middle click, as Fusion does, so that
// the bar's own refusal is what the test sees whatever the style.
class MiddleClickJumpStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // Only this hint is forced; the rest goes on to the base style, so the bar's parts keep
        // their usual layout.
        if (hint == SH_ScrollBar_MiddleClickAbsolutePosition)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Qt passes a mouse press that a child widget ignores on to its parent, so a press the bar let
// through would be counted here.
struct PressCounter : QWidget {
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    int presses = 0;
};

} // namespace

// A middle click anywhere on a bar moves nothing, reports nothing and does
// not reach the window behind it.
TEST(ScrollKindBarMouse, MiddleClickDoesNothing) {
    // Declared first so that it is destroyed last: setStyle does not take ownership, and the bar
    // must not outlive its style. The bar in turn goes before its parent window, which therefore
    // never tries to delete it.
    MiddleClickJumpStyle style;
    PressCounter window;
    window.resize(300, 40);
    ScrollKindBar bar(Qt::Horizontal, &window);
    bar.setStyle(&style);
    bar.setGeometry(0, 0, 265, 16);
    bar.setup(0, 100, 1, 10, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const QStyle::SubControl part :
         {QStyle::SC_ScrollBarAddPage, QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddLine,
          QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarSlider}) {
        SCOPED_TRACE(part);
        Recorder r(bar);
        // Unlike the Recorder's events this list keeps EndScroll as well, so a lone EndScroll
        // would fail the test. The connection hangs on r.context and ends with each round.
        std::vector<ScrollKind> kinds;
        QObject::connect(&bar, &ScrollKindBar::scrolled, &r.context,
                         [&kinds](ScrollKind k, int) { kinds.push_back(k); });
        QTest::mouseClick(&bar, Qt::MiddleButton, {},
                          ScrollBarDriver::partRect(&bar, part).center());
        EXPECT_TRUE(kinds.empty());
        EXPECT_TRUE(r.changes.empty());
        EXPECT_EQ(bar.value(), 50);
        // Checked besides the value, because a slider can be moved without its value following
        // when tracking is off.
        EXPECT_EQ(bar.sliderPosition(), 50);
    }
    EXPECT_EQ(window.presses, 0);
}

// The window "Frekvenční charakteristika" as it opens from the scope: on a
// classroom projector's screen, with every text whole and readable.
#include "LookCheck.h"
#include "ResponseWindow.h"
#include "ScopeFormFixture.h"

#include <QChartView>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTableWidget>

#include <string>

namespace {

using duoscope::ResponseWindow;

class ResponseWindowLook : public ScopeFormFixture {
protected:
    void SetUp() override {
        // The size a user left it at, from another test, is none.
        QSettings().remove(kKept);
        ScopeFormFixture::SetUp();
        Menu("FrequencyResponseAction");
        window = form->responseWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    template <class T> T* In(const char* name) {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    void TearDown() override { QSettings().remove(kKept); }

    const QString kKept = QStringLiteral("windows/response");
    ResponseWindow* window = nullptr;
};

TEST_F(ResponseWindowLook, FitsAProjectorsScreenWithEveryTextWhole) {
    // 1024 × 768 less a desktop's panel; a title bar and borders around it.
    const QSize room(1000, 700);
    const QSize frame(8, 40);
    EXPECT_LE(window->width() + frame.width(), room.width());
    EXPECT_LE(window->height() + frame.height(), room.height());

    QStringList checked;
    const std::vector<TextCut> cuts = CutTexts(*window, &checked);
    for (const TextCut& cut : cuts)
        ADD_FAILURE() << cut;
    for (const char* name :
         {"SaveTable", "SavePlot", "CopyTable", "Close", "StartStop", "Spacing", "Reference"})
        EXPECT_TRUE(checked.contains(QString::fromLatin1(name))) << name;

    // Charts large enough for their labels, and a table that shows rows.
    for (const char* name : {"GainChart", "PhaseChart"}) {
        auto* chart = In<QChartView>(name);
        ASSERT_NE(chart, nullptr);
        EXPECT_GE(chart->height(), chart->minimumHeight()) << name;
        EXPECT_GE(chart->width(), chart->minimumWidth()) << name;
    }
    auto* table = In<QTableWidget>("PointsTable");
    ASSERT_NE(table, nullptr);
    EXPECT_GE(table->viewport()->height(), 4 * table->verticalHeader()->defaultSectionSize());
    EXPECT_GE(table->verticalHeader()->defaultSectionSize(), table->fontMetrics().height());
}

// On a 1280 × 1024 screen at 100 %, 150 % and 200 % (the tests' screen, as
// CMake sets it for these runs), or whatever screen the tests get: within
// its available area, at most 90 % of it, and whole; the size the user
// leaves it at comes back at the next start.
TEST_F(ResponseWindowLook, OpensWithinTheScreenAndKeepsItsSize) {
    const QRect area = window->screen()->availableGeometry();
    SCOPED_TRACE(QStringLiteral("%1 × %2 at %3")
                     .arg(area.width())
                     .arg(area.height())
                     .arg(window->devicePixelRatio())
                     .toStdString());
    EXPECT_TRUE(area.contains(window->frameGeometry()));
    EXPECT_LE(window->width(), area.width() * 0.9);
    EXPECT_LE(window->height(), area.height() * 0.9);
    for (const char* name : {"Close", "StartStop", "SaveTable"}) {
        auto* button = In<QPushButton>(name);
        ASSERT_NE(button, nullptr);
        const QRect shown(button->mapTo(window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(window->rect().contains(shown)) << name;
    }

    const QSize left = window->size() - QSize(40, 30);
    window->resize(left);
    window->close();
    form.reset();
    form = std::make_unique<duoscope::TForm1>(recorder, player, mixer);
    form->show();
    Menu("FrequencyResponseAction");
    ResponseWindow* again = form->responseWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again));
    EXPECT_EQ(again->size(), left);
}

// The buttons' texts keep clear of the bevels, as on the desktop's own
// dialogs, rather than fill the button from edge to edge.
TEST_F(ResponseWindowLook, ButtonTextsStandClearOfTheEdges) {
    for (const char* name : {"SaveTable", "SavePlot", "CopyTable", "Close"}) {
        auto* button = In<QPushButton>(name);
        ASSERT_NE(button, nullptr);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QString shown = QString(button->text()).remove(QLatin1Char('&'));
        const QFontMetrics metrics(button->font());
        const int clear = metrics.horizontalAdvance(QLatin1Char('x'));
        EXPECT_GE(room.width() - metrics.horizontalAdvance(shown), 2 * clear)
            << name << ": " << shown.toStdString();
    }
}

} // namespace

// The window "Frekvenční charakteristika" as it opens from the scope: on a
// classroom projector's screen, with every text whole and readable.
#include "LookCheck.h"
#include "ResponseWindow.h"
#include "ScopeFormFixture.h"

#include <QChartView>
#include <QHeaderView>
#include <QStyleOptionButton>
#include <QTableWidget>

#include <string>

namespace {

using duoscope::ResponseWindow;

class ResponseWindowLook : public ScopeFormFixture {
protected:
    void SetUp() override {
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

// The window "Spektrum" as it opens from the scope: on a classroom
// projector's screen, every text whole, the plots large enough to read.
#include "LookCheck.h"
#include "ScopeFormFixture.h"
#include "SpectrogramView.h"
#include "SpectrumView.h"
#include "SpectrumWindow.h"
#include "WindowPlacement.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

class SpectrumWindowLook : public ScopeFormFixture {
protected:
    void SetUp() override {
        ScopeFormFixture::SetUp();
        Menu("SpectrumAction");
        window = form->spectrumWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    duoscope::SpectrumWindow* window = nullptr;
};

TEST_F(SpectrumWindowLook, FitsAProjectorsScreenWithEveryTextWhole) {
    // As it opens: within the part of the screen a new window may take,
    // or no larger than it must be on a screen too small for it.
    const QSize largest = LargestWindowSize(*window).expandedTo(window->minimumSizeHint());
    EXPECT_LE(window->width(), largest.width());
    EXPECT_LE(window->height(), largest.height());

    // 1024 × 768 less a desktop's panel; a title bar and borders around it.
    const QSize room(1000, 700);
    const QSize frame(8, 40);
    EXPECT_LE(window->minimumSizeHint().width() + frame.width(), room.width());
    EXPECT_LE(window->minimumSizeHint().height() + frame.height(), room.height());
    window->resize(room - frame);
    QTest::qWait(50);

    QStringList checked;
    for (const TextCut& cut : CutTexts(*window, &checked))
        ADD_FAILURE() << cut;
    for (const char* name : {"SaveSpectrum", "SaveHarmonics", "CopyHarmonics", "SavePlot",
                             "SaveSpectrogram", "Close", "Length", "WindowFunction", "Averaging"})
        EXPECT_TRUE(checked.contains(QString::fromLatin1(name))) << name;

    // Plots that hold their labels, a table that shows rows and its columns.
    const int line = window->fontMetrics().height();
    EXPECT_GE(window->plot()->height(), 10 * line);
    EXPECT_GE(window->spectrogram()->height(), 8 * line);
    auto* table = window->findChild<QTableWidget*>(QStringLiteral("HarmonicsTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_GE(table->viewport()->height(), 4 * table->verticalHeader()->defaultSectionSize());
    int columns = 0;
    for (int c = 0; c < table->columnCount(); ++c)
        columns += table->columnWidth(c);
    EXPECT_LE(columns, table->viewport()->width() + 1);
}

} // namespace

/*
 * Checks by single pixels how the grid, the voltage scales and the time ruler are painted, and
 * when a change of time base repaints them. The fixture holds a scope state, the canvas under test
 * and a second canvas of the same size and font, on which TextAt draws a label alone to learn how
 * it should look. The drawing calls take their settings from the state, so a test sets the fields
 * first, draws, then samples colours. The expected ruler labels sit in one table shared by the
 * ruler, scale and repaint tests.
 */
#include "Canvas.h"
#include "ScreenFrame.h"
#include "TimeBase.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

using namespace duoscope;

namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kYellow = 0xFFFFFF00u;
constexpr QRgb kGrey75 = 0xFF4B4B4Bu;
// The centre row of the 526-pixel-high test canvas, 526 / 2 = 263, from which the expected rows
// are counted. It does not hold after a resize: the small-canvas check counts from 50 on a height
// of 100.
constexpr int kYc = 263;

// GoogleTest builds a new fixture for each test, so settings and ink carry over only between the
// steps inside one test.
struct ScreenFrameTest : ::testing::Test {
    void SetUp() override {
        for (Canvas* c : {&canvas, &reference}) {
            c->resize(794, 526);
            c->setTextFont(ScreenFont());
            c->clear();
        }
    }
    QRgb at(int x, int y) const { return canvas.picture().pixel(x, y); }

    // The text's cells must look exactly as the text drawn alone.
    ::testing::AssertionResult TextAt(int x, int y, std::string_view text, QRgb colour) {
        reference.clear();
        reference.setFontColor(colour);
        reference.textOut(x, y, text);
        const QFontMetrics metrics(ScreenFont());
        // The compared box is as wide as the sum of the single characters' advances, so the
        // leading blanks of a padded label such as "  1" are checked too and must be black.
        int width = 0;
        for (char ch : text)
            width += metrics.horizontalAdvance(QChar(ch));
        int inked = 0;
        for (int py = y; py < y + metrics.height(); ++py) {
            for (int px = x; px < x + width; ++px) {
                const QRgb want = reference.picture().pixel(px, py);
                inked += want != kBlack;
                if (canvas.picture().pixel(px, py) != want)
                    return ::testing::AssertionFailure()
                           << "\"" << text << "\" at (" << x << ", " << y << "): pixel (" << px
                           << ", " << py << ")";
            }
        }
        // A text that leaves no ink on the reference would match an empty canvas, so a blank
        // comparison counts as a failure.
        if (inked == 0)
            return ::testing::AssertionFailure() << "\"" << text << "\" has no ink";
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<ScopeState> s = std::make_unique<ScopeState>();
    Canvas canvas;
    Canvas reference;
};

// Ruler label positions at a client width of 794, from GridUnit 3.77.
struct RulerCase {
    int timeBase;
    const char* first; // L(1)
    const char* last;  // L(9)
    int firstX, lastX;
    const char* end;
    int endX, endY;
};
// Rows are in time base order starting at 1, and lookups rely on it: time base 5 is
// kRulerCases[4]. The labels count up in equal parts, so for time base 5 the first is 0.5, the
// ninth 4.5 and the end 5.
constexpr RulerCase kRulerCases[] = {
    {1, "10", "90", 121, 708, "100", 769, kYc + 3},
    {2, "5", "45", 121, 708, "50", 774, kYc + 5},
    {3, "2", "18", 121, 708, "20", 774, kYc + 3},
    {4, "1", "9", 125, 712, "10", 774, kYc + 3},
    {5, "0.5", "4.5", 121, 708, " 5", 774, kYc + 3},
    {6, "0.2", "1.8", 121, 708, " 2", 774, kYc + 3},
    {7, "0.1", "0.9", 121, 708, "ms 1", 750, kYc + 3},
};

} // namespace

TEST_F(ScreenFrameTest, LabelsFitTheirRows) {
    // Scale labels start 7 rows above their tick. A cell of 13 rows then covers y - 7 to y + 5,
    // which keeps labels 20 rows apart from touching.
    EXPECT_LE(QFontMetrics(ScreenFont()).height(), 13);
}

TEST_F(ScreenFrameTest, GridLinesAndTheirEnds) {
    DrawGrid(canvas, *s);
    // DrawGrid stores GridUnit in the state as it draws. Both widths tested fit (width - 40) /
    // 200: 794 gives 3.77, and 240 further down gives 1.0.
    EXPECT_DOUBLE_EQ(s->GridUnit, 3.77);
    // Neighbouring pixels of different colour pin the ends of the lines. Horizontals span columns
    // 56 to 783 and leave the centre row free; the vertical at 128 has a gap around the centre,
    // wider below it than above.
    const struct {
        int x, y;
        QRgb colour;
    } pixels[] = {
        {56, kYc - 20, kGrey75},  {55, kYc - 20, kBlack},   {783, kYc - 20, kGrey75},
        {784, kYc - 20, kBlack},  {56, kYc + 220, kGrey75}, {56, kYc - 220, kGrey75},
        {56, kYc - 240, kBlack},  {56, kYc, kBlack},        {128, kYc + 219, kGrey75},
        {128, kYc + 221, kBlack}, {128, kYc + 21, kGrey75}, {128, kYc + 19, kBlack},
        {128, kYc - 5, kGrey75},  {128, kYc - 4, kBlack},   {128, kYc - 219, kGrey75},
        {128, kYc - 221, kBlack}, {789, kYc + 30, kGrey75}, {790, kYc + 30, kBlack},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(at(p.x, p.y), p.colour) << "(" << p.x << ", " << p.y << ")";

    // Ten vertical lines, none at the axis start.
    std::string columns;
    // Row kYc + 30 lies between the horizontal lines at 20 and 40, so only vertical lines can show
    // up in this scan.
    for (int x = 0; x < 794; ++x)
        if (at(x, kYc + 30) != kBlack)
            columns += std::to_string(x) + " ";
    EXPECT_EQ(columns, "128 202 275 348 422 495 569 642 715 789 ");

    s->GridLevel = 120;
    canvas.resize(240, 100);
    DrawGrid(canvas, *s);
    EXPECT_DOUBLE_EQ(s->GridUnit, 1.0);
    EXPECT_EQ(at(56, 50 - 20), qRgb(120, 120, 120));
}

TEST_F(ScreenFrameTest, GridIsRedrawnOverWhatChangedSinceAndOnANewCanvas) {
    DrawGrid(canvas, *s);
    const QPoint penAfterGrid = canvas.penPos();
    EXPECT_EQ(penAfterGrid, QPoint(789, kYc - 220));

    // Drawn again at once, the grid leaves the same picture and pen.
    const QImage grid = canvas.picture().copy();
    // Colour and position are disturbed on purpose: the pen must end where the grid leaves it even
    // if nothing has to be painted again.
    canvas.setPenColor(kYellow);
    canvas.moveTo(0, 0);
    DrawGrid(canvas, *s);
    EXPECT_EQ(canvas.picture(), grid);
    EXPECT_EQ(canvas.penPos(), penAfterGrid);

    // A black line across the grid, as a trace's erase leaves it.
    canvas.setPenColor(kBlack);
    canvas.moveTo(56, kYc - 20);
    canvas.lineTo(300, kYc - 20);
    // Proves that the line really damaged the grid; otherwise the comparison after the redraw
    // would pass without testing a repair.
    ASSERT_EQ(at(128, kYc - 20), kBlack);
    DrawGrid(canvas, *s);
    EXPECT_EQ(canvas.picture(), grid);

    // Another level is drawn although the picture did not change.
    s->GridLevel = 120;
    DrawGrid(canvas, *s);
    EXPECT_EQ(at(56, kYc - 20), qRgb(120, 120, 120));

    // The same state on a fresh canvas draws it there too.
    reference.clear();
    DrawGrid(reference, *s);
    EXPECT_EQ(reference.picture().pixel(56, kYc - 20), qRgb(120, 120, 120));
}

// A label is the step times i, padded to three characters, and carries no sign, so the same text
// stands above and below the centre. A step of 0.5 gives one decimal: 0.5 * 10 reads "5.0", while
// 5.0 * 10 reads " 50".
TEST_F(ScreenFrameTest, VoltageScaleLabelsTicksAndUnit) {
    const struct {
        double leftStep, rightStep;
        int i;
        const char* left;
        const char* right;
    } cases[] = {
        {10.0, 10.0, 1, " 10", " 10"},  {10.0, 10.0, 10, "100", "100"},
        {0.5, 1.0, 1, "0.5", "  1"},    {0.5, 0.5, 10, "5.0", "5.0"},
        {50.0, 5.0, 10, "500", " 50"},  {10.0, 10.0, 0, nullptr, "  0"},
        {10.0, 0.5, 0, nullptr, "0.0"},
    };
    for (const auto& c : cases) {
        canvas.clear();
        s->LeftScaleStep = c.leftStep;
        s->RightScaleStep = c.rightStep;
        // With the automatic off and box item 0 no time base is selected, so DrawScales adds no
        // ruler that could cover the sampled pixels.
        s->AutoTimeBase = 0;
        DrawScales(canvas, *s, 0, 0);
        for (const int y : {kYc - 20 * c.i, kYc + 20 * c.i}) {
            if (c.left) {
                EXPECT_TRUE(TextAt(34, y - 7, c.left, kYellow));
                EXPECT_EQ(at(29, y), kYellow);
                EXPECT_EQ(at(31, y), kYellow);
                EXPECT_EQ(at(32, y), kBlack);
            }
            EXPECT_TRUE(TextAt(0, y - 7, c.right, kWhite));
            EXPECT_EQ(at(24, y), kYellow);
            EXPECT_EQ(at(26, y), kYellow);
            EXPECT_EQ(at(27, y), kWhite); // minor tick
        }
    }
    // The unit takes the place where the left scale's zero label would stand, which is why the
    // cases with i = 0 have no left text. The canvas still shows the last case here.
    EXPECT_TRUE(TextAt(34, kYc - 7, "ms", kWhite));
    const struct {
        int x, y;
        QRgb colour;
    } ticks[] = {{27, kYc - 4, kWhite},   {28, kYc + 4, kWhite},   {29, kYc + 4, kBlack},
                 {27, kYc - 2, kBlack},   {27, kYc - 220, kWhite}, {27, kYc + 220, kWhite},
                 {27, kYc - 224, kBlack}, {23, kYc - 20, kBlack}};
    for (const auto& t : ticks)
        EXPECT_EQ(at(t.x, t.y), t.colour) << "(" << t.x << ", " << t.y << ")";
}

TEST_F(ScreenFrameTest, TimeRulerTicksAndLabels) {
    for (const RulerCase& c : kRulerCases) {
        canvas.clear();
        // Only the ruler is drawn in this test, so the unit that DrawGrid would store for this
        // width is set by hand; the label columns in the table depend on it.
        s->GridUnit = 3.77;
        DrawTimeRuler(canvas, *s, c.timeBase);
        EXPECT_TRUE(TextAt(c.firstX, kYc + 5, c.first, kWhite)) << c.timeBase;
        EXPECT_TRUE(TextAt(c.lastX, kYc + 5, c.last, kWhite)) << c.timeBase;
        EXPECT_TRUE(TextAt(c.endX, c.endY, c.end, kWhite)) << c.timeBase;
    }
    // An ordinary tick covers rows -1 to 2 around the centre, one at a grid column such as 128
    // covers -2 to 3. Both end above the labels, which start at row 5.
    const struct {
        int x, y;
        QRgb colour;
    } ticks[] = {
        {62, kYc + 2, kWhite},  {62, kYc - 1, kWhite},  {62, kYc - 2, kBlack},
        {62, kYc + 3, kBlack},  {128, kYc + 3, kWhite}, {128, kYc - 2, kWhite},
        {128, kYc - 3, kBlack}, {715, kYc - 2, kWhite}, {781, kYc, kWhite},
        {789, kYc, kBlack},     {55, kYc, kBlack},
    };
    for (const auto& t : ticks)
        EXPECT_EQ(at(t.x, t.y), t.colour) << "(" << t.x << ", " << t.y << ")";

    // The values just outside 1 to 7 must draw nothing; column 62 would otherwise hold the first
    // sampled tick.
    for (const int none : {0, 8}) {
        canvas.clear();
        DrawTimeRuler(canvas, *s, none);
        EXPECT_EQ(at(62, kYc), kBlack);
    }
}

TEST_F(ScreenFrameTest, ScalesDrawTheRulerOfTheFrame) {
    s->LeftFreq = 270;
    s->RightFreq = 40;
    // In automatic mode the trigger channel's frequency decides: a right peak of 1500 against 1000
    // keeps the left channel (270 Hz, ruler 5), 1501 moves to the right one (40 Hz, ruler 2). In
    // manual mode the box item is the ruler, and 0 or 8 gives none.
    const struct {
        int autoTimeBase, comboBox1, comboBox4;
        std::uint16_t rightPeak; // left peak 1000
        double leftFreq;
        int ruler;
    } cases[] = {
        {1, 0, 0, 1500, 270, 5}, {1, 0, 0, 1501, 270, 2},  {1, 0, 1, 30000, 30, 1},
        {1, 8, 2, 0, 1200, 2},   {1, 0, -1, 1500, 270, 0}, {0, 4, 0, 1500, 270, 4},
        {0, 0, 0, 1500, 270, 0}, {0, 8, 0, 1500, 270, 0},
    };
    for (const auto& c : cases) {
        canvas.clear();
        s->AutoTimeBase = c.autoTimeBase;
        s->LeftPeak = 1000;
        s->RightPeak = c.rightPeak;
        s->LeftFreq = c.leftFreq;
        DrawScales(canvas, *s, c.comboBox1, c.comboBox4);
        if (c.ruler == 0) {
            EXPECT_EQ(at(62, kYc), kBlack) << "no ruler expected";
            continue;
        }
        const RulerCase& r = kRulerCases[c.ruler - 1];
        EXPECT_TRUE(TextAt(r.firstX, kYc + 5, r.first, kWhite)) << c.ruler;
        EXPECT_TRUE(TextAt(r.endX, r.endY, r.end, kWhite)) << c.ruler;
    }
}

TEST_F(ScreenFrameTest, TimeBaseRepaintsOnlyOnAChange) {
    // The steps form one sequence, each starting from the time base the one before left applied,
    // so their order matters. Manual item 6 after an automatic 6 repaints nothing, and item 8,
    // which selects no time base, keeps 6 in force.
    const struct {
        int autoTimeBase, comboBox1;
        double leftFreq;
        bool cleared;
        int applied, pointStep;
        double pointSpacing;
    } steps[] = {
        {1, 0, 270, true, 5, 1, 3.3},      {1, 0, 600, false, 5, 1, 3.3},
        {1, 0, 600.001, true, 6, 1, 8.5},  {0, 6, 600.001, false, 6, 1, 8.5},
        {0, 8, 600.001, false, 6, 1, 8.5}, {0, 1, 0, true, 1, 6, 1.0},
        {0, 2, 0, true, 2, 3, 1.0},        {0, 3, 0, true, 3, 1, 0.83},
        {0, 4, 0, true, 4, 1, 1.65},       {1, 0, 1200.001, true, 7, 1, 17.0},
    };
    constexpr QRgb kMark = 0xFF123456u;
    for (const auto& st : steps) {
        // The mark is drawn anew for each step because a repaint wipes it. If its pixel survives
        // ApplyTimeBase, the canvas was not cleared.
        canvas.setPenColor(kMark);
        canvas.moveTo(400, 100);
        canvas.lineTo(401, 100);
        s->AutoTimeBase = st.autoTimeBase;
        s->LeftFreq = st.leftFreq;
        s->GridUnit = 3.77;
        ApplyTimeBase(canvas, *s, TriggerChannel::Left, st.comboBox1);
        EXPECT_EQ(at(400, 100) != kMark, st.cleared)
            << "item " << st.comboBox1 << ", " << st.leftFreq << " Hz";
        EXPECT_EQ(s->AppliedTimeBase, st.applied);
        EXPECT_EQ(s->PointStep, st.pointStep);
        EXPECT_DOUBLE_EQ(s->PointSpacing, st.pointSpacing);
        if (st.cleared) {
            const RulerCase& r = kRulerCases[st.applied - 1];
            EXPECT_TRUE(TextAt(r.endX, r.endY, r.end, kWhite)) << st.applied;
        }
    }
}

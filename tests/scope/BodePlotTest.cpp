// The Bode plot as a user reads it, small or large: every text whole and in
// its place once a run's points are in, and a saved picture with what the
// window shows, less the cursor.
#include "BodePlot.h"
#include "LookCheck.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

using namespace duoscope;

// Matched whole against the drawn text, so a title that was shortened or split counts as missing.
const QString kTitle = QStringLiteral("f [Hz]");
const QString kExactLabel = QStringLiteral("vypočtená charakteristika");
const QString kMeasuredLabel = QStringLiteral("změřeno");

// The voltage across C of a series RLC circuit with f₀ = 500 Hz and Q = 2:
// +6 dB at the resonance, −64 dB at 20 kHz, the phase from 0° to −180°.
std::complex<double> Resonance(double hz) {
    // The variable is jf/f₀. At 500 Hz s² is −1 and cancels the 1, which leaves 1/(j/2) = −2j: a
    // gain of 2, or +6 dB, at −90°.
    const std::complex<double> s(0.0, hz / 500);
    return 1.0 / (1.0 + s / 2.0 + s * s);
}

// Scene coordinates differ from one chart to the next. Pixels of the view can be compared with the
// view's own rectangle and, shifted by the chart's place, with a saved picture.
struct DrawnText {
    QString text;
    QRect rect; // in the view's pixels
};

// The texts a chart shows, where it shows them.
std::vector<DrawnText> Texts(QChartView& view) {
    std::vector<DrawnText> texts;
    // The scene returns its items in stacking order, not by place, so callers that need an order
    // sort by the rectangles. Hidden and empty texts are skipped: a label the chart has hidden
    // counts as left out.
    for (QGraphicsItem* item : view.scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text == nullptr || !text->isVisible() || text->toPlainText().isEmpty())
            continue;
        texts.push_back(
            {text->toPlainText(), view.mapFromScene(text->sceneBoundingRect()).boundingRect()});
    }
    return texts;
}

// Only for failure messages: each text in quotes with a space before it, so that it can follow a
// word directly.
std::string Listed(const std::vector<DrawnText>& texts) {
    std::string list;
    for (const DrawnText& t : texts)
        list += " \"" + t.text.toStdString() + "\"";
    return list;
}

// The labels of the legend, left to right.
std::string LegendLabels(QChartView& view) {
    // A text belongs to the legend when its centre lies inside, so a text box that juts a pixel
    // over the edge still counts.
    const QRect legend =
        view.mapFromScene(view.chart()->legend()->sceneBoundingRect()).boundingRect();
    std::vector<DrawnText> inside;
    for (const DrawnText& t : Texts(view))
        if (legend.contains(t.rect.center()))
            inside.push_back(t);
    std::sort(inside.begin(), inside.end(),
              [](const DrawnText& a, const DrawnText& b) { return a.rect.x() < b.rect.x(); });
    QStringList labels;
    for (const DrawnText& t : inside)
        labels << t.text;
    return labels.join(QStringLiteral(" | ")).toStdString();
}

// The cursor's green, antialiased or not; no other curve or text has it.
int GreenPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Adds 1 where green leads both red and blue by more than 60. (0, 128, 0) counts; grey
            // and white, with equal channels, do not.
            n += qGreen(p) > qRed(p) + 60 && qGreen(p) > qBlue(p) + 60;
        }
    return n;
}

struct PlotSize {
    const char* name;
    QSize size; // empty: the plot's smallest
};

// GoogleTest finds this by the argument's namespace and prints the name in its messages instead of
// the bytes of the struct.
void PrintTo(const PlotSize& size, std::ostream* out) {
    *out << size.name;
}

// GoogleTest builds a new fixture for each test and size, so every test starts with its own plot,
// already shown and filled by SetUp.
class BodePlotLook : public ::testing::TestWithParam<PlotSize> {
protected:
    void SetUp() override {
        const QSize size = GetParam().size;
        // A default QSize is −1 by −1 and so counts as empty, which selects the minimum size hint.
        plot.resize(size.isEmpty() ? plot.minimumSizeHint() : size);
        plot.show();
        // A fatal failure here keeps the test body from running, so no test reads the texts of a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
        // As a run on a circuit goes: the range at its start, the circuit's
        // response, then ten points a decade from 20 Hz to 20 kHz.
        plot.setRange(20, 20000);
        plot.setExact(Resonance);
        for (int i = 0; i <= 30; ++i) {
            // Step i gives 20 · 10^(i/10) rounded to whole hertz: 20, 25, 32 and so on, 200 at i =
            // 10 and 20000 at i = 30.
            const double hz = std::round(20 * std::pow(10.0, i / 10.0));
            const std::complex<double> h = Resonance(hz);
            // The right channel is the 300 mV reference and the left is that times |H|. At 502 Hz,
            // next to the resonance, |H| is about 1.99: some 598 mV, +6 dB and −91°. The phase
            // stays between −180° and 0°, so std::arg never wraps it.
            plot.addPoint({.hz = hz,
                           .leftMv = 300 * std::abs(h),
                           .rightMv = 300,
                           .gainDb = 20 * std::log10(std::abs(h)),
                           .phaseDeg = std::arg(h) * 180 / std::numbers::pi});
        }
        // Handles what the new points have queued, such as layout and repaint events, before a
        // test measures the texts.
        QCoreApplication::processEvents();
    }

    QChartView* View(const char* name) {
        auto* view = plot.findChild<QChartView*>(QString::fromLatin1(name));
        // ASSERT_NE cannot be used in a function that returns a value, so this only records the
        // failure. Callers must check for null themselves before they use the view.
        EXPECT_NE(view, nullptr) << name;
        return view;
    }

    BodePlot plot;
};

INSTANTIATE_TEST_SUITE_P(Sizes, BodePlotLook,
                         ::testing::Values(PlotSize{"Smallest", {}},
                                           // As the window opens at 960 × 640.
                                           PlotSize{"InTheWindow", {600, 435}},
                                           PlotSize{"Large", {1000, 800}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BodePlotLook, AxisTitlesAreWholeAndClearOfTheLabels) {
    for (const auto& [chart, valueTitle] :
         {std::pair{"GainChart", "přenos [dB]"}, std::pair{"PhaseChart", "fázový posuv [°]"}}) {
        SCOPED_TRACE(chart);
        QChartView* view = View(chart);
        ASSERT_NE(view, nullptr);
        const std::vector<DrawnText> texts = Texts(*view);
        for (const QString& title : {kTitle, QString::fromUtf8(valueTitle)}) {
            // The search wants the full title, so one cut short with an ellipsis already fails at
            // the assertion below.
            const auto found = std::find_if(texts.begin(), texts.end(),
                                            [&](const DrawnText& t) { return t.text == title; });
            ASSERT_NE(found, texts.end()) << title.toStdString() << " among" << Listed(texts);
            EXPECT_TRUE(view->rect().contains(found->rect)) << title.toStdString();
            for (const DrawnText& other : texts) {
                // Compared by address, not by text: only the title itself is skipped, and a second
                // item with the same words would still have to keep clear of it.
                if (&other != &*found) {
                    EXPECT_FALSE(found->rect.intersects(other.rect))
                        << title.toStdString() << " on \"" << other.text.toStdString() << "\"";
                }
            }
        }
        // Looks at the tick labels and the legend too. A shortened text may end in three full
        // stops or in the single ellipsis character, so both are refused.
        for (const DrawnText& t : texts)
            EXPECT_FALSE(t.text.endsWith(QStringLiteral("...")) || t.text.endsWith(QChar(0x2026)))
                << t.text.toStdString();
    }
}

// The labels of the gain and the phase stand on evenly spaced lines from
// the bottom of the axis to its top, none left out.
TEST_P(BodePlotLook, EveryValueLineIsLabelled) {
    for (const char* chart : {"GainChart", "PhaseChart"}) {
        SCOPED_TRACE(chart);
        QChartView* view = View(chart);
        ASSERT_NE(view, nullptr);
        // value(0) gives null when the chart has no vertical axis, and the cast passes null on, so
        // the assertion below covers both a missing axis and one of another type.
        const auto* axis = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
        ASSERT_NE(axis, nullptr);
        // The plot area is in the chart's coordinates; it goes through the scene to the view's
        // pixels, where the text rectangles are.
        const int plotLeft =
            view->mapFromScene(view->chart()->mapToScene(view->chart()->plotArea().topLeft())).x();
        std::vector<DrawnText> labels;
        for (const DrawnText& t : Texts(*view))
            if (t.rect.right() <= plotLeft && t.text != axis->titleText())
                labels.push_back(t);
        // Pixel y grows downwards, so the largest y comes first and label i belongs to the line at
        // min + i · step.
        std::sort(labels.begin(), labels.end(),
                  [](const DrawnText& a, const DrawnText& b) { return a.rect.y() > b.rect.y(); });
        const double step = axis->tickInterval();
        ASSERT_GT(step, 0);
        // One more line than there are intervals: an axis from −60 to 20 in steps of 20 has 80 /
        // 20 + 1 = 5. Rounding absorbs the error of the division, and the check above keeps the
        // step from being zero.
        const int lines = static_cast<int>(std::lround((axis->max() - axis->min()) / step)) + 1;
        // Fatal on purpose: the loop below indexes the labels by line and would run past their end
        // if one were missing.
        ASSERT_EQ(static_cast<int>(labels.size()), lines) << Listed(labels);
        EXPECT_GE(lines, 3);
        for (int i = 0; i < lines; ++i) {
            const QString text = labels[static_cast<std::size_t>(i)].text;
            EXPECT_EQ(text.toDouble(), axis->min() + i * step) << text.toStdString();
        }
    }
}

// Saved right after the circuit's response came, as the command line does
// and as a changed circuit does while the window is open.
TEST_P(BodePlotLook, SavedPictureHasTheWindowsLegendAndTitles) {
    QChartView* gain = View("GainChart");
    QChartView* phase = View("PhaseChart");
    ASSERT_TRUE(gain != nullptr && phase != nullptr);
    const std::string legend = (kExactLabel + QStringLiteral(" | ") + kMeasuredLabel).toStdString();
    EXPECT_EQ(LegendLabels(*gain), legend);
    EXPECT_EQ(LegendLabels(*phase), legend);

    QBuffer svg;
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    ASSERT_TRUE(plot.writeSvg(svg));
    const QString drawn = QString::fromUtf8(svg.data());
    // Two, once for each chart. The search also needs the SVG to hold the labels as text, each in
    // one piece.
    EXPECT_EQ(drawn.count(kExactLabel), 2);
    EXPECT_EQ(drawn.count(kMeasuredLabel), 2);
    EXPECT_EQ(drawn.count(kTitle), 2);
    EXPECT_FALSE(drawn.contains(QStringLiteral("kurzor")));

    QBuffer png;
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    ASSERT_TRUE(plot.writePng(png));
    const QImage picture = QImage::fromData(png.data(), "PNG");
    ASSERT_FALSE(picture.isNull());
    // The picture is the gain chart with the phase chart directly below it, which the offset in
    // the loop below relies on.
    EXPECT_EQ(picture.size(), QSize(gain->width(), gain->height() + phase->height()));
    EXPECT_EQ(GreenPixels(picture), 0);
    // Proves that the cursor is drawn in the window and that the count can see it; without this
    // the zero for the picture would mean nothing.
    EXPECT_GT(GreenPixels(gain->grab().toImage()), 0);
    // Where the current chart begins in the picture: 0 for the gain, the gain view's height for
    // the phase.
    int top = 0;
    for (QChartView* view : {gain, phase}) {
        SCOPED_TRACE(view->objectName().toStdString());
        QChart* chart = view->chart();
        // The legend's labels side by side, and the title in its own row.
        const QRect legendArea =
            view->mapFromScene(chart->legend()->sceneBoundingRect()).boundingRect();
        const QFontMetrics legendFont(chart->legend()->font());
        const Ink legendInk = FindInk(picture, legendArea.translated(0, top),
                                      chart->legend()->labelColor(), Qt::white);
        // Labels drawn over each other, or one missing, would leave ink narrower than the two
        // widths together.
        EXPECT_GE(legendInk.box.width(), legendFont.horizontalAdvance(kExactLabel) +
                                             legendFont.horizontalAdvance(kMeasuredLabel));
        QAbstractAxis* frequency = chart->axes(Qt::Horizontal).value(0);
        const std::vector<DrawnText> texts = Texts(*view);
        const auto title = std::find_if(texts.begin(), texts.end(),
                                        [](const DrawnText& t) { return t.text == kTitle; });
        ASSERT_NE(title, texts.end()) << Listed(texts);
        const QRect row(0, title->rect.top() + top, view->width(), title->rect.height());
        const Ink titleInk = FindInk(picture, row, frequency->titleBrush().color(), Qt::white);
        // An advance width includes the blank margins of the letters, so the ink may be somewhat
        // narrower: for an advance of 40 pixels, 32 are enough.
        EXPECT_GE(titleInk.box.width(),
                  QFontMetrics(frequency->titleFont()).horizontalAdvance(kTitle) * 8 / 10);
        top += view->height();
    }

    // The window's legend as it was.
    QCoreApplication::processEvents();
    // The events are handled first so that a change which saving had merely queued would show
    // here.
    EXPECT_EQ(LegendLabels(*gain), legend);
    EXPECT_EQ(LegendLabels(*phase), legend);
}

} // namespace

namespace {

using namespace duoscope;

bool Blue(QRgb p) {
    // Low red is what rules out white and pale tints, whose blue is high as well.
    return qBlue(p) > 150 && qRed(p) < 120;
}

// A point's error bar reaches its uncertainty above and below it, and no
// further; overloaded points and the results' marks have their entries in
// the legend only while there are any.
TEST(BodePlotMarks, ErrorBarsAndLegendEntries) {
    BodePlot plot;
    plot.resize(800, 600);
    plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    plot.setRange(100, 10000);
    std::vector<ResponsePoint> points{
        {.hz = 100, .gainDb = -20, .phaseDeg = 0, .gainUncertaintyDb = 0},
        {.hz = 1000, .gainDb = -20, .phaseDeg = 0, .gainUncertaintyDb = 4},
        {.hz = 10000, .gainDb = -20, .phaseDeg = 0, .gainUncertaintyDb = 0, .overloaded = true}};
    // All three points lie at −20 dB, so the line joining them is level, and blue above or below
    // the middle point can only come from its bar. That point alone has an uncertainty, 4 dB.
    plot.setPoints(points);
    QCoreApplication::processEvents();
    auto* view = plot.findChild<QChartView*>(QStringLiteral("GainChart"));
    ASSERT_NE(view, nullptr);
    QChart* chart = view->chart();
    // Taken by its place among the chart's series, so the order in which the plot adds them
    // matters here.
    QAbstractSeries* measured = chart->series().value(1);
    // The horizontal coordinate is the logarithm of the frequency: 3.0 stands for 1000 Hz. The
    // bar's upper end is at −20 + 4 = −16 dB.
    const QPointF centre = chart->mapToPosition({3.0, -20}, measured);
    const QPointF top = chart->mapToPosition({3.0, -16}, measured);
    const double reach = centre.y() - top.y();
    // Keeps the samples apart: at 20 pixels, the shares 0.9 and 1.3 are 18 and 26 pixels from the
    // point.
    ASSERT_GT(reach, 20);
    const QImage image = view->grab().toImage();
    const auto at = [&](double dy) {
        const QPoint p = view->mapFromScene(chart->mapToScene(centre + QPointF(0, dy)));
        return image.pixel(p);
    };
    // Samples at 2.4 and 3.6 dB of the 4 dB, on both sides; the loop after it looks 5.2 dB away,
    // beyond the ends.
    for (const double share : {0.6, 0.9})
        for (const double sign : {-1.0, 1.0})
            EXPECT_TRUE(Blue(at(sign * share * reach))) << share * sign;
    for (const double sign : {-1.0, 1.0})
        EXPECT_FALSE(Blue(at(sign * 1.3 * reach))) << sign;

    const std::string legend = LegendLabels(*view);
    // The third point is overloaded, none is unsettled and no summary has been set, so just the
    // first of these three entries may appear.
    EXPECT_NE(legend.find("přebuzený vstup"), std::string::npos) << legend;
    EXPECT_EQ(legend.find("neustálený bod"), std::string::npos) << legend;
    EXPECT_EQ(legend.find("úroveň −3 dB"), std::string::npos) << legend;
    ResponseSummary s;
    s.empty = false;
    s.passbandDb = Figure{-20, 0};
    s.maxPlace = MaxPlace::Inside;
    s.maxHz = {1000, 0};
    plot.setSummary(s);
    QCoreApplication::processEvents();
    // The same chart lacked this entry before the summary came, so it is the summary that brings
    // it in.
    EXPECT_NE(LegendLabels(*view).find("úroveň −3 dB"), std::string::npos) << LegendLabels(*view);
}

// The cursor reads a point as the table shows it, with its uncertainties
// and what is wrong with it.
TEST(BodePlotMarks, CursorReadsThePointWithItsUncertainties) {
    BodePlot plot;
    plot.setRange(100, 10000);
    // The figures show the rounding: −0.0519 dB becomes −0,052 and 297.126 mV becomes 297,13.
    // Uncertainties have fixed places, four for the gain and three for the phase, so 0.5 reads
    // 0,5000 and 2 reads 2,000. The frequency drops trailing zeros: 100 stays 100, while 503.2917
    // becomes 503,292.
    const std::vector<ResponsePoint> points{{.hz = 100,
                                             .leftMv = 297.126,
                                             .rightMv = 298.9,
                                             .gainDb = -0.0519,
                                             .phaseDeg = -2.344,
                                             .gainUncertaintyDb = 0.00123,
                                             .phaseUncertaintyDeg = 0.0456},
                                            {.hz = 503.2917,
                                             .leftMv = 1871.5,
                                             .rightMv = 300,
                                             .gainDb = 15.9,
                                             .phaseDeg = -90,
                                             .gainUncertaintyDb = 0.5,
                                             .phaseUncertaintyDeg = 2,
                                             .overloaded = true,
                                             .unsettled = true}};
    plot.setPoints(points);
    plot.setCursorPoint(0);
    // Compared whole, so a point without flags must have nothing after its voltages.
    EXPECT_EQ(plot.cursorText(),
              QStringLiteral("kurzor: f = 100 Hz, přenos = −0,052 ± 0,0012 dB, fázový posuv = "
                             "−2,34 ± 0,046°, UL = 297,13 mV, UR = 298,90 mV"));
    plot.setCursorPoint(1);
    // Only the beginning is fixed: both remarks must follow the voltages, the overload first, and
    // more text may come after them.
    EXPECT_TRUE(plot.cursorText().startsWith(
        QStringLiteral("kurzor: f = 503,292 Hz, přenos = 15,900 ± 0,5000 dB, fázový posuv = "
                       "−90,00 ± 2,000°, UL = 1871,50 mV, UR = 300,00 mV, přebuzený vstup, "
                       "neustálený")))
        << plot.cursorText().toStdString();
}

} // namespace

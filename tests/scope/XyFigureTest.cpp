// The XY figure's pixels: a known ellipse dashed where its formula puts
// it, a trace that fades from its oldest point to its newest, and the grid
// labelled in millivolts in each channel's colour.
#include "XyFigure.h"
#include "Fonts.h"
#include "LookCheck.h"
#include "XyFiles.h"
#include "XyPainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace duoscope;

bool Near(QRgb pixel, const QColor& colour, int within = 60) {
    return std::abs(qRed(pixel) - colour.red()) <= within &&
           std::abs(qGreen(pixel) - colour.green()) <= within &&
           std::abs(qBlue(pixel) - colour.blue()) <= within;
}

// Whether a pixel of `colour` lies within `radius` of `at`.
bool InkNear(const QImage& image, QPointF at, const QColor& colour, int radius = 2) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(static_cast<int>(std::lround(at.x())) + dx,
                           static_cast<int>(std::lround(at.y())) + dy);
            if (image.rect().contains(p) && Near(image.pixel(p), colour))
                return true;
        }
    return false;
}

class XyFigurePixels : public ::testing::Test {
protected:
    QImage Draw(const XyView& view) { return XyPictureImage(view, QString(), font); }
    QRectF Plot() const { return XyPlotRect(QRectF(0, 0, 800, 800), font); }

    const QFont font = Fonts::Outline(13, false);
};

// x = 80 cos θ, y = 60 cos(θ + 120°) on axes of ±100 mV: every point of
// the formula has the ellipse's ink beside it, along dashes as long as
// their gaps; inside and outside there is none.
TEST_F(XyFigurePixels, KnownEllipseLiesWhereItsFormulaDoes) {
    XyView view;
    view.xRange = 100;
    view.yRange = 100;
    view.ellipse = true;
    view.ellipseX = 80;
    view.ellipseY = 60;
    view.ellipseLead = 2 * M_PI / 3;
    view.ellipseCentre = QPointF(5, -10);
    const QImage image = Draw(view);
    ASSERT_EQ(image.size().width(), 800);
    const QRectF plot = Plot();
    EXPECT_NEAR(plot.width(), plot.height(), 1e-9);

    int inked = 0;
    const int points = 720;
    for (int i = 0; i < points; ++i) {
        const double a = 2 * M_PI * i / points;
        const QPointF mv(5 + 80 * std::cos(a), -10 + 60 * std::cos(a + 2 * M_PI / 3));
        const QPointF at = XyToPlot(view, plot, mv);
        inked += InkNear(image, at, kXyEllipse);
        // A fifth inside and outside the curve, nothing of it.
        for (double k : {0.8, 1.2}) {
            const QPointF off = XyToPlot(view, plot, QPointF(5, -10) + (mv - QPointF(5, -10)) * k);
            EXPECT_FALSE(InkNear(image, off, kXyEllipse, 1)) << i << " at " << k;
        }
    }
    // Dashed: about half the curve carries ink, and never all of it.
    EXPECT_GT(inked, points * 4 / 10);
    EXPECT_LT(inked, points * 9 / 10);
    // The mapping: the centre of the plot is 0 mV, its edges the ranges.
    EXPECT_EQ(XyToPlot(view, plot, QPointF(0, 0)), plot.center());
    EXPECT_EQ(XyToPlot(view, plot, QPointF(100, 100)), plot.topRight());
}

// A circle drawn as a trace: on the circle, green; its newest end as
// bright as the trace comes, its oldest end faded to a fraction of that.
TEST_F(XyFigurePixels, TraceFadesFromItsOldestPoint) {
    std::vector<QPointF> circle;
    for (int i = 0; i <= 400; ++i) {
        const double a = 2 * M_PI * 0.9 * i / 400; // nine tenths of a turn
        circle.emplace_back(50 * std::cos(a), 50 * std::sin(a));
    }
    XyView view;
    view.xRange = 100;
    view.yRange = 100;
    view.trace = circle.data();
    view.traceCount = static_cast<int>(circle.size());
    const QImage image = Draw(view);
    const QRectF plot = Plot();
    const auto green = [&](int i) {
        const QPointF at = XyToPlot(view, plot, circle[static_cast<std::size_t>(i)]);
        int best = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                best = std::max(best, qGreen(image.pixel(static_cast<int>(at.x()) + dx,
                                                         static_cast<int>(at.y()) + dy)));
        return best;
    };
    EXPECT_GT(green(395), 230);
    EXPECT_LT(green(5), 140);
    EXPECT_GT(green(5), 20);
    // Brighter step by step along the trace.
    EXPECT_LT(green(5), green(200));
    EXPECT_LT(green(200), green(395));
    // The missing tenth of the turn is not drawn.
    const QPointF gap = XyToPlot(view, plot, QPointF(50 * std::cos(-0.3), 50 * std::sin(-0.3)));
    EXPECT_FALSE(InkNear(image, gap, kXyTrace, 1));
}

// The grid's millivolts: the vertical axis labelled in L's yellow beside
// each line, the horizontal one in R's aqua below it; swapped, the colours
// go with the channels.
TEST_F(XyFigurePixels, GridIsLabelledInEachChannelsColour) {
    for (Across across : {Across::Right, Across::Left}) {
        XyView view;
        view.across = across;
        view.xRange = 200; // lines every 50 mV
        view.yRange = 20;  // every 5 mV
        const QImage image = Draw(view);
        const QRectF plot = Plot();
        const QColor acrossColour = across == Across::Right ? kXyRightColour : kXyLeftColour;
        const QColor upColour = across == Across::Right ? kXyLeftColour : kXyRightColour;
        for (double mv : {-20.0, -5.0, 0.0, 15.0, 20.0}) {
            const QPointF at = XyToPlot(view, plot, QPointF(0, mv));
            const QRect labels(0, static_cast<int>(at.y()) - 6, static_cast<int>(plot.left()) - 2,
                               12);
            EXPECT_GT(FindInk(image, labels, upColour, kXyBackground).columns, 3) << mv;
        }
        for (double mv : {-200.0, -100.0, 0.0, 50.0, 200.0}) {
            const QPointF at = XyToPlot(view, plot, QPointF(mv, 0));
            const QRect labels(static_cast<int>(at.x()) - 12, static_cast<int>(plot.bottom()) + 2,
                               24, 14);
            EXPECT_GT(FindInk(image, labels, acrossColour, kXyBackground).columns, 3) << mv;
        }
        // The grid lines themselves, grey, and the axes through 0 brighter.
        const QPointF line = XyToPlot(view, plot, QPointF(50, 7));
        EXPECT_EQ(QColor(image.pixel(static_cast<int>(std::round(line.x())), 300)), kXyGrid);
        const QPointF axis = XyToPlot(view, plot, QPointF(7, 0));
        EXPECT_EQ(QColor(image.pixel(300, static_cast<int>(std::round(axis.y())))), kXyAxis);
    }
}

// The live figure draws the same ellipse into its frame's own pixels, at
// the screen's scale: on the formula's curve, dashed, and nowhere else.
TEST_F(XyFigurePixels, LiveFrameDrawsTheEllipseWhereItsFormulaDoes) {
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        XyView view;
        view.xRange = 200;
        view.yRange = 100;
        view.ellipse = true;
        view.ellipseX = 150;
        view.ellipseY = 70;
        view.ellipseLead = -M_PI / 4;
        const QRectF area(0, 0, 500, 500);
        const QSize pixels = (area.size() * ratio).toSize();
        QImage grid(pixels, QImage::Format_ARGB32_Premultiplied);
        QImage frame(pixels, QImage::Format_ARGB32_Premultiplied);
        grid.setDevicePixelRatio(ratio);
        frame.setDevicePixelRatio(ratio);
        {
            QPainter painter(&grid);
            PaintXyGrid(painter, area, view, font);
        }
        const QRectF plot = XyPlotRect(area, font);
        DrawXyFrame(frame, grid, view, plot, ratio);
        int inked = 0;
        const int points = 720;
        for (int i = 0; i < points; ++i) {
            const double a = 2 * M_PI * i / points;
            const QPointF mv(150 * std::cos(a), 70 * std::cos(a - M_PI / 4));
            inked += InkNear(frame, XyToPlot(view, plot, mv) * ratio, kXyEllipse,
                             static_cast<int>(2 * ratio));
            for (double k : {0.8, 1.2})
                EXPECT_FALSE(InkNear(frame, XyToPlot(view, plot, mv * k) * ratio, kXyEllipse,
                                     static_cast<int>(ratio)))
                    << i << " at " << k;
        }
        EXPECT_GT(inked, points * 4 / 10);
        EXPECT_LT(inked, points * 9 / 10);
        // Outside the ellipse the grid is as it was.
        const QPoint corner = (plot.topLeft() * ratio + QPointF(3, 3)).toPoint();
        EXPECT_EQ(frame.pixel(corner), grid.pixel(corner));
    }
}

} // namespace

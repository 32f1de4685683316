/*
 * Draws a run's results in a plot widget that is laid out but not put on the screen, sizes it by
 * its picture and saves that picture, passing on the save's result.
 */
#include "ResponsePlotFile.h"

#include "BodePlot.h"

namespace duoscope {

namespace {

constexpr int kPlotWidth = 1000;
// Meant for the picture, not the widget: a picture 690 high in a widget of 720 makes the widget 2
// * 720 - 690 = 750.
constexpr int kPlotHeight = 720;

} // namespace

std::optional<FileProblem> SaveResponsePlot(const QString& path, double fromHz, double toHz,
                                            std::span<const ResponsePoint> points,
                                            const ResponseSummary& summary,
                                            const ExactResponse& exact, FileCalls& calls) {
    BodePlot plot;
    plot.setAttribute(Qt::WA_DontShowOnScreen);
    plot.resize(kPlotWidth, kPlotHeight);
    plot.show();
    // The picture is the charts alone, without the cursor's line below them.
    plot.resize(kPlotWidth, 2 * kPlotHeight - plot.pictureSize().height());
    plot.setRange(fromHz, toHz);
    plot.setExact(exact);
    plot.setPoints(points);
    plot.setSummary(summary);
    return plot.save(path, calls);
}

} // namespace duoscope

#pragma once

#include "ExactResponse.h"
#include "ResponsePoint.h"
#include "ResponseSummary.h"
#include "WholeFile.h"

#include <QWidget>

#include <span>
#include <vector>

class QChart;
class QChartView;
class QCategoryAxis;
class QIODevice;
class QLabel;
class QLineSeries;
class QPainter;
class QScatterSeries;
class QValueAxis;
class StatusText;

namespace duoscope {

class PlotOverlay;

// Gain and phase over a logarithmic frequency axis, one chart above the
// other: a grid line every decade, labelled ticks at 1, 2 and 5 of each,
// the measured points joined by lines in the order of frequency with an
// error bar each (± its standard uncertainty, where the scale shows it),
// overloaded and unsettled points marked, the exact response (when there
// is one) dashed, and the results: the -3 dB level, and the maximum, the
// -3 dB points or the corner as labelled lines. A cursor follows the mouse
// or the arrow keys from point to point and reads out its values below the
// charts.
class BodePlot final : public QWidget {
    Q_OBJECT
public:
    explicit BodePlot(QWidget* parent = nullptr);
    ~BodePlot() override;

    // The frequency axis; drops the points.
    void setRange(double fromHz, double toHz);
    void addPoint(const ResponsePoint& point);
    // All the points at once, in any order.
    void setPoints(std::span<const ResponsePoint> points);
    void clearPoints();
    void setSummary(const ResponseSummary& summary);
    void setExact(ExactResponse exact);

    // Both charts, as the window shows them, without the cursor's readout.
    QSize pictureSize() const;
    void paint(QPainter& painter, const QRectF& target);
    bool writePng(QIODevice& device);
    bool writeSvg(QIODevice& device);
    // The picture into a file whole, as SVG when `path` ends in ".svg",
    // else as PNG; or why not.
    std::optional<FileProblem> save(const QString& path, FileCalls& calls = SystemFileCalls());

    // The cursor's point, -1 for none, and its readout.
    int cursorPoint() const { return cursor_; }
    void setCursorPoint(int index);
    QString cursorText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Chart {
        QChart* chart = nullptr;
        QChartView* view = nullptr;
        QCategoryAxis* frequency = nullptr; // labelled ticks
        QValueAxis* decades = nullptr;      // the decade grid
        QValueAxis* value = nullptr;
        QLineSeries* measured = nullptr;
        QLineSeries* exact = nullptr;
        QLineSeries* cursor = nullptr;
        QLineSeries* level = nullptr; // the -3 dB level
        QScatterSeries* overloaded = nullptr;
        QScatterSeries* unsettled = nullptr;
        PlotOverlay* overlay = nullptr;
        int steps = 0; // between labelled value lines at most, as the height allows
    };
    static int valueSteps(const Chart& c);
    void plotAreaChanged();
    Chart makeChart(const QString& valueTitle, const QString& name);
    void fitValues();
    void drawExact();
    void drawExactCurve();
    void showExactInLegend();
    void drawPoints();
    void drawSummary();
    void drawCursor();

    Chart gain_;
    Chart phase_;
    StatusText* readout_ = nullptr;
    std::vector<ResponsePoint> points_;
    std::vector<double> unwrapped_;
    ResponseSummary summary_;
    ExactResponse exact_;
    double fromLog_ = 1;
    double toLog_ = 4.30103;
    int cursor_ = -1;
};

} // namespace duoscope

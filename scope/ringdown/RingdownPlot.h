#pragma once

#include "FileCalls.h"
#include "FileProblem.h"
#include "RingdownFit.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QChart;
class QChartView;
class QIODevice;
class QLabel;
class QLineSeries;
class QPainter;
class QScatterSeries;
class QValueAxis;
class StatusText;

namespace duoscope {

// The averaged ring-down over time after the edge: the record, the fitted
// curve and its envelope ±A·e^(−t/τ) about the offset, the successive
// maxima and one period marked, and the circuit's exact response dashed
// when there is one. A cursor follows the mouse or the arrow keys from
// sample to sample and reads out time and voltage below the chart.
class RingdownPlot final : public QWidget {
    Q_OBJECT
public:
    // Millivolts at t seconds after the edge.
    using Exact = std::function<double(double)>;

    explicit RingdownPlot(QWidget* parent = nullptr);
    ~RingdownPlot() override;

    // Sample k lies at (k + timeOffset) / sampleRate after the edge.
    void setRecord(std::span<const double> millivolts, const RingdownFit& fit,
                   double sampleRate = 44100, double timeOffset = 0.5);
    void setExact(Exact exact);

    int cursorSample() const { return cursor_; }
    void setCursorSample(int sample);
    QString cursorText() const;
    // The maxima marked, in seconds after the edge.
    const std::vector<double>& maxima() const { return maxima_; }

    QSize pictureSize() const;
    void paint(QPainter& painter, const QRectF& target);
    bool writePng(QIODevice& device);
    bool writeSvg(QIODevice& device);
    // As SVG when `path` ends in ".svg", else as PNG, through the one writer.
    std::optional<FileProblem> save(const QString& path, FileCalls& calls = SystemFileCalls());

    QChart* chart() const { return chart_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double timeOf(int sample) const { return (sample + timeOffset_) / rate_; }
    void draw();
    void drawExact();
    void fitAxes();
    int timeSteps() const;
    void drawCursor();

    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
    QValueAxis* time_ = nullptr;
    QValueAxis* volts_ = nullptr;
    QLineSeries* measured_ = nullptr;
    QLineSeries* fitted_ = nullptr;
    QLineSeries* upper_ = nullptr;
    QLineSeries* lower_ = nullptr;
    QLineSeries* exact_ = nullptr;
    QLineSeries* period_ = nullptr;
    QLineSeries* cursorLine_ = nullptr;
    QScatterSeries* peaks_ = nullptr;
    StatusText* readout_ = nullptr;

    std::vector<double> record_;
    RingdownFit fit_;
    Exact exactCurve_;
    std::vector<double> maxima_;
    double rate_ = 44100;
    double timeOffset_ = 0.5;
    int shown_ = 0; // samples from 0 that the time axis shows
    int cursor_ = -1;
    int timeSteps_ = 10; // labelled steps on the time axis, as its width allows
};

} // namespace duoscope

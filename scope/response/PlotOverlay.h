#pragma once

#include <QFont>
#include <QGraphicsItem>
#include <QString>

#include <vector>

class QAbstractSeries;
class QChart;

namespace duoscope {

// What a Bode chart draws over its plot area that Qt Charts has no series
// for: each point's error bar (its value ± its standard uncertainty) and
// the results' frequencies as labelled vertical lines. A child of its
// chart, so that a rendered picture holds it too. Positions in the chart's
// values: x is log10 f.
class PlotOverlay final : public QGraphicsItem {
public:
    struct Bar {
        double x, y, u;
    };
    struct Mark {
        double x;
        QString label; // empty: the line alone
    };

    PlotOverlay(QChart* chart, QAbstractSeries* series);

    void setBars(std::vector<Bar> bars);
    void setMarks(std::vector<Mark> marks);
    void setLabelFont(const QFont& font) { font_ = font; }
    // The chart's axes or its plot area moved.
    void relayout();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QChart* chart_;
    QAbstractSeries* series_;
    std::vector<Bar> bars_;
    std::vector<Mark> marks_;
    QFont font_;
};

} // namespace duoscope

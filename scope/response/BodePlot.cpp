/*
 * Shows a measured frequency response as two stacked charts, gain and phase, with a computed
 * curve, marks and a cursor with a text readout. Horizontal positions are log10 of the frequency,
 * so 1000 Hz lies at 3. The setters store their data, refill the series through the draw functions
 * and then call fitValues, which rescales the value axes and redraws the cursor. points_ is kept
 * sorted by frequency, unwrapped_ runs parallel to it, and cursor_ is an index into it, or -1 for
 * none. Saved pictures are rendered from the same charts.
 */
#include "BodePlot.h"

#include "Announce.h"
#include "CzechQt.h"
#include "CzechText.h"
#include "Fonts.h"
#include "PlotOverlay.h"
#include "PlotPicture.h"
#include "ResponseTexts.h"
#include "StatusText.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace duoscope {

namespace {

// The computed curve starts with 301 evenly spaced samples and is refined in at most 12 passes
// where neighbours lie more than 0.5 dB apart.
constexpr int kExactPoints = 300;
constexpr int kExactRefinements = 12;
constexpr double kExactStepDb = 0.5;
constexpr std::size_t kMostExactPoints = 4000;
constexpr int kMaxValueSteps = 10;
const QColor kMeasuredColor(0, 90, 200);
const QColor kExactColor(200, 60, 0);
const QColor kLevelColor(90, 90, 90);
const QColor kOverloadColor(220, 0, 0);
const QColor kUnsettledColor(230, 140, 0);

// "20", "500", "1k", "20k".
QString TickLabel(double hz) {
    if (hz >= 1000)
        return QString::number(hz / 1000) + QLatin1Char('k');
    return QString::number(hz);
}

} // namespace

BodePlot::BodePlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BodePlot"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Bodeho diagram: přenos a fázový posuv podle frekvence"));
    gain_ = makeChart(QStringLiteral("přenos [dB]"), QStringLiteral("GainChart"));
    phase_ = makeChart(QStringLiteral("fázový posuv [°]"), QStringLiteral("PhaseChart"));
    gain_.view->setAccessibleName(QStringLiteral("přenos podle frekvence"));
    phase_.view->setAccessibleName(QStringLiteral("fázový posuv podle frekvence"));
    readout_ = new StatusText(QStringLiteral("hodnoty v místě kurzoru"), this);
    readout_->setObjectName(QStringLiteral("CursorReadout"));
    readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Word-wrapped: a long readout would hold the plot, and the window, that wide.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(gain_.view, 1);
    layout->addWidget(phase_.view, 1);
    layout->addWidget(readout_);
    // Has to come last: it redraws everything, so both charts and the readout must exist by then.
    setRange(20, 20000);
}

BodePlot::~BodePlot() = default;

// Builds one chart with its axes, series, overlay and view. The axes are added to the chart first,
// because a series can be attached only to an axis its chart already has. The constructor calls
// this once for gain and once for phase, so whatever is changed here changes both.
BodePlot::Chart BodePlot::makeChart(const QString& valueTitle, const QString& name) {
    Chart c;
    c.chart = new QChart;
    c.chart->setBackgroundRoundness(0);
    c.chart->setLocale(CzechNumbersLocale());
    c.chart->setLocalizeNumbers(true);
    // A little more on the right for the last frequency's label. Qt's own
    // padding around the legend and the plot would take a fifth of a small
    // chart's height.
    c.chart->setMargins(QMargins(6, 4, 10, 4));
    c.chart->layout()->setContentsMargins(0, 0, 0, 0);
    c.chart->legend()->layout()->setContentsMargins(0, 0, 0, 0);
    c.chart->legend()->setAlignment(Qt::AlignTop);
    c.frequency = new QCategoryAxis;
    c.frequency->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    c.frequency->setTitleText(QStringLiteral("f [Hz]"));
    c.frequency->setGridLinePen(QPen(QColor(225, 225, 225)));
    // The frequency axis is linear in log10 f, so a tick at every whole number is a line at 10,
    // 100, 1000 Hz and so on. This second axis only draws those decade lines darker; the labels
    // come from the category axis.
    c.decades = new QValueAxis;
    c.decades->setTickType(QValueAxis::TicksDynamic);
    c.decades->setTickAnchor(0);
    c.decades->setTickInterval(1);
    c.decades->setLabelsVisible(false);
    c.decades->setLineVisible(false);
    c.decades->setGridLinePen(QPen(QColor(150, 150, 150)));
    c.value = new QValueAxis;
    c.value->setTitleText(valueTitle);
    c.value->setLabelFormat(QStringLiteral("%.0f"));
    // Turned titles need an outline font.
    const QFont labels = Fonts::Outline(12, false);
    const QFont titles = Fonts::Outline(12, true);
    for (QAbstractAxis* axis :
         {static_cast<QAbstractAxis*>(c.frequency), static_cast<QAbstractAxis*>(c.value)}) {
        axis->setLabelsFont(labels);
        axis->setTitleFont(titles);
        // Qt Charts elides every label to "..." once a run resizes the axes.
        axis->setTruncateLabels(false);
    }
    c.chart->legend()->setFont(labels);
    c.chart->addAxis(c.frequency, Qt::AlignBottom);
    // Below the plot as well: with an axis above it too, Qt Charts gives each
    // side at most a fifth of the height left by the legend, and on a chart
    // of less than about 270 pixels the frequency title shows as "...".
    c.chart->addAxis(c.decades, Qt::AlignBottom);
    c.chart->addAxis(c.value, Qt::AlignLeft);

    const auto series = [&c](const QString& title, const QPen& pen) {
        auto* s = new QLineSeries;
        s->setName(title);
        s->setPen(pen);
        // The series must belong to the chart before attachAxis, and its legend marker exists only
        // from here on.
        c.chart->addSeries(s);
        s->attachAxis(c.frequency);
        s->attachAxis(c.decades);
        s->attachAxis(c.value);
        return s;
    };
    QPen exactPen(kExactColor, 1.5, Qt::DashLine);
    c.exact = series(QStringLiteral("vypočtená charakteristika"), exactPen);
    c.measured = series(QStringLiteral("změřeno"), QPen(kMeasuredColor, 2));
    c.measured->setPointsVisible(true);
    c.measured->setMarkerSize(6);
    c.cursor = series(QStringLiteral("kurzor"), QPen(QColor(0, 150, 0), 1));
    // The cursor is no curve to explain, so its legend entry is hidden once here. The rest of the
    // code empties the series instead of hiding it, which keeps the entry away.
    for (QLegendMarker* marker : c.chart->legend()->markers(c.cursor))
        marker->setVisible(false);
    c.level = series(QStringLiteral("úroveň −3 dB"), QPen(kLevelColor, 1, Qt::DotLine));
    const auto marks = [&c](const QString& title, const QColor& color,
                            QScatterSeries::MarkerShape shape) {
        auto* s = new QScatterSeries;
        s->setName(title);
        s->setColor(color);
        s->setBorderColor(color);
        s->setMarkerShape(shape);
        s->setMarkerSize(11);
        c.chart->addSeries(s);
        s->attachAxis(c.frequency);
        s->attachAxis(c.decades);
        s->attachAxis(c.value);
        return s;
    };
    c.overloaded = marks(QStringLiteral("přebuzený vstup"), kOverloadColor,
                         QScatterSeries::MarkerShapeTriangle);
    c.unsettled =
        marks(QStringLiteral("neustálený bod"), kUnsettledColor, QScatterSeries::MarkerShapeStar);
    c.overlay = new PlotOverlay(c.chart, c.measured);
    c.overlay->setLabelFont(labels);

    c.view = new QChartView(c.chart, this);
    c.view->setObjectName(name);
    c.view->setRenderHint(QPainter::Antialiasing);
    c.view->setMinimumSize(360, 180);
    c.view->viewport()->setMouseTracking(true);
    // Mouse events go to the view's viewport, not to this widget, so the filter sits there. Mouse
    // tracking delivers moves without a pressed button.
    c.view->viewport()->installEventFilter(this);
    // Focus given to a chart lands on the plot, whose keyPressEvent moves the cursor.
    c.view->setFocusProxy(this);
    connect(c.chart, &QChart::plotAreaChanged, this, &BodePlot::plotAreaChanged);
    return c;
}

// Sets the frequency range of both charts and discards the measurement: clearPoints empties the
// points, the summary and the cursor. Call it before adding points. The computed response is kept
// and drawn again over the new range.
void BodePlot::setRange(double fromHz, double toHz) {
    // A little room beyond the ends, so that the end points show whole.
    const double from = std::log10(std::max(fromHz, 1.0));
    // The start is held at 1 Hz or more, since zero has no logarithm, and the end at 1.01 times
    // the given start or more, so that the range has a width.
    const double to = std::log10(std::max(toHz, fromHz * 1.01));
    // For 20 to 20000 Hz the logarithms are 1.301 and 4.301; one percent of their distance is
    // 0.03, so the axis runs from 1.271 to 4.331.
    fromLog_ = from - 0.01 * (to - from);
    toLog_ = to + 0.01 * (to - from);
    for (Chart* c : {&gain_, &phase_}) {
        // Labels on a category axis must be unique, so the old ones go before the new ones are
        // appended.
        for (const QString& label : c->frequency->categoriesLabels())
            c->frequency->remove(label);
        c->frequency->setStartValue(fromLog_);
        // Offers 1, 2 and 5 of each decade from 1 Hz to 500 kHz in rising order and keeps those
        // within the range. The 1e-9 absorbs rounding in the logarithm.
        for (double decade = 1; decade <= 1e5; decade *= 10)
            for (const double m : {1.0, 2.0, 5.0}) {
                const double l = std::log10(decade * m);
                if (l >= fromLog_ - 1e-9 && l <= toLog_ + 1e-9)
                    c->frequency->append(TickLabel(decade * m), l);
            }
        c->frequency->setRange(fromLog_, toLog_);
        c->decades->setRange(fromLog_, toLog_);
    }
    clearPoints();
}

// Empties the data first and redraws after. fitValues has to follow drawPoints and drawExact,
// because it reads the series and unwrapped_ that they have just refilled.
void BodePlot::clearPoints() {
    points_.clear();
    unwrapped_.clear();
    summary_ = ResponseSummary();
    cursor_ = -1;
    drawPoints();
    drawSummary();
    drawExact();
    fitValues();
    drawCursor();
}

void BodePlot::addPoint(const ResponsePoint& point) {
    // upper_bound places a repeated frequency after the ones already there, so equal frequencies
    // keep their order of arrival.
    const auto at = std::upper_bound(
        points_.begin(), points_.end(), point,
        [](const ResponsePoint& a, const ResponsePoint& b) { return a.hz < b.hz; });
    const auto index = static_cast<int>(at - points_.begin());
    // The cursor stays on its point, or follows the newest one at the end.
    const bool follow = cursor_ < 0 || (cursor_ + 1 == static_cast<int>(points_.size()) &&
                                        index == static_cast<int>(points_.size()));
    points_.insert(at, point);
    // With three points and the cursor on index 2, a new highest point gets index 3 and the cursor
    // follows it. A point inserted at 1 instead pushes the cursor to 3, where its own point now
    // is.
    if (cursor_ >= index)
        ++cursor_;
    drawPoints();
    fitValues();
    setCursorPoint(follow ? index : cursor_);
}

// Replaces all points at once; they may come in any order, and equal frequencies keep the order
// given. The cursor's frequency is noted before the assignment, since its index may mean another
// point afterwards.
void BodePlot::setPoints(std::span<const ResponsePoint> points) {
    // The cursor stays on its frequency, or follows the curve's end.
    const bool atEnd = cursor_ < 0 || cursor_ + 1 == static_cast<int>(points_.size());
    const double at = cursor_ >= 0 ? points_[static_cast<std::size_t>(cursor_)].hz : 0;
    points_.assign(points.begin(), points.end());
    std::stable_sort(points_.begin(), points_.end(),
                     [](const ResponsePoint& a, const ResponsePoint& b) { return a.hz < b.hz; });
    drawPoints();
    fitValues();
    int index = static_cast<int>(points_.size()) - 1;
    // The comparison is exact. If the frequency is gone, the index stays at the curve's end; if it
    // occurs more than once, the last occurrence wins. With no points the index is -1, which
    // setCursorPoint accepts.
    if (!atEnd)
        for (int i = 0; i < static_cast<int>(points_.size()); ++i)
            if (points_[static_cast<std::size_t>(i)].hz == at)
                index = i;
    setCursorPoint(index);
}

// Rebuilds all measured series from points_ instead of appending to them, because a point inserted
// in the middle can change how the phases after it unwrap.
void BodePlot::drawPoints() {
    std::vector<double> phases;
    for (const ResponsePoint& p : points_)
        phases.push_back(p.phaseDeg);
    // Covers the points skipped below too, so that index i means the same point in points_ and in
    // unwrapped_.
    unwrapped_ = UnwrapDegrees(phases);
    QList<QPointF> gain, phase, overloadedGain, overloadedPhase, unsettledGain, unsettledPhase;
    std::vector<PlotOverlay::Bar> gainBars, phaseBars;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const ResponsePoint& p = points_[i];
        // A gain that is not finite, such as the logarithm of zero, cannot be drawn. The point
        // stays in points_, where the cursor can still reach it.
        if (!std::isfinite(p.gainDb))
            continue;
        const double x = std::log10(p.hz);
        gain.append({x, p.gainDb});
        phase.append({x, unwrapped_[i]});
        gainBars.push_back({x, p.gainDb, p.gainUncertaintyDb});
        phaseBars.push_back({x, unwrapped_[i], p.phaseUncertaintyDeg});
        if (p.overloaded) {
            overloadedGain.append({x, p.gainDb});
            overloadedPhase.append({x, unwrapped_[i]});
        }
        if (p.unsettled) {
            unsettledGain.append({x, p.gainDb});
            unsettledPhase.append({x, unwrapped_[i]});
        }
    }
    gain_.measured->replace(gain);
    phase_.measured->replace(phase);
    gain_.overloaded->replace(overloadedGain);
    phase_.overloaded->replace(overloadedPhase);
    gain_.unsettled->replace(unsettledGain);
    phase_.unsettled->replace(unsettledPhase);
    gain_.overlay->setBars(std::move(gainBars));
    phase_.overlay->setBars(std::move(phaseBars));
    showExactInLegend();
}

void BodePlot::setSummary(const ResponseSummary& summary) {
    summary_ = summary;
    drawSummary();
    fitValues();
}

// Turns the stored summary into a level line and frequency marks. With an empty summary or no
// passband gain, the level list stays empty and replace removes the old line.
void BodePlot::drawSummary() {
    const ResponseSummary& s = summary_;
    QList<QPointF> level;
    std::vector<PlotOverlay::Mark> marks;
    if (!s.empty && s.passbandDb) {
        const double db = s.passbandDb->value - kHalfPowerDb;
        level = {{fromLog_, db}, {toLog_, db}};
    }
    const auto hz = [](double value) {
        return QString::fromStdString(CzechQuantity(value, value < 100 ? 2 : 1, "Hz"));
    };
    if (!s.empty && s.maxPlace == MaxPlace::Inside)
        marks.push_back(
            {std::log10(s.maxHz.value), QStringLiteral("maximum ") + hz(s.maxHz.value)});
    // A low-pass or high-pass has one corner to mark; for the other shapes both crossings are
    // tried. A crossing gets a mark only when it was found Inside.
    if (s.shape == ResponseShape::LowPass || s.shape == ResponseShape::HighPass) {
        if (s.corner().where == LevelCrossing::Inside)
            marks.push_back({std::log10(s.corner().hz.value),
                             QStringLiteral("mezní ") + hz(s.corner().hz.value)});
    } else {
        for (const LevelCrossing* c : {&s.lower, &s.upper})
            if (c->where == LevelCrossing::Inside)
                marks.push_back(
                    {std::log10(c->hz.value), QStringLiteral("−3 dB ") + hz(c->hz.value)});
    }
    gain_.level->replace(level);
    gain_.overlay->setMarks(marks);
    // The phase chart shows the same marks without their texts. The labels are cleared only after
    // the gain overlay has been given them.
    for (PlotOverlay::Mark& m : marks)
        m.label.clear();
    phase_.overlay->setMarks(marks);
    showExactInLegend();
}

// An empty function removes the curve, as drawExact clears both series and calls drawExactCurve
// only when there is something to evaluate.
void BodePlot::setExact(ExactResponse exact) {
    exact_ = std::move(exact);
    drawExact();
    fitValues();
}

void BodePlot::drawExact() {
    gain_.exact->clear();
    phase_.exact->clear();
    if (exact_)
        drawExactCurve();
    showExactInLegend();
}

void BodePlot::drawExactCurve() {
    // Evenly on log f, and halved where the gain changes fast, so that a
    // sharp resonance shows its true peak.
    struct Sample {
        double l;
        std::complex<double> h;
    };
    std::vector<Sample> samples;
    for (int i = 0; i <= kExactPoints; ++i) {
        const double l = fromLog_ + (toLog_ - fromLog_) * i / kExactPoints;
        samples.push_back({l, exact_(std::pow(10.0, l))});
    }
    const auto db = [](std::complex<double> h) { return 20 * std::log10(std::abs(h)); };
    for (int pass = 0; pass < kExactRefinements; ++pass) {
        std::vector<Sample> finer;
        bool split = false;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            finer.push_back(samples[i]);
            // Neighbours at -3 and -5 dB differ by 2 dB and get a sample midway; passes go on
            // until no pair is split or the pass limit is reached. At a gain of exactly zero the
            // level is minus infinity, so there only the limits end the halving. The point limit
            // stops the splitting but not the copying, so the curve keeps its far end.
            if (i + 1 < samples.size() &&
                std::fabs(db(samples[i + 1].h) - db(samples[i].h)) > kExactStepDb &&
                finer.size() < kMostExactPoints) {
                const double l = (samples[i].l + samples[i + 1].l) / 2;
                finer.push_back({l, exact_(std::pow(10.0, l))});
                split = true;
            }
        }
        samples = std::move(finer);
        if (!split)
            break;
    }
    QList<QPointF> gain, phase;
    double previous = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // From (-180°, 180°] on, unwrapped as the measured phase is.
        double deg = std::arg(samples[i].h) * 180 / std::numbers::pi;
        // Takes out whole turns: after 170°, an angle of -175° differs by -345°, which rounds to
        // -1 turn, and the curve goes on at 185° instead of jumping down.
        if (i > 0)
            deg -= 360 * std::round((deg - previous) / 360);
        previous = deg;
        gain.append({samples[i].l, db(samples[i].h)});
        phase.append({samples[i].l, deg});
    }
    gain_.exact->replace(gain);
    phase_.exact->replace(phase);
}

// Goes by the number of points in each series, so drawPoints, drawSummary and drawExact call it
// last, once their series are filled.
void BodePlot::showExactInLegend() {
    for (Chart* c : {&gain_, &phase_}) {
        // What is not drawn has no entry.
        for (QXYSeries* series :
             {static_cast<QXYSeries*>(c->exact), static_cast<QXYSeries*>(c->level),
              static_cast<QXYSeries*>(c->overloaded), static_cast<QXYSeries*>(c->unsettled)})
            for (QLegendMarker* marker : c->chart->legend()->markers(series))
                marker->setVisible(series->count() > 0);
        // A marker shown again has no label until its legend is laid out
        // anew, which showing it does not ask for; a picture saved next
        // would lack it.
        QGraphicsLayout* legend = c->chart->legend()->layout();
        legend->invalidate();
        legend->activate();
    }
}

// Tells how many intervals the value axis has room for. A plot 200 high with labels 16 high gives
// 200 / 32, so 6; at 50 high the result 1 is raised to 2.
int BodePlot::valueSteps(const Chart& c) {
    // A label's height between two labels, and at most ten steps: Qt Charts
    // leaves out labels that would touch, and the rest stand unevenly.
    const double room = c.chart->plotArea().height();
    const double label = QFontMetricsF(c.value->labelsFont()).height();
    // Written this way round so that a NaN height is caught as well as zero. Before the chart has
    // a size, the maximum is assumed.
    if (!(room > 0))
        return kMaxValueSteps;
    return std::clamp(static_cast<int>(room / (2 * label)), 2, kMaxValueSteps);
}

// Starts each value axis from a default span, widens it to take in both curves and the error bars,
// and rounds it outward to whole intervals. It reads the series rather than the stored response,
// so they must be up to date before the call.
void BodePlot::fitValues() {
    // The error bars whole, as long as they are not most of the chart.
    const auto fit = [this](Chart& c, double step, double minLow, double minHigh, bool gain) {
        double lo = minLow, hi = minHigh;
        for (const QLineSeries* s : {c.measured, c.exact})
            for (const QPointF& p : s->points())
                if (std::isfinite(p.y())) {
                    lo = std::min(lo, p.y());
                    hi = std::max(hi, p.y());
                }
        for (std::size_t i = 0; i < points_.size() && i < unwrapped_.size(); ++i) {
            const double y = gain ? points_[i].gainDb : unwrapped_[i];
            const double u = gain ? points_[i].gainUncertaintyDb : points_[i].phaseUncertaintyDeg;
            // A bar of 2 steps or more, 20 dB for gain or 90° for phase, does not count, or one
            // very uncertain point would flatten the whole curve.
            if (std::isfinite(y) && std::isfinite(u) && u < 2 * step) {
                lo = std::min(lo, y - u);
                hi = std::max(hi, y + u);
            }
        }
        c.steps = valueSteps(c);
        double interval = step;
        // From -47 to 10 dB with room for 4 steps, an interval of 10 needs 6 steps, so it doubles
        // to 20, which needs 4, and the axis runs from -60 to 20. The default spans cross zero,
        // which takes two steps at any interval, so the loop ends only because valueSteps gives at
        // least 2.
        while ((std::ceil(hi / interval) - std::floor(lo / interval)) > c.steps)
            interval *= 2;
        // Both ends on a labelled line.
        lo = std::floor(lo / interval) * interval;
        hi = std::ceil(hi / interval) * interval;
        c.value->setTickType(QValueAxis::TicksDynamic);
        c.value->setTickAnchor(0);
        c.value->setTickInterval(interval);
        c.value->setRange(lo, hi);
    };
    // The spans make the gain axis cover at least -10 to 10 dB and the phase axis -90° to 90°, so
    // a flat curve is not magnified into noise.
    fit(gain_, 10, -10, 10, true);
    fit(phase_, 45, -90, 90, false);
    gain_.overlay->relayout();
    phase_.overlay->relayout();
    // The cursor line reaches from the axis minimum to its maximum, so new ranges need a new line.
    drawCursor();
}

// Refits the axes only when a different number of steps fits. A new range can itself move the plot
// area through the width of its labels and bring the control back here, so refitting each time
// could go on without end. The overlays are placed anew in either case.
void BodePlot::plotAreaChanged() {
    if (valueSteps(gain_) != gain_.steps || valueSteps(phase_) != phase_.steps)
        fitValues();
    gain_.overlay->relayout();
    phase_.overlay->relayout();
}

// Clamps the index, so callers may ask for one step beyond either end and stay on the end point.
// Without points the cursor is -1, whatever index is given.
void BodePlot::setCursorPoint(int index) {
    if (points_.empty()) {
        cursor_ = -1;
    } else {
        cursor_ = std::clamp(index, 0, static_cast<int>(points_.size()) - 1);
    }
    drawCursor();
}

// Draws a vertical line through the cursor's point in both charts and refreshes the readout. With
// no point the lines stay empty and the readout says so.
void BodePlot::drawCursor() {
    for (Chart* c : {&gain_, &phase_}) {
        c->cursor->clear();
        if (cursor_ < 0)
            continue;
        const double x =
            std::log10(static_cast<double>(points_[static_cast<std::size_t>(cursor_)].hz));
        c->cursor->append(x, c->value->min());
        c->cursor->append(x, c->value->max());
    }
    readout_->setStatus(cursorText());
}

QString BodePlot::cursorText() const {
    if (cursor_ < 0)
        return QStringLiteral("kurzor: zatím žádný bod");
    const ResponsePoint& p = points_[static_cast<std::size_t>(cursor_)];
    // A whole frequency is shown without decimals, so 1000 stays 1000, while 1234.5 gets three.
    // The phase is the unwrapped one, so that the text agrees with the curve.
    QString text = QStringLiteral("kurzor: f = %1 Hz, přenos = %2 ± %3 dB, fázový posuv = %4 ± "
                                  "%5°, UL = %6 mV, UR = %7 mV")
                       // Each value and its uncertainty to the table's decimals.
                       .arg(NumberText(p.hz, p.hz == std::floor(p.hz) ? 0 : 3),
                            NumberText(p.gainDb, 3), NumberText(p.gainUncertaintyDb, 4),
                            NumberText(unwrapped_[static_cast<std::size_t>(cursor_)], 2),
                            NumberText(p.phaseUncertaintyDeg, 3), NumberText(p.leftMv, 2),
                            NumberText(p.rightMv, 2));
    if (p.overloaded)
        text += QStringLiteral(", přebuzený vstup");
    if (p.unsettled)
        text += QStringLiteral(", neustálený");
    if (p.added)
        text += QStringLiteral(", přidaný bod");
    return text;
}

// Moves the cursor to the point nearest the mouse, for moves and presses over either chart. The
// event is always passed on, so the view still handles it itself.
bool BodePlot::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) &&
        !points_.empty()) {
        for (Chart* c : {&gain_, &phase_}) {
            if (watched != c->view->viewport())
                continue;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF scene = c->view->mapToScene(mouse->position().toPoint());
            // The position goes from viewport to scene to chart to axis values; x is then log10 of
            // the frequency, like the series' points.
            const double x = c->chart->mapToValue(c->chart->mapFromScene(scene), c->measured).x();
            // Nearness is measured in log f, as the eye sees it. At x = 2.6, about 398 Hz, a point
            // at 1000 Hz is 0.4 away and one at 100 Hz is 0.6, so 1000 Hz wins although it is
            // farther in hertz. On a tie the lower index stays.
            int best = 0;
            for (int i = 1; i < static_cast<int>(points_.size()); ++i)
                if (std::fabs(std::log10(points_[static_cast<std::size_t>(i)].hz) - x) <
                    std::fabs(std::log10(points_[static_cast<std::size_t>(best)].hz) - x))
                    best = i;
            setCursorPoint(best);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Left, Right, Home and End move the cursor, with setCursorPoint keeping it in range. Left on the
// first point changes nothing, so nothing is announced. Other keys go to the base class and return
// early.
void BodePlot::keyPressEvent(QKeyEvent* event) {
    const int before = cursor_;
    switch (event->key()) {
    case Qt::Key_Left:
        setCursorPoint(cursor_ - 1);
        break;
    case Qt::Key_Right:
        setCursorPoint(cursor_ + 1);
        break;
    case Qt::Key_Home:
        setCursorPoint(0);
        break;
    case Qt::Key_End:
        setCursorPoint(static_cast<int>(points_.size()) - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // The keyboard's user hears where the cursor went.
    if (cursor_ != before)
        Announce(*this, cursorText());
}

// Renders the gain chart into the upper half of the target and the phase chart into the lower
// half. All picture writers go through here, so PNG, SVG and saved files show the same content.
void BodePlot::paint(QPainter& painter, const QRectF& target) {
    const QRectF top(target.topLeft(), QSizeF(target.width(), target.height() / 2));
    const QRectF bottom(top.bottomLeft(), top.size());
    painter.fillRect(target, Qt::white);
    // The cursor belongs to the window, not to the picture. Emptied, not
    // hidden: a series shown again brings back its hidden legend entry.
    gain_.cursor->clear();
    phase_.cursor->clear();
    gain_.view->render(&painter, top, gain_.view->viewport()->rect());
    phase_.view->render(&painter, bottom, phase_.view->viewport()->rect());
    // Puts back the cursor lines emptied above. Code added between the two must not return early,
    // or the window would be left without its cursor.
    drawCursor();
}

// Takes the views' present size on screen, without the readout, so a picture keeps the proportions
// the user sees.
QSize BodePlot::pictureSize() const {
    return {gain_.view->width(), gain_.view->height() + phase_.view->height()};
}

bool BodePlot::writePng(QIODevice& device) {
    return WritePngPicture(device, pictureSize(), [this](QPainter& painter, const QRectF& target) {
        paint(painter, target);
    });
}

bool BodePlot::writeSvg(QIODevice& device) {
    return WriteSvgPicture(
        device, pictureSize(), QStringLiteral("Frekvenční charakteristika"),
        [this](QPainter& painter, const QRectF& target) { paint(painter, target); });
}

std::optional<FileProblem> BodePlot::save(const QString& path, FileCalls& calls) {
    return SavePlotPicture(
        path, pictureSize(), QStringLiteral("Frekvenční charakteristika"),
        [this](QPainter& painter, const QRectF& target) { paint(painter, target); }, calls);
}

} // namespace duoscope

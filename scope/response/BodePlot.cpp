#include "BodePlot.h"

#include "Announce.h"
#include "CzechQt.h"
#include "Fonts.h"
#include "PlotPicture.h"
#include "ResponseTexts.h"
#include "StatusText.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace duoscope {

namespace {

constexpr int kExactPoints = 300;
constexpr int kMaxValueSteps = 10;
const QColor kMeasuredColor(0, 90, 200);
const QColor kExactColor(200, 60, 0);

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
    setRange(20, 20000);
}

BodePlot::~BodePlot() = default;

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
    for (QLegendMarker* marker : c.chart->legend()->markers(c.cursor))
        marker->setVisible(false);

    c.view = new QChartView(c.chart, this);
    c.view->setObjectName(name);
    c.view->setRenderHint(QPainter::Antialiasing);
    c.view->setMinimumSize(360, 180);
    c.view->viewport()->setMouseTracking(true);
    c.view->viewport()->installEventFilter(this);
    c.view->setFocusProxy(this);
    connect(c.chart, &QChart::plotAreaChanged, this, &BodePlot::plotAreaChanged);
    return c;
}

void BodePlot::setRange(double fromHz, double toHz) {
    // A little room beyond the ends, so that the end points show whole.
    const double from = std::log10(std::max(fromHz, 1.0));
    const double to = std::log10(std::max(toHz, fromHz * 1.01));
    fromLog_ = from - 0.01 * (to - from);
    toLog_ = to + 0.01 * (to - from);
    for (Chart* c : {&gain_, &phase_}) {
        for (const QString& label : c->frequency->categoriesLabels())
            c->frequency->remove(label);
        c->frequency->setStartValue(fromLog_);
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

void BodePlot::clearPoints() {
    points_.clear();
    unwrapped_.clear();
    gain_.measured->clear();
    phase_.measured->clear();
    cursor_ = -1;
    drawExact();
    fitValues();
    drawCursor();
}

void BodePlot::addPoint(const ResponsePoint& point) {
    points_.push_back(point);
    std::vector<double> phases;
    for (const ResponsePoint& p : points_)
        phases.push_back(p.phaseDeg);
    unwrapped_ = UnwrapDegrees(phases);
    const double x = std::log10(static_cast<double>(point.hz));
    if (std::isfinite(point.gainDb)) {
        gain_.measured->append(x, point.gainDb);
        phase_.measured->append(x, unwrapped_.back());
    }
    fitValues();
    if (cursor_ < 0 || cursor_ + 2 == static_cast<int>(points_.size()))
        setCursorPoint(static_cast<int>(points_.size()) - 1);
}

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
    QList<QPointF> gain, phase;
    double previous = 0;
    for (int i = 0; i <= kExactPoints; ++i) {
        const double l = fromLog_ + (toLog_ - fromLog_) * i / kExactPoints;
        const std::complex<double> h = exact_(std::pow(10.0, l));
        // From (-180°, 180°] on, unwrapped as the measured phase is.
        double deg = std::arg(h) * 180 / std::numbers::pi;
        if (i > 0)
            deg -= 360 * std::round((deg - previous) / 360);
        previous = deg;
        gain.append({l, 20 * std::log10(std::abs(h))});
        phase.append({l, deg});
    }
    gain_.exact->replace(gain);
    phase_.exact->replace(phase);
}

void BodePlot::showExactInLegend() {
    for (Chart* c : {&gain_, &phase_}) {
        for (QLegendMarker* marker : c->chart->legend()->markers(c->exact))
            marker->setVisible(c->exact->count() > 0);
        // A marker shown again has no label until its legend is laid out
        // anew, which showing it does not ask for; a picture saved next
        // would lack it.
        QGraphicsLayout* legend = c->chart->legend()->layout();
        legend->invalidate();
        legend->activate();
    }
}

int BodePlot::valueSteps(const Chart& c) {
    // A label's height between two labels, and at most ten steps: Qt Charts
    // leaves out labels that would touch, and the rest stand unevenly.
    const double room = c.chart->plotArea().height();
    const double label = QFontMetricsF(c.value->labelsFont()).height();
    if (!(room > 0))
        return kMaxValueSteps;
    return std::clamp(static_cast<int>(room / (2 * label)), 2, kMaxValueSteps);
}

void BodePlot::fitValues() {
    const auto fit = [](Chart& c, double step, double minLow, double minHigh) {
        double lo = minLow, hi = minHigh;
        for (const QLineSeries* s : {c.measured, c.exact})
            for (const QPointF& p : s->points())
                if (std::isfinite(p.y())) {
                    lo = std::min(lo, p.y());
                    hi = std::max(hi, p.y());
                }
        c.steps = valueSteps(c);
        double interval = step;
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
    fit(gain_, 10, -10, 10);
    fit(phase_, 45, -90, 90);
    drawCursor();
}

void BodePlot::plotAreaChanged() {
    if (valueSteps(gain_) != gain_.steps || valueSteps(phase_) != phase_.steps)
        fitValues();
}

void BodePlot::setCursorPoint(int index) {
    if (points_.empty()) {
        cursor_ = -1;
    } else {
        cursor_ = std::clamp(index, 0, static_cast<int>(points_.size()) - 1);
    }
    drawCursor();
}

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
    return QStringLiteral(
               "kurzor: f = %1 Hz, přenos = %2 dB, fázový posuv = %3°, UL = %4 mV, UR = %5 mV")
        .arg(p.hz)
        .arg(NumberText(p.gainDb, 2), NumberText(unwrapped_[static_cast<std::size_t>(cursor_)], 1),
             NumberText(p.leftMv, 2), NumberText(p.rightMv, 2));
}

bool BodePlot::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) &&
        !points_.empty()) {
        for (Chart* c : {&gain_, &phase_}) {
            if (watched != c->view->viewport())
                continue;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF scene = c->view->mapToScene(mouse->position().toPoint());
            const double x = c->chart->mapToValue(c->chart->mapFromScene(scene), c->measured).x();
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
    drawCursor();
}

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
    const bool svg =
        QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    return WriteWholeFile(
        path, [this, svg](QIODevice& file) { return svg ? writeSvg(file) : writePng(file); },
        calls);
}

} // namespace duoscope

/*
 * Draws a ring-down record with its fit and exact curve, and reads values off at a cursor.
 * setRecord refills every series through draw, while setExact replaces only the exact curve; both
 * end in fitAxes, which scales the axes and then redraws the cursor line, as that spans the
 * voltage axis. They share shown_, the number of samples displayed, and cursor_, a sample index or
 * -1 for none. Mouse and keys move the cursor through setCursorSample, and pictures are made by
 * paint, which leaves it out. Times are seconds in the calculations and milliseconds on the chart.
 */
#include "RingdownPlot.h"

#include "Announce.h"
#include "CzechText.h"
#include "Fonts.h"
#include "PlotPicture.h"
#include "StatusText.h"
#include "Utf8.h"
#include "WholeFile.h"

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

// Points drawn across the chart: two a column (the least and the most of
// its samples) on a plot of a thousand pixels.
constexpr int kColumns = 1000;
// Bounds the search for maxima, and with it the markers, where the fit rings fast over a long
// stretch.
constexpr int kMaxMaxima = 60;
const QColor kMeasuredColor(0, 90, 200);
const QColor kFitColor(200, 0, 40);
const QColor kEnvelopeColor(120, 120, 120);
const QColor kExactColor(230, 120, 0);
const QColor kCursorColor(0, 150, 0);

// A tick step of 1, 2 or 5 times a power of ten that gives about `count`
// steps over `span`.
double NiceStep(double span, int count) {
    // Written as a negation so that NaN is caught along with zero and negative spans; the
    // logarithm below needs a positive number.
    if (!(span > 0))
        return 1;
    const double raw = span / count;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    // The step is rounded up, so there are at most about `count` steps: a span of 20 with count 8
    // gives raw 2.5 and decade 1, hence 5. A raw step of 7 passes all three and gives 10.
    for (const double m : {1.0, 2.0, 5.0})
        if (m * decade >= raw)
            return m * decade;
    return 10 * decade;
}

// Hides only the legend's entry; the series itself stays drawn.
void HideInLegend(QChart* chart, QLineSeries* series) {
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

} // namespace

RingdownPlot::RingdownPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RingdownPlot"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("graf zákmitu: napětí podle času od hrany"));
    chart_ = new QChart;
    chart_->setBackgroundRoundness(0);
    chart_->setMargins(QMargins(6, 4, 10, 4));
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    // A column beside the plot: a row above it elides its names on a narrow chart.
    chart_->legend()->setAlignment(Qt::AlignRight);
    const QFont labels = Fonts::Outline(12, false);
    const QFont titles = Fonts::Outline(12, true);
    chart_->legend()->setFont(labels);
    time_ = new QValueAxis;
    time_->setTitleText(QStringLiteral("t [ms]"));
    volts_ = new QValueAxis;
    volts_->setTitleText(QStringLiteral("U [mV]"));
    for (QValueAxis* axis : {time_, volts_}) {
        axis->setLabelsFont(labels);
        axis->setTitleFont(titles);
        axis->setTruncateLabels(false);
        axis->setGridLinePen(QPen(QColor(220, 220, 220)));
    }
    // The axes must belong to the chart before a series can be attached to them, and so must the
    // series, which is why addSeries precedes attachAxis below.
    chart_->addAxis(time_, Qt::AlignBottom);
    chart_->addAxis(volts_, Qt::AlignLeft);
    // Czech numbers on the axes: a decimal comma.
    chart_->setLocalizeNumbers(true);
    chart_->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));

    const auto series = [this](QLineSeries* s, const QString& title, const QPen& pen) {
        s->setName(title);
        s->setPen(pen);
        chart_->addSeries(s);
        s->attachAxis(time_);
        s->attachAxis(volts_);
        return s;
    };
    // Lines added later are drawn over earlier ones, so the fit lies on the record and the exact
    // curve on both.
    measured_ = series(new QLineSeries, QStringLiteral("záznam"), QPen(kMeasuredColor, 1.5));
    fitted_ = series(new QLineSeries, QStringLiteral("proložení"), QPen(kFitColor, 1.5));
    upper_ =
        series(new QLineSeries, QStringLiteral("obálka"), QPen(kEnvelopeColor, 1, Qt::DashDotLine));
    lower_ = series(new QLineSeries, QString(), QPen(kEnvelopeColor, 1, Qt::DashDotLine));
    period_ = series(new QLineSeries, QStringLiteral("perioda"), QPen(Qt::black, 2));
    // Dashed over the record, which it should cover.
    exact_ = series(new QLineSeries, QStringLiteral("přesná odezva"),
                    QPen(kExactColor, 2, Qt::DashLine));
    cursorLine_ = series(new QLineSeries, QString(), QPen(kCursorColor, 1));
    peaks_ = new QScatterSeries;
    peaks_->setName(QStringLiteral("maxima"));
    peaks_->setMarkerSize(8);
    peaks_->setColor(kFitColor);
    peaks_->setBorderColor(Qt::black);
    chart_->addSeries(peaks_);
    peaks_->attachAxis(time_);
    peaks_->attachAxis(volts_);
    HideInLegend(chart_, lower_);
    HideInLegend(chart_, cursorLine_);

    view_ = new QChartView(chart_, this);
    view_->setObjectName(QStringLiteral("RingdownChart"));
    view_->setAccessibleName(QStringLiteral("zákmit podle času"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(360, 240);
    // Without tracking, moves would arrive only while a button is held. The filter sits on the
    // viewport because that is where a scroll area's mouse events go.
    view_->viewport()->setMouseTracking(true);
    view_->viewport()->installEventFilter(this);
    // A click on the chart gives the focus to this widget, so that keyPressEvent here receives the
    // arrow keys.
    view_->setFocusProxy(this);
    // fitAxes can itself change the plot area through the width of the labels. Refitting only when
    // the number of steps differs keeps the two from calling each other without end.
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        if (timeSteps() != timeSteps_)
            fitAxes();
    });
    readout_ = new StatusText(QStringLiteral("hodnoty v místě kurzoru"), this);
    readout_->setObjectName(QStringLiteral("CursorReadout"));
    readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(readout_);
    draw();
}

RingdownPlot::~RingdownPlot() = default;

void RingdownPlot::setRecord(std::span<const double> millivolts, const RingdownFit& fit,
                             double sampleRate, double timeOffset) {
    // Copied, so the caller's samples need not outlive the call.
    record_.assign(millivolts.begin(), millivolts.end());
    fit_ = fit;
    rate_ = sampleRate;
    timeOffset_ = timeOffset;
    draw();
}

void RingdownPlot::setExact(Exact exact) {
    exactCurve_ = std::move(exact);
    drawExact();
    fitAxes();
}

void RingdownPlot::draw() {
    const int n = static_cast<int>(record_.size());
    // The ring and a little of what follows, where the fit says it ends.
    shown_ = n;
    // With last = 4000 of 20000 samples, 5000 are shown. A very short ring still shows 64, and
    // never more than the record has.
    if (fit_.ok)
        shown_ = std::min(n, std::max(fit_.last + fit_.last / 4, 64));
    QList<QPointF> points;
    // Whole division: 5000 samples give columns of 5 and about 2000 points, while anything below
    // 2000 gives 1, and each sample is drawn as it is.
    const int per = std::max(1, shown_ / kColumns);
    for (int k = 0; k < shown_; k += per) {
        const int end = std::min(shown_, k + per);
        if (per == 1) {
            points.append({timeOf(k) * 1e3, record_[static_cast<std::size_t>(k)]});
            continue;
        }
        // Taking the extremes keeps narrow peaks that picking every fifth sample would miss. The
        // two are put in order of time so that the line does not run backwards.
        const auto [lo, hi] = std::minmax_element(record_.begin() + k, record_.begin() + end);
        const auto first = std::min(lo, hi), second = std::max(lo, hi);
        points.append({timeOf(static_cast<int>(first - record_.begin())) * 1e3, *first});
        points.append({timeOf(static_cast<int>(second - record_.begin())) * 1e3, *second});
    }
    measured_->replace(points);

    QList<QPointF> fitted, upper, lower, period, peaks;
    maxima_.clear();
    if (fit_.ok) {
        const int step = std::max(1, (fit_.last - fit_.first) / (2 * kColumns));
        for (int k = fit_.first; k < fit_.last; k += step) {
            const double t = timeOf(k);
            fitted.append({t * 1e3, fit_.at(t)});
            // The absolute value keeps the upper line above the offset even where the envelope
            // comes out negative.
            upper.append({t * 1e3, fit_.offset + std::fabs(fit_.envelope(t))});
            lower.append({t * 1e3, fit_.offset - std::fabs(fit_.envelope(t))});
        }
        if (fit_.oscillates) {
            // Where the curve's slope is zero and it turns down.
            const double w = 2 * std::numbers::pi * fit_.fd;
            // Decay pulls each maximum ahead of the crest of a cosine: the slope is zero where
            // tan(w·t + phase) = -1/(w·tau). With w·tau = 10 the lead is atan(0.1), about 0.1
            // radian.
            const double lead = std::atan(1 / (w * fit_.tau));
            const double from = timeOf(fit_.first), to = timeOf(fit_.last - 1);
            // The first whole turn whose maximum is not before the fitted stretch: an angle of 7
            // radians is 1.11 turns, so counting starts at 2.
            double n0 = std::ceil((w * from + fit_.phase + lead) / (2 * std::numbers::pi));
            for (double m = n0; maxima_.size() < kMaxMaxima; ++m) {
                const double t = (2 * std::numbers::pi * m - fit_.phase - lead) / w;
                if (t > to)
                    break;
                maxima_.push_back(t);
                peaks.append({t * 1e3, fit_.at(t)});
            }
            if (maxima_.size() >= 2) {
                const double y = fit_.at(maxima_[1]);
                const double tick = 0.04 * std::fabs(fit_.amplitude);
                // A bar from one maximum to the next, with a tick at each end.
                const double t1 = maxima_[0] * 1e3, t2 = maxima_[1] * 1e3;
                // One unbroken line: up the first tick, back to its middle, across, then up and
                // down the second. It lies at the height of the second maximum.
                period = {{t1, y - tick}, {t1, y + tick}, {t1, y},
                          {t2, y},        {t2, y + tick}, {t2, y - tick}};
            }
        }
    }
    fitted_->replace(fitted);
    upper_->replace(upper);
    lower_->replace(lower);
    peaks_->replace(peaks);
    period_->replace(period);
    // The lead is the same for each maximum, so their distance is the fit's full period, 1/fd: 1
    // ms at 1000 Hz.
    period_->setName(maxima_.size() >= 2
                         ? QStringLiteral("T = ") +
                               Utf8(CzechQuantity((maxima_[1] - maxima_[0]) * 1e3, 3, "ms"))
                         : QStringLiteral("perioda"));
    for (QLegendMarker* marker : chart_->legend()->markers(period_))
        marker->setVisible(period.size() > 0);
    for (QLegendMarker* marker : chart_->legend()->markers(peaks_))
        marker->setVisible(peaks.size() > 0);
    // A shorter record pulls the cursor back to its last shown sample; an empty one makes it -1,
    // no cursor.
    if (cursor_ >= shown_)
        cursor_ = shown_ - 1;
    // Comes after shown_ is set, which it reads, and before fitAxes, which takes the exact curve
    // into the voltage range.
    drawExact();
    fitAxes();
}

void RingdownPlot::drawExact() {
    QList<QPointF> points;
    if (exactCurve_ && shown_ > 0) {
        const int step = std::max(1, shown_ / (2 * kColumns));
        for (int k = 0; k < shown_; k += step)
            points.append({timeOf(k) * 1e3, exactCurve_(timeOf(k))});
    }
    exact_->replace(points);
    for (QLegendMarker* marker : chart_->legend()->markers(exact_))
        marker->setVisible(!points.isEmpty());
    // Hidden or renamed entries change the legend's size. It is laid out at once, since a picture
    // may be taken before the event loop runs again.
    QGraphicsLayout* legend = chart_->legend()->layout();
    legend->invalidate();
    legend->activate();
}

void RingdownPlot::fitAxes() {
    // The least range, so that an empty or flat record still gets a usable axis.
    double lo = -10, hi = 10;
    // The fit is left out, as its envelope lines already enclose it. Values that are not finite
    // would spoil the range and are passed over.
    for (const QLineSeries* s : {measured_, exact_, upper_, lower_})
        for (const QPointF& p : s->points())
            if (std::isfinite(p.y())) {
                lo = std::min(lo, p.y());
                hi = std::max(hi, p.y());
            }
    const double step = NiceStep(hi - lo, 8);
    volts_->setTickType(QValueAxis::TicksDynamic);
    volts_->setTickAnchor(0);
    volts_->setTickInterval(step);
    // Widened to whole steps: -130 to 410 mV gives a step of 100 and an axis from -200 to 500.
    // Ticks anchored at 0 then fall on both ends.
    volts_->setRange(std::floor(lo / step) * step, std::ceil(hi / step) * step);
    const double end = std::max(shown_ > 0 ? timeOf(shown_ - 1) * 1e3 : 1.0, 0.01);
    // Stored before the range changes, because the handler of plotAreaChanged compares against it.
    timeSteps_ = timeSteps();
    const double tStep = NiceStep(end, timeSteps_);
    time_->setTickType(QValueAxis::TicksDynamic);
    time_->setTickAnchor(0);
    time_->setTickInterval(tStep);
    time_->setRange(0, std::ceil(end / tStep) * tStep);
    drawCursor();
}

int RingdownPlot::timeSteps() const {
    // Room for a label and as much again between two labels.
    const double room = chart_->plotArea().width();
    const double label =
        2 * QFontMetricsF(time_->labelsFont()).horizontalAdvance(QStringLiteral("00,00"));
    // A plot 300 pixels wide with 30-pixel labels gets 5 steps. Before the chart has a size, 10 is
    // assumed.
    return room > 0 ? std::clamp(static_cast<int>(room / label), 2, 10) : 10;
}

void RingdownPlot::setCursorSample(int sample) {
    // Any sample number may be passed: it is clamped to the shown ones, and with nothing shown the
    // cursor is removed.
    cursor_ = shown_ > 0 ? std::clamp(sample, 0, shown_ - 1) : -1;
    drawCursor();
}

void RingdownPlot::drawCursor() {
    cursorLine_->clear();
    if (cursor_ >= 0) {
        const double t = timeOf(cursor_) * 1e3;
        cursorLine_->append(t, volts_->min());
        cursorLine_->append(t, volts_->max());
    }
    readout_->setStatus(cursorText());
}

QString RingdownPlot::cursorText() const {
    if (cursor_ < 0 || cursor_ >= static_cast<int>(record_.size()))
        return QStringLiteral("kurzor: zatím žádný zákmit");
    const double t = timeOf(cursor_);
    QString text = QStringLiteral("kurzor: t = ") + Utf8(CzechQuantity(t * 1e3, 3, "ms")) +
                   QStringLiteral(", U = ") +
                   Utf8(CzechQuantity(record_[static_cast<std::size_t>(cursor_)], 2, "mV"));
    // The fitted value is given only inside the half-open stretch that the fit covers, the same
    // one over which its curve is drawn.
    if (fit_.ok && cursor_ >= fit_.first && cursor_ < fit_.last)
        text += QStringLiteral(", proložení ") + Utf8(CzechQuantity(fit_.at(t), 2, "mV"));
    return text;
}

bool RingdownPlot::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && shown_ > 0 &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF scene = view_->mapToScene(mouse->position().toPoint());
        const double ms = chart_->mapToValue(chart_->mapFromScene(scene), measured_).x();
        // Milliseconds back to a sample number: at 44100 samples a second and an offset of 0.5, 1
        // ms is 43.6, so sample 44. Positions outside the record end up at its edge.
        setCursorSample(static_cast<int>(std::lround(ms * 1e-3 * rate_ - timeOffset_)));
    }
    // The event is not consumed, so the chart view still gets it.
    return QWidget::eventFilter(watched, event);
}

void RingdownPlot::keyPressEvent(QKeyEvent* event) {
    // Ctrl moves a tenth of the shown time at once.
    const int big = std::max(1, shown_ / 10);
    const int by = event->modifiers() & Qt::ControlModifier ? big : 1;
    const int before = cursor_;
    switch (event->key()) {
    case Qt::Key_Left:
        // With no cursor yet, Left begins at the first sample; a plain Right gets there too, from
        // -1.
        setCursorSample(cursor_ < 0 ? 0 : cursor_ - by);
        break;
    case Qt::Key_Right:
        setCursorSample(cursor_ + by);
        break;
    case Qt::Key_Home:
        setCursorSample(0);
        break;
    case Qt::Key_End:
        setCursorSample(shown_ - 1);
        break;
    default:
        // Other keys go to the base class, so that they can still reach the parent widgets.
        QWidget::keyPressEvent(event);
        return;
    }
    // The keyboard's user hears where the cursor went.
    if (cursor_ != before)
        Announce(*this, readout_->spoken());
}

void RingdownPlot::paint(QPainter& painter, const QRectF& target) {
    painter.fillRect(target, Qt::white);
    // The cursor belongs to the window, not to the picture.
    cursorLine_->clear();
    view_->render(&painter, target, view_->viewport()->rect());
    drawCursor();
}

QSize RingdownPlot::pictureSize() const {
    // The chart alone, without the readout below it, so the target matches what paint renders.
    return view_->size();
}

bool RingdownPlot::writePng(QIODevice& device) {
    return WritePngPicture(device, pictureSize(), [this](QPainter& painter, const QRectF& target) {
        paint(painter, target);
    });
}

bool RingdownPlot::writeSvg(QIODevice& device) {
    return WriteSvgPicture(
        device, pictureSize(), QStringLiteral("Tlumené kmity"),
        [this](QPainter& painter, const QRectF& target) { paint(painter, target); });
}

std::optional<FileProblem> RingdownPlot::save(const QString& path, FileCalls& calls) {
    return SavePlotPicture(
        path, pictureSize(), QStringLiteral("Tlumené kmity"),
        [this](QPainter& painter, const QRectF& target) { paint(painter, target); }, calls);
}

} // namespace duoscope

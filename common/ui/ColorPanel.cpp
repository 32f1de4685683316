#include "ColorPanel.h"

#include <QMouseEvent>
#include <QPainter>

ColorPanel::ColorPanel(QWidget* parent)
    : QWidget(parent), color_(palette().color(QPalette::Button)),
      captionColor_(palette().color(QPalette::ButtonText)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorPanel::setColor(const QColor& color) {
    color_ = color;
    update();
}

void ColorPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void ColorPanel::setCaptionColor(const QColor& color) {
    captionColor_ = color;
    update();
}

void ColorPanel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void ColorPanel::setBevels(Bevel outer, Bevel inner) {
    outer_ = outer;
    inner_ = inner;
    update();
}

namespace {

// One ring of a bevel: light top and left, dark bottom and right when raised.
// Filled, not stroked, so that on a scaled screen each side is as many
// device pixels wide as a window pixel and reaches the panel's edges.
void drawBevel(QPainter& p, QRect r, Bevel bevel) {
    if (bevel == Bevel::None)
        return;
    const QColor light(255, 255, 255), dark(128, 128, 128);
    const QColor& topLeft = bevel == Bevel::Raised ? light : dark;
    const QColor& bottomRight = bevel == Bevel::Raised ? dark : light;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
}

} // namespace

QRect ColorPanel::captionRect() const {
    const int rings = (outer_ != Bevel::None ? 1 : 0) + (inner_ != Bevel::None ? 1 : 0);
    return rect().adjusted(rings, rings, -rings, -rings);
}

void ColorPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, color_);
    drawBevel(p, r, outer_);
    if (outer_ != Bevel::None)
        r.adjust(1, 1, -1, -1);
    drawBevel(p, r, inner_);
    if (!caption_.isEmpty()) {
        p.setPen(captionColor_);
        p.setFont(font());
        p.drawText(captionTextRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                   caption_);
    }
}

QRect ColorPanel::captionTextRect() const {
    const QRect r = captionRect();
    const int width = fontMetrics().horizontalAdvance(caption_);
    int left = r.left();
    // Windows centres the whole caption, trailing blanks included; Qt's own
    // centring would leave them out.
    if (alignment_ & Qt::AlignHCenter)
        left = r.left() + (r.width() - width) / 2;
    else if (alignment_ & Qt::AlignRight)
        left = r.right() + 1 - width;
    return {left, r.top(), width, r.height()};
}

void ColorPanel::mousePressEvent(QMouseEvent* event) {
    // Taken here: passed on, the window behind would act on the same click.
    emit mousePressed(event->button(), event->position().toPoint());
    event->accept();
}

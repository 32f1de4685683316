#include "SpectrogramView.h"

#include <QPainter>

namespace duoscope {

SpectrogramView::SpectrogramView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    scratch_.reserve(Spectrogram::kMaxColumns + 1);
}

QSize SpectrogramView::sizeHint() const {
    return {fontMetrics().height() * 50, fontMetrics().height() * 16};
}

QSize SpectrogramView::minimumSizeHint() const {
    return {fontMetrics().height() * 20, fontMetrics().height() * 8};
}

void SpectrogramView::setPicture(const SpectrogramPicture& picture) {
    picture_ = picture;
    update();
}

void SpectrogramView::paint(QPainter& painter, const QRect& area) {
    if (picture_.history == nullptr || picture_.frequency == nullptr)
        return;
    painter.setFont(font());
    PaintSpectrogram(painter, area, picture_, image_, scratch_);
}

void SpectrogramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect());
}

} // namespace duoscope

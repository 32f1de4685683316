/*
 * Shows a spectrogram in a widget and redraws as little as it can. setPicture stores the picture
 * and asks for a repaint; paintEvent then takes the labels from a pixmap, kept together with the
 * size, pixel ratio, axis and span it was made for, and puts the levels and the track over it.
 */
#include "SpectrogramView.h"

#include "SpectrumPainter.h"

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
    const bool sameFrame = !frame_.isNull() && picture.frequency != nullptr &&
                           frameSize_ == size() && frameScale_ == picture.frequency->scale() &&
                           frameFrom_ == picture.frequency->from() &&
                           frameTo_ == picture.frequency->to() && frameSeconds_ == picture.seconds;
    // Copies the pointers, not what they point to, so the history and the axis must stay alive as
    // long as the view may paint.
    picture_ = picture;
    // The levels and the track change; the labels only with the axis.
    if (sameFrame)
        update(PlotArea(rect(), fontMetrics()).adjusted(-2, -2, 2, 2));
    else
        update();
}

// Goes round the kept pixmap and draws the labels afresh, but shares image_ with the screen, so an
// area of another size makes the levels be drawn anew.
void SpectrogramView::paint(QPainter& painter, const QRect& area) {
    if (picture_.history == nullptr || picture_.frequency == nullptr)
        return;
    painter.setFont(font());
    PaintSpectrogram(painter, area, picture_, image_, scratch_);
}

void SpectrogramView::paintEvent(QPaintEvent*) {
    if (picture_.history == nullptr || picture_.frequency == nullptr)
        return;
    const FrequencyAxis& f = *picture_.frequency;
    if (frame_.isNull() || frameSize_ != size() || frameRatio_ != devicePixelRatioF() ||
        frameScale_ != f.scale() || frameFrom_ != f.from() || frameTo_ != f.to() ||
        frameSeconds_ != picture_.seconds) {
        frameSize_ = size();
        frameRatio_ = devicePixelRatioF();
        frameScale_ = f.scale();
        frameFrom_ = f.from();
        frameTo_ = f.to();
        frameSeconds_ = picture_.seconds;
        // Sized in device pixels: at ratio 2 a 600 × 200 widget gets a 1200 × 400 pixmap, and the
        // ratio set on it keeps the drawing in widget coordinates.
        frame_ = QPixmap(size() * frameRatio_);
        frame_.setDevicePixelRatio(frameRatio_);
        QPainter framePainter(&frame_);
        framePainter.setFont(font());
        PaintSpectrogramFrame(framePainter, rect(), picture_);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, frame_);
    painter.setFont(font());
    PaintSpectrogramLevels(painter, rect(), picture_, image_, scratch_);
}

} // namespace duoscope

#pragma once

#include "SpectrogramPainter.h"

#include <QPixmap>
#include <QWidget>

namespace duoscope {

// The spectrogram on the screen, on the frequency axis of the plot above
// it; drawn only where new columns came (SpectrogramImage).
class SpectrogramView final : public QWidget {
    Q_OBJECT
public:
    explicit SpectrogramView(QWidget* parent = nullptr);

    void setPicture(const SpectrogramPicture& picture);
    const SpectrogramPicture& picture() const { return picture_; }
    void paint(QPainter& painter, const QRect& area);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SpectrogramPicture picture_;
    SpectrogramImage image_;
    // The frame of labels as last drawn, and what for.
    QPixmap frame_;
    QSize frameSize_;
    qreal frameRatio_ = 0;
    FrequencyAxis::Scale frameScale_ = FrequencyAxis::Scale::Linear;
    double frameFrom_ = 0, frameTo_ = 0, frameSeconds_ = 0;
    QPolygonF scratch_;
};

} // namespace duoscope

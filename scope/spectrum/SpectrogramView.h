#pragma once

#include "SpectrogramPainter.h"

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
    QPolygonF scratch_;
};

} // namespace duoscope

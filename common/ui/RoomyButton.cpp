#include "RoomyButton.h"

QSize RoomyButton::sizeHint() const {
    // Not averageCharWidth(): the metric twins' tables make it hundreds.
    QSize size = QPushButton::sizeHint();
    size.rwidth() += 2 * fontMetrics().horizontalAdvance(QStringLiteral("xx"));
    return size;
}

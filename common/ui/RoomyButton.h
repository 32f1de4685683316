#pragma once

#include <QPushButton>

// The programs' classic style fills a button with its text up to the
// bevel; the new windows' buttons keep some room around it.
class RoomyButton final : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override {
        // Not averageCharWidth(): the metric twins' tables make it hundreds.
        QSize size = QPushButton::sizeHint();
        size.rwidth() += 2 * fontMetrics().horizontalAdvance(QStringLiteral("xx"));
        return size;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

#pragma once

#include <QPushButton>

// A push button for the new windows: the programs' classic style fills a
// button with its text up to the bevel; these keep some room around it.
class RoomyButton final : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

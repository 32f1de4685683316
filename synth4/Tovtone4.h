#pragma once

#include <QMainWindow>

class Canvas;

namespace ovtone4 {

class Tovtone4 : public QMainWindow {
    Q_OBJECT
public:
    explicit Tovtone4(QWidget* parent = nullptr);

    Canvas* canvas() const { return canvas_; }

private:
    Canvas* canvas_;
};

} // namespace ovtone4

/*
 * Declares a main window that holds a canvas and lends out its pointer.
 */
#pragma once

#include <QMainWindow>

class Canvas;

namespace ovtone30 {

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    Canvas* canvas() const { return canvas_; }

private:
    Canvas* canvas_;
};

} // namespace ovtone30

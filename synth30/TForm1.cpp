#include "TForm1.h"

#include "Canvas.h"

namespace ovtone30 {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), canvas_(new Canvas(this)) {
    setObjectName(QStringLiteral("Form1"));
    setCentralWidget(canvas_);
    resize(800, 570);
}

} // namespace ovtone30

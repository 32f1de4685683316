#include "Tovtone4.h"

#include "Canvas.h"

namespace ovtone4 {

Tovtone4::Tovtone4(QWidget* parent) : QMainWindow(parent), canvas_(new Canvas(this)) {
    setObjectName(QStringLiteral("ovtone4"));
    setCentralWidget(canvas_);
    resize(800, 570);
}

} // namespace ovtone4

#include "Tovtone4.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ovtone4"));
    ovtone4::Tovtone4 window;
    window.show();
    return QApplication::exec();
}

#include "Fonts.h"

#include <QApplication>
#include <QStyleFactory>

namespace Fonts {

QFont SansSerif(int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont Small(int pixelHeight, bool bold) {
    return SansSerif(pixelHeight, bold);
}

} // namespace Fonts

void SetUpApplication(QApplication& app, const char* name) {
    QApplication::setApplicationName(QString::fromUtf8(name));
    // One look on every desktop, and the one the tests see.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    app.setFont(Fonts::SansSerif(11, false));
}

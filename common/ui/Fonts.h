#pragma once

#include <QFont>

class QApplication;

// The nearest Linux fonts to the programs' Windows fonts, at pixel heights.
namespace Fonts {

// "MS Sans Serif"
QFont SansSerif(int pixelHeight, bool bold);
// "Small Fonts": the same family, just smaller.
QFont Small(int pixelHeight, bool bold);

} // namespace Fonts

// Name, style and fonts every program starts with.
void SetUpApplication(QApplication& app, const char* name);

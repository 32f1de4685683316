#pragma once

#include <QFont>

class QApplication;

// The programs' Windows fonts, at the same pixel heights: the metric twins
// of "MS Sans Serif" and "Small Fonts" from Debian's fonts-wine, loaded from
// where that package puts them, with their bold made the way Windows makes
// it. Without the package the common outline fonts serve.
namespace Fonts {

// Loads the fonts once; true when the metric twins are available.
bool Load();
bool MetricTwinsLoaded();

// "MS Sans Serif" at a Windows font height (11 for the usual 8 points).
QFont SansSerif(int pixelHeight, bool bold);
// "Small Fonts" at a Windows font height.
QFont Small(int pixelHeight, bool bold);
// The system's regular menu font, whatever the window's font is.
QFont Menu();

} // namespace Fonts

// Fonts, the control style and the accessible interfaces every program and
// test starts with.
void SetUpLook(QApplication& app);
// Name, then look.
void SetUpApplication(QApplication& app, const char* name);

#pragma once

#include <QFont>

class QApplication;

// The programs' Windows fonts, at the same pixel heights: the metric twins
// of "MS Sans Serif" and "Small Fonts" from Debian's fonts-wine, loaded from
// where that package puts them, with their bold made the way Windows makes
// it. Without the package the common outline fonts serve.
//
// A bitmap strike has pixels of one size only: on a screen whose device
// pixel ratio is not 1 its glyphs would keep their size while their
// advances grow. There the windows take scalable stand-ins instead: the
// package's Tahoma outlines with every advance and the line metrics of the
// strike, so that texts stand where they stand at 100 %, only larger.
namespace Fonts {

// Loads the fonts once, for the screens the application has now; true when
// the metric twins are available.
bool Load();
bool MetricTwinsLoaded();
// Whether the windows use the strikes (device pixel ratio 1) rather than
// their scalable stand-ins.
bool StrikesFitScreens();

// "MS Sans Serif" at a Windows font height (11 for the usual 8 points).
QFont SansSerif(int pixelHeight, bool bold);
// "Small Fonts" at a Windows font height.
QFont Small(int pixelHeight, bool bold);
// The system's regular menu font, whatever the window's font is.
QFont Menu();
// A common outline font, for text that is turned or smoothed (charts).
QFont Outline(int pixelHeight, bool bold);

// The strikes and their scalable stand-ins themselves, whatever the
// screens. Outline fonts when the package's faces are missing.
QFont StrikeSansSerif(int pixelHeight, bool bold);
QFont StrikeSmall(int pixelHeight, bool bold);
QFont ScalableSansSerif(int pixelHeight, bool bold);
QFont ScalableSmall(int pixelHeight, bool bold);

} // namespace Fonts

// Fonts, the control style and the accessible interfaces every program and
// test starts with.
void SetUpLook(QApplication& app);
// Name, then look.
void SetUpApplication(QApplication& app, const char* name);

#pragma once

#include <QString>

#include <optional>

// Why no window could open, checked before the application object exists
// (Qt would end the program in its platform plugin): no display is named,
// or the X display named does not answer. `platform` and `display` are the
// values of -platform and -display, empty when not given; QT_QPA_PLATFORM,
// DISPLAY and WAYLAND_DISPLAY count otherwise. A platform that needs no
// display (offscreen) always passes. Empty when a window can open.
std::optional<QString> MissingDisplay(const QString& platform, const QString& display);

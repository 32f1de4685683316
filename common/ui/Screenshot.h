#pragma once

#include <QString>

class QWidget;

// "--screenshot FILE": the program saves a picture of its own window once
// the window has drawn itself, then ends as if closed. Used for the
// documentation's pictures.
//
// Grabs `window` into `file` (PNG, written whole) after `delayMs` and
// closes it. A file that cannot be written is said on standard error and
// sets `failed`, which the program's exit code then tells.
void GrabAndClose(QWidget& window, const QString& file, int delayMs, bool& failed);

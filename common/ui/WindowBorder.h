#pragma once

class QWidget;

// A single-line window border: the window cannot be resized by dragging
// its edges, while the window system may still maximise it. On X11 the
// window manager is told through the Motif hints, which Qt always sets to
// allow resizing; elsewhere nothing changes. Call once the window is shown.
void SetSingleLineBorder(QWidget& window);

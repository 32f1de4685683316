#pragma once

class QWidget;

// The window's own Ctrl+C (a copy of its picture or its table) also while
// the focus is in a text box with nothing selected, which would take the
// keys and copy nothing. A box with a selection copies that, as always.
// For the boxes that `window` holds now.
void LetCopyReachWindow(QWidget& window);

#pragma once

#include "ScopeState.h"
#include "TriggerChannel.h"

#include <QFont>

class Canvas;

namespace duoscope {

// The font of the canvas labels (13 pixels high); set it on the canvas once,
// since changing a canvas font is not cheap.
QFont ScreenFont();

// The dim grid; recomputes GridUnit from the client width.
void DrawGrid(Canvas& canvas, ScopeState& s);

// The time ruler of time base 1 (100 ms) to 7 (1 ms) along the centre row;
// any other value draws nothing. Uses the GridUnit of the last DrawGrid.
void DrawTimeRuler(Canvas& canvas, const ScopeState& s, int timeBase);

// Grid, the frame's time ruler and both voltage scales. The items are
// ComboBox1's and ComboBox4's selected ones (-1 for none).
void DrawScales(Canvas& canvas, ScopeState& s, int comboBox1Item, int comboBox4Item);

// Applies the frame's time base: a different one than last time sets the
// point step and spacing, clears the window and draws its ruler; the same
// one again does nothing.
void ApplyTimeBase(Canvas& canvas, ScopeState& s, TriggerChannel trigger, int comboBox1Item);

} // namespace duoscope

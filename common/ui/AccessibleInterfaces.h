#pragma once

// Makes the windows reach screen readers (on Linux through AT-SPI, as Orca
// reads it) where Qt's own accessible interfaces fall short:
// - a drop-down box is named by what it sets and offers its chosen item as
//   its text, which Orca reads as the box's value (Qt on Linux gives the
//   item as the name and no text);
// - a coloured panel's caption is a label;
// - a plain widget that is a window is a window, not a "filler";
// - the application lists its open popup menus, so that the screen's menu
//   and its items are on the bus as the menu bar's are;
// - StatusText and the live readouts (LiveReadout.h) read as their text.
// Once, at start, before any control is made: a control keeps the
// interface it was first given.
void InstallAccessibleInterfaces();

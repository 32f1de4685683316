#pragma once

#include <QIcon>

// A program's icon for its windows, drawn from its own SVG icon (data/icons,
// built into the program, so that it needs neither the installed icons nor
// Qt's SVG plugins) at the sizes a window manager and a task bar ask for;
// null for a name without one.
QIcon ProgramIcon(const char* name);

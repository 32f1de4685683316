#pragma once

#include <QString>

#include <vector>

class QWidget;

// What a screen reader says for one control, found by its objectName.
struct AccessibleName {
    QString object;
    // Empty for a button, whose caption names it.
    QString name;
    // Said after the name, for a control without a hint: a hint is the
    // description already, and a name never repeats it.
    QString description = {};
};

// A window's names in its reading order: rows from the top, each from the left.
using AccessibleNameTable = std::vector<AccessibleName>;

// Names every control of the table and chains them for Tab in the table's
// order. A control the window lacks is skipped with a warning.
void ApplyAccessibleNames(QWidget* window, const AccessibleNameTable& table);

// Makes the names reach screen readers where Qt's own accessible interfaces
// would drop them: a drop-down box's name (on Linux Qt says its current
// item instead) and a coloured panel's caption, which is a label. Once, at
// start, before any control is made: a control keeps the interface it was
// first given.
void InstallAccessibleInterfaces();

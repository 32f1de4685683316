#pragma once

#include <QString>

#include <vector>

class QWidget;

// What a screen reader says for one control, found by its objectName.
struct AccessibleName {
    QString object;
    QString name;
};

// A window's names in its reading order: rows from the top, each from the left.
using AccessibleNameTable = std::vector<AccessibleName>;

// Names every control of the table and chains them for Tab in the table's
// order. A control the window lacks is skipped with a warning.
void ApplyAccessibleNames(QWidget* window, const AccessibleNameTable& table);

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
    // A readout that changes all the time: a screen reader hears it at most
    // every few seconds (QuietLiveReadout).
    bool live = false;
};

// A window's names in its reading order: rows from the top, each from the left.
using AccessibleNameTable = std::vector<AccessibleName>;

// Names every control of the table (and the text field of an editable box
// as its box) and chains them for Tab in the table's order. A control the
// window lacks is skipped with a warning.
void ApplyAccessibleNames(QWidget* window, const AccessibleNameTable& table);

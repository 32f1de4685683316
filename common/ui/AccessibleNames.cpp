/*
 * Goes down the table once, naming each control it finds by objectName and linking those that Tab
 * reaches to one another in row order. Within a row the name is set before an editable box's field
 * copies it.
 */
#include "AccessibleNames.h"

#include "LiveReadout.h"

#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QWidget>

namespace {

// The tooltip stands in where no name is set.
QString Name(const QWidget& control) {
    return control.accessibleName().isEmpty() ? control.toolTip() : control.accessibleName();
}

} // namespace

void ApplyAccessibleNames(QWidget* window, const AccessibleNameTable& table) {
    QWidget* previous = nullptr;
    for (const AccessibleName& row : table) {
        auto* control = window->findChild<QWidget*>(row.object);
        if (control == nullptr) {
            qWarning() << "no control" << row.object << "to name in" << window->objectName();
            continue;
        }
        if (!row.name.isEmpty())
            control->setAccessibleName(row.name);
        // The text field of an editable box is named as its box.
        if (auto* box = qobject_cast<QComboBox*>(control); box != nullptr && box->lineEdit())
            box->lineEdit()->setAccessibleName(Name(*control));
        if (row.live)
            if (auto* readout = qobject_cast<QLineEdit*>(control))
                QuietLiveReadout(*readout);
        if (!row.description.isEmpty())
            control->setAccessibleDescription(row.description);
        // Labels and unit boxes are read, not reached by Tab.
        if ((control->focusPolicy() & Qt::TabFocus) == 0)
            continue;
        // Skipped rows leave previous alone: for a button, a label and a box, the box follows the
        // button.
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

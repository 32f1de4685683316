#include "AccessibleNames.h"

#include <QDebug>
#include <QWidget>

void ApplyAccessibleNames(QWidget* window, const AccessibleNameTable& table) {
    QWidget* previous = nullptr;
    for (const AccessibleName& row : table) {
        auto* control = window->findChild<QWidget*>(row.object);
        if (control == nullptr) {
            qWarning() << "no control" << row.object << "to name in" << window->objectName();
            continue;
        }
        control->setAccessibleName(row.name);
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

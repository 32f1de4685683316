/*
 * Gets control names to screen readers in two steps that meet in the widget's accessibleName(). A
 * factory registered with QAccessible hands out replacement interfaces for drop-down boxes and
 * captioned panels, and null for the rest, which leaves them to Qt. A pass over a table stores
 * names and descriptions on the widgets, where the interfaces read them, and links the controls
 * that take Tab into a chain.
 */
#include "AccessibleNames.h"

#include "ColorPanel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QWidget>

namespace {

// A drop-down box named by its accessible name, its current item the value.
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // The current item stands in for the name only while no accessible name is set; a set name
    // comes from the base class.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value ||
            (t == QAccessible::Name && box()->accessibleName().isEmpty()))
            return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        return QAccessibleWidget::text(t);
    }
    // The list, and the field of an editable box.
    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    // Index 0 is the list and 1 the edit field, in step with childCount(). lineEdit() is null for
    // a box that is not editable, hence the test.
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    // Comparing pointers works because Qt caches one interface per object.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(object()); }
};

// A panel with a caption is a label: its caption, blanks aside, names it.
class CaptionLabel : public QAccessibleWidget {
public:
    explicit CaptionLabel(ColorPanel* panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<ColorPanel*>(widget())->caption().simplified();
        return QAccessibleWidget::text(t);
    }
};

// Qt asks with the object's own class name first, then with those of its base classes, so a
// subclass of QComboBox gets here too and the casts hold.
QAccessibleInterface* Interfaces(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox"))
        return new NamedComboBox(static_cast<QComboBox*>(object));
    if (className == QLatin1String("ColorPanel")) {
        auto* panel = static_cast<ColorPanel*>(object);
        // Decided when the interface is first asked for; the caption's text itself is read anew at
        // each query.
        if (!panel->caption().isEmpty())
            return new CaptionLabel(panel);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(Interfaces);
}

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
        if (!row.description.isEmpty())
            control->setAccessibleDescription(row.description);
        // Labels and unit boxes are read, not reached by Tab.
        if ((control->focusPolicy() & Qt::TabFocus) == 0)
            continue;
        // For rows A, label, B this links A to B: the label never becomes the previous control.
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

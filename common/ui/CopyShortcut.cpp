/*
 * Lets the window's own copy shortcut fire while a text field with nothing selected has the focus,
 * by filtering the event with which the field would claim the key.
 */
#include "CopyShortcut.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

class CopyWithoutSelection final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        // A list or spin box hands the keys to its line edit itself.
        const auto* edit = qobject_cast<const QLineEdit*>(watched);
        if (edit == nullptr)
            edit = watched->findChild<const QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        if (edit == nullptr || edit->hasSelectedText() ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return false;
        // Qt reads the accepted flag to decide who gets the key, so it is cleared, and returning
        // true keeps the field from setting it again.
        event->ignore();
        return true;
    }
};

} // namespace

// Call this once the controls exist: boxes added later get no filter. The window owns the filter.
void LetCopyReachWindow(QWidget& window) {
    auto* filter = new CopyWithoutSelection(&window);
    for (QWidget* box : window.findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(box) != nullptr || qobject_cast<QComboBox*>(box) != nullptr ||
            qobject_cast<QAbstractSpinBox*>(box) != nullptr)
            box->installEventFilter(filter);
}

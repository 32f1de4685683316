/*
 * Decides what a screen reader is told about some of the program's widgets. Once installed, the
 * factory Interfaces is asked by Qt with an object's class name, then with those of its base
 * classes, and returns an interface object or null to leave the choice to others. Qt keeps the
 * interface it gets, so the kind is chosen once, while names and texts are read from the widget at
 * each question. ReadOnlyText carries the text answers for the combo box and the readable texts,
 * which supply shown().
 */
#include "AccessibleInterfaces.h"

#include "ColorPanel.h"
#include "LiveReadout.h"
#include "StatusText.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <functional>

namespace {

// A text that cannot be edited, as a screen reader reads it: whole, by
// characters or at once for any larger unit.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    // There is no caret and no selection: the queries answer zero and the setters do nothing.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // mid takes a negative length as everything to the end, so a reversed range such as 5 to 4 is
    // made empty.
    QString text(int start, int end) const override {
        return shown().mid(start, std::max(end - start, 0));
    }
    // Only characters have neighbours. For larger units the whole text is one unit, so nothing
    // lies before it and the range is empty at 0.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        if (boundary == QAccessible::CharBoundary && offset > 0)
            return textAtOffset(offset - 1, boundary, start, end);
        *start = *end = 0;
        return {};
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        if (boundary == QAccessible::CharBoundary && offset + 1 < characterCount())
            return textAtOffset(offset + 1, boundary, start, end);
        *start = *end = characterCount();
        return {};
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        const QString all = shown();
        // In "abc", offset 1 gives 1 to 2, "b"; offset 3 gives the empty range 3 to 3.
        if (boundary == QAccessible::CharBoundary) {
            *start = std::clamp(offset, 0, static_cast<int>(all.size()));
            *end = std::min(*start + 1, static_cast<int>(all.size()));
            return all.mid(*start, *end - *start);
        }
        *start = 0;
        *end = static_cast<int>(all.size());
        return all;
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

protected:
    virtual QString shown() const = 0;
};

// A drop-down box named by its accessible name, its chosen item its value
// and its text.
class NamedComboBox : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // An unnamed box is called by its item. This overload would hide text(int, int), hence the
    // using line after it.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value ||
            (t == QAccessible::Name && box()->accessibleName().isEmpty()))
            return shown();
        return QAccessibleWidget::text(t);
    }
    using ReadOnlyText::text;
    // The result is a bare pointer, so the cast to the text base matters: with two base classes
    // that part may lie at another address than this.
    void* interface_cast(QAccessible::InterfaceType t) override {
        // An editable box's field is its own child, with its own text.
        if (t == QAccessible::TextInterface && !box()->isEditable())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    // The list, and the field of an editable box.
    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    // Must agree with childCount: 0 is the list, 1 the field, and that only while the box is
    // editable.
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    // Pointers can be compared because Qt hands out the same interface for an object each time.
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

protected:
    QString shown() const override {
        return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(object()); }
};

// A panel with a caption is a label: its caption, blanks aside, names it.
class CaptionLabel : public QAccessibleWidget {
public:
    explicit CaptionLabel(ColorPanel* panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

    // A name set on the panel wins. Otherwise the caption is read afresh, with line breaks and
    // runs of blanks made single spaces.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<ColorPanel*>(widget())->caption().simplified();
        return QAccessibleWidget::text(t);
    }
};

// A text read as its name: what it is and what it says. `withText`: its
// text is offered as well, for a label; a live readout offers none, so
// that its box's own text events reach no screen reader.
class ReadableText : public QAccessibleWidget, public ReadOnlyText {
public:
    ReadableText(QWidget* widget, std::function<QString()> spoken, bool withText)
        : QAccessibleWidget(widget, QAccessible::StaticText), spoken_(std::move(spoken)),
          withText_(withText) {}

    // The name comes from spoken_ even when the widget has an accessible name; a caller that wants
    // it included puts it into the function.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return shown();
        return QAccessibleWidget::text(t);
    }
    using ReadOnlyText::text;
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return withText_ ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
        return QAccessibleWidget::interface_cast(t);
    }

protected:
    QString shown() const override { return spoken_(); }

private:
    std::function<QString()> spoken_;
    bool withText_;
};

// A plain widget: a window while it is one (Qt's own says "client"
// always), whatever it was when its interface was made.
class PlainWidget : public QAccessibleWidget {
public:
    explicit PlainWidget(QWidget* w) : QAccessibleWidget(w) {}
    QAccessible::Role role() const override {
        return widget()->isWindow() ? QAccessible::Window : QAccessibleWidget::role();
    }
};

// What announcements are said from: a notification.
class Notification : public QAccessibleWidget {
public:
    explicit Notification(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

// The application with its open popup menus among its windows: Qt leaves
// them out, and a screen reader walking the tree finds none of them.
class ApplicationWithPopups : public QAccessibleApplication {
public:
    // Counted, fetched and searched over a list built anew each time, so an index holds only while
    // no window or menu comes or goes.
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QObject*> all = children();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index])
                                                : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr ? static_cast<int>(children().indexOf(child->object())) : -1;
    }

private:
    // Qt's own windows come first and keep their order; open menus follow, and one already listed
    // is not added twice.
    QList<QObject*> children() const {
        QList<QObject*> all;
        // The base class is named on purpose: a plain childCount() would reach the override, which
        // calls children() again without end.
        for (int i = 0; i < QAccessibleApplication::childCount(); ++i)
            if (QAccessibleInterface* window = QAccessibleApplication::child(i))
                all << window->object();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(w) != nullptr && w->isVisible() && !all.contains(w))
                all << w;
        return all;
    }
};

// The class name may be that of a base class of object, so each cast relies on the name just
// compared, not on the exact type.
QAccessibleInterface* Interfaces(const QString& className, QObject* object) {
    if (object == qApp && className == QLatin1String("QApplication"))
        return new ApplicationWithPopups;
    if (className == QLatin1String("QComboBox"))
        return new NamedComboBox(static_cast<QComboBox*>(object));
    if (className == QLatin1String("ColorPanel")) {
        auto* panel = static_cast<ColorPanel*>(object);
        // Judged when the interface is made. A panel without a caption falls through, and Qt asks
        // again with its base class.
        if (!panel->caption().isEmpty())
            return new CaptionLabel(panel);
    }
    if (className == QLatin1String("StatusText")) {
        auto* label = static_cast<StatusText*>(object);
        return new ReadableText(
            label, [label] { return label->spoken(); }, true);
    }
    if (className == QLatin1String("Announcement"))
        return new Notification(static_cast<QWidget*>(object));
    if (className == QLatin1String("QLineEdit")) {
        auto* box = static_cast<QLineEdit*>(object);
        // An ordinary line edit has no LiveReadout and ends at the null below, which leaves it to
        // Qt.
        if (const LiveReadout* live = LiveReadout::Of(*box))
            return new ReadableText(
                box,
                [box, live] {
                    // With the name Tempo and the text " 120 " this says "Tempo: 120".
                    return box->accessibleName() + QStringLiteral(": ") +
                           live->shownText().simplified();
                },
                false);
    }
    if (className == QLatin1String("QWidget") && object->isWidgetType())
        return new PlainWidget(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    // Qt asks the factory added last first, so these answers go before those of factories
    // installed earlier.
    QAccessible::installFactory(Interfaces);
}

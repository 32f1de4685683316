/*
 * Gathers a window's child widgets through different filters, sorts them by geometry and compares
 * the result with the order that real Tab presses give. The Tab check takes the reachable
 * controls, puts them in reading order, folds each radio group into one stop and walks from the
 * first of these. The naming check compares what Qt's accessibility interfaces report with
 * captions and tooltips. Functions work from the widgets' present state, so layout must be settled
 * before a call, and focus moves during a walk.
 */
#include "AccessibilityWalk.h"

#include "ColorPanel.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace accessibility {

namespace {

// In the window's coordinates, so that controls under different parents can be compared.
QRect InWindow(const QWidget* control, const QWidget* window) {
    return {control->mapTo(window, QPoint(0, 0)), control->size()};
}

// The first test drops children that are windows of their own, such as dialogs, which findChildren
// also returns; the second ignores whether the window itself is shown.
bool Shown(const QWidget* w, const QWidget* window) {
    return w->window() == window && w->isVisibleTo(window);
}

} // namespace

std::vector<QWidget*> Reachable(QWidget* window) {
    std::vector<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // The focus policy is a set of bits: StrongFocus contains the TabFocus bit and passes,
        // ClickFocus does not.
        if (Shown(w, window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0 &&
            w->focusProxy() == nullptr)
            found.push_back(w);
    }
    return found;
}

std::vector<QWidget*> TabStops(const std::vector<QWidget*>& ordered) {
    std::vector<QWidget*> stops;
    std::vector<QWidget*> groups; // parents of exclusive radio buttons met so far
    for (QWidget* w : ordered) {
        auto* radio = qobject_cast<QRadioButton*>(w);
        if (radio != nullptr && radio->autoExclusive()) {
            // Auto-exclusive buttons are grouped by parent. Of A, B and C under one parent only A
            // stays, so the order passed in decides which button stands for the group.
            if (std::find(groups.begin(), groups.end(), w->parentWidget()) != groups.end())
                continue;
            groups.push_back(w->parentWidget());
        }
        stops.push_back(w);
    }
    return stops;
}

std::vector<QWidget*> InReadingOrder(std::vector<QWidget*> controls, QWidget* window) {
    // A control that holds others, as the screen holds the controls on it,
    // is read after them.
    std::vector<QWidget*> holders;
    for (QWidget* w : controls)
        if (std::any_of(controls.begin(), controls.end(),
                        [w](QWidget* other) { return other != w && w->isAncestorOf(other); }))
            holders.push_back(w);
    // Holders go before the rows are formed: the tall rectangle of one would otherwise start a row
    // that swallows the controls lying on it.
    std::erase_if(controls, [&holders](QWidget* w) {
        return std::find(holders.begin(), holders.end(), w) != holders.end();
    });
    // Sorting by top first makes each row's first control its highest, the one whose height sets
    // the row's reach.
    std::stable_sort(controls.begin(), controls.end(), [window](QWidget* a, QWidget* b) {
        return InWindow(a, window).top() < InWindow(b, window).top();
    });
    std::vector<QWidget*> ordered;
    auto rowStart = controls.begin();
    while (rowStart != controls.end()) {
        const QRect first = InWindow(*rowStart, window);
        // With a first control at top 10 and height 20, bottom() is 29: a centre at 25 joins the
        // row, one at 30 starts the next.
        auto rowEnd = std::find_if(rowStart, controls.end(), [&](QWidget* w) {
            return InWindow(w, window).center().y() > first.bottom();
        });
        std::vector<QWidget*> row(rowStart, rowEnd);
        std::stable_sort(row.begin(), row.end(), [window](QWidget* a, QWidget* b) {
            return InWindow(a, window).left() < InWindow(b, window).left();
        });
        ordered.insert(ordered.end(), row.begin(), row.end());
        rowStart = rowEnd;
    }
    ordered.insert(ordered.end(), holders.begin(), holders.end());
    return ordered;
}

std::vector<QWidget*> TabWalk(QWidget* first, int limit) {
    std::vector<QWidget*> walked;
    first->setFocus(Qt::TabFocusReason);
    // In an inactive window the focus request does not show up here, and the empty result tells
    // the caller that no walk took place.
    if (QApplication::focusWidget() != first)
        return walked;
    walked.push_back(first);
    for (int i = 0; i < limit; ++i) {
        // The key goes to whichever widget has the focus now, so each press carries on from the
        // last.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // Ends when focus is lost or the round closes. A round that never returns to the first
        // control is ended by the limit, with at most limit + 1 entries.
        if (now == nullptr || now == first)
            break;
        walked.push_back(now);
    }
    return walked;
}

std::vector<QWidget*> Operable(QWidget* window) {
    std::vector<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        bool inMenuBar = false;
        for (QWidget* p = w->parentWidget(); p != nullptr && !inMenuBar; p = p->parentWidget())
            inMenuBar = qobject_cast<QMenuBar*>(p) != nullptr;
        // Enabled state and focus policy are not asked, so a shown but disabled button counts here
        // though Reachable leaves it out.
        if (!inMenuBar && Shown(w, window) &&
            (qobject_cast<QAbstractSlider*>(w) != nullptr ||
             qobject_cast<QAbstractButton*>(w) != nullptr ||
             qobject_cast<QComboBox*>(w) != nullptr))
            found.push_back(w);
    }
    return found;
}

QString Name(QWidget* control) {
    // Without an interface the name is empty, which the checks below report as a failure.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

QString Description(QWidget* control) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    return iface != nullptr ? iface->text(QAccessible::Description) : QString();
}

namespace {

bool InMenuBarOrBox(const QWidget* w) {
    // Starts at the parent, so a combo box itself is kept and only its inner widgets are left out.
    for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
        if (qobject_cast<const QMenuBar*>(p) != nullptr || qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

// Lower case, punctuation and runs of blanks as one blank, and a blank at
// either end: one text holds another's words where it holds this.
QString Words(const QString& text) {
    QString plain;
    for (QChar c : text.toLower())
        plain += c.isLetterOrNumber() ? c : QLatin1Char(' ');
    // "Volume: left" becomes " volume left "; the outer blanks keep "art" from matching inside
    // "start".
    return QLatin1Char(' ') + plain.simplified() + QLatin1Char(' ');
}

} // namespace

std::vector<QWidget*> ShownControls(QWidget* window) {
    // Chosen by accessible role, not by class, so labels and custom widgets count as well.
    static const QAccessible::Role kControls[] = {
        QAccessible::Button,    QAccessible::RadioButton,  QAccessible::CheckBox,
        QAccessible::ComboBox,  QAccessible::EditableText, QAccessible::StaticText,
        QAccessible::ScrollBar, QAccessible::Slider,       QAccessible::SpinBox};
    std::vector<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!Shown(w, window) || InMenuBarOrBox(w))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (iface != nullptr && std::find(std::begin(kControls), std::end(kControls),
                                          iface->role()) != std::end(kControls))
            found.push_back(w);
    }
    return found;
}

void ExpectShownControlsNamedByCaptionNotByHint(QWidget* window) {
    for (QWidget* control : ShownControls(window)) {
        // A control without an object name is traced by its class and its parent's name;
        // findChildren returns descendants only, so there is a parent.
        SCOPED_TRACE((control->objectName().isEmpty()
                          ? QString::fromLatin1(control->metaObject()->className()) +
                                QLatin1Char(' ') + control->parentWidget()->objectName()
                          : control->objectName())
                         .toStdString());
        const QString name = Name(control), description = Description(control);
        EXPECT_FALSE(name.trimmed().isEmpty());
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // The ampersand marks the shortcut letter: "&Save" must be named "Save".
            EXPECT_EQ(name, QString(button->text()).remove(QLatin1Char('&')));
        }
        if (auto* label = qobject_cast<ColorPanel*>(control)) {
            EXPECT_EQ(name, label->caption().simplified());
        }
        if (!control->toolTip().isEmpty()) {
            EXPECT_EQ(description, control->toolTip());
        }
        if (!description.isEmpty()) {
            EXPECT_FALSE(Words(name).contains(Words(description))) << name.toStdString();
            EXPECT_FALSE(Words(description).contains(Words(name))) << name.toStdString();
        }
    }
    // The menu bar's items, named by their captions.
    if (auto* bar = window->findChild<QMenuBar*>()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
        // Leaves the function on failure, before the null pointer is used.
        ASSERT_NE(iface, nullptr);
        for (int i = 0; i < iface->childCount(); ++i)
            EXPECT_FALSE(iface->child(i)->text(QAccessible::Name).trimmed().isEmpty()) << i;
    }
}

QStringList ObjectNames(const std::vector<QWidget*>& controls) {
    QStringList names;
    for (const QWidget* w : controls)
        names << w->objectName();
    return names;
}

void ExpectNamedAndInReadingOrder(QWidget* window, int reachable, bool orderedByPlace) {
    const std::vector<QWidget*> controls = Reachable(window);
    const QStringList objects = ObjectNames(controls);
    EXPECT_EQ(static_cast<int>(controls.size()), reachable) << objects.join(' ').toStdString();
    QSet<QString> names;
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        const QString name = Name(control);
        EXPECT_FALSE(name.trimmed().isEmpty());
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
    }
    // Matched by object name, so controls need distinct names to be told apart.
    for (QWidget* control : Operable(window))
        EXPECT_TRUE(objects.contains(control->objectName()))
            << control->objectName().toStdString() << " is out of the keyboard's reach";

    // Ordered first, so that the radio button kept for a group is its first in reading order.
    const std::vector<QWidget*> reading = TabStops(InReadingOrder(controls, window));
    // Returns here when empty, since front() needs an element.
    ASSERT_FALSE(reading.empty());
    QStringList walked = ObjectNames(TabWalk(reading.front()));
    QStringList expected = ObjectNames(reading);
    if (!orderedByPlace) {
        // Sorting both sides leaves only which controls were visited, and how often, to compare.
        walked.sort();
        expected.sort();
    }
    EXPECT_EQ(walked.join(' ').toStdString(), expected.join(' ').toStdString());
}

} // namespace accessibility

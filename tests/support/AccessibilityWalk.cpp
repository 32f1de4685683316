#include "AccessibilityWalk.h"

#include <QAbstractButton>
#include <QAbstractSlider>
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

QRect InWindow(const QWidget* control, const QWidget* window) {
    return {control->mapTo(window, QPoint(0, 0)), control->size()};
}

bool Shown(const QWidget* w, const QWidget* window) {
    return w->window() == window && w->isVisibleTo(window);
}

} // namespace

std::vector<QWidget*> Reachable(QWidget* window) {
    std::vector<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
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
            if (std::find(groups.begin(), groups.end(), w->parentWidget()) != groups.end())
                continue;
            groups.push_back(w->parentWidget());
        }
        stops.push_back(w);
    }
    return stops;
}

std::vector<QWidget*> InReadingOrder(std::vector<QWidget*> controls, QWidget* window) {
    std::stable_sort(controls.begin(), controls.end(), [window](QWidget* a, QWidget* b) {
        return InWindow(a, window).top() < InWindow(b, window).top();
    });
    std::vector<QWidget*> ordered;
    auto rowStart = controls.begin();
    while (rowStart != controls.end()) {
        const QRect first = InWindow(*rowStart, window);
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
    return ordered;
}

std::vector<QWidget*> TabWalk(QWidget* first, int limit) {
    std::vector<QWidget*> walked;
    first->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() != first)
        return walked;
    walked.push_back(first);
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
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
        if (!inMenuBar && Shown(w, window) &&
            (qobject_cast<QAbstractSlider*>(w) != nullptr ||
             qobject_cast<QAbstractButton*>(w) != nullptr ||
             qobject_cast<QComboBox*>(w) != nullptr))
            found.push_back(w);
    }
    return found;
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
        EXPECT_FALSE(control->accessibleName().trimmed().isEmpty());
        EXPECT_FALSE(names.contains(control->accessibleName()))
            << control->accessibleName().toStdString();
        names.insert(control->accessibleName());
    }
    for (QWidget* control : Operable(window))
        EXPECT_TRUE(objects.contains(control->objectName()))
            << control->objectName().toStdString() << " is out of the keyboard's reach";

    const std::vector<QWidget*> reading = TabStops(InReadingOrder(controls, window));
    ASSERT_FALSE(reading.empty());
    QStringList walked = ObjectNames(TabWalk(reading.front()));
    QStringList expected = ObjectNames(reading);
    if (!orderedByPlace) {
        walked.sort();
        expected.sort();
    }
    EXPECT_EQ(walked.join(' ').toStdString(), expected.join(' ').toStdString());
}

} // namespace accessibility

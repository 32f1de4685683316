/*
 * Breaks the menu bar's items into as many rows as the width needs and lets the window's height
 * follow. Layout computes the item rectangles afresh on each call, and row counts, painting and
 * hit testing all draw on it, so they agree without a cache to invalidate. While Wrapped() is
 * false, painting and mouse presses, releases and moves go to QMenuBar; otherwise the handlers
 * here do that work themselves.
 */
#include "MenuBar.h"

#include "Fonts.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QToolButton>

#include <algorithm>

MenuBar::MenuBar(QWidget* parent) : QMenuBar(parent) {
    setFont(Fonts::Menu());
    // A native bar would be drawn by the platform, outside this widget's layout and painting.
    setNativeMenuBar(false);
    // Hovering needs move events while no button is held.
    setMouseTracking(true);
    // Qt's own bar would move the items that do not fit behind a button.
    if (auto* extension = findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button")))
        extension->setFixedSize(0, 0);
}

int MenuBar::RowHeight() const {
    QStyleOptionMenuItem option;
    option.initFrom(this);
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, QStringLiteral("X"));
    return style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, this).height();
}

QVector<MenuBar::Item> MenuBar::Layout(int width) const {
    QVector<Item> items;
    const int rowHeight = RowHeight();
    int x = 0;
    int y = 0;
    for (QAction* action : actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        const QSize text = fontMetrics().size(Qt::TextShowMnemonic, action->text());
        const int w =
            style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, this).width();
        // The x > 0 test keeps an item wider than the bar on the current row instead of leaving an
        // empty row before it. With a width of 100, items of 42, 40 and 30 reach 82 and then 112,
        // so the third starts the next row.
        if (x > 0 && x + w > width) {
            x = 0;
            y += rowHeight;
        }
        items.push_back({action, QRect(x, y, w, rowHeight)});
        x += w;
    }
    return items;
}

qsizetype MenuBar::RowsFor(int width) const {
    const QVector<Item> items = Layout(width);
    // bottom() is the last pixel row inside: with rows 19 high, an item on the second row ends at
    // 37, and 37 / 19 + 1 gives 2. A bar without items still counts as one row.
    return items.isEmpty() ? 1 : items.back().rect.bottom() / RowHeight() + 1;
}

int MenuBar::heightForWidth(int width) const {
    return static_cast<int>(RowsFor(width)) * RowHeight();
}

QSize MenuBar::minimumSizeHint() const {
    return {0, RowHeight()};
}

QRect MenuBar::itemRect(const QAction* action) const {
    for (const Item& item : Layout(width()))
        if (item.action == action)
            return item.rect;
    return {};
}

QAction* MenuBar::ItemAt(const QPoint& pos) const {
    for (const Item& item : Layout(width()))
        if (item.rect.contains(pos))
            return item.action;
    return nullptr;
}

void MenuBar::resizeEvent(QResizeEvent* event) {
    QMenuBar::resizeEvent(event);
    QWidget* top = window();
    const int rows = rowCount();
    // Only a change of width moves items between rows; where the window was
    // given a new height as well, that height stands.
    const bool widthOnly = top->height() == windowHeight_;
    if (rows != rows_) {
        const int grow = (rows - rows_) * RowHeight();
        // Stored before the window is resized, since that may bring another resize event here
        // before it returns; that one then finds the count unchanged and does not add the height
        // again.
        rows_ = rows;
        updateGeometry();
        if (widthOnly && top != this && !top->isMaximized() && !top->isFullScreen())
            top->resize(top->width(), top->height() + grow);
    }
    // Read after any growth, so that the next event compares against the height the window really
    // has.
    windowHeight_ = top->height();
}

void MenuBar::paintEvent(QPaintEvent* event) {
    if (!Wrapped()) {
        QMenuBar::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionMenuItem empty;
    empty.initFrom(this);
    empty.menuItemType = QStyleOptionMenuItem::EmptyArea;
    empty.rect = rect();
    style()->drawControl(QStyle::CE_MenuBarEmptyArea, &empty, &p, this);
    for (const Item& item : Layout(width())) {
        QStyleOptionMenuItem option;
        initStyleOption(&option, item.action);
        option.rect = item.rect;
        if (item.action == hovered_ && item.action->isEnabled())
            option.state |= QStyle::State_Selected;
        p.setClipRect(item.rect);
        style()->drawControl(QStyle::CE_MenuBarItem, &option, &p, this);
    }
}

void MenuBar::mousePressEvent(QMouseEvent* event) {
    if (!Wrapped()) {
        QMenuBar::mousePressEvent(event);
        return;
    }
    QAction* action = ItemAt(event->position().toPoint());
    if (action == nullptr || !action->isEnabled() || event->button() != Qt::LeftButton)
        return;
    if (QMenu* menu = action->menu()) {
        const QRect r = itemRect(action);
        // The extra pixel puts the menu directly below the item, as bottomLeft() still lies inside
        // it.
        menu->popup(mapToGlobal(r.bottomLeft() + QPoint(0, 1)));
    }
}

void MenuBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!Wrapped()) {
        QMenuBar::mouseReleaseEvent(event);
        return;
    }
    QAction* action = ItemAt(event->position().toPoint());
    // Items with a menu are left out because the press has already opened it.
    if (action != nullptr && action->isEnabled() && action->menu() == nullptr &&
        event->button() == Qt::LeftButton)
        action->trigger();
}

void MenuBar::mouseMoveEvent(QMouseEvent* event) {
    if (!Wrapped()) {
        QMenuBar::mouseMoveEvent(event);
        return;
    }
    QAction* action = ItemAt(event->position().toPoint());
    if (action != hovered_) {
        hovered_ = action;
        update();
    }
}

void MenuBar::leaveEvent(QEvent* event) {
    hovered_ = nullptr;
    QMenuBar::leaveEvent(event);
    update();
}

#include "ScreenMenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

ScreenMenu::ScreenMenu(QWidget* screen)
    : QObject(screen), screen_(screen), menu_(new QMenu(screen)) {
    menu_->setObjectName(QStringLiteral("ScreenMenu"));
    screen_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(screen_, &QWidget::customContextMenuRequested, this, &ScreenMenu::Open);
    // Reached by Tab, not taken by a click: a click on the screen has its
    // own meaning.
    screen_->setFocusPolicy(Qt::TabFocus);
    screen_->installEventFilter(this);
}

ScreenMenu::~ScreenMenu() = default;

QMenu* ScreenMenu::addGroup() {
    if (!menu_->isEmpty())
        menu_->addSeparator();
    return menu_;
}

bool ScreenMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != screen_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Menu ||
            (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            openFromKeyboard();
            return true;
        }
        return false;
    }
    case QEvent::ContextMenu:
        // The Menu key's own request, after the key itself was taken.
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
            return true;
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        screen_->update();
        return false;
    default:
        return false;
    }
}

void ScreenMenu::openFromKeyboard() {
    if (menu_->isEmpty())
        return;
    emit aboutToOpen();
    menu_->popup(screen_->mapToGlobal(screen_->rect().center()));
    for (QAction* action : menu_->actions())
        if (!action->isSeparator() && action->isEnabled() && action->isVisible()) {
            menu_->setActiveAction(action);
            break;
        }
}

void ScreenMenu::Open(const QPoint& pos) {
    // A control that has no menu of its own passes its right click on to
    // the screen below it; that click is not on the screen.
    if (menu_->isEmpty() || screen_->childAt(pos) != nullptr)
        return;
    emit aboutToOpen();
    menu_->popup(screen_->mapToGlobal(pos));
}

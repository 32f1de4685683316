#include "ScreenMenu.h"

#include <QMenu>
#include <QWidget>

ScreenMenu::ScreenMenu(QWidget* screen)
    : QObject(screen), screen_(screen), menu_(new QMenu(screen)) {
    menu_->setObjectName(QStringLiteral("ScreenMenu"));
    screen_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(screen_, &QWidget::customContextMenuRequested, this, &ScreenMenu::Open);
}

ScreenMenu::~ScreenMenu() = default;

QMenu* ScreenMenu::addGroup() {
    if (!menu_->isEmpty())
        menu_->addSeparator();
    return menu_;
}

void ScreenMenu::Open(const QPoint& pos) {
    // A control that has no menu of its own passes its right click on to
    // the screen below it; that click is not on the screen.
    if (menu_->isEmpty() || screen_->childAt(pos) != nullptr)
        return;
    emit aboutToOpen();
    menu_->popup(screen_->mapToGlobal(pos));
}

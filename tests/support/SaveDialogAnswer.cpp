/*
 * Polls every 5 ms for a visible modal file dialog, notes its title and filters, then enters the
 * name once. The timer also fires inside the event loop a modal dialog runs.
 */
#include "SaveDialogAnswer.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

SaveDialogAnswer::SaveDialogAnswer(QString name) : name_(std::move(name)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
}

void SaveDialogAnswer::Poll() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (answered || dialog == nullptr || !dialog->isVisible())
        return;
    title = dialog->windowTitle();
    types = dialog->nameFilters();
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // `answered` stays false, so the next tick tries again.
    if (edit == nullptr)
        return;
    edit->setText(name_);
    QTest::keyClick(edit, Qt::Key_Return);
    answered = true;
}

#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>

// Answers the save dialog that a command opens as a user does: types the
// name into it and presses Enter. Keeps what the dialog offered.
class SaveDialogAnswer {
public:
    explicit SaveDialogAnswer(QString name) : name_(std::move(name)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }

    QString title;
    QStringList types;
    bool answered = false;

private:
    void Poll() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (answered || dialog == nullptr || !dialog->isVisible())
            return;
        title = dialog->windowTitle();
        types = dialog->nameFilters();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (edit == nullptr)
            return;
        edit->setText(name_);
        QTest::keyClick(edit, Qt::Key_Return);
        answered = true;
    }

    QString name_;
    QTimer timer_;
};

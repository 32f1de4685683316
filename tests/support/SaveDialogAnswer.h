#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>

// Answers the save dialog that a command opens as a user does: types the
// name into it and presses Enter. Keeps what the dialog offered.
class SaveDialogAnswer {
public:
    explicit SaveDialogAnswer(QString name);

    QString title;
    QStringList types;
    bool answered = false;

private:
    void Poll();

    QString name_;
    QTimer timer_;
};

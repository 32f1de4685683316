#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

// Answers the modal message boxes a test provokes: records what each box
// showed and presses its default button, so the code under test goes on.
class ModalBoxWatcher : public QObject {
    Q_OBJECT
public:
    struct Seen {
        QString caption;
        QString text;
        QMessageBox::Icon icon;
        QStringList buttons;
    };

    ModalBoxWatcher();
    const std::vector<Seen>& seen() const { return seen_; }
    void clear() { seen_.clear(); }

private:
    void poll();

    QTimer timer_;
    std::vector<Seen> seen_;
};

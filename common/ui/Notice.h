#pragma once

#include <QLabel>

// A small notice over a window, centred across it at a distance from its
// top, in a tooltip's colours: plainly not part of the window's own
// controls. It blocks nothing: no focus, no clicks, no modal loop. A
// screen reader hears it as an alert when it shows.
class Notice : public QLabel {
    Q_OBJECT
public:
    Notice(QWidget* window, int top, const QString& name);

    // Shows it where it belongs, or hides it.
    void showNotice(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    int top_;
};

#pragma once

#include <QScrollBar>

// What the user did to a scroll bar, reported before the position changes.
enum class ScrollKind {
    LineUp,    // arrow towards the minimum, or Left/Up key
    LineDown,  // arrow towards the maximum, or Right/Down key
    PageUp,    // track click towards the minimum, or Page Up
    PageDown,  // track click towards the maximum, or Page Down
    Position,  // thumb released
    Track,     // thumb being dragged
    Top,       // Home
    Bottom,    // End
    EndScroll, // the mouse let go after any of the above
};

// A scroll bar that tells its handlers which kind of user action moved it
// (scrolled), then changes its position (valueChanged). Programmatic
// setValue() reports no kind. It takes keyboard focus like any control;
// every arrow key steps it, whichever way it runs. A middle click does
// nothing.
class ScrollKindBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollKindBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Minimum, maximum, line and page step and position in one go.
    void setup(int minimum, int maximum, int lineStep, int pageStep, int position);

signals:
    void scrolled(ScrollKind kind, int position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onAction(int action);
    void onReleased();
};

#pragma once

#include <QMenuBar>
#include <QRect>
#include <QVector>

// A menu bar that never hides an item: where its items do not fit in one
// row, it wraps them into further rows as Windows does, and grows the
// window by the rows it adds, so that the client area below keeps its size.
// Menus are drawn in the regular menu font, whatever the window's font is.
class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBar(QWidget* parent = nullptr);

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;
    int rowCount() const { return static_cast<int>(RowsFor(width())); }
    // Where the item is drawn now, in this bar's coordinates.
    QRect itemRect(const QAction* action) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Item {
        QAction* action;
        QRect rect;
    };
    QVector<Item> Layout(int width) const;
    qsizetype RowsFor(int width) const;
    int RowHeight() const;
    QAction* ItemAt(const QPoint& pos) const;
    bool Wrapped() const { return rowCount() > 1; }

    int rows_ = 1;
    int windowHeight_ = -1;
    QAction* hovered_ = nullptr;
};

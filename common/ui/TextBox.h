#pragma once

#include <QLineEdit>

// The programs' edit boxes: readouts and typed entries with their own
// colours, optionally without a border.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    void setColors(const QColor& background, const QColor& text);
    void setBorderless(bool borderless);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

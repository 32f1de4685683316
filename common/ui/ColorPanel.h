#pragma once

#include <QWidget>

enum class Bevel { None, Lowered, Raised };

// A flat coloured panel with an optional caption and one-pixel bevels, the
// way the programs' control strips and labels look. Presses of the mouse on
// the panel itself (not on its children) are reported.
class ColorPanel : public QWidget {
    Q_OBJECT
public:
    explicit ColorPanel(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return color_; }
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setCaptionColor(const QColor& color);
    QColor captionColor() const { return captionColor_; }
    void setAlignment(Qt::Alignment alignment);
    void setBevels(Bevel outer, Bevel inner);
    // Where the caption is laid out: inside the bevels.
    QRect captionRect() const;
    // Where the caption's text goes, by its full advance.
    QRect captionTextRect() const;

signals:
    void mousePressed(Qt::MouseButton button, QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor color_;
    QColor captionColor_;
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    Bevel outer_ = Bevel::Raised;
    Bevel inner_ = Bevel::None;
};

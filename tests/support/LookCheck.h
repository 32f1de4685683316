#pragma once

// What a user sees of the windows' texts: whether each one fits the room
// its control gives it, whether a unit is covered, and where a text's
// glyphs stand in a picture of the window.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

class QWidget;

struct TextCut {
    QString control;
    QString text;
    int advance; // pixels the text needs
    int room;    // pixels the control gives it
};
std::ostream& operator<<(std::ostream& out, const TextCut& cut);

// Every visible control under `root` whose caption, text or list item does
// not fit the content rectangle the style gives it (also where an ancestor
// clips it). `checked` collects the names of the controls looked at.
std::vector<TextCut> CutTexts(QWidget& root, QStringList* checked = nullptr);

// Where the last word of a label's text is drawn, in the label's
// coordinates: the unit after a number or after the box lying on the label.
QRect UnitRect(const QWidget& label);

// Names of the visible widgets that lie above `rect` of `widget` (in the
// widget's coordinates) in the stacking order.
QStringList CoveringWidgets(const QWidget& widget, const QRect& rect);

// Where `text`, drawn in `font` with `ink` on `background`, stands in
// `area` of `picture` pixel for pixel; an empty rectangle when nowhere.
// Both rectangles are in the window's pixels, whatever the picture's
// device pixel ratio.
QRect FindText(const QImage& picture, const QRect& area, const QString& text, const QFont& font,
               const QColor& ink, const QColor& background);

// `widget` drawn at `scale` device pixels per window pixel.
QImage Render(QWidget& widget, qreal scale);

// The pixels of a picture nearer to `ink` than to `background`, within
// `area` (in the picture's own pixels): their bounding box, and how many
// columns hold one. Letters drawn apart hold fewer columns than the same
// letters drawn together.
struct Ink {
    QRect box;
    int columns = 0;
};
Ink FindInk(const QImage& picture, const QRect& area, const QColor& ink, const QColor& background);

// Checks that the text in `area` of `control` (the control's own pixels),
// drawn in `ink` on `background`, stands on the screen as at 100 %, only
// larger by the screen's device pixel ratio: as high, as wide and as
// closely set, so neither cut nor drawn in glyphs of another size.
void ExpectDrawnToScale(QWidget& control, const QRect& area, const QColor& ink,
                        const QColor& background);

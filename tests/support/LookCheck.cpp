/*
 * Checks texts in two ways. CutTexts works from font metrics: it compares a text's advance with
 * the content rectangle the style reports, clipped to what the ancestors leave visible. FindText,
 * FindInk and ExpectDrawnToScale instead compare the pixels of rendered pictures, so they also
 * notice how glyphs were drawn. Rectangles are in widget coordinates for the first way and change
 * to device pixels in the second, and QRect's inclusive right and bottom edges account for the
 * many +1 and -1 terms.
 */
#include "LookCheck.h"

#include "ColorPanel.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// QLineEdit keeps this many pixels between its contents and its text.
constexpr int kLineEditMargin = 2;

QString WithoutTrailingBlanks(QString text) {
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// The part of `widget` that its ancestors up to `root` leave visible.
QRect VisiblePart(const QWidget& widget, const QWidget& root) {
    // `offset` grows into the widget's position within the current parent, so moving the parent's
    // rectangle by its negative expresses it in the widget's own coordinates. For a widget at x 30
    // in a parent 100 wide, the parent covers -30 to 69. The root's own rectangle still clips; its
    // ancestors do not.
    QRect visible = widget.rect();
    const QWidget* child = &widget;
    QPoint offset;
    for (const QWidget* parent = widget.parentWidget(); parent != nullptr && child != &root;
         parent = parent->parentWidget()) {
        offset += child->pos();
        QRect room = parent->rect();
        // A panel's outermost pixel on each side is not counted as room, so a child that reaches
        // onto it is clipped there.
        if (const auto* panel = qobject_cast<const ColorPanel*>(parent))
            room = panel->rect().adjusted(1, 1, -1, -1) & room;
        visible &= room.translated(-offset);
        child = parent;
    }
    return visible;
}

// A left-aligned text laid out from `left` within `room`.
void CheckLeft(std::vector<TextCut>& cuts, const QString& name, const QFontMetrics& metrics,
               const QString& text, const QRect& room, int left) {
    // Blanks at the end leave no ink, so losing them is not a cut; the report still quotes the
    // full text.
    const QString shown = WithoutTrailingBlanks(text);
    if (shown.isEmpty())
        return;
    const int advance = metrics.horizontalAdvance(shown);
    // right() is the last pixel inside, hence the +1: a room from 10 to 59 gives a text starting
    // at 12 exactly 48 pixels.
    if (left < room.left() || left + advance > room.right() + 1)
        cuts.push_back({name, text, advance, room.right() + 1 - left});
}

void CheckCentred(std::vector<TextCut>& cuts, const QString& name, const QFontMetrics& metrics,
                  const QString& text, const QRect& room) {
    // Only the widths matter here, as a centred text that is too wide spills over at both sides.
    const int advance = metrics.horizontalAdvance(text);
    if (advance > room.width())
        cuts.push_back({name, text, advance, room.width()});
}

QRect LineEditTextRoom(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // initFrom() fills in only the general options, so the frame width has to be set by hand
    // before the style can work out the contents rectangle.
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    QRect r = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    r = r.marginsRemoved(margins);
    return r.adjusted(kLineEditMargin, 0, -kLineEditMargin, 0);
}

} // namespace

std::ostream& operator<<(std::ostream& out, const TextCut& cut) {
    return out << cut.control.toStdString() << " \"" << cut.text.toStdString() << "\" needs "
               << cut.advance << " px, has " << cut.room;
}

std::vector<TextCut> CutTexts(QWidget& root, QStringList* checked) {
    std::vector<TextCut> cuts;
    for (QWidget* w : root.findChildren<QWidget*>()) {
        // Qt gives its own inner widgets names beginning with "qt_"; unnamed controls are passed
        // over as well, since a report could not identify them.
        if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
            continue;
        const QString name = w->objectName();
        const QFontMetrics metrics(w->font());
        const QRect visible = VisiblePart(*w, root);
        bool looked = true;
        // A panel without a caption falls through the chain and is not listed as checked.
        if (auto* panel = qobject_cast<ColorPanel*>(w); panel && !panel->caption().isEmpty()) {
            const QRect room = panel->captionRect() & visible;
            const QRect text = panel->captionTextRect();
            CheckLeft(cuts, name, metrics, panel->caption(), room, text.left());
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            const QRect room =
                radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio) &
                visible;
            CheckLeft(cuts, name, metrics, radio->text(), room, room.left());
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button) &
                visible;
            CheckCentred(cuts, name, metrics, button->text(), room);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QRect room;
            if (QLineEdit* edit = combo->lineEdit()) {
                // The inner edit's room is in its own coordinates and must be moved into the box's
                // before it is clipped with `visible`.
                room = LineEditTextRoom(*edit).translated(edit->pos());
            } else {
                QStyleOptionComboBox option;
                option.initFrom(combo);
                option.editable = false;
                // The item's text is drawn one pixel inside the field on each side.
                room = combo->style()
                           ->subControlRect(QStyle::CC_ComboBox, &option,
                                            QStyle::SC_ComboBoxEditField, combo)
                           .adjusted(1, 0, -1, 0);
            }
            room &= visible;
            // Every item is measured, not just the current one, because any of them may be chosen
            // later. The third item of a box is reported as its name followed by [2].
            for (int i = 0; i < combo->count(); ++i)
                CheckLeft(cuts, name + QStringLiteral("[%1]").arg(i), metrics, combo->itemText(i),
                          room, room.left());
            // An editable box may hold typed text that is not among its items.
            if (combo->isEditable())
                CheckLeft(cuts, name, metrics, combo->currentText(), room, room.left());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w);
                   edit && qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr) {
            // A line edit inside a drop-down box does not get here; its text is checked through
            // the box.
            const QRect room = LineEditTextRoom(*edit) & visible;
            // The start comes from the unclipped room, so clipping at the left counts as a cut
            // instead of moving the start along.
            CheckLeft(cuts, name, metrics, edit->text(), room, LineEditTextRoom(*edit).left());
        } else {
            looked = false;
        }
        if (looked && checked != nullptr)
            checked->append(name);
    }
    return cuts;
}

// The label must be a QLineEdit or a ColorPanel, as the second cast is used without a check. For
// "12 ms" the last blank is at index 2, so "12 " is the width before the unit and "ms" the unit;
// without a blank the index is -1 and the whole text is the unit. A panel's caption is taken to
// start at x 0.
QRect UnitRect(const QWidget& label) {
    const auto* edit = qobject_cast<const QLineEdit*>(&label);
    const QString text =
        edit != nullptr ? edit->text() : qobject_cast<const ColorPanel*>(&label)->caption();
    const QString shown = WithoutTrailingBlanks(text);
    const qsizetype lastBlank = shown.lastIndexOf(QLatin1Char(' '));
    const QFontMetrics metrics(label.font());
    const int before = metrics.horizontalAdvance(shown.left(lastBlank + 1));
    const int unit = metrics.horizontalAdvance(shown.mid(lastBlank + 1));
    const int left = edit != nullptr ? LineEditTextRoom(*edit).left() : 0;
    return {left + before, 0, unit, label.height()};
}

QStringList CoveringWidgets(const QWidget& widget, const QRect& rect) {
    QStringList covering;
    const QWidget* child = &widget;
    // `area` is kept in the coordinates of the current parent, the same ones its children's
    // geometry() uses.
    QRect area = rect.translated(widget.pos());
    for (const QWidget* parent = widget.parentWidget(); parent != nullptr;
         parent = parent->parentWidget()) {
        const QObjectList& siblings = parent->children();
        // Later children are drawn over earlier ones.
        for (qsizetype i = siblings.indexOf(child) + 1; i < siblings.size(); ++i) {
            const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
            // A child that is a window of its own, such as a dialog, is not stacked among its
            // siblings.
            if (sibling != nullptr && sibling->isVisible() && !sibling->isWindow() &&
                sibling->geometry().intersects(area))
                covering.append(sibling->objectName());
        }
        if (parent->isWindow())
            break;
        // One level up, the parent becomes the child whose later siblings may cover the area.
        area.translate(parent->pos());
        child = parent;
    }
    return covering;
}

QRect FindText(const QImage& picture, const QRect& area, const QString& text, const QFont& font,
               const QColor& ink, const QColor& background) {
    const qreal scale = picture.devicePixelRatio();
    const QFontMetrics metrics(font);
    const QRect box = metrics.boundingRect(text);
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    // Rounded outwards, so that device pixels partly inside the area are searched too: at scale
    // 1.5, columns 3 to 5 become 4 to 8.
    const QRect within =
        QRect(QPoint(static_cast<int>(std::floor(area.left() * scale)),
                     static_cast<int>(std::floor(area.top() * scale))),
              QPoint(static_cast<int>(std::ceil((area.right() + 1) * scale)) - 1,
                     static_cast<int>(std::ceil((area.bottom() + 1) * scale)) - 1)) &
        source.rect();
    // Scaled, a text may start between device pixels: a stamp for each of
    // the quarters the renderer places glyphs at.
    const int phases = scale == 1.0 ? 1 : 4;
    for (int phase = 0; phase < phases; ++phase) {
        // The spare pixels leave a margin around the text for the shift by a phase and for
        // smoothed edges beyond the bounding box.
        QImage stamp(((box.size() + QSize(3, 3)) * scale), QImage::Format_RGB32);
        stamp.setDevicePixelRatio(scale);
        stamp.fill(background);
        {
            QPainter p(&stamp);
            p.setFont(font);
            // A phase is a quarter of a device pixel, given in window pixels: at scale 2, phase 1
            // shifts the text by 0.125.
            p.setPen(ink);
            p.drawText(QPointF(1 - box.left() + phase / (4 * scale), 1 - box.top()), text);
        }
        // The glyphs' own pixels: the stamp's inked columns and rows.
        QRect inked;
        for (int y = 0; y < stamp.height(); ++y)
            for (int x = 0; x < stamp.width(); ++x)
                if (stamp.pixel(x, y) != background.rgb())
                    inked |= QRect(x, y, 1, 1);
        // Nothing was inked, as with a blank text or an ink equal to the background; an empty
        // stamp would otherwise match anywhere.
        if (inked.isEmpty())
            return {};
        const QImage glyphs = stamp.copy(inked);
        for (int y = within.top(); y + glyphs.height() <= within.bottom() + 1; ++y) {
            for (int x = within.left(); x + glyphs.width() <= within.right() + 1; ++x) {
                bool same = true;
                // The match is exact and includes the background between the glyphs, so one
                // differing pixel rules a place out and ends its comparison.
                for (int gy = 0; same && gy < glyphs.height(); ++gy)
                    for (int gx = 0; same && gx < glyphs.width(); ++gx)
                        same = source.pixel(x + gx, y + gy) == glyphs.pixel(gx, gy);
                if (same) {
                    const QRect found(x, y, glyphs.width(), glyphs.height());
                    if (scale == 1.0)
                        return found;
                    // Back to window pixels, again rounded outwards so the result holds all of the
                    // glyphs: at scale 2, device columns 5 to 8 give 2 to 4.
                    const int left = static_cast<int>(std::floor(found.left() / scale));
                    const int top = static_cast<int>(std::floor(found.top() / scale));
                    return QRect(
                        QPoint(left, top),
                        QPoint(static_cast<int>(std::ceil((found.right() + 1) / scale)) - 1,
                               static_cast<int>(std::ceil((found.bottom() + 1) / scale)) - 1));
                }
            }
        }
    }
    return {};
}

QImage Render(QWidget& widget, qreal scale) {
    QImage picture(widget.size() * scale, QImage::Format_RGB32);
    // With the ratio set, painting stays in window coordinates and fills the enlarged picture.
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::black);
    widget.render(&picture);
    return picture;
}

Ink FindInk(const QImage& picture, const QRect& area, const QColor& ink, const QColor& background) {
    // Sums the differences of the three channels. With black ink on white, a grey of 127 counts as
    // ink (381 against 384) and one of 128 does not.
    const auto distance = [](QRgb a, const QColor& b) {
        return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) +
               std::abs(qBlue(a) - b.blue());
    };
    Ink found;
    const QRect within = area & picture.rect();
    // Column by column, so that one pass gives both the box and the number of inked columns.
    for (int x = within.left(); x <= within.right(); ++x) {
        bool inked = false;
        for (int y = within.top(); y <= within.bottom(); ++y) {
            const QRgb pixel = picture.pixel(x, y);
            if (distance(pixel, ink) < distance(pixel, background)) {
                found.box |= QRect(x, y, 1, 1);
                inked = true;
            }
        }
        found.columns += inked ? 1 : 0;
    }
    return found;
}

void ExpectDrawnToScale(QWidget& control, const QRect& area, const QColor& ink,
                        const QColor& background) {
    SCOPED_TRACE(control.objectName().toStdString());
    const qreal scale = control.devicePixelRatioF();
    // The reference is drawn afresh at 100 %, where window and picture pixels are the same and
    // `area` needs no conversion.
    const Ink one = FindInk(Render(control, 1.0), area, ink, background);
    // The device pixels wholly within the area: those at its edges may
    // belong to a bevel or frame around it.
    const QRect scaledArea(QPoint(static_cast<int>(std::ceil(area.left() * scale)),
                                  static_cast<int>(std::ceil(area.top() * scale))),
                           QPoint(static_cast<int>(std::floor((area.right() + 1) * scale)) - 1,
                                  static_cast<int>(std::floor((area.bottom() + 1) * scale)) - 1));
    const Ink scaled = FindInk(control.grab().toImage(), scaledArea, ink, background);
    // Without ink in the reference the comparisons below would say nothing, so the check ends
    // here.
    ASSERT_FALSE(one.box.isEmpty());
    // Within a device pixel per window pixel, and one more for the edges
    // of the glyphs, which the two sizes round differently.
    const double slack = scale + 1;
    // At scale 1.5 the slack is 2.5, so a text 20 pixels wide must come out between 27.5 and 32.5.
    EXPECT_NEAR(scaled.box.width(), one.box.width() * scale, slack);
    EXPECT_NEAR(scaled.box.height(), one.box.height() * scale, slack);
    EXPECT_NEAR(scaled.box.left() - scaledArea.left(), (one.box.left() - area.left()) * scale,
                slack);
    // Smoothing can open or close gaps between letters, so the column count gets a further fifth:
    // 40 columns at scale 1.5 allow 60 give or take 14.5.
    EXPECT_NEAR(scaled.columns, one.columns * scale, one.columns * scale * 0.2 + slack);
}

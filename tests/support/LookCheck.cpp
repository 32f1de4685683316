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
    QRect visible = widget.rect();
    const QWidget* child = &widget;
    QPoint offset;
    for (const QWidget* parent = widget.parentWidget(); parent != nullptr && child != &root;
         parent = parent->parentWidget()) {
        offset += child->pos();
        QRect room = parent->rect();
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
    const QString shown = WithoutTrailingBlanks(text);
    if (shown.isEmpty())
        return;
    const int advance = metrics.horizontalAdvance(shown);
    if (left < room.left() || left + advance > room.right() + 1)
        cuts.push_back({name, text, advance, room.right() + 1 - left});
}

void CheckCentred(std::vector<TextCut>& cuts, const QString& name, const QFontMetrics& metrics,
                  const QString& text, const QRect& room) {
    const int advance = metrics.horizontalAdvance(text);
    if (advance > room.width())
        cuts.push_back({name, text, advance, room.width()});
}

QRect LineEditTextRoom(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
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
        if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
            continue;
        const QString name = w->objectName();
        const QFontMetrics metrics(w->font());
        const QRect visible = VisiblePart(*w, root);
        bool looked = true;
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
            for (int i = 0; i < combo->count(); ++i)
                CheckLeft(cuts, name + QStringLiteral("[%1]").arg(i), metrics, combo->itemText(i),
                          room, room.left());
            if (combo->isEditable())
                CheckLeft(cuts, name, metrics, combo->currentText(), room, room.left());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w);
                   edit && qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr) {
            const QRect room = LineEditTextRoom(*edit) & visible;
            CheckLeft(cuts, name, metrics, edit->text(), room, LineEditTextRoom(*edit).left());
        } else {
            looked = false;
        }
        if (looked && checked != nullptr)
            checked->append(name);
    }
    return cuts;
}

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
    QRect area = rect.translated(widget.pos());
    for (const QWidget* parent = widget.parentWidget(); parent != nullptr;
         parent = parent->parentWidget()) {
        const QObjectList& siblings = parent->children();
        // Later children are drawn over earlier ones.
        for (qsizetype i = siblings.indexOf(child) + 1; i < siblings.size(); ++i) {
            const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
            if (sibling != nullptr && sibling->isVisible() && !sibling->isWindow() &&
                sibling->geometry().intersects(area))
                covering.append(sibling->objectName());
        }
        if (parent->isWindow())
            break;
        area.translate(parent->pos());
        child = parent;
    }
    return covering;
}

QRect FindText(const QImage& picture, const QRect& area, const QString& text, const QFont& font,
               const QColor& ink, const QColor& background) {
    const QFontMetrics metrics(font);
    const QRect box = metrics.boundingRect(text);
    QImage stamp(box.size() + QSize(2, 2), QImage::Format_RGB32);
    stamp.fill(background);
    {
        QPainter p(&stamp);
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QPoint(1 - box.left(), 1 - box.top()), text);
    }
    // The glyphs' own pixels: the stamp's inked columns and rows.
    QRect inked;
    for (int y = 0; y < stamp.height(); ++y)
        for (int x = 0; x < stamp.width(); ++x)
            if (stamp.pixel(x, y) != background.rgb())
                inked |= QRect(x, y, 1, 1);
    if (inked.isEmpty())
        return {};
    const QImage glyphs = stamp.copy(inked);
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const QRect within = area & source.rect();
    for (int y = within.top(); y + glyphs.height() <= within.bottom() + 1; ++y) {
        for (int x = within.left(); x + glyphs.width() <= within.right() + 1; ++x) {
            bool same = true;
            for (int gy = 0; same && gy < glyphs.height(); ++gy)
                for (int gx = 0; same && gx < glyphs.width(); ++gx)
                    same = source.pixel(x + gx, y + gy) == glyphs.pixel(gx, gy);
            if (same)
                return {x, y, glyphs.width(), glyphs.height()};
        }
    }
    return {};
}

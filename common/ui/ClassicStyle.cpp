/*
 * Lays classic measurements over a stock Qt style picked once at construction. Each override
 * answers for the few metrics, content types, rectangles or icons it cares about and hands the
 * remaining cases to QProxyStyle, so a new case needs only its own branch. The bevel and arrow
 * constants serve both the metrics and the combo box rectangles, which keeps the two in agreement.
 */
#include "ClassicStyle.h"

#include <QIcon>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

namespace {

constexpr int kBevel = 2;
constexpr int kArrow = 16;
constexpr int kMenuItemHPadding = 6;
constexpr int kMenuBarRow = 19;
constexpr int kLineEditOwnMargin = 2;

// The factory returns null for a style it cannot make; Fusion, built into Qt's widgets library,
// then steps in. QProxyStyle takes ownership of the result.
QStyle* BaseStyle() {
    if (QStyle* windows = QStyleFactory::create(QStringLiteral("Windows")))
        return windows;
    return QStyleFactory::create(QStringLiteral("Fusion"));
}

} // namespace

ClassicStyle::ClassicStyle() : QProxyStyle(BaseStyle()) {
    setObjectName(QStringLiteral("classic"));
}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    switch (metric) {
    case PM_DefaultFrameWidth:
    case PM_ComboBoxFrameWidth:
    case PM_SpinBoxFrameWidth:
        return kBevel;
    case PM_ScrollBarExtent:
        return kArrow;
    case PM_ScrollBarSliderMin:
        return 8;
    case PM_ButtonMargin:
        return 2;
    case PM_MenuBarPanelWidth:
    case PM_MenuBarHMargin:
    case PM_MenuBarVMargin:
    case PM_MenuBarItemSpacing:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize ClassicStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& size, const QWidget* widget) const {
    // The text's own height is ignored: a text 30 pixels wide gives an item 30 + 2 * 6 = 42 wide
    // and 19 high. An empty size goes to the base style without this padding.
    if (type == CT_MenuBarItem && !size.isEmpty())
        return {size.width() + 2 * kMenuItemHPadding, kMenuBarRow};
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QRect ClassicStyle::subElementRect(SubElement element, const QStyleOption* option,
                                   const QWidget* widget) const {
    if (element == SE_LineEditContents) {
        // Windows writes an edit box's text one pixel inside its border; a
        // line edit keeps two more pixels of its own inside this rectangle.
        QRect r = QProxyStyle::subElementRect(element, option, widget);
        return r.adjusted(-kLineEditOwnMargin + 1, 0, kLineEditOwnMargin - 1, 0);
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect ClassicStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl sub, const QWidget* widget) const {
    if (control == CC_ComboBox) {
        const QRect r = option->rect;
        const int inner = r.height() - 2 * kBevel;
        switch (sub) {
        case SC_ComboBoxArrow:
            // right() is the last pixel inside, hence the + 1. In a box 100 wide from x = 0 the
            // arrow covers 82 to 97 and leaves 98 and 99 to the bevel; visualRect mirrors this for
            // right-to-left layouts.
            return visualRect(
                option->direction, r,
                QRect(r.right() - kBevel - kArrow + 1, r.top() + kBevel, kArrow, inner));
        case SC_ComboBoxEditField:
            // In the same box the field covers 2 to 81, ending right beside the arrow.
            return visualRect(
                option->direction, r,
                QRect(r.left() + kBevel, r.top() + kBevel, r.width() - 2 * kBevel - kArrow, inner));
        default:
            break;
        }
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

QIcon ClassicStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    // The menu bar's overflow button is never shown (MenuBar keeps it at no
    // size). Its icon comes from a file whose format Qt finds by loading
    // every image format plugin, which then stay in memory.
    if ((icon == SP_ToolBarHorizontalExtensionButton ||
         icon == SP_ToolBarVerticalExtensionButton) &&
        qobject_cast<const QMenuBar*>(widget) != nullptr)
        return QIcon();
    return QProxyStyle::standardIcon(icon, option, widget);
}

#pragma once

#include <QStringList>

#include <vector>

class QWidget;

// What a keyboard and screen-reader user meets in a window.
namespace accessibility {

// The controls of `window` that Tab can reach as the window is now: shown,
// enabled, taking Tab focus themselves (not through a proxy).
std::vector<QWidget*> Reachable(QWidget* window);

// The controls Tab stops at, from controls in Tab's order: a group of
// exclusive radio buttons is one stop, at its first button (the arrow keys
// move within the group).
std::vector<QWidget*> TabStops(const std::vector<QWidget*>& ordered);

// The same controls in reading order, found from their places alone: rows
// from the top (a control whose middle lies within the first control of a
// row joins that row), each row from the left; a control that holds others
// (a screen with controls on it) after them.
std::vector<QWidget*> InReadingOrder(std::vector<QWidget*> controls, QWidget* window);

// The controls focused by pressing Tab from `first` until focus comes back
// round to it (at most `limit` presses). The window must be active.
std::vector<QWidget*> TabWalk(QWidget* first, int limit = 500);

// The visible sliders, buttons and list boxes: what the keyboard must
// reach. The menu bar's own buttons are the menu's business.
std::vector<QWidget*> Operable(QWidget* window);

QStringList ObjectNames(const std::vector<QWidget*>& controls);

// What a screen reader is told of a control.
QString Name(QWidget* control);
QString Description(QWidget* control);

// Every control a user sees in `window` and a screen reader reads: buttons,
// boxes, sliders and labels, shown now; not the menu bar's, nor the inner
// parts of a drop-down box.
std::vector<QWidget*> ShownControls(QWidget* window);

// Checks every shown control and menu item of `window`: each has a name; a
// button, radio button or label is named by its caption; a hint (tooltip)
// is the description and is not repeated in the name, nor the name in it.
void ExpectShownControlsNamedByCaptionNotByHint(QWidget* window);

// Checks an active window as it is now: `reachable` controls reach Tab, each
// has an accessible name of its own, every slider, button and list box is
// among them, and Tab visits them in reading order. Where panels overlap,
// `orderedByPlace` false compares only which controls Tab visits.
void ExpectNamedAndInReadingOrder(QWidget* window, int reachable, bool orderedByPlace = true);

} // namespace accessibility

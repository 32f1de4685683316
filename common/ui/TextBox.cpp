/*
 * A line edit without inner margins that takes its colours through its palette and reports double
 * clicks.
 */
#include "TextBox.h"

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    // Small boxes need every pixel for the text.
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
}

void TextBox::setColors(const QColor& background, const QColor& text) {
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Text, text);
    setPalette(p);
}

void TextBox::setBorderless(bool borderless) {
    setFrame(!borderless);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class goes first, so handlers of the signal find the double-clicked word already
    // selected.
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

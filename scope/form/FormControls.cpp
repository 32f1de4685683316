/*
 * Creates the form's panels, edits, labels, boxes and buttons at fixed pixel positions relative to
 * their parent, with no layout involved. Each gets an object name, by which it can be looked up
 * later. The names go through fromLatin1, so they must stay plain Latin-1, while captions and
 * contents arrive as QString.
 */
#include "FormControls.h"

#include "ColorPanel.h"
#include "TextBox.h"

#include <QComboBox>
#include <QPushButton>

namespace duoscope {

ColorPanel* MakePanel(QWidget* parent, const char* name, const QRect& geometry,
                      const QColor& color) {
    auto* panel = new ColorPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(geometry);
    panel->setColor(color);
    return panel;
}

TextBox* MakeEdit(QWidget* parent, const char* name, const QRect& geometry, const QColor& back,
                  const QColor& text, const QString& content) {
    auto* edit = new TextBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setColors(back, text);
    edit->setText(content);
    return edit;
}

TextBox* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QColor& back,
                   const QColor& text, const QString& content) {
    // A label is an edit with its frame, typing and focus taken away, so a change to MakeEdit
    // reaches the labels too.
    TextBox* label = MakeEdit(parent, name, geometry, back, text, content);
    label->setBorderless(true);
    label->setReadOnly(true);
    // Keeps labels out of the Tab order and stops a click from giving them the keyboard.
    label->setFocusPolicy(Qt::NoFocus);
    // A text wider than the box would scroll to its end; a label reads from its start.
    label->setCursorPosition(0);
    return label;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const QRect& geometry) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace duoscope

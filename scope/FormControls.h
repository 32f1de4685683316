#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <string_view>

class QComboBox;
class QPushButton;
class QWidget;
class TextBox;

// The window's controls as its panels lay them out: each named after its
// place on the form, so that tests can find it.
namespace duoscope {

QString Utf8(std::string_view text);

// A box the user types into, or a readout the program writes.
TextBox* MakeEdit(QWidget* parent, const char* name, const QRect& geometry, const QColor& back,
                  const QColor& text, const QString& content);
// A borderless read-only text that only labels what lies on top of it.
TextBox* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QColor& back,
                   const QColor& text, const QString& content);
QComboBox* MakeCombo(QWidget* parent, const char* name, const QRect& geometry);
QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& caption);

} // namespace duoscope

#pragma once

#include "Utf8.h"

#include <QColor>
#include <QRect>
#include <QString>

class ColorPanel;
class QComboBox;
class QPushButton;
class QWidget;
class TextBox;

// The window's controls as its panels lay them out: each named after its
// place on the form, so that tests can find it.
namespace duoscope {

// The colours of the form's panels and texts.
inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kYellow(255, 255, 0);
inline const QColor kAqua(0, 255, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kTeal(0, 128, 128);
inline const QColor kDarkGrey(128, 128, 128);
// Light grey and silver are one grey.
inline const QColor kSilver(192, 192, 192);

ColorPanel* MakePanel(QWidget* parent, const char* name, const QRect& geometry,
                      const QColor& color);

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

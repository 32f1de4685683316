/*
 * Reads an edit box's text by name; a missing box fails the test and reads as empty.
 */
#include "Synth4Window.h"

#include <QLineEdit>

QString Synth4Window::text(const char* editName) {
    QLineEdit* edit = control<QLineEdit>(editName);
    return edit ? edit->text() : QString();
}

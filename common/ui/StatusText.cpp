/*
 * Keeps the text on show and the text for a screen reader in step. The label holds the lines as
 * given, while announcements and spoken() use a one-line form made from it on demand.
 */
#include "StatusText.h"

#include "Announce.h"

#include <QAccessible>

namespace {

// Blank lines are dropped and runs of spaces shrink to one: "hotovo\n\n28  bodů" becomes "hotovo;
// 28 bodů".
QString Lines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.simplified();
    return lines.join(QStringLiteral("; "));
}

} // namespace

StatusText::StatusText(const QString& what, QWidget* parent) : QLabel(parent) {
    setAccessibleName(what);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

void StatusText::setStatus(const QString& text, Tell tell) {
    if (text == QLabel::text())
        return;
    // The label takes the text before the event goes out, so a reader that asks back finds the new
    // one.
    setText(text);
    // A label with a name of its own tells no screen reader of a new text.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    if (tell == Tell::Announce)
        Announce(*this, Lines(text));
}

QString StatusText::spoken() const {
    return accessibleName() + QStringLiteral(": ") + Lines(text());
}

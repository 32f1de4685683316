/*
 * Shows the mixer's ledger problems in a notice that a single-shot timer hides again. The
 * constructor registers a callback with the mixer, then tells a problem already there. The
 * destructor clears that callback, which holds this object's pointer, so the mixer must outlive
 * the notice.
 */
#include "LedgerNotice.h"

#include "PulseMixer.h"

LedgerNotice::LedgerNotice(QWidget* window, int top, PulseMixer& mixer)
    : Notice(window, top, QStringLiteral("LedgerNotice")), mixer_(mixer) {
    shown_.setSingleShot(true);
    shown_.setInterval(kShownMs);
    connect(&shown_, &QTimer::timeout, this, [this] { showNotice(false); });
    mixer_.setOnLedgerProblem([this](const std::string& told) { tell(told); });
    if (mixer_.ledgerProblem())
        tell(*mixer_.ledgerProblem());
}

LedgerNotice::~LedgerNotice() {
    mixer_.setOnLedgerProblem({});
}

void LedgerNotice::tell(const std::string& told) {
    // "a: b; c" as "A:\nb;\nc.": paths are long, and a line each reads well.
    QString text = QString::fromStdString(told);
    if (text.isEmpty())
        return;
    text[0] = text[0].toUpper();
    const qsizetype colon = text.indexOf(QStringLiteral(": "));
    if (colon >= 0)
        text.replace(colon, 2, QStringLiteral(":\n"));
    text.replace(QStringLiteral("; "), QStringLiteral(";\n"));
    setText(text + QLatin1Char('.'));
    // Hidden first, because showNotice(true) returns at once on a visible notice and would neither
    // place it for the new text nor announce it.
    showNotice(false);
    showNotice(true);
    shown_.start();
}

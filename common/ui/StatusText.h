#pragma once

#include <QLabel>

// A status, result or readout text of a new window, read by a screen
// reader as what it is and what it says ("stav měření: hotovo: 28 bodů";
// its accessible name says what it is), lines joined by "; ". A change
// can be announced (Announce.h), once: the same text again is not.
class StatusText final : public QLabel {
    Q_OBJECT
public:
    // `what`: what the text is, its accessible name.
    explicit StatusText(const QString& what, QWidget* parent = nullptr);

    enum class Tell { Quietly, Announce };
    // A new text; the same text again changes nothing and says nothing.
    void setStatus(const QString& text, Tell tell = Tell::Quietly);

    // What a screen reader reads: "what: text".
    QString spoken() const;
};

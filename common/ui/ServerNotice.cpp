#include "ServerNotice.h"

#include "Announce.h"
#include "PulseClient.h"

#include <QEvent>

ServerNotice::ServerNotice(QWidget* window, int top, PulseClient* client)
    : QLabel(window), top_(top) {
    setObjectName(QStringLiteral("ServerNotice"));
    setText(QStringLiteral("Zvukový server neodpovídá: nic se nenahrává ani nepřehrává.\n"
                           "Jakmile se server ozve, vše se rozběhne samo."));
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The colours of a tooltip: plainly not part of the instrument.
    setStyleSheet(QStringLiteral("QLabel { color: black; background: #ffffe1; "
                                 "border: 1px solid black; padding: 4px 8px; }"));
    hide();
    window->installEventFilter(this);
    if (client != nullptr) {
        connect(client, &PulseClient::unreachable, this, [this] { setOutage(true); });
        connect(client, &PulseClient::lost, this, [this] { setOutage(true); });
        connect(client, &PulseClient::ready, this, [this] { setOutage(false); });
        setOutage(client->outage());
    }
}

void ServerNotice::setOutage(bool outage) {
    if (outage) {
        place();
        raise();
        // Said once as it appears, to a screen reader; it takes no focus.
        if (isHidden())
            Announce(*parentWidget(), text().simplified());
    }
    setVisible(outage);
}

void ServerNotice::place() {
    adjustSize();
    const QWidget* window = parentWidget();
    move((window->width() - width()) / 2, top_);
}

bool ServerNotice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}

/*
 * Ties one fixed text to the client's signals: unreachable and lost show it, ready hides it.
 * Without a client, only the owner's calls to setOutage change it.
 */
#include "ServerNotice.h"

#include "PulseClient.h"

ServerNotice::ServerNotice(QWidget* window, int top, PulseClient* client)
    : Notice(window, top, QStringLiteral("ServerNotice")) {
    setText(QStringLiteral("Zvukový server neodpovídá: nic se nenahrává ani nepřehrává.\n"
                           "Jakmile se server ozve, vše se rozběhne samo."));
    if (client != nullptr) {
        connect(client, &PulseClient::unreachable, this, [this] { setOutage(true); });
        connect(client, &PulseClient::lost, this, [this] { setOutage(true); });
        connect(client, &PulseClient::ready, this, [this] { setOutage(false); });
        // An outage that began before these connections were made has already sent its signal, so
        // the present state is read once here.
        setOutage(client->outage());
    }
}

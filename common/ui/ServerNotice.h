#pragma once

#include "Notice.h"

class PulseClient;

// A small Czech notice over a window while no sound server answers. It
// shows only during an outage and goes by itself when the server is back,
// so that a window with a server looks exactly as without the notice.
class ServerNotice final : public Notice {
    Q_OBJECT
public:
    // `top`: the notice's distance from the window's top, centred across.
    // With a client the notice follows its outages.
    ServerNotice(QWidget* window, int top, PulseClient* client = nullptr);

    void setOutage(bool outage) { showNotice(outage); }
};

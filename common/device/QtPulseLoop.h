#pragma once

#include <QObject>
#include <QTimer>

#include <pulse/mainloop-api.h>

#include <vector>

// libpulse's main loop interface on the Qt event loop of the thread that
// makes it: descriptors are watched by socket notifiers and timed and
// deferred events run from timers, so every libpulse callback arrives on
// that thread between its other events, and nothing needs a lock.
//
// An event freed from inside its own callback is only switched off there;
// its objects are deleted once control is back in the event loop.
class QtPulseLoop final : public QObject {
public:
    QtPulseLoop();
    ~QtPulseLoop() override;
    QtPulseLoop(const QtPulseLoop&) = delete;
    QtPulseLoop& operator=(const QtPulseLoop&) = delete;

    pa_mainloop_api* api() { return &api_; }
    // Runs the deferred events now, which sends what libpulse has queued for
    // the server: a stop is heard at once, not after the caller returns to
    // the event loop.
    void runDeferred();
    // One round of libpulse's work without the event loop: the deferred
    // events, then whatever the descriptors have, waited for at most
    // `timeoutMs`. Not from inside a libpulse callback.
    void iterate(int timeoutMs);

    class Event;

private:
    friend class Event;
    void bury(Event* event);
    void reap();

    pa_mainloop_api api_{};
    std::vector<Event*> live_;
    std::vector<Event*> dead_;
    std::vector<Event*> pass_;
    QTimer reaper_;
};

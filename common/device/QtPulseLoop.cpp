/*
 * Fills libpulse's table of main loop functions with lambdas that turn each request into an Event
 * object and hand its address back as the opaque handle. Later calls on that handle are cast back
 * to the object, whose notifier or timer runs the stored callback from the event loop. runDeferred
 * and iterate drive the same objects by hand when the caller cannot return to the loop. An event
 * sits in live_ from its creation until free, then in dead_ until the zero-delay reaper_ timer
 * deletes it, so pointers held further up the stack stay valid meanwhile.
 */
#include "QtPulseLoop.h"

#include <QSocketNotifier>

#include <pulse/timeval.h>

#include <algorithm>
#include <array>
#include <poll.h>
#include <sys/time.h>

// What the three kinds of event share: the callback's user data and
// whether libpulse has freed it.
class QtPulseLoop::Event : public QObject {
public:
    Event(QtPulseLoop& loop, void* userdata) : loop_(loop), userdata_(userdata) {}

    // The order matters: dead_ is set first so that a destroy callback which frees the event again
    // returns at once, and the source is switched off before libpulse's user data may go. The
    // object moves to the dead list last, still whole while the destroy callback holds its handle.
    void free() {
        if (dead_)
            return;
        dead_ = true;
        switchOff();
        callDestroy();
        loop_.bury(this);
    }

    // Deferred events run their callback once when enabled.
    virtual void deferPass() {}
    // Descriptors: what to wait for, and the callback for what came.
    virtual short pollEvents() const { return 0; }
    virtual int descriptor() const { return -1; }
    virtual void polled(short /*revents*/) {}

protected:
    // Stops whatever would call back.
    virtual void switchOff() = 0;
    // Runs the destroy callback libpulse set, if any.
    virtual void callDestroy() = 0;
    // Yields the address of the Event base, the same one the creating lambdas return, so libpulse
    // sees one handle for an event throughout its life.
    void* handle() { return this; }

    QtPulseLoop& loop_;
    void* userdata_;
    bool dead_ = false;
};

namespace {

using Event = QtPulseLoop::Event;

// A watched descriptor, with one notifier for each direction. The notifiers serve the event loop,
// while pollEvents and polled serve iterate; both ways end in fire.
class IoEvent final : public Event {
public:
    void setDestroy(pa_io_event_destroy_cb_t cb) { destroy_ = cb; }

    IoEvent(QtPulseLoop& loop, int fd, pa_io_event_flags_t flags, pa_io_event_cb_t cb,
            void* userdata)
        : Event(loop, userdata), fd_(fd), cb_(cb), read_(fd, QSocketNotifier::Read),
          write_(fd, QSocketNotifier::Write) {
        connect(&read_, &QSocketNotifier::activated, this, &IoEvent::onRead);
        connect(&write_, &QSocketNotifier::activated, this, &IoEvent::onWrite);
        // Notifiers start out enabled, so this also turns off the direction libpulse did not ask
        // for.
        enable(flags);
    }

    void enable(pa_io_event_flags_t flags) {
        if (dead_)
            return;
        flags_ = flags;
        // A hang-up or an error shows as a descriptor that can be read.
        read_.setEnabled((flags & (PA_IO_EVENT_INPUT | PA_IO_EVENT_HANGUP | PA_IO_EVENT_ERROR)) !=
                         0);
        write_.setEnabled((flags & PA_IO_EVENT_OUTPUT) != 0);
    }

    // Zero makes iterate leave the descriptor out, which happens once the event is freed or when
    // neither input nor output is wanted.
    short pollEvents() const override {
        if (dead_)
            return 0;
        return static_cast<short>(((flags_ & PA_IO_EVENT_INPUT) != 0 ? POLLIN : 0) |
                                  ((flags_ & PA_IO_EVENT_OUTPUT) != 0 ? POLLOUT : 0));
    }
    int descriptor() const override { return fd_; }
    void polled(short revents) override {
        int what = 0;
        if ((revents & POLLIN) != 0)
            what |= PA_IO_EVENT_INPUT;
        if ((revents & POLLOUT) != 0)
            what |= PA_IO_EVENT_OUTPUT;
        // poll reports hang-ups and errors without being asked for them, so they are passed on
        // whatever pollEvents returned. Data followed by a hang-up gives POLLIN and POLLHUP
        // together and reaches libpulse as one call with both flags.
        if ((revents & POLLHUP) != 0)
            what |= PA_IO_EVENT_HANGUP;
        if ((revents & POLLERR) != 0)
            what |= PA_IO_EVENT_ERROR;
        if (what != 0)
            fire(static_cast<pa_io_event_flags_t>(what));
    }

private:
    void switchOff() override {
        read_.setEnabled(false);
        write_.setEnabled(false);
    }
    void onRead() { fire(PA_IO_EVENT_INPUT); }
    void onWrite() { fire(PA_IO_EVENT_OUTPUT); }
    // The check matters in iterate, where an earlier callback of the same round may have freed
    // this event after poll had already marked it ready.
    void fire(pa_io_event_flags_t what) {
        if (!dead_)
            cb_(loop_.api(), reinterpret_cast<pa_io_event*>(handle()), fd_, what, userdata_);
    }

    void callDestroy() override {
        if (destroy_ != nullptr)
            destroy_(loop_.api(), reinterpret_cast<pa_io_event*>(handle()), userdata_);
    }

    int fd_;
    pa_io_event_flags_t flags_ = PA_IO_EVENT_NULL;
    pa_io_event_cb_t cb_;
    pa_io_event_destroy_cb_t destroy_ = nullptr;
    QSocketNotifier read_;
    QSocketNotifier write_;
};

class TimeEvent final : public Event {
public:
    void setDestroy(pa_time_event_destroy_cb_t cb) { destroy_ = cb; }

    TimeEvent(QtPulseLoop& loop, const timeval* tv, pa_time_event_cb_t cb, void* userdata)
        : Event(loop, userdata), cb_(cb) {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, &TimeEvent::onTimeout);
        restart(tv);
    }

    // libpulse gives a wall-clock time for loops that are not its own.
    void restart(const timeval* tv) {
        if (dead_)
            return;
        // A null time disarms the event but keeps it alive; a later restart can arm it again.
        if (tv == nullptr) {
            timer_.stop();
            return;
        }
        // Kept as a copy because the callback is handed a pointer to the time long after this call
        // has returned.
        when_ = *tv;
        timeval now{};
        gettimeofday(&now, nullptr);
        const pa_usec_t due = pa_timeval_load(tv);
        const pa_usec_t at = pa_timeval_load(&now);
        // The times are unsigned microseconds, so a moment already past must be caught before the
        // subtraction, which would wrap to a huge wait. It becomes 0 and fires on the next pass of
        // the loop.
        const pa_usec_t wait = due > at ? due - at : 0;
        // Rounded up: a timer that fires early would only be started again.
        timer_.start(static_cast<int>(std::min<pa_usec_t>((wait + 999) / 1000, 1u << 30)));
    }

private:
    void switchOff() override { timer_.stop(); }
    void onTimeout() {
        if (!dead_)
            cb_(loop_.api(), reinterpret_cast<pa_time_event*>(handle()), &when_, userdata_);
    }

    void callDestroy() override {
        if (destroy_ != nullptr)
            destroy_(loop_.api(), reinterpret_cast<pa_time_event*>(handle()), userdata_);
    }

    pa_time_event_cb_t cb_;
    pa_time_event_destroy_cb_t destroy_ = nullptr;
    timeval when_{};
    QTimer timer_;
};

class DeferEvent final : public Event {
public:
    void setDestroy(pa_defer_event_destroy_cb_t cb) { destroy_ = cb; }

    DeferEvent(QtPulseLoop& loop, pa_defer_event_cb_t cb, void* userdata)
        : Event(loop, userdata), cb_(cb) {
        // Every pass of the event loop while enabled, as libpulse's own loop does.
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, &DeferEvent::onTimeout);
        enable(true);
    }

    // The timer is left running, so an event that stays enabled is called again on the next pass
    // of the event loop.
    void deferPass() override {
        if (timer_.isActive())
            onTimeout();
    }

    void enable(bool on) {
        if (dead_)
            return;
        if (!on)
            timer_.stop();
        else if (!timer_.isActive())
            timer_.start();
    }

private:
    void switchOff() override { timer_.stop(); }
    void onTimeout() {
        if (!dead_)
            cb_(loop_.api(), reinterpret_cast<pa_defer_event*>(handle()), userdata_);
    }

    void callDestroy() override {
        if (destroy_ != nullptr)
            destroy_(loop_.api(), reinterpret_cast<pa_defer_event*>(handle()), userdata_);
    }

    pa_defer_event_cb_t cb_;
    pa_defer_event_destroy_cb_t destroy_ = nullptr;
    QTimer timer_;
};

// The way back goes through Event, mirroring the casts made at creation. Nothing checks the type:
// T must be the class that made the handle.
template <typename T, typename Handle> T* From(Handle* e) {
    return static_cast<T*>(reinterpret_cast<Event*>(e));
}

QtPulseLoop* LoopOf(pa_mainloop_api* api) {
    return static_cast<QtPulseLoop*>(api->userdata);
}

} // namespace

QtPulseLoop::QtPulseLoop() {
    reaper_.setSingleShot(true);
    reaper_.setInterval(0);
    connect(&reaper_, &QTimer::timeout, this, &QtPulseLoop::reap);
    live_.reserve(16);
    dead_.reserve(16);
    pass_.reserve(16);

    // The lambdas capture nothing, as plain C function pointers require, so LoopOf finds the loop
    // through this field.
    api_.userdata = this;
    api_.io_new = [](pa_mainloop_api* a, int fd, pa_io_event_flags_t flags, pa_io_event_cb_t cb,
                     void* userdata) {
        auto* e = new IoEvent(*LoopOf(a), fd, flags, cb, userdata);
        LoopOf(a)->live_.push_back(e);
        return reinterpret_cast<pa_io_event*>(static_cast<Event*>(e));
    };
    api_.io_enable = [](pa_io_event* e, pa_io_event_flags_t flags) {
        From<IoEvent>(e)->enable(flags);
    };
    api_.io_free = [](pa_io_event* e) { reinterpret_cast<Event*>(e)->free(); };
    api_.io_set_destroy = [](pa_io_event* e, pa_io_event_destroy_cb_t cb) {
        From<IoEvent>(e)->setDestroy(cb);
    };

    api_.time_new = [](pa_mainloop_api* a, const timeval* tv, pa_time_event_cb_t cb,
                       void* userdata) {
        auto* e = new TimeEvent(*LoopOf(a), tv, cb, userdata);
        LoopOf(a)->live_.push_back(e);
        return reinterpret_cast<pa_time_event*>(static_cast<Event*>(e));
    };
    api_.time_restart = [](pa_time_event* e, const timeval* tv) {
        From<TimeEvent>(e)->restart(tv);
    };
    api_.time_free = [](pa_time_event* e) { reinterpret_cast<Event*>(e)->free(); };
    api_.time_set_destroy = [](pa_time_event* e, pa_time_event_destroy_cb_t cb) {
        From<TimeEvent>(e)->setDestroy(cb);
    };

    api_.defer_new = [](pa_mainloop_api* a, pa_defer_event_cb_t cb, void* userdata) {
        auto* e = new DeferEvent(*LoopOf(a), cb, userdata);
        LoopOf(a)->live_.push_back(e);
        return reinterpret_cast<pa_defer_event*>(static_cast<Event*>(e));
    };
    api_.defer_enable = [](pa_defer_event* e, int on) { From<DeferEvent>(e)->enable(on != 0); };
    api_.defer_free = [](pa_defer_event* e) { reinterpret_cast<Event*>(e)->free(); };
    api_.defer_set_destroy = [](pa_defer_event* e, pa_defer_event_destroy_cb_t cb) {
        From<DeferEvent>(e)->setDestroy(cb);
    };
    // Nothing runs this loop but Qt's: there is nothing to quit.
    api_.quit = [](pa_mainloop_api*, int) {};
}

// Deleting directly bypasses free, so destroy callbacks do not run for events still live. Whatever
// uses api() must be finished before this point, since the table goes with the object.
QtPulseLoop::~QtPulseLoop() {
    reap();
    for (Event* e : live_)
        delete e;
}

void QtPulseLoop::runDeferred() {
    // Callbacks may free events or make new ones; freed ones live on until
    // the event loop runs again.
    pass_.assign(live_.begin(), live_.end());
    for (Event* e : pass_)
        e->deferPass();
    pass_.clear();
}

void QtPulseLoop::iterate(int timeoutMs) {
    runDeferred();
    // Descriptors beyond the first 16 are skipped in this round and left to their notifiers.
    constexpr std::size_t kMost = 16;
    std::array<pollfd, kMost> fds{};
    std::array<Event*, kMost> owners{};
    std::size_t n = 0;
    for (Event* e : live_) {
        const short events = e->pollEvents();
        if (events == 0 || n == kMost)
            continue;
        fds[n] = {e->descriptor(), events, 0};
        owners[n++] = e;
    }
    // A negative timeout would make poll wait without end, so it is raised to 0, which only looks.
    // With nothing to watch, the call returns without waiting; a timeout or a failed poll also
    // ends the round here.
    if (n == 0 || poll(fds.data(), n, std::max(timeoutMs, 0)) <= 0)
        return;
    // Freed events stay whole until the event loop runs again.
    for (std::size_t i = 0; i < n; ++i) {
        if (fds[i].revents != 0)
            owners[i]->polled(fds[i].revents);
    }
    // Callbacks just run may have enabled deferred events, and this second pass runs them before
    // returning to the caller.
    runDeferred();
}

// Moving the pointer from one list to the other means each event is deleted exactly once. Several
// events freed in one pass share a single reaper run, as starting the timer again only rearms it.
void QtPulseLoop::bury(Event* event) {
    live_.erase(std::remove(live_.begin(), live_.end(), event), live_.end());
    dead_.push_back(event);
    reaper_.start();
}

void QtPulseLoop::reap() {
    for (Event* e : dead_)
        delete e;
    dead_.clear();
}

/*
 * Drives a private libpulse loop only while a caller waits in ready() or finish(). A caller gets
 * the context from ready(), starts an operation on it and passes that to finish(), usually with
 * the same deadline; step() does the waiting for both. Failures and timeouts go through giveUp(),
 * which sets the time before which ready() refuses to connect.
 */
#include "PulseConnection.h"

#include "PulseProcessMark.h"

#include <pulse/pulseaudio.h>

PulseConnection::PulseConnection(Clock::duration retryPause)
    : retryPause_(retryPause), loop_(pa_mainloop_new()) {}

PulseConnection::~PulseConnection() {
    // The context works through the loop's API, so it must go before the loop.
    disconnect();
    if (loop_)
        pa_mainloop_free(loop_);
}

pa_context* PulseConnection::ready(Clock::time_point deadline, bool* fresh) {
    if (fresh)
        *fresh = false;
    if (!loop_)
        return nullptr;
    if (context_) {
        // Takes in notices, and notices a server that went away.
        while (pa_mainloop_iterate(loop_, 0, nullptr) > 0) {
        }
        if (pa_context_get_state(context_) == PA_CONTEXT_READY)
            return context_;
        // Leaves retryAt_ alone, unlike giveUp(), so a lost connection is replaced within this
        // same call.
        disconnect();
    }
    // With a pause of 2 s, a call 1 s after a failure returns null without waiting.
    if (Clock::now() < retryAt_)
        return nullptr;
    context_ = NewMarkedContext(pa_mainloop_get_api(loop_));
    if (!context_ || pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        giveUp();
        return nullptr;
    }
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_READY)
            break;
        if (!PA_CONTEXT_IS_GOOD(state) || !step(deadline)) {
            giveUp();
            return nullptr;
        }
    }
    if (fresh)
        *fresh = true;
    return context_;
}

// One pass of the loop that waits no longer than the deadline allows.
bool PulseConnection::step(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
    if (left.count() <= 0)
        return false;
    // The timeout is an int of microseconds, so a deadline must lie less than about 2147 s ahead.
    return pa_mainloop_prepare(loop_, static_cast<int>(left.count())) >= 0 &&
           pa_mainloop_poll(loop_) >= 0 && pa_mainloop_dispatch(loop_) >= 0;
}

bool PulseConnection::finish(pa_operation* op, Clock::time_point deadline) {
    if (!op)
        return false;
    while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) {
        if (!step(deadline)) {
            // The callbacks point into the caller's frame: they must never run.
            pa_operation_cancel(op);
            pa_operation_unref(op);
            // Drops the whole connection, so after a timeout the caller's context pointer is no
            // longer valid.
            giveUp();
            return false;
        }
    }
    // An operation also stops running when its context fails; it then counts as cancelled, not
    // done.
    const bool done = pa_operation_get_state(op) == PA_OPERATION_DONE;
    pa_operation_unref(op);
    return done;
}

void PulseConnection::giveUp() {
    disconnect();
    retryAt_ = Clock::now() + retryPause_;
}

void PulseConnection::disconnect() {
    if (!context_)
        return;
    pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

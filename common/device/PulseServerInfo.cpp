#include "PulseServerInfo.h"

#include <pulse/pulseaudio.h>

namespace {

using namespace std::chrono_literals;

// Asked on the GUI thread before every recording burst: keep a stuck server
// from freezing the window for long.
constexpr auto kCallBudget = 300ms;
constexpr auto kRetryPause = 3s;
// Room for the usual device names, so that a refresh does not allocate.
constexpr std::size_t kNameRoom = 256;

} // namespace

PulseServerInfo::PulseServerInfo() : loop_(pa_mainloop_new()) {
    sink_.reserve(kNameRoom);
    source_.reserve(kNameRoom);
}

PulseServerInfo::~PulseServerInfo() {
    disconnect();
    if (loop_)
        pa_mainloop_free(loop_);
}

bool PulseServerInfo::refresh() {
    const auto deadline = Clock::now() + kCallBudget;
    if (!ensureConnected(deadline)) {
        sink_.clear();
        source_.clear();
        return false;
    }
    if (!stale_)
        return true;
    // Cleared before asking: a change while the answer travels asks again.
    stale_ = false;
    if (!finish(pa_context_get_server_info(context_, &PulseServerInfo::onServerInfo, this),
                deadline)) {
        stale_ = true;
        sink_.clear();
        source_.clear();
        return false;
    }
    return true;
}

void PulseServerInfo::onServerInfo(pa_context*, const pa_server_info* info, void* self) {
    auto& me = *static_cast<PulseServerInfo*>(self);
    me.sink_.assign(info && info->default_sink_name ? info->default_sink_name : "");
    me.source_.assign(info && info->default_source_name ? info->default_source_name : "");
}

void PulseServerInfo::onEvent(pa_context*, int type, std::uint32_t, void* self) {
    if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SERVER)
        static_cast<PulseServerInfo*>(self)->stale_ = true;
}

bool PulseServerInfo::ensureConnected(Clock::time_point deadline) {
    if (!loop_)
        return false;
    if (context_) {
        // Takes in change notices and notices a server that went away.
        while (pa_mainloop_iterate(loop_, 0, nullptr) > 0) {
        }
        if (pa_context_get_state(context_) == PA_CONTEXT_READY)
            return true;
        disconnect();
    }
    if (Clock::now() < retryAt_)
        return false;
    context_ = pa_context_new(pa_mainloop_get_api(loop_), nullptr);
    if (!context_ || pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        giveUp();
        return false;
    }
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_READY)
            break;
        if (!PA_CONTEXT_IS_GOOD(state) || !step(deadline)) {
            giveUp();
            return false;
        }
    }
    stale_ = true;
    pa_context_set_subscribe_callback(
        context_,
        [](pa_context* c, pa_subscription_event_type_t type, std::uint32_t index, void* self) {
            onEvent(c, static_cast<int>(type), index, self);
        },
        this);
    if (!finish(pa_context_subscribe(context_, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr),
                deadline)) {
        giveUp();
        return false;
    }
    return true;
}

// One pass of the loop that waits no longer than the deadline allows.
bool PulseServerInfo::step(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
    if (left.count() <= 0)
        return false;
    return pa_mainloop_prepare(loop_, static_cast<int>(left.count())) >= 0 &&
           pa_mainloop_poll(loop_) >= 0 && pa_mainloop_dispatch(loop_) >= 0;
}

bool PulseServerInfo::finish(pa_operation* op, Clock::time_point deadline) {
    if (!op)
        return false;
    while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) {
        if (!step(deadline)) {
            pa_operation_cancel(op);
            pa_operation_unref(op);
            giveUp();
            return false;
        }
    }
    const bool done = pa_operation_get_state(op) == PA_OPERATION_DONE;
    pa_operation_unref(op);
    return done;
}

void PulseServerInfo::giveUp() {
    disconnect();
    retryAt_ = Clock::now() + kRetryPause;
}

void PulseServerInfo::disconnect() {
    if (!context_)
        return;
    pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

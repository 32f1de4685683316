/*
 * Keeps one connection to the sound server going through failures and losses. libpulse's callbacks
 * only start zero-interval timers, and service() then reads the context's state on the next pass
 * of the event loop and moves things on. A null context_ means no attempt is under way, and retry_
 * then times the pause before the next one; while connecting, the same timer is the attempt's
 * deadline. announced_ tells a loss of a ready connection, which goes through wentAway(), from a
 * failed attempt, which goes through failed().
 */
#include "PulseClient.h"

#include "Diagnostics.h"
#include "PulseErrorText.h"
#include "PulseProcessMark.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/operation.h>
#include <pulse/subscribe.h>

#include <chrono>

namespace {

// A server that comes back is heard from within this long.
constexpr int kRetryMs = 250;
// A server that takes a connection but never answers is left after this.
constexpr int kConnectMs = 5000;

} // namespace

// Only a weak pointer is kept here, so the client and its connection end with the last user, and a
// later call makes a new one.
std::shared_ptr<PulseClient> PulseClient::shared() {
    static std::weak_ptr<PulseClient> one;
    std::shared_ptr<PulseClient> client = one.lock();
    if (!client) {
        client.reset(new PulseClient);
        one = client;
    }
    return client;
}

PulseClient::PulseClient() {
    // libpulse calls back from inside its own work: state changes are
    // handled on the next pass of the event loop, where streams may be
    // dropped and made safely.
    service_.setSingleShot(true);
    service_.setInterval(0);
    connect(&service_, &QTimer::timeout, this, &PulseClient::service);
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &PulseClient::retry);
    // Starting a running timer restarts it, so a burst of server events, such as several devices
    // appearing together, ends in one signal.
    devices_.setSingleShot(true);
    devices_.setInterval(0);
    connect(&devices_, &QTimer::timeout, this, &PulseClient::devicesChanged);
    players_.setSingleShot(true);
    players_.setInterval(0);
    connect(&players_, &QTimer::timeout, this, &PulseClient::playersChanged);
}

// Only the first call connects; from then on retry() and service() keep the connection going.
void PulseClient::use() {
    if (used_)
        return;
    used_ = true;
    connectNow();
}

PulseClient::~PulseClient() {
    if (context_ != nullptr) {
        // Disconnecting changes the state, so the callback goes first, or it would call into an
        // object being destroyed.
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
}

std::optional<QString> PulseClient::serverProblem() const {
    if (!outage_)
        return std::nullopt;
    return CzechPulseError(failure_);
}

pa_context* PulseClient::context() const {
    return context_ != nullptr && pa_context_get_state(context_) == PA_CONTEXT_READY ? context_
                                                                                     : nullptr;
}

// An attempt refused on the spot leaves context_ null, so the answer is false unless a server was
// once ready. An attempt that fails later has already been answered with true, and unreachable()
// tells of it.
bool PulseClient::reachable() {
    used_ = true;
    if (context_ == nullptr)
        connectNow();
    // A server that went away is sought again a few times a second: what
    // starts meanwhile plays once it is back.
    return context_ != nullptr || everReady_;
}

// Needs context_ to be null, since it is overwritten: retry() drops the old context first, and
// reachable() checks.
void PulseClient::connectNow() {
    retry_.stop();
    context_ = NewMarkedContext(loop_.api());
    if (context_ == nullptr) {
        failed(PA_ERR_INTERNAL, "no memory for a connection");
        retry_.start(kRetryMs);
        return;
    }
    pa_context_set_state_callback(
        context_,
        [](pa_context*, void* self) { static_cast<PulseClient*>(self)->service_.start(); }, this);
    // The call may succeed and still leave the context in a failed state, so both are checked.
    // NOAUTOSPAWN keeps libpulse from launching a server itself.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) {
        // The error is read from the context, so this must come before drop().
        failed(pa_context_errno(context_), pa_strerror(pa_context_errno(context_)));
        drop();
        retry_.start(kRetryMs);
        return;
    }
    // From here the timer bounds the attempt: unless service() sees the ready state and stops it
    // within 5000 ms, retry() drops the context and connects anew.
    retry_.start(kConnectMs);
}

void PulseClient::drop() {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

void PulseClient::service() {
    if (context_ == nullptr)
        return;
    const pa_context_state_t state = pa_context_get_state(context_);
    if (state == PA_CONTEXT_READY) {
        retry_.stop();
        // The state can be looked at several times while ready; the flag lets each connection be
        // announced once.
        if (!announced_) {
            announced_ = true;
            // Taken before everReady_ is set, so the first connection of all emits ready(false)
            // and later ones ready(true).
            const bool again = everReady_;
            everReady_ = true;
            if (outage_)
                Diagnose(QStringLiteral("connected to the sound server again"));
            outage_ = false;
            subscribe();
            emit ready(again);
        }
        return;
    }
    if (PA_CONTEXT_IS_GOOD(state))
        return;
    if (!announced_)
        failed(pa_context_errno(context_), pa_strerror(pa_context_errno(context_)));
    // The context is gone and the next attempt is timed before lost() is emitted, so a slot that
    // asks for context() gets null.
    drop();
    retry_.start(kRetryMs);
    if (announced_)
        wentAway();
}

// With a retry every 250 ms, only the first failure of an outage is recorded and told. After a
// loss outage_ is already set, so failed retries stay silent and the reason remains the lost
// connection.
void PulseClient::failed(int code, const char* why) {
    if (outage_)
        return;
    outage_ = true;
    failure_ = code;
    if (!callerTells_)
        Diagnose(QStringLiteral("no sound server answers (%1); the sound starts once one does")
                     .arg(QString::fromLocal8Bit(why)));
    emit unreachable();
}

void PulseClient::wentAway() {
    announced_ = false;
    outage_ = true;
    failure_ = PA_ERR_CONNECTIONTERMINATED;
    Diagnose(QStringLiteral("lost the sound server; connecting again"));
    emit lost();
}

// Devices of a restarted server may appear after it took connections.
void PulseClient::subscribe() {
    pa_context_set_subscribe_callback(
        context_,
        [](pa_context*, pa_subscription_event_type_t type, std::uint32_t, void* data) {
            auto* self = static_cast<PulseClient*>(data);
            // The type packs the kind of object and what happened to it. A new sink or source
            // starts devices_, while a changed volume or a removed sink starts neither timer.
            const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
            if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT ||
                facility == PA_SUBSCRIPTION_EVENT_CLIENT)
                self->players_.start();
            else if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_NEW ||
                     facility == PA_SUBSCRIPTION_EVENT_SERVER)
                self->devices_.start();
        },
        this);
    pa_operation* op = pa_context_subscribe(
        context_,
        static_cast<pa_subscription_mask_t>(
            PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER |
            PA_SUBSCRIPTION_MASK_SINK_INPUT | PA_SUBSCRIPTION_MASK_CLIENT),
        nullptr, nullptr);
    // Gives up only this reference; the request still goes out, and its result is not waited for.
    if (op != nullptr)
        pa_operation_unref(op);
}

void PulseClient::retry() {
    // Still connecting when the time is up: a server that does not answer.
    if (context_ != nullptr) {
        if (!announced_)
            failed(PA_ERR_TIMEOUT, "it does not answer");
        drop();
        if (announced_)
            wentAway();
    }
    if (used_)
        connectNow();
}

void PulseClient::finish(pa_operation* op, int timeoutMs) {
    if (op == nullptr)
        return;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        // Each pass may end early on unrelated traffic, so the time left is worked out afresh and
        // the total stays within timeoutMs.
        loop_.iterate(static_cast<int>(left));
    }
    // After a timeout the request is not cancelled, only no longer waited for.
    pa_operation_unref(op);
}

#pragma once

#include <chrono>

struct pa_context;
struct pa_mainloop;
struct pa_operation;

// A connection to the sound server on a loop of its own, run only inside
// calls, each bounded by a deadline: a missing or stuck server costs at most
// the caller's budget. After a failure the server is left alone for
// `retryPause`, so a dead server costs one timeout per burst of calls.
class PulseConnection {
public:
    using Clock = std::chrono::steady_clock;

    explicit PulseConnection(Clock::duration retryPause);
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // The ready context, or null. Events that arrived since the last call
    // are handled first. `fresh` is set when the context is a new one, so
    // that the caller can subscribe to what it needs.
    pa_context* ready(Clock::time_point deadline, bool* fresh = nullptr);
    // Runs the operation to its end; false when it failed or the deadline
    // passed (the connection is then given up). Takes the reference.
    bool finish(pa_operation* op, Clock::time_point deadline);
    // Drops the connection and waits the retry pause before the next one.
    void giveUp();
    // The server is known to be back: the next call connects at once.
    void retryNow() { retryAt_ = {}; }

private:
    bool step(Clock::time_point deadline);
    void disconnect();

    Clock::duration retryPause_;
    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    Clock::time_point retryAt_{};
};

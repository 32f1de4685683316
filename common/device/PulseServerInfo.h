#pragma once

#include "PulseConnection.h"

#include <cstdint>
#include <string>

struct pa_context;
struct pa_server_info;

// The sound server's default sink and source names. The connection is kept
// and the server tells it when its defaults change, so asking again costs
// nothing until then. A missing or stuck server costs at most the budget per
// call, and after a failure the server is left alone for a while.
class PulseServerInfo {
public:
    PulseServerInfo();
    ~PulseServerInfo();
    PulseServerInfo(const PulseServerInfo&) = delete;
    PulseServerInfo& operator=(const PulseServerInfo&) = delete;

    // False when no server answered; the names are then empty.
    bool refresh();
    const std::string& defaultSinkName() const { return sink_; }
    const std::string& defaultSourceName() const { return source_; }

private:
    using Clock = PulseConnection::Clock;

    pa_context* connected(Clock::time_point deadline);
    static void onServerInfo(pa_context*, const pa_server_info* info, void* self);
    static void onEvent(pa_context*, int type, std::uint32_t index, void* self);

    PulseConnection server_;
    bool stale_ = true;
    std::string sink_;
    std::string source_;
};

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

PulseServerInfo::PulseServerInfo() : server_(kRetryPause) {
    sink_.reserve(kNameRoom);
    source_.reserve(kNameRoom);
}

PulseServerInfo::~PulseServerInfo() = default;

bool PulseServerInfo::refresh() {
    const auto deadline = Clock::now() + kCallBudget;
    pa_context* context = connected(deadline);
    if (!context) {
        sink_.clear();
        source_.clear();
        return false;
    }
    if (!stale_)
        return true;
    // Cleared before asking: a change while the answer travels asks again.
    stale_ = false;
    if (!server_.finish(pa_context_get_server_info(context, &PulseServerInfo::onServerInfo, this),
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

pa_context* PulseServerInfo::connected(Clock::time_point deadline) {
    bool fresh = false;
    pa_context* context = server_.ready(deadline, &fresh);
    if (!context || !fresh)
        return context;
    // A new connection knows nothing yet and must hear of changes.
    stale_ = true;
    pa_context_set_subscribe_callback(
        context,
        [](pa_context* c, pa_subscription_event_type_t type, std::uint32_t index, void* self) {
            onEvent(c, static_cast<int>(type), index, self);
        },
        this);
    if (!server_.finish(
            pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr),
            deadline)) {
        server_.giveUp();
        return nullptr;
    }
    return context;
}

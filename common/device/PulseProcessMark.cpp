/*
 * Writes this process's id and start time as one text, "pid start", into the properties of a new
 * PulseAudio context, and parses that text from a client's properties back into a ledger holder.
 */
#include "PulseProcessMark.h"

#include "ProcessIdentity.h"

#include <pulse/context.h>
#include <pulse/proplist.h>

#include <charconv>
#include <string>
#include <string_view>

namespace {

constexpr const char* kMark = "soundlab.process";

} // namespace

pa_context* NewMarkedContext(pa_mainloop_api* api) {
    const MixerLedger::Holder self = ThisProcess(0);
    const std::string mark = std::to_string(self.pid) + ' ' + std::to_string(self.start);
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, kMark, mark.c_str());
    pa_context* context = pa_context_new_with_proplist(api, nullptr, properties);
    // The context holds its own copy of the properties, so ours can go at once, also when no
    // context was made.
    pa_proplist_free(properties);
    return context;
}

std::optional<MixerLedger::Holder> MarkedProcess(const pa_proplist* properties) {
    const char* value = properties != nullptr ? pa_proplist_gets(properties, kMark) : nullptr;
    if (value == nullptr)
        return std::nullopt;
    const std::string_view text(value);
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    MixerLedger::Holder holder;
    const char* end = text.data() + text.size();
    const auto pid = std::from_chars(text.data(), text.data() + blank, holder.pid);
    const auto start = std::from_chars(text.data() + blank + 1, end, holder.start);
    // Each number must fill its part to the last character: "412 9000" gives pid 412 and start
    // 9000, while "412 9000x", "412 " and "0 9000" give nothing.
    if (pid.ec != std::errc{} || pid.ptr != text.data() + blank || start.ec != std::errc{} ||
        start.ptr != end || holder.pid <= 0)
        return std::nullopt;
    return holder;
}

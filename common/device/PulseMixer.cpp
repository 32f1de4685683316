#include "PulseMixer.h"

#include "VolumeWord.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <array>

namespace {

using namespace std::chrono_literals;

constexpr auto kCallBudget = 1s;
// Long enough that a burst of calls (a save visits six devices) pays for a
// stuck server once, short enough that a server that comes back is used.
constexpr auto kRetryPause = 2s;
constexpr int kWaveOut = 0;
constexpr int kAuxCount = 5;

// The source list arrives one entry at a time; keep the lowest indices.
struct SourceList {
    struct Entry {
        std::uint32_t index;
        pa_channel_map map;
        pa_cvolume volume;
    };
    std::array<Entry, kAuxCount> entries{};
    int count = 0;
};

struct SinkLookup {
    bool found = false;
    std::uint32_t index = PA_INVALID_INDEX;
    pa_channel_map map{};
    pa_cvolume volume{};
};

void onSink(pa_context*, const pa_sink_info* info, int eol, void* data) {
    if (eol != 0 || !info)
        return;
    auto& sink = *static_cast<SinkLookup*>(data);
    sink.found = true;
    sink.index = info->index;
    sink.map = info->channel_map;
    sink.volume = info->volume;
}

void onSource(pa_context*, const pa_source_info* info, int eol, void* data) {
    if (eol != 0 || !info || info->monitor_of_sink != PA_INVALID_INDEX)
        return;
    auto& list = *static_cast<SourceList*>(data);
    int at = list.count;
    while (at > 0 && list.entries[at - 1].index > info->index)
        --at;
    if (at >= kAuxCount)
        return;
    const int last = std::min(list.count, kAuxCount - 1);
    for (int i = last; i > at; --i)
        list.entries[i] = list.entries[i - 1];
    list.entries[at] = {info->index, info->channel_map, info->volume};
    list.count = std::min(list.count + 1, kAuxCount);
}

// The raw left and right volumes of a device: front-left and front-right,
// or the one channel of a mono device (which has no right level).
struct RawPair {
    pa_volume_t left = 0;
    pa_volume_t right = 0;
};

RawPair RawOf(const pa_channel_map& map, const pa_cvolume& volume) {
    if (volume.channels == 1)
        return {volume.values[0], 0};
    RawPair raw;
    bool haveLeft = false;
    bool haveRight = false;
    const int channels = std::min<int>(volume.channels, map.channels);
    for (int i = 0; i < channels; ++i) {
        if (map.map[i] == PA_CHANNEL_POSITION_FRONT_LEFT && !haveLeft) {
            raw.left = volume.values[i];
            haveLeft = true;
        } else if (map.map[i] == PA_CHANNEL_POSITION_FRONT_RIGHT && !haveRight) {
            raw.right = volume.values[i];
            haveRight = true;
        }
    }
    return raw;
}

std::uint32_t WordOf(const RawPair& raw) {
    return MakeVolumeWord(PulseMixer::FromPulseVolume(raw.left),
                          PulseMixer::FromPulseVolume(raw.right));
}

void ApplyRaw(const pa_channel_map& map, pa_cvolume& volume, const RawPair& raw) {
    if (volume.channels == 1) {
        volume.values[0] = raw.left;
        return;
    }
    const int channels = std::min<int>(volume.channels, map.channels);
    for (int i = 0; i < channels; ++i) {
        if (map.map[i] == PA_CHANNEL_POSITION_FRONT_LEFT)
            volume.values[i] = raw.left;
        else if (map.map[i] == PA_CHANNEL_POSITION_FRONT_RIGHT)
            volume.values[i] = raw.right;
    }
}

} // namespace

struct PulseMixer::Device {
    bool isSink = false;
    std::uint32_t index = PA_INVALID_INDEX;
    pa_channel_map map{};
    pa_cvolume volume{};
};

PulseMixer::PulseMixer() : loop_(pa_mainloop_new()) {}

PulseMixer::~PulseMixer() {
    disconnect();
    if (loop_)
        pa_mainloop_free(loop_);
}

std::uint32_t PulseMixer::ToPulseVolume(std::uint16_t level) {
    // No ties: the divisor is odd.
    return static_cast<std::uint32_t>((std::uint64_t{level} * 65536u + 32767u) / 65535u);
}

std::uint16_t PulseMixer::FromPulseVolume(std::uint32_t volume) {
    const std::uint64_t level = (std::uint64_t{volume} * 65535u + 32768u) / 65536u;
    return static_cast<std::uint16_t>(std::min<std::uint64_t>(level, 0xFFFFu));
}

void PulseMixer::getWaveOutVolume(std::uint32_t& word) {
    read(kWaveOut, word);
}
void PulseMixer::setWaveOutVolume(std::uint32_t word) {
    write(kWaveOut, word);
}

void PulseMixer::getAuxVolume(int device, std::uint32_t& word) {
    if (device >= 1 && device <= kAuxCount)
        read(device, word);
}

void PulseMixer::setAuxVolume(int device, std::uint32_t word) {
    if (device >= 1 && device <= kAuxCount)
        write(device, word);
}

void PulseMixer::read(int device, std::uint32_t& word) {
    const auto deadline = Clock::now() + kCallBudget;
    Device found;
    if (!findDevice(device, found, deadline))
        return;
    const RawPair raw = RawOf(found.map, found.volume);
    word = WordOf(raw);
    raw_[device] = {true, found.isSink, found.index, word, raw.left, raw.right};
}

void PulseMixer::write(int device, std::uint32_t word) {
    const auto deadline = Clock::now() + kCallBudget;
    Device found;
    if (!findDevice(device, found, deadline))
        return;
    RawPair raw{ToPulseVolume(LeftLevel(word)), ToPulseVolume(RightLevel(word))};
    const RawLevels& known = raw_[device];
    if (known.valid && known.isSink == found.isSink && known.index == found.index) {
        if (LeftLevel(known.word) == LeftLevel(word))
            raw.left = known.left;
        if (RightLevel(known.word) == RightLevel(word))
            raw.right = known.right;
    }
    ApplyRaw(found.map, found.volume, raw);
    // Wait for the server's answer: a restore just before exit must land.
    pa_operation* op = found.isSink
                           ? pa_context_set_sink_volume_by_index(context_, found.index,
                                                                 &found.volume, nullptr, nullptr)
                           : pa_context_set_source_volume_by_index(context_, found.index,
                                                                   &found.volume, nullptr, nullptr);
    finish(op, deadline);
}

bool PulseMixer::findDevice(int device, Device& found, Clock::time_point deadline) {
    if (!ensureConnected(deadline))
        return false;
    if (device == kWaveOut) {
        SinkLookup sink;
        if (!finish(pa_context_get_sink_info_by_name(context_, "@DEFAULT_SINK@", onSink, &sink),
                    deadline) ||
            !sink.found)
            return false;
        found = {true, sink.index, sink.map, sink.volume};
        return true;
    }
    SourceList list;
    if (!finish(pa_context_get_source_info_list(context_, onSource, &list), deadline) ||
        device > list.count)
        return false;
    const auto& entry = list.entries[device - 1];
    found = {false, entry.index, entry.map, entry.volume};
    return true;
}

bool PulseMixer::ensureConnected(Clock::time_point deadline) {
    if (!loop_)
        return false;
    if (context_) {
        // Notice a server that went away since the last call.
        pa_mainloop_iterate(loop_, 0, nullptr);
        if (pa_context_get_state(context_) == PA_CONTEXT_READY)
            return true;
        disconnect();
    }
    if (Clock::now() < retryAt_)
        return false;
    // No name: libpulse names the client after the program.
    context_ = pa_context_new(pa_mainloop_get_api(loop_), nullptr);
    if (!context_ || pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        giveUp();
        return false;
    }
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_READY)
            return true;
        if (!PA_CONTEXT_IS_GOOD(state) || !step(deadline)) {
            giveUp();
            return false;
        }
    }
}

// One pass of the loop that waits no longer than the deadline allows.
bool PulseMixer::step(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
    if (left.count() <= 0)
        return false;
    return pa_mainloop_prepare(loop_, static_cast<int>(left.count())) >= 0 &&
           pa_mainloop_poll(loop_) >= 0 && pa_mainloop_dispatch(loop_) >= 0;
}

bool PulseMixer::finish(pa_operation* op, Clock::time_point deadline) {
    if (!op)
        return false;
    while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) {
        if (!step(deadline)) {
            // The callbacks point into the caller's frame: they must never run.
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

void PulseMixer::giveUp() {
    disconnect();
    retryAt_ = Clock::now() + kRetryPause;
}

void PulseMixer::disconnect() {
    if (!context_)
        return;
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

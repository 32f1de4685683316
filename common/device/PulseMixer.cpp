#include "PulseMixer.h"

#include "PulseClient.h"
#include "VolumeWord.h"

#include <QCoreApplication>
#include <QThread>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <array>

namespace {

using namespace std::chrono_literals;

constexpr auto kCallBudget = 1s;
// Long enough that a burst of calls (a save visits six devices) pays for a
// stuck server once, short enough that a server that comes back is used.
constexpr auto kRetryPause = 2s;
// How long after the server's return devices that appear get their levels.
constexpr auto kAppearWindow = 10s;
constexpr int kWaveOut = 0;
constexpr int kAuxCount = 5;
// The devices in the order a save visits them.
constexpr int kDeviceOrder[] = {kWaveOut, 3, 2, 4, 1, 5};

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
    pa_context* context = nullptr;
    bool isSink = false;
    std::uint32_t index = PA_INVALID_INDEX;
    pa_channel_map map{};
    pa_cvolume volume{};
};

PulseMixer::PulseMixer() : server_(kRetryPause) {
    // Without an event loop there is nobody to tell of a server's return.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || app->thread() != QThread::currentThread())
        return;
    client_ = PulseClient::shared();
    comeBack_ =
        QObject::connect(client_.get(), &PulseClient::ready, client_.get(), [this](bool again) {
            if (again)
                writeAgain();
        });
    appeared_ = QObject::connect(client_.get(), &PulseClient::devicesChanged, client_.get(),
                                 [this] { writeAppeared(); });
}

PulseMixer::~PulseMixer() {
    QObject::disconnect(comeBack_);
    QObject::disconnect(appeared_);
}

void PulseMixer::writeAgain() {
    server_.retryNow();
    returnedUntil_ = Clock::now() + kAppearWindow;
    writeAll();
}

// A returning server may take connections before its devices are there and
// name its defaults only afterwards: what appears meanwhile gets the levels.
void PulseMixer::writeAppeared() {
    if (Clock::now() < returnedUntil_)
        writeAll();
}

void PulseMixer::writeAll() {
    for (int device : kDeviceOrder) {
        if (written_[device])
            write(device, *written_[device]);
    }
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
    written_[device] = word;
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
                           ? pa_context_set_sink_volume_by_index(found.context, found.index,
                                                                 &found.volume, nullptr, nullptr)
                           : pa_context_set_source_volume_by_index(found.context, found.index,
                                                                   &found.volume, nullptr, nullptr);
    server_.finish(op, deadline);
}

bool PulseMixer::findDevice(int device, Device& found, Clock::time_point deadline) {
    pa_context* context = server_.ready(deadline);
    if (!context)
        return false;
    if (device == kWaveOut) {
        SinkLookup sink;
        if (!server_.finish(
                pa_context_get_sink_info_by_name(context, "@DEFAULT_SINK@", onSink, &sink),
                deadline) ||
            !sink.found)
            return false;
        found = {context, true, sink.index, sink.map, sink.volume};
        return true;
    }
    SourceList list;
    if (!server_.finish(pa_context_get_source_info_list(context, onSource, &list), deadline) ||
        device > list.count)
        return false;
    const auto& entry = list.entries[device - 1];
    found = {context, false, entry.index, entry.map, entry.volume};
    return true;
}

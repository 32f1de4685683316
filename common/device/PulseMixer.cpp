#include "PulseMixer.h"

#include "Diagnostics.h"
#include "PulseClient.h"
#include "PulseProcessMark.h"
#include "VolumeWord.h"

#include <QCoreApplication>
#include <QThread>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>

namespace {

using namespace std::chrono_literals;

constexpr auto kCallBudget = 1s;
// Long enough that a burst of calls pays for a stuck server once, short
// enough that a server that comes back is used.
constexpr auto kRetryPause = 2s;
// How long after the server's return devices that appear get their levels.
constexpr auto kAppearWindow = 10s;
constexpr int kWaveOut = 0;
// A level read elsewhere holds no raw levels of this server's sinks.
static_assert(MixerLedger::kNowhere == PA_INVALID_INDEX);

std::atomic<std::uint32_t> gMixers{0};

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

// The raw volume behind an earlier reading, where it still stands for the
// level to write; the mapped level otherwise.
pa_volume_t RawFor(std::uint16_t level, std::uint32_t known) {
    if (PA_VOLUME_IS_VALID(known) && PulseMixer::FromPulseVolume(known) == level)
        return known;
    return PulseMixer::ToPulseVolume(level);
}

} // namespace

struct PulseMixer::Sink {
    pa_context* context = nullptr;
    std::uint32_t index = PA_INVALID_INDEX;
    pa_channel_map map{};
    pa_cvolume volume{};
};

PulseMixer::PulseMixer()
    : self_(ThisProcess(++gMixers)),
      ledger_(
          {}, [this](const MixerLedger::Holder& h) { return vouch(h); },
          [this](const std::string& text) { told(text); }),
      server_(kRetryPause) {
    // Without an event loop there is nobody to tell of the server's coming.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || app->thread() != QThread::currentThread())
        return;
    client_ = PulseClient::shared();
    comeBack_ = QObject::connect(client_.get(), &PulseClient::ready, client_.get(),
                                 [this](bool again) { serverReady(again); });
    appeared_ = QObject::connect(client_.get(), &PulseClient::devicesChanged, client_.get(),
                                 [this] { devicesChanged(); });
}

PulseMixer::~PulseMixer() {
    QObject::disconnect(comeBack_);
    QObject::disconnect(appeared_);
    if (saved_ == Saved::Yes)
        update([this](MixerLedger& ledger) { ledger.Drop(kWaveOut, self_); });
}

bool PulseMixer::update(const std::function<void(MixerLedger&)>& change) {
    clientsAsked_ = false;
    return ledger_.Update(change);
}

void PulseMixer::told(const std::string& text) {
    Diagnose(QString::fromStdString(text));
    ledgerProblem_ = text;
    if (onLedgerProblem_)
        onLedgerProblem_(text);
}

bool PulseMixer::vouch(const MixerLedger::Holder& holder) {
    if (!ProcessAlive(holder))
        return false;
    if (holder.pid == self_.pid)
        return true;
    const std::vector<MixerLedger::Holder>* marked = markedClients();
    return marked == nullptr ||
           std::any_of(marked->begin(), marked->end(), [&](const MixerLedger::Holder& h) {
               return h.pid == holder.pid && h.start == holder.start;
           });
}

const std::vector<MixerLedger::Holder>* PulseMixer::markedClients() {
    if (!clientsAsked_) {
        clientsAsked_ = true;
        clients_.reset();
        const auto deadline = Clock::now() + kCallBudget;
        pa_context* context = connection(deadline);
        std::vector<MixerLedger::Holder> found;
        const auto onClient = [](pa_context*, const pa_client_info* info, int eol, void* data) {
            if (eol == 0 && info != nullptr)
                if (const auto holder = MarkedProcess(info->proplist))
                    static_cast<std::vector<MixerLedger::Holder>*>(data)->push_back(*holder);
        };
        // Others that lost the server with this program are on their way back.
        if (context != nullptr && Clock::now() >= returnedUntil_ &&
            server_.finish(pa_context_get_client_info_list(context, onClient, &found), deadline))
            clients_ = std::move(found);
    }
    return clients_ ? &*clients_ : nullptr;
}

pa_context* PulseMixer::connection(Clock::time_point deadline) {
    bool fresh = false;
    pa_context* context = server_.ready(deadline, &fresh);
    if (context != nullptr && fresh) {
        // A connection made anew: the server may have come back just now.
        if (connectedBefore_)
            returnedUntil_ = std::max(returnedUntil_, Clock::now() + kAppearWindow);
        connectedBefore_ = true;
    }
    return context;
}

void PulseMixer::serverReady(bool again) {
    if (saved_ != Saved::Owed && !again)
        return;
    server_.retryNow();
    returnedUntil_ = Clock::now() + kAppearWindow;
    if (saved_ == Saved::Owed)
        save();
    if (saved_ == Saved::Yes && written_)
        set(*written_);
}

// A server may take connections before its devices are there and name its
// defaults only afterwards: what appears meanwhile gets the level.
void PulseMixer::devicesChanged() {
    if (saved_ == Saved::Owed) {
        server_.retryNow();
        save();
    } else if (Clock::now() >= returnedUntil_) {
        return;
    }
    if (saved_ == Saved::Yes && written_)
        set(*written_);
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
    Level level;
    if (read(level))
        word = level.word;
}

void PulseMixer::setWaveOutVolume(std::uint32_t word) {
    written_ = word;
    // The level found comes first: the server may be there by now.
    if (saved_ == Saved::Owed)
        save();
    set(word);
}

void PulseMixer::saveWaveOutVolume(std::uint32_t& word) {
    if (save())
        word = found_.word;
}

void PulseMixer::restoreWaveOutVolume(std::uint32_t) {
    // Nothing read, nothing to put back.
    if (saved_ != Saved::Yes)
        return;
    saved_ = Saved::PutBack;
    update([this](MixerLedger& ledger) {
        std::optional<Level> due;
        if (ledger.Holds(kWaveOut, self_))
            due = ledger.Leave(kWaveOut, self_);
        else if (!ledger.Held(kWaveOut))
            due = found_; // the ledger was lost: what this program found
        if (due)
            write(due->word, *due);
    });
}

bool PulseMixer::save() {
    bool got = false;
    Level reading;
    update([&](MixerLedger& ledger) {
        got = read(reading);
        if (got)
            ledger.Join(kWaveOut, self_, reading);
    });
    if (got) {
        found_ = reading;
        saved_ = Saved::Yes;
    } else if (saved_ != Saved::Yes) {
        saved_ = Saved::Owed;
    }
    return got;
}

void PulseMixer::set(std::uint32_t word) {
    if (saved_ != Saved::Yes) {
        write(word, lastRead_);
        return;
    }
    update([&](MixerLedger& ledger) {
        if (write(word, lastRead_))
            ledger.Wrote(kWaveOut, self_, word);
    });
}

bool PulseMixer::read(Level& level) {
    Sink sink;
    if (!findSink(sink, Clock::now() + kCallBudget))
        return false;
    const RawPair raw = RawOf(sink.map, sink.volume);
    level = {MakeVolumeWord(FromPulseVolume(raw.left), FromPulseVolume(raw.right)), sink.index,
             raw.left, raw.right};
    lastRead_ = level;
    return true;
}

// The server has one more volume step than a word can tell apart (50 % and
// 50.0015 % read as the same word): a word that matches an earlier reading
// of the same sink is written as the raw levels read, so that a restore
// leaves the sink exactly as found.
bool PulseMixer::write(std::uint32_t word, const Level& exact) {
    const auto deadline = Clock::now() + kCallBudget;
    Sink sink;
    if (!findSink(sink, deadline))
        return false;
    RawPair raw{ToPulseVolume(LeftLevel(word)), ToPulseVolume(RightLevel(word))};
    if (exact.where == sink.index) {
        raw.left = RawFor(LeftLevel(word), exact.left);
        raw.right = RawFor(RightLevel(word), exact.right);
    }
    ApplyRaw(sink.map, sink.volume, raw);
    // Wait for the server's answer: a restore just before exit must land.
    return server_.finish(pa_context_set_sink_volume_by_index(sink.context, sink.index,
                                                              &sink.volume, nullptr, nullptr),
                          deadline);
}

bool PulseMixer::findSink(Sink& found, Clock::time_point deadline) {
    pa_context* context = connection(deadline);
    if (!context)
        return false;
    SinkLookup sink;
    if (!server_.finish(pa_context_get_sink_info_by_name(context, "@DEFAULT_SINK@", onSink, &sink),
                        deadline) ||
        !sink.found)
        return false;
    found = {context, sink.index, sink.map, sink.volume};
    return true;
}

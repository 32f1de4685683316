#pragma once

#include "Mixer.h"
#include "MixerLedger.h"
#include "MixerLedgerFile.h"
#include "PulseConnection.h"

#include <QMetaObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PulseClient;
struct pa_context;

// The mixer on a PulseAudio (or PipeWire) server. Wave-out device 0 is the
// default sink: front-left is the low word, front-right the high word, a
// mono sink uses the low word. A level l maps linearly onto
// round(l * 65536 / 65535), so a word read and written back comes out the
// same. The auxiliary devices do nothing (reads leave the word, writes
// change nothing): the server has no playback lines to mute, and its
// sources are what the oscilloscope and every other program record from.
//
// Every call talks to the server itself and gives up after about a second:
// a missing or stuck server leaves the words and the devices as they are.
// After a failure the next attempt to connect waits a little, so a dead
// server costs at most one timeout per burst of calls.
//
// A save and a restore go through the ledger that all the user's running
// programs share (MixerLedgerFile): the level put back when the last of
// them leaves is the one found before the first of them changed it. A
// level is put back only if it was read: a save that finds no server saves
// nothing, and is made up for as soon as the server can be read, before
// the next level is set.
//
// A holder of the ledger counts while its process runs and, where the
// server can tell, while that process has a connection of ours there
// (PulseProcessMark): a ledger that names some other live process holds
// nothing back. For a few seconds after the server came back the others
// may still be on their way, and count all the same.
//
// A place of the ledger that cannot be used safely is said once on
// standard error (MixerLedgerFile) and kept for the window to show.
//
// In a Qt program whose devices stream through PulseClient, the mixer also
// hears when the sound server comes: a save that is still owed is made,
// and the level last set is set again, also when a server that went away
// comes back and starts from its own levels. For a few seconds after that,
// the level is set again whenever a device appears or a default changes.
class PulseMixer final : public Mixer {
public:
    PulseMixer();
    ~PulseMixer() override;
    PulseMixer(const PulseMixer&) = delete;
    PulseMixer& operator=(const PulseMixer&) = delete;

    void getWaveOutVolume(std::uint32_t& word) override;
    void setWaveOutVolume(std::uint32_t word) override;
    void getAuxVolume(int, std::uint32_t&) override {}
    void setAuxVolume(int, std::uint32_t) override {}
    void saveWaveOutVolume(std::uint32_t& word) override;
    void restoreWaveOutVolume(std::uint32_t word) override;

    // What was last said of the ledger's places that could not be used, in
    // Czech; nothing while all is well.
    const std::optional<std::string>& ledgerProblem() const { return ledgerProblem_; }
    // Told of each such text as it is said, on the caller's thread.
    void setOnLedgerProblem(std::function<void(const std::string&)> told) {
        onLedgerProblem_ = std::move(told);
    }

    // The level mapping, exposed for the tests.
    static std::uint32_t ToPulseVolume(std::uint16_t level);
    static std::uint16_t FromPulseVolume(std::uint32_t volume);

private:
    using Clock = PulseConnection::Clock;
    using Level = MixerLedger::Level;
    struct Sink;

    bool findSink(Sink& found, Clock::time_point deadline);
    // The connection, and whether it was made anew after an earlier one.
    pa_context* connection(Clock::time_point deadline);
    // Whether `holder` still counts in the ledger.
    bool vouch(const MixerLedger::Holder& holder);
    // The processes with a connection of ours on the server, asked once per
    // change of the ledger; null where the server cannot tell now.
    const std::vector<MixerLedger::Holder>* markedClients();
    bool update(const std::function<void(MixerLedger&)>& change);
    void told(const std::string& text);
    bool read(Level& level);
    // `exact` holds the server's own levels behind a word read earlier: a
    // word that matches them is written as they were.
    bool write(std::uint32_t word, const Level& exact);
    bool save();
    void set(std::uint32_t word);
    // The server is there, `again` after it went away: what is owed to it.
    void serverReady(bool again);
    void devicesChanged();

    enum class Saved { No, Owed, Yes, PutBack };
    Saved saved_ = Saved::No;
    Level found_;    // what the last save read
    Level lastRead_; // what the last read found
    std::optional<std::uint32_t> written_;
    Clock::time_point returnedUntil_{};
    bool connectedBefore_ = false;
    bool clientsAsked_ = false;
    std::optional<std::vector<MixerLedger::Holder>> clients_;
    std::optional<std::string> ledgerProblem_;
    std::function<void(const std::string&)> onLedgerProblem_;

    MixerLedger::Holder self_;
    MixerLedgerFile ledger_;
    PulseConnection server_;
    std::shared_ptr<PulseClient> client_;
    QMetaObject::Connection comeBack_;
    QMetaObject::Connection appeared_;
};

#pragma once

#include "Mixer.h"
#include "PulseConnection.h"

#include <QMetaObject>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class PulseClient;

// The mixer on a PulseAudio (or PipeWire) server. Wave-out device 0 is the
// default sink; auxiliary devices 1 to 5 are the first five sources that are
// not monitors, by index. Front-left is the low word, front-right the high
// word, a mono device uses the low word. A level l maps linearly onto
// round(l * 65536 / 65535), so a word read and written back comes out the
// same.
//
// Every call talks to the server itself and gives up after about a second:
// a missing or stuck server leaves the words and the devices as they are.
// After a failure the next attempt to connect waits a little, so a dead
// server costs at most one timeout per burst of calls.
//
// In a Qt program whose devices stream through PulseClient, the mixer also
// hears when the sound server comes back after it went away, and writes the
// words last written to each device again: a restarted server starts from
// its own levels. Nothing is read. For a few seconds after the return, the
// words are written again whenever a device appears or a default changes.
class PulseMixer final : public Mixer {
public:
    PulseMixer();
    ~PulseMixer() override;
    PulseMixer(const PulseMixer&) = delete;
    PulseMixer& operator=(const PulseMixer&) = delete;

    void getWaveOutVolume(std::uint32_t& word) override;
    void setWaveOutVolume(std::uint32_t word) override;
    void getAuxVolume(int device, std::uint32_t& word) override;
    void setAuxVolume(int device, std::uint32_t word) override;

    // Writes each device's last written word again.
    void writeAgain();
    // Writes the words again if the server returned a moment ago.
    void writeAppeared();

    // The level mapping, exposed for the tests.
    static std::uint32_t ToPulseVolume(std::uint16_t level);
    static std::uint16_t FromPulseVolume(std::uint32_t volume);

private:
    using Clock = PulseConnection::Clock;
    struct Device;

    bool findDevice(int device, Device& found, Clock::time_point deadline);
    void read(int device, std::uint32_t& word);
    void write(int device, std::uint32_t word);
    void writeAll();

    // The raw levels behind the last word read from each device. The server
    // has one more volume step than a word can tell apart (50 % and 50.0015 %
    // read as the same word), so writing that word back uses the raw levels
    // and a restore leaves the device exactly as found.
    struct RawLevels {
        bool valid = false;
        bool isSink = false;
        std::uint32_t index = 0;
        std::uint32_t word = 0;
        std::uint32_t left = 0;
        std::uint32_t right = 0;
    };
    RawLevels raw_[6];
    std::array<std::optional<std::uint32_t>, 6> written_;
    Clock::time_point returnedUntil_{};

    PulseConnection server_;
    std::shared_ptr<PulseClient> client_;
    QMetaObject::Connection comeBack_;
    QMetaObject::Connection appeared_;
};

#pragma once

#include "FirstSoundListener.h"
#include "RingPlayer.h"

#include <chrono>
#include <cmath>
#include <cstdint>

// How soon a change of what a ring player's fill computes is heard on the
// test server's sink "cable": the ring plays a soft sine in blocks of the
// given size until the change and a loud one after it. Shared by the server
// tests and the benchmarks; header only.
class RingChangeProbe {
public:
    RingChangeProbe(RingPlayer& player, int blockBytes)
        : listener_(kLoud / 2), blockBytes_(blockBytes) {
        player.setOnFillBuffer([this, &player](std::int16_t* buffer, int& size) {
            if (amplitude_ == kLoud && predicted_ < 0)
                predicted_ = Seconds(FirstSoundListener::Clock::now()) +
                             static_cast<double>(player.queuedFrames()) / RingPlayer::kSampleRate;
            size = blockBytes_;
            for (int i = 0; i < size / 2; ++i)
                buffer[i] = static_cast<std::int16_t>(std::lround(amplitude_ * std::sin(i * 0.1)));
            return true;
        });
    }

    bool ok() const { return listener_.ok(); }

    // Seconds from the change to the first loud sample; negative when none
    // came within 10 s. The ring must be playing.
    double measure() {
        amplitude_ = kSoft;
        predicted_ = -1;
        // Long enough for the soft sine to fill the whole ring, and for a
        // ring that queues more than it should to play out the loud one.
        SpinEventsFor(std::chrono::milliseconds(blockBytes_ * 5 * 1000 / 88200 + 1700));
        listener_.arm();
        const auto start = FirstSoundListener::Clock::now();
        start_ = Seconds(start);
        amplitude_ = kLoud;
        SpinEventsFor(std::chrono::seconds(10), [this] { return listener_.heard() != 0; });
        if (listener_.heard() == 0)
            return -1;
        return std::chrono::duration<double>(
                   FirstSoundListener::Clock::duration(listener_.heard()) -
                   start.time_since_epoch())
            .count();
    }

    // Seconds from the change to when the player, asked inside the fill of
    // the first loud block, said that block's first sample would be heard.
    double predicted() const { return predicted_ - start_; }

private:
    static double Seconds(FirstSoundListener::Clock::time_point t) {
        return std::chrono::duration<double>(t.time_since_epoch()).count();
    }

    static constexpr int kSoft = 2000;
    static constexpr int kLoud = 20000;

    FirstSoundListener listener_;
    int blockBytes_;
    int amplitude_ = kSoft;
    double start_ = 0;
    double predicted_ = -1;
};

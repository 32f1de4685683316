#pragma once

#include <QCoreApplication>

#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <thread>

// Listens to the test server's output sink "cable" on its own thread and
// notes when the first sample louder than a threshold arrived after arm(),
// dating each sample by its place in the small fragment it came in. Shared
// by the server tests and the benchmarks.
class FirstSoundListener {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kRate = 44100;
    static constexpr std::size_t kFragment = 64; // 1.5 ms

    explicit FirstSoundListener(int threshold = 100) : threshold_(threshold) {
        const pa_sample_spec format{PA_SAMPLE_S16LE, kRate, 1};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = kFragment * 2;
        stream_ = pa_simple_new(nullptr, "bench", PA_STREAM_RECORD, "cable.monitor", "first sound",
                                &format, nullptr, &attr, nullptr);
        if (stream_ != nullptr)
            reader_ = std::thread([this] { run(); });
    }
    ~FirstSoundListener() {
        quit_ = true;
        if (reader_.joinable())
            reader_.join();
        if (stream_ != nullptr)
            pa_simple_free(stream_);
    }
    FirstSoundListener(const FirstSoundListener&) = delete;
    FirstSoundListener& operator=(const FirstSoundListener&) = delete;

    bool ok() const { return stream_ != nullptr; }
    void arm() {
        heard_ = 0;
        armed_ = true;
    }
    // Nanoseconds on the steady clock, 0 while nothing was heard.
    Clock::rep heard() const { return heard_; }

private:
    void run() {
        std::int16_t buf[kFragment];
        while (!quit_) {
            if (pa_simple_read(stream_, buf, sizeof buf, nullptr) < 0)
                return;
            const auto now = Clock::now();
            if (!armed_)
                continue;
            for (std::size_t i = 0; i < kFragment; ++i) {
                if (std::abs(buf[i]) > threshold_) {
                    const auto back =
                        std::chrono::nanoseconds((kFragment - i) * 1'000'000'000 / kRate);
                    heard_ = (now - back).time_since_epoch().count();
                    armed_ = false;
                    break;
                }
            }
        }
    }

    int threshold_;
    pa_simple* stream_ = nullptr;
    std::thread reader_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> armed_{false};
    std::atomic<Clock::rep> heard_{0};
};

// Runs the event loop, which feeds the players, for `span` or until `done`.
inline void SpinEventsFor(std::chrono::milliseconds span, const std::function<bool()>& done = {}) {
    const auto end = FirstSoundListener::Clock::now() + span;
    while (FirstSoundListener::Clock::now() < end && !(done && done())) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

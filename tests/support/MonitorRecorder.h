#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Records what the test server's output sink plays, from its monitor source,
// as mono 16-bit samples at the rate asked for (the server resamples).
class MonitorRecorder {
public:
    explicit MonitorRecorder(int sampleRate, const char* source = "cable.monitor");
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    bool ok() const { return stream_ != nullptr; }
    const std::string& error() const { return error_; }
    // Blocks until `count` samples have been recorded; empty on failure.
    std::vector<std::int16_t> record(std::size_t count);

private:
    struct pa_simple* stream_ = nullptr;
    std::string error_;
};

// Records `count` samples on another thread while this one runs the event
// loop, which is what feeds the players under test. Empty on failure.
std::vector<std::int16_t> RecordWhileEventsRun(MonitorRecorder& recorder, std::size_t count);

// True when a sound server answers. With SOUNDLAB_REQUIRE_SERVER=1 in the
// environment a missing server is a failure, otherwise the test is skipped.
bool SoundServerAvailable();
bool SoundServerRequired();

// In a test or its SetUp: no server skips the test, or fails it when a
// server is required.
#define SOUNDLAB_NEED_SOUND_SERVER()                                                               \
    do {                                                                                           \
        if (!SoundServerAvailable()) {                                                             \
            if (SoundServerRequired())                                                             \
                FAIL() << "no sound server answers";                                               \
            GTEST_SKIP() << "no sound server";                                                     \
        }                                                                                          \
    } while (false)

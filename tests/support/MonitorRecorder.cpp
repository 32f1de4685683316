/*
 * Captures audio through PulseAudio's blocking simple API. The constructor opens the stream or
 * keeps the error text, record() reads a fixed count from it, and RecordWhileEventsRun() moves
 * that blocking read to a second thread so the caller's Qt events go on. Two further functions
 * probe for a server and read whether one is required.
 */
#include "MonitorRecorder.h"

#include <QTest>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

MonitorRecorder::MonitorRecorder(int sampleRate, const char* source) {
    pa_sample_spec format{};
    format.format = PA_SAMPLE_S16LE;
    format.rate = static_cast<std::uint32_t>(sampleRate);
    format.channels = 1;
    // Small fragments so the recording starts close to when it is asked for.
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    // In bytes: 44100 / 50 * 2 = 1764, which is 20 ms of mono 16-bit sound.
    attr.fragsize = static_cast<std::uint32_t>(sampleRate / 50 * 2);
    int err = 0;
    stream_ = pa_simple_new(nullptr, "soundlab-tests", PA_STREAM_RECORD, source, "monitor", &format,
                            nullptr, &attr, &err);
    if (stream_ == nullptr)
        error_ = pa_strerror(err);
}

MonitorRecorder::~MonitorRecorder() {
    if (stream_ != nullptr)
        pa_simple_free(stream_);
}

std::vector<std::int16_t> MonitorRecorder::record(std::size_t count) {
    std::vector<std::int16_t> samples(count);
    int err = 0;
    // With no stream, the constructor's error text stays as it is.
    if (stream_ == nullptr ||
        pa_simple_read(stream_, samples.data(), count * sizeof(std::int16_t), &err) < 0) {
        if (stream_ != nullptr)
            error_ = pa_strerror(err);
        return {};
    }
    return samples;
}

std::vector<std::int16_t> RecordWhileEventsRun(MonitorRecorder& recorder, std::size_t count) {
    std::vector<std::int16_t> out;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        out = recorder.record(count);
        done = true;
    });
    // The flag is set after out is written, and join() comes before out is read, so the two
    // threads never touch it together.
    while (!done)
        QTest::qWait(2);
    reader.join();
    return out;
}

bool SoundServerAvailable() {
    pa_sample_spec format{PA_SAMPLE_S16LE, 44100, 1};
    int err = 0;
    pa_simple* s = pa_simple_new(nullptr, "soundlab-probe", PA_STREAM_RECORD, nullptr, "probe",
                                 &format, nullptr, nullptr, &err);
    if (s == nullptr)
        return false;
    pa_simple_free(s);
    return true;
}

bool SoundServerRequired() {
    const char* v = std::getenv("SOUNDLAB_REQUIRE_SERVER");
    return v != nullptr && std::strcmp(v, "1") == 0;
}

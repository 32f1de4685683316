/*
 * Measures loudness by opening a new recorder for each try and scanning its samples for the
 * largest magnitude.
 */
#include "MonitorLevel.h"

#include "MonitorRecorder.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>

int LoudestOnMonitor(double seconds, const char* source) {
    constexpr int kRate = 44100;
    MonitorRecorder recorder(kRate, source);
    if (!recorder.ok())
        return -1;
    const std::vector<std::int16_t> s =
        RecordWhileEventsRun(recorder, static_cast<std::size_t>(kRate * seconds));
    if (s.empty())
        return -1;
    int loudest = 0;
    // Widening to int first lets -32768 count as 32768, which 16 bits cannot hold.
    for (std::int16_t v : s)
        loudest = std::max(loudest, std::abs(static_cast<int>(v)));
    return loudest;
}

bool HeardWithin(int ms, int atLeast, const char* source) {
    // Each try records 0.3 s, about 13230 samples, so the last one can end after ms.
    return QTest::qWaitFor([&] { return LoudestOnMonitor(0.3, source) >= atLeast; }, ms);
}

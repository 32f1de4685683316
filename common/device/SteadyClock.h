#pragma once

#include <QElapsedTimer>

#include <cstdint>
#include <functional>

// Nanoseconds on a steady clock, from when the clock was made; the type
// tests replace with a clock they move themselves.
using NanoClock = std::function<std::int64_t()>;

inline NanoClock SteadyClock() {
    QElapsedTimer timer;
    timer.start();
    return [timer] { return timer.nsecsElapsed(); };
}

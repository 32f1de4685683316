#pragma once

#include "SteadyClock.h"

#include <QElapsedTimer>

// A steady clock four times as fast as the wall's, for the loopback in the
// windows' tests: the window's drawing, slow in a sanitizer's build, must
// not stall the loopback for longer than it catches up on.
inline NanoClock FastClock() {
    QElapsedTimer timer;
    timer.start();
    return [timer] { return timer.nsecsElapsed() * 4; };
}

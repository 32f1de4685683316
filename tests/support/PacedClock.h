#pragma once

#include "SteadyClock.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>

// A clock for the loopback that runs up to `speed` times as fast as the
// wall's, and never faster than the program keeps up with: it moves on by
// `speed` ms each time the event loop comes round to it, once a millisecond
// at most. A slow build (a sanitizer's) then measures as a fast one does,
// only longer, where a clock so many times the wall's would leave the
// loopback behind and skip what it could not catch up on.
class PacedClock {
public:
    explicit PacedClock(int speed = 20) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout,
                         [now = now_, step = speed * std::int64_t{1'000'000}] { *now += step; });
        timer_.start();
    }
    NanoClock clock() const {
        return [now = now_] { return *now; };
    }

private:
    std::shared_ptr<std::int64_t> now_ = std::make_shared<std::int64_t>(0);
    QTimer timer_;
};

/*
 * A first block the callback refuses leaves the player closed, yet counts in starts and fills.
 */
#include "FakeRingPlayer.h"

bool FakeRingPlayer::start() {
    ++starts;
    if (open_ || !canStart)
        return false;
    if (!fill())
        return false;
    open_ = true;
    return true;
}

bool FakeRingPlayer::fill() {
    ++fills;
    size = kBufferBytes;
    return onFillBuffer_ && onFillBuffer_(buffer.data(), size);
}

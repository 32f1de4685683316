/*
 * Logs each call before acting, so onPlay already finds its own call in the list.
 */
#include "FakeTonePlayer.h"

bool FakeTonePlayer::playLooped(const char* path) {
    calls.push_back(std::string("playLooped ") + path);
    if (onPlay)
        onPlay(path);
    return playResult;
}

bool FakeTonePlayer::stop() {
    calls.push_back("stop");
    return stopResult;
}

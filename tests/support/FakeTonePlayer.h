#pragma once

#include "TonePlayer.h"

#include <functional>
#include <string>
#include <vector>

// Records the calls made to the player ("playLooped PATH", "stop") and
// answers with the results a test sets. onPlay, when set, runs inside
// playLooped, to look at the file at the moment it is handed over.
class FakeTonePlayer final : public TonePlayer {
public:
    bool playLooped(const char* path) override;
    bool stop() override;

    bool playResult = true;
    bool stopResult = true;
    std::function<void(const char* path)> onPlay;
    std::vector<std::string> calls;
};

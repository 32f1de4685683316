#pragma once

#include "Mixer.h"

// A mixer without devices: every read fails and every write does nothing.
class NoMixer final : public Mixer {
public:
    void getWaveOutVolume(std::uint32_t&) override {}
    void setWaveOutVolume(std::uint32_t) override {}
    void getAuxVolume(int, std::uint32_t&) override {}
    void setAuxVolume(int, std::uint32_t) override {}
};

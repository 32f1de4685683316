#pragma once

#include <cstdint>

// The system mixer as the programs see it: wave-out device 0 and auxiliary
// devices 1 to 5, each with one volume word. A read that fails leaves the
// word untouched; a write to a device that does not exist does nothing.
class Mixer {
public:
    virtual ~Mixer() = default;
    virtual void getWaveOutVolume(std::uint32_t& word) = 0;
    virtual void setWaveOutVolume(std::uint32_t word) = 0;
    virtual void getAuxVolume(int device, std::uint32_t& word) = 0;
    virtual void setAuxVolume(int device, std::uint32_t word) = 0;
};

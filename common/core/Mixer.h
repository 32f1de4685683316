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

    // The reads of a save and the writes of a restore. They are plain reads
    // and writes, except on a mixer that other programs change too: there a
    // restore may have to put back what the first of them found, or leave
    // the level to the others.
    virtual void saveWaveOutVolume(std::uint32_t& word) { getWaveOutVolume(word); }
    virtual void restoreWaveOutVolume(std::uint32_t word) { setWaveOutVolume(word); }
    virtual void saveAuxVolume(int device, std::uint32_t& word) { getAuxVolume(device, word); }
    virtual void restoreAuxVolume(int device, std::uint32_t word) { setAuxVolume(device, word); }
};

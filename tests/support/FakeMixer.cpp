/*
 * Logs each call before looking at the device, so calls to a missing device are recorded too;
 * reading one leaves the caller's word as it was.
 */
#include "FakeMixer.h"

#include <cstdio>

namespace {

std::string Hex(std::uint32_t word) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(word));
    return text;
}

} // namespace

void FakeMixer::getWaveOutVolume(std::uint32_t& word) {
    calls_.push_back("waveOutGet");
    if (devices_[0])
        word = *devices_[0];
}

void FakeMixer::setWaveOutVolume(std::uint32_t word) {
    calls_.push_back("waveOutSet " + Hex(word));
    if (devices_[0])
        devices_[0] = word;
}

void FakeMixer::getAuxVolume(int device, std::uint32_t& word) {
    calls_.push_back("auxGet " + std::to_string(device));
    // Device 0 is refused here because wave-out has its own calls; a number above 5 would overrun
    // the array.
    if (device >= 1 && device <= 5 && devices_[device])
        word = *devices_[device];
}

void FakeMixer::setAuxVolume(int device, std::uint32_t word) {
    calls_.push_back("auxSet " + std::to_string(device) + " " + Hex(word));
    if (device >= 1 && device <= 5 && devices_[device])
        devices_[device] = word;
}

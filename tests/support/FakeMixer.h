#pragma once

#include "Mixer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A mixer in memory that writes down every call in order, e.g. "waveOutGet",
// "waveOutSet 0x0000FFFF", "auxGet 3", "auxSet 5 0xFFFFEFFF". A device set
// to std::nullopt is missing: its read fails and its write does nothing.
class FakeMixer final : public Mixer {
public:
    void getWaveOutVolume(std::uint32_t& word) override;
    void setWaveOutVolume(std::uint32_t word) override;
    void getAuxVolume(int device, std::uint32_t& word) override;
    void setAuxVolume(int device, std::uint32_t word) override;

    // Device 0 is wave-out, 1 to 5 the auxiliary devices.
    std::optional<std::uint32_t>& device(int n) { return devices_.at(static_cast<std::size_t>(n)); }
    std::vector<std::string>& calls() { return calls_; }

private:
    std::array<std::optional<std::uint32_t>, 6> devices_{};
    std::vector<std::string> calls_;
};

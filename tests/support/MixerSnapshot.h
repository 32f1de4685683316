#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// The tests' sound server's sinks and sources as pactl reports them, to
// compare every device's volumes before and after what a test does.
using Volumes = std::vector<std::uint32_t>;

// Raw volumes in channel order.
struct PaDevice {
    std::string channels;
    Volumes volume;
    bool mute = false;
    bool operator==(const PaDevice&) const = default;
};

void PrintTo(const PaDevice& device, std::ostream* os);

// Keyed "sink NAME" or "source NAME"; empty (and a test failure) when pactl
// fails.
using Snapshot = std::map<std::string, PaDevice>;

Snapshot TakeSnapshot();

// Sets the raw volumes of "sink NAME" or "source NAME".
void SetRaw(const std::string& key, const Volumes& volume);

// The devices the programs address: wave-out 0 and auxiliary 1 to 5.
inline const char* const kWaveOut = "sink cable";
inline const char* const kAux[] = {"source cable_in", "source aux2", "source aux3", "source aux4",
                                   "source aux5"};

#pragma once

#include "Mixer.h"

#include <array>
#include <cstdint>

// Saves the mixer levels a program finds, sets the ones it needs and puts
// the saved ones back. Devices are visited in the order 3, 2, 4, 1, 5.
class MixerGuard {
public:
    explicit MixerGuard(Mixer& mixer) : mixer_(mixer) {}

    void Save();
    void Restore();
    // Restore only when something was saved: an emergency exit before the
    // first save must not write the zero words over the user's levels.
    void RestoreIfSaved();
    // Synthesizers: aux 3, 2 and 4 silent, aux 5 open, aux 1 silent.
    void SynthesizerMute();
    void SetWaveOut(std::uint32_t word);

    std::uint32_t SavedWaveOutVolume() const { return savedWaveOut_; }
    const std::array<std::uint32_t, 5>& SavedAuxVolume() const { return savedAux_; }
    bool HasSaved() const { return saved_; }

private:
    Mixer& mixer_;
    std::uint32_t savedWaveOut_ = 0;
    std::array<std::uint32_t, 5> savedAux_{}; // index n - 1 holds aux device n
    bool saved_ = false;
};

/*
 * Copies the wave-out and auxiliary levels into members and writes them back from there; muting
 * and setting change the mixer but not those copies.
 */
#include "MixerGuard.h"

#include "VolumeWord.h"

namespace {
constexpr int kAuxOrder[] = {3, 2, 4, 1, 5};
}

void MixerGuard::Save() {
    mixer_.saveWaveOutVolume(savedWaveOut_);
    for (int device : kAuxOrder)
        mixer_.saveAuxVolume(device, savedAux_[device - 1]);
    // Stays set after a restore, so the same levels can be put back again.
    saved_ = true;
}

void MixerGuard::Restore() {
    mixer_.restoreWaveOutVolume(savedWaveOut_);
    for (int device : kAuxOrder)
        mixer_.restoreAuxVolume(device, savedAux_[device - 1]);
}

void MixerGuard::RestoreIfSaved() {
    if (saved_)
        Restore();
}

void MixerGuard::SynthesizerMute() {
    mixer_.setAuxVolume(3, 0);
    mixer_.setAuxVolume(2, 0);
    mixer_.setAuxVolume(4, 0);
    mixer_.setAuxVolume(5, MakeVolumeWord(0xEFFF, 0xFFFF));
    mixer_.setAuxVolume(1, 0);
}

void MixerGuard::SetWaveOut(std::uint32_t word) {
    mixer_.setWaveOutVolume(word);
}

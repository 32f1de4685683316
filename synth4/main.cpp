/*
 * Hands the four-harmonic window type to RunSynthesizer and returns its result as the exit code.
 */
#include "Tovtone4.h"

#include "SynthesizerMain.h"

int main(int argc, char** argv) {
    return RunSynthesizer<ovtone4::Tovtone4>(
        argc, argv, "ovtone4", "Four-harmonic synthesizer with phase shifts on the sound card.",
        SOUNDLAB_DESKTOP_ID, false);
}

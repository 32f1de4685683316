/*
 * Starts the shared synthesizer runner with Tovtone4 as its window.
 */
#include "Tovtone4.h"

#include "SynthesizerMain.h"

int main(int argc, char** argv) {
    return RunSynthesizer<ovtone4::Tovtone4>(argc, argv, "ovtone4", SOUNDLAB_DESKTOP_ID, false);
}

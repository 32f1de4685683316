/*
 * Hands the thirty-harmonic window type to the shared start-up template and returns its exit code.
 */
#include "Synth30Form.h"

#include "SynthesizerMain.h"

int main(int argc, char** argv) {
    return RunSynthesizer<ovtone30::TForm1>(argc, argv, "ovtone30",
                                            "Thirty-harmonic synthesizer on the sound card.",
                                            SOUNDLAB_DESKTOP_ID, true);
}

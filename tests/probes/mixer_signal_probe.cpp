// Sets the mixer the way a synthesizer does at activation, with the
// wave-out word of its argument (VolumeWord(3) without one), says "ready"
// and waits for a signal; the levels it found must be back when it has
// ended, unless others still run.
#include "MixerGuard.h"
#include "PulseMixer.h"
#include "ShutdownGuard.h"
#include "VolumeWord.h"

#include <QApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::uint32_t word =
        argc > 1 ? static_cast<std::uint32_t>(std::stoul(argv[1], nullptr, 0)) : VolumeWord(3);

    PulseMixer mixer;
    MixerGuard guard(mixer);
    ShutdownGuard shutdown([&guard] { guard.RestoreIfSaved(); });
    guard.Save();
    guard.SynthesizerMute();
    guard.SetWaveOut(word);

    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}

// Sets the mixer the way a synthesizer does at activation, says "ready" and
// waits for a signal; the levels it found must be back when it has ended.
#include "MixerGuard.h"
#include "PulseMixer.h"
#include "ShutdownGuard.h"
#include "VolumeWord.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    PulseMixer mixer;
    MixerGuard guard(mixer);
    ShutdownGuard shutdown([&guard] { guard.RestoreIfSaved(); });
    guard.Save();
    guard.SynthesizerMute();
    guard.SetWaveOut(VolumeWord(3));

    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}

// A synthesizer's start in a directory where "Vzor.wav" cannot be written:
// prints the mixer calls and the boxes shown; must end with exit code 1
// after putting the saved levels back.
#include "FakeTonePlayer.h"
#include "FileCalls.h"
#include "Mixer.h"
#include "MixerGuard.h"
#include "ModalBoxWatcher.h"
#include "ShutdownGuard.h"
#include "ToneLoop.h"
#include "VolumeWord.h"

#include <QApplication>

#include <cstdio>

namespace {

// Reads back distinct words (wave-out 0x0A0B0C0D, aux n 0x00n000n0) and
// prints every write.
class PrintingMixer final : public Mixer {
public:
    void getWaveOutVolume(std::uint32_t& word) override { word = 0x0A0B0C0D; }
    void setWaveOutVolume(std::uint32_t word) override { std::printf("set wave %08X\n", word); }
    void getAuxVolume(int device, std::uint32_t& word) override {
        word = 0x00100010u * static_cast<std::uint32_t>(device);
    }
    void setAuxVolume(int device, std::uint32_t word) override {
        std::printf("set aux %d %08X\n", device, word);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    PrintingMixer mixer;
    MixerGuard guard(mixer);
    ShutdownGuard shutdown([&guard] { guard.RestoreIfSaved(); });
    guard.Save();
    guard.SynthesizerMute();
    guard.SetWaveOut(VolumeWord(3));

    ModalBoxWatcher watcher;
    FakeTonePlayer player;
    player.onPlay = [](const char*) { std::puts("played"); };
    ToneLoop loop(player, SystemFileCalls(), nullptr, [&] {
        for (const auto& box : watcher.seen())
            std::printf("box %s|%s|%d|%s\n", qPrintable(box.caption), qPrintable(box.text),
                        static_cast<int>(box.icon), qPrintable(box.buttons.join(',')));
        shutdown.exitNow(1);
    });
    std::puts("start");
    loop.StartToneLoop(22, ToneSamples{});
    std::puts("returned");
    return 0;
}

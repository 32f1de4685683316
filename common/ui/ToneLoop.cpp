/*
 * Writes the tone to a file and has the player loop it, turning each failure into a box. A failed
 * write leads to the fatal exit, while a failed start or stop only warns and returns.
 */
#include "ToneLoop.h"

#include "MessageBoxes.h"
#include "TonePlayer.h"

#include <utility>

ToneLoop::ToneLoop(TonePlayer& player, ToneFileIo& io, QWidget* boxParent,
                   std::function<void()> fatalExit)
    : player_(player), io_(io), boxParent_(boxParent), fatalExit_(std::move(fatalExit)) {}

void ToneLoop::StartToneLoop(std::uint16_t rateCode, const ToneSamples& samples) {
    if (!WriteToneFile(io_, kToneFileName, rateCode, samples)) {
        // The box blocks until closed, so the fatal exit waits for the user; with no callback set,
        // the start is given up before the player is asked.
        ReportWaveError(QStringLiteral("WaveErr_OpenFile"));
        if (fatalExit_)
            fatalExit_();
        return;
    }
    if (!player_.playLooped(kToneFileName))
        MessageBoxes::ShowWarning(boxParent_, QStringLiteral("Chyba startu"));
}

void ToneLoop::StopToneLoop() {
    if (!player_.stop())
        MessageBoxes::ShowWarning(boxParent_, QStringLiteral("Chyba pri konci"));
}

void ToneLoop::ReportWaveError(const QString& text) {
    // The program ends once the box is closed.
    MessageBoxes::ShowError(boxParent_, text);
}

/*
 * Builds the tone's file in memory, writes it through the given file calls and only then hands its
 * name to the player. Each failure ends the start early, and the stage at which the write failed
 * decides between a fatal exit and a mere warning.
 */
#include "ToneLoop.h"

#include "Diagnostics.h"
#include "MessageBoxes.h"
#include "TonePlayer.h"
#include "WholeFile.h"

#include <QDir>

#include <utility>

ToneLoop::ToneLoop(TonePlayer& player, FileCalls& files, QWidget* boxParent,
                   std::function<void()> fatalExit)
    : player_(player), files_(files), boxParent_(boxParent), fatalExit_(std::move(fatalExit)) {}

void ToneLoop::StartToneLoop(std::uint16_t rateCode, const ToneSamples& samples) {
    const auto bytes = BuildToneFile(rateCode, samples);
    if (const auto problem = WriteWholeFile(kToneFileName, bytes, files_)) {
        // The file's name is relative, so the message gives the full path to show which current
        // directory was meant.
        Diagnose(FileProblemMessage(
            QDir::current().absoluteFilePath(QString::fromLatin1(kToneFileName)), *problem));
        // No file could be made at all: the program cannot work here.
        if (problem->stage == FileProblem::Stage::Check ||
            problem->stage == FileProblem::Stage::Create) {
            // The box comes before the exit so that the user sees the reason. With an empty
            // `fatalExit_` the start is simply given up.
            ReportWaveError(QStringLiteral("WaveErr_OpenFile"));
            if (fatalExit_)
                fatalExit_();
        } else {
            MessageBoxes::ShowWarning(boxParent_, QStringLiteral("Chyba startu"));
        }
        // Nothing is played after a failed write, even if an earlier file is still there.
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

#pragma once

#include "ToneFile.h"

#include <QString>

#include <cstdint>
#include <functional>

class FileCalls;
class QWidget;
class TonePlayer;

// The synthesizers' looped tone: each start writes "Vzor.wav" in the
// current directory, whole or not at all, and loops it; failures are shown
// as the boxes the users know ("WaveErr_OpenFile", "Chyba startu", "Chyba
// pri konci"), and why a file was not written is said on standard error.
class ToneLoop {
public:
    // fatalExit runs after "WaveErr_OpenFile" has been acknowledged; it puts
    // the mixer levels back and ends the program with exit code 1.
    ToneLoop(TonePlayer& player, FileCalls& files, QWidget* boxParent,
             std::function<void()> fatalExit);

    // Callers stop the previous loop first, so the file is never rewritten
    // while it plays. A file that cannot be made ends the program; one that
    // cannot be written whole (a full disk) keeps the last good one, and
    // nothing plays.
    void StartToneLoop(std::uint16_t rateCode, const ToneSamples& samples);
    void StopToneLoop();
    void ReportWaveError(const QString& text);

private:
    TonePlayer& player_;
    FileCalls& files_;
    QWidget* boxParent_;
    std::function<void()> fatalExit_;
};

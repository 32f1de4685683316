#pragma once

#include "ToneFile.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;
class TonePlayer;

// The synthesizers' looped tone: each start writes "Vzor.wav" in the
// current directory and loops it; failures are shown as the boxes the
// users know ("WaveErr_OpenFile", "Chyba startu", "Chyba pri konci").
class ToneLoop {
public:
    // fatalExit runs after "WaveErr_OpenFile" has been acknowledged; it puts
    // the mixer levels back and ends the program with exit code 1.
    ToneLoop(TonePlayer& player, ToneFileIo& io, QWidget* boxParent,
             std::function<void()> fatalExit);

    // Callers stop the previous loop first, so the file is never rewritten
    // while it plays.
    void StartToneLoop(std::uint16_t rateCode, const ToneSamples& samples);
    void StopToneLoop();
    void ReportWaveError(const QString& text);

private:
    TonePlayer& player_;
    ToneFileIo& io_;
    QWidget* boxParent_;
    std::function<void()> fatalExit_;
};

#pragma once

// The built programs on the tests' sound server: every device they touch
// starts at a level of its own, and the originals come back after.
#include "MixerSnapshot.h"
#include "MonitorRecorder.h"
#include "PulseMixer.h"
#include "ShippedProgram.h"
#include "VolumeWord.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

inline const char* const kPrograms[] = {"duoscope", "ovtone30", "ovtone4"};

// The default sink's volumes while a program runs alone: duoscope's full
// left and silent right, the synthesizers' volume sliders at their start.
inline Volumes WaveOutOf(const QString& name) {
    auto raw = [](std::uint32_t word) {
        return Volumes{PulseMixer::ToPulseVolume(LeftLevel(word)),
                       PulseMixer::ToPulseVolume(RightLevel(word))};
    };
    if (name == QLatin1String("duoscope"))
        return {65536, 0};
    return raw(VolumeWord(name == QLatin1String("ovtone30") ? 3 : 4));
}

// Every device the programs touch starts at a level of its own, none of
// which the programs set themselves, and the originals come back after.
class ShippedProgramServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SOUNDLAB_NEED_SOUND_SERVER();
        ASSERT_TRUE(dir_.isValid());
        original_ = TakeSnapshot();
        for (const char* key : {kWaveOut, kAux[0], kAux[1], kAux[2], kAux[3], kAux[4]})
            ASSERT_TRUE(original_.count(key)) << key << " is missing on this server";
        SetRaw(kWaveOut, {40000, 50000});
        SetRaw(kAux[0], {30001, 31001});
        SetRaw(kAux[1], {1000, 2000});
        SetRaw(kAux[2], {12345});
        SetRaw(kAux[3], {45000, 46000});
        SetRaw(kAux[4], {20000, 21000});
        found_ = TakeSnapshot();
    }

    void TearDown() override {
        for (const auto& [key, device] : original_)
            SetRaw(key, device.volume);
    }

    // Waits until the program has set its wave-out level.
    bool WaitForLevelsSet(ShippedProgram& program, const QString& name) {
        const bool set = QTest::qWaitFor(
            [&] {
                const Snapshot now = TakeSnapshot();
                return program.process().state() == QProcess::NotRunning || now.empty() ||
                       now.at(kWaveOut).volume == WaveOutOf(name);
            },
            60000);
        return set && program.process().state() != QProcess::NotRunning;
    }

    // Starts the program in the test's folder and waits until it has set its
    // level and its window shows. duoscope sets its level while the window is
    // built, before main() installs the signal handling; once the window
    // shows both are in place.
    bool Started(ShippedProgram& program, const QString& name) {
        program.setWorkingDirectory(dir_.path());
        return program.start() && WaitForLevelsSet(program, name) &&
               program.waitForView([](const ShippedProgram::View& v) { return v.hasWindow; });
    }

    // Waits until `count` programs have saved the level into the ledger
    // they share (by default the one in the runtime folder): a second
    // instance finds the level already set.
    static bool WaitForSavers(int count, const QString& path = {}) {
        QFile ledger(!path.isEmpty() ? path
                                     : qEnvironmentVariable("XDG_RUNTIME_DIR") +
                                           QStringLiteral("/soundlab/mixer-levels"));
        return QTest::qWaitFor(
            [&] {
                if (!ledger.open(QIODevice::ReadOnly))
                    return false;
                const int holders =
                    QString::fromUtf8(ledger.readAll()).count(QStringLiteral("\nholder "));
                ledger.close();
                return holders == count;
            },
            60000);
    }

    QTemporaryDir dir_;
    Snapshot original_;
    Snapshot found_;
};

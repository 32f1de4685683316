#pragma once

// The measurement without a window, in the program, on the loopback's
// devices with a virtual circuit, on a clock that runs up to twenty times
// faster than the wall's (PacedClock); the CSV read back.
#include "BenchSettings.h"
#include "CircuitMenu.h"
#include "FakeMixer.h"
#include "LoopbackAudio.h"
#include "MixerGuard.h"
#include "PacedClock.h"
#include "ResponseCommand.h"
#include "ResponseFile.h"
#include "SteadyClock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <variant>

// Gain in dB and phase in degrees of the measured point against the
// circuit's textbook response, the phase give or take whole turns.
struct Deviation {
    double db;
    double deg;
};
inline Deviation FromFormula(const Circuit& circuit, double hz, double gainDb, double phaseDeg) {
    const std::complex<double> h = AnalogResponse(circuit, hz);
    double deg = phaseDeg - std::arg(h) * 180 / std::numbers::pi;
    deg -= 360 * std::round(deg / 360);
    return {gainDb - 20 * std::log10(std::abs(h)), deg};
}

class ResponseLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        mixer.device(0) = 0x80004000u;
        log = std::tmpfile();
    }
    void TearDown() override { std::fclose(log); }
    QString Path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
    std::string Log() {
        std::rewind(log);
        std::string text;
        for (int c; (c = std::fgetc(log)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

    // `--loopback=LOOPBACK --frequency-response RANGE` with `settings` (its
    // plan aside); the exit code, and the file in `file`.
    int Measure(const char* loopback, const char* range,
                const duoscope::ResponseSettings& settings = {}, const char* plot = "") {
        const auto bench = ParseBenchSettings(loopback);
        EXPECT_TRUE(std::holds_alternative<BenchSettings>(bench)) << loopback;
        circuit = std::get<BenchSettings>(bench).circuit;
        const PacedClock paced;
        const NanoClock clock = paced.clock();
        LoopbackAudio cable(clock);
        duoscope::ConnectBench(cable, std::get<BenchSettings>(bench));
        QString error;
        auto command =
            duoscope::MakeResponseCommand(QString::fromLatin1(range), Path("response.csv"),
                                          *plot != '\0' ? Path(plot) : QString(), &error);
        EXPECT_TRUE(command) << error.toStdString();
        if (!command)
            return -1;
        command->settings = settings;
        const int exit =
            duoscope::RunResponseCommand(*command, cable.recorder(), cable.player(), guard,
                                         duoscope::KnownCircuitOf(cable), log, clock);
        if (exit == duoscope::kCommandDone)
            file = ReadResponseFile(Path("response.csv"));
        return exit;
    }

    QTemporaryDir dir;
    FakeMixer mixer;
    MixerGuard guard{mixer};
    std::FILE* log = nullptr;
    Circuit circuit;
    ResponseFile file;
};

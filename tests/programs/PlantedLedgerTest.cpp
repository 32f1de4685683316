// The built programs with the mixer ledger's places planted in a runtime
// folder of the test's own: two programs on the tests' sound server, the
// first to start closing first, so that only a ledger they share brings
// back the level found before the first.
#include "MixerLedger.h"
#include "PlantedLedgers.h"
#include "PlantedNames.h"
#include "ProcessIdentity.h"
#include "ShippedServerTest.h"

#include <QDir>
#include <QProcess>

#include <cstdint>
#include <iostream>
#include <optional>
#include <vector>

namespace {

class PlantedLedgerTest : public ShippedProgramServerTest {
protected:
    // ovtone30, then duoscope, with `runtime` as their runtime folder; the
    // ledger they share is `ledger`. The level after each closes, and what
    // each said on standard error.
    struct Run {
        std::vector<Volumes> levels;
        QString ovtone30;
        QString duoscope;
        QString notice; // duoscope's, while both ran
    };
    Run TwoPrograms(const QString& runtime, const QString& ledger) {
        Run run;
        ShippedProgram synth(QStringLiteral("ovtone30"));
        ShippedProgram scope(QStringLiteral("duoscope"));
        for (ShippedProgram* p : {&synth, &scope}) {
            p->setEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
            p->captureErrors();
        }
        EXPECT_TRUE(Started(synth, QStringLiteral("ovtone30")));
        EXPECT_TRUE(WaitForSavers(1, ledger));
        EXPECT_TRUE(Started(scope, QStringLiteral("duoscope")));
        EXPECT_TRUE(WaitForSavers(2, ledger));
        scope.waitForView(
            [](const ShippedProgram::View& v) { return v.labels.contains("LedgerNotice"); }, 2000);
        run.notice = scope.view().labels.value(QStringLiteral("LedgerNotice"));
        for (ShippedProgram* p : {&synth, &scope}) {
            p->command("close");
            EXPECT_TRUE(p->waitForFinished());
            EXPECT_EQ(p->process().exitCode(), 0);
            run.levels.push_back(TakeSnapshot().at(kWaveOut).volume);
        }
        run.ovtone30 = synth.errors();
        run.duoscope = scope.errors();
        return run;
    }
};

// Each planted place is left as it is, said once by each program and shown
// by duoscope, and the two share the place beside it.
TEST_F(PlantedLedgerTest, EveryPlantedPlaceEndsWithTheLevelFoundBeforeTheFirst) {
    for (const planted::LedgerPlant& plant : planted::LedgerPlants()) {
        SCOPED_TRACE(plant.what);
        QTemporaryDir runtime;
        ASSERT_TRUE(runtime.isValid());
        const QString dir = runtime.path();
        if (!plant.plant(dir)) {
            std::cout << "not made here: " << plant.what << '\n';
            continue;
        }
        const QString before = planted::LedgerPlaces(dir);
        const Run run = TwoPrograms(dir, dir + QStringLiteral("/soundlab.2/mixer-levels"));
        EXPECT_EQ(run.levels, (std::vector<Volumes>{WaveOutOf(QStringLiteral("duoscope")),
                                                    found_.at(kWaveOut).volume}));
        const QString report = planted::LedgerReport(dir, plant);
        EXPECT_EQ(run.ovtone30.count(QStringLiteral("ovtone30: ") + report + '\n'), 1)
            << run.ovtone30.toStdString();
        EXPECT_EQ(run.duoscope.count(QStringLiteral("duoscope: ") + report + '\n'), 1)
            << run.duoscope.toStdString();
        QString shown = report;
        shown[0] = shown[0].toUpper();
        EXPECT_EQ(run.notice, shown + '.');
        EXPECT_EQ(planted::LedgerPlaces(dir).toStdString(), before.toStdString());
    }
}

// A ledger whose one holder is a live process with its true start time,
// but no program of ours: a process without sound, and one with a
// connection to the sound server that is not ours. It holds nothing back,
// and nothing is said of it.
TEST_F(PlantedLedgerTest, ALiveProcessThatIsNoProgramOfOursHoldsNothingBack) {
    const struct {
        const char* what;
        QString program;
        QStringList args;
    } claims[] = {
        {"a process without sound", QStringLiteral("sleep"), {QStringLiteral("300")}},
        {"a client of the sound server", QStringLiteral("pactl"), {QStringLiteral("subscribe")}},
    };
    for (const auto& claim : claims) {
        SCOPED_TRACE(claim.what);
        QProcess process;
        process.start(claim.program, claim.args);
        ASSERT_TRUE(process.waitForStarted());
        const auto pid = static_cast<std::int64_t>(process.processId());
        const std::optional<std::uint64_t> start = ProcessStartTime(pid);
        ASSERT_TRUE(start);

        QTemporaryDir runtime;
        ASSERT_TRUE(runtime.isValid());
        const QString dir = runtime.path();
        ASSERT_TRUE(QDir().mkdir(dir + QStringLiteral("/soundlab")));
        QFile::setPermissions(dir + QStringLiteral("/soundlab"), QFileDevice::ReadOwner |
                                                                     QFileDevice::WriteOwner |
                                                                     QFileDevice::ExeOwner);
        // It found a level no word of the programs' own makes, and set another.
        const std::uint32_t foundByIt = MakeVolumeWord(0x1111, 0x2222);
        const std::uint32_t setByIt = MakeVolumeWord(0x3333, 0x4444);
        QFile ledger(dir + QStringLiteral("/soundlab/mixer-levels"));
        ASSERT_TRUE(ledger.open(QIODevice::WriteOnly));
        ledger.write(QStringLiteral("soundlab mixer ledger 1\n"
                                    "device 0 original %1 %2 0 0 last %3 seq 1\n"
                                    "holder %4 %5 1 wrote %3 seq 1\n"
                                    "end\n")
                         .arg(foundByIt)
                         .arg(MixerLedger::kNowhere)
                         .arg(setByIt)
                         .arg(pid)
                         .arg(*start)
                         .toUtf8());
        ledger.close();
        ASSERT_TRUE(MixerLedger::Parse(planted::Read(ledger.fileName()).toStdString()));

        const Run run = TwoPrograms(dir, ledger.fileName());
        EXPECT_EQ(run.levels, (std::vector<Volumes>{WaveOutOf(QStringLiteral("duoscope")),
                                                    found_.at(kWaveOut).volume}));
        EXPECT_FALSE(run.ovtone30.contains(QStringLiteral("záznam hlasitosti")))
            << run.ovtone30.toStdString();
        EXPECT_EQ(run.notice, QString());
        process.kill();
        process.waitForFinished();
    }
}

} // namespace

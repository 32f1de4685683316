// A response run through the test server's cable (scripts/sound-server.sh):
// the moment the server says a point is heard and the moment it says a
// burst began must agree with the sound itself, or a point's measured
// part takes in the frequency before or after it.
#include "MonitorRecorder.h"
#include "PulseBurstRecorder.h"
#include "PulseRingPlayer.h"
#include "ResponseCommand.h"
#include "ResponseRun.h"
#include "UnitGain.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace duoscope;

TEST(ResponseRunServer, EveryPointHearsItsOwnFrequencyAlone) {
    SOUNDLAB_NEED_SOUND_SERVER();
    ASSERT_TRUE(SetUnitGain({kCable, kCableIn}));
    PulseBurstRecorder recorder;
    PulseRingPlayer player;
    HeadlessInstrument instrument(recorder, player);
    ResponseRun run(instrument);
    instrument.setRun(&run);
    ASSERT_TRUE(instrument.startOutput());
    // Neighbours far apart and no settling: a point's part that reached a
    // millisecond into its neighbour would lose 1 % of its level.
    ResponseSettings settings;
    settings.plan = {200, 3100, 250, 2900, 300, 3300, 211, 3000, 1000, 100, 4000, 150};
    settings.settleSeconds = 0;
    settings.periods = 10;
    settings.amplitude = 9000;
    QEventLoop loop;
    RunEnd how = RunEnd::Stopped;
    QObject::connect(&run, &ResponseRun::finished, &loop, [&](RunEnd end) {
        how = end;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    ASSERT_TRUE(run.start(settings));
    loop.exec();
    ASSERT_EQ(how, RunEnd::Completed);
    ASSERT_EQ(run.points().size(), settings.plan.size());
    const Calibration c;
    for (const ResponsePoint& p : run.points()) {
        SCOPED_TRACE(p.hz);
        // Both inputs are the output as played: 9000 counts at unit gain.
        EXPECT_NEAR(p.rightMv / (9000 * c.rightFactor / 2), 1, 0.001);
        EXPECT_NEAR(p.leftMv / (9000 * c.leftFactor / 2), 1, 0.001);
        EXPECT_NEAR(p.phaseDeg, 0, 0.05);
    }
}

} // namespace

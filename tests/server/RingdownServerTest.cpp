// The ring-down through the test server's cable (scripts/sound-server.sh),
// a plain wire from output to input: the output plays the square wave, to
// the sample, and the fold of the bursts finds its edges on the real
// server's timing, every edge's frames on the same samples.
#include "MonitorRecorder.h"
#include "PulseBurstRecorder.h"
#include "PulseRingPlayer.h"
#include "RingdownCommand.h"
#include "RingdownRun.h"
#include "UnitGain.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace duoscope;

TEST(RingdownServer, TheSquareIsPlayedAndItsEdgesAverageToTheSample) {
    SOUNDLAB_NEED_SOUND_SERVER();
    ASSERT_TRUE(SetUnitGain({kCable, kCableIn}));
    PulseBurstRecorder recorder;
    PulseRingPlayer player;
    HeadlessRingdown instrument(recorder, player);
    RingdownRun run(instrument);
    instrument.setRun(&run);
    ASSERT_TRUE(instrument.startOutput());
    RingdownSettings settings;
    settings.squareHz = 10; // a half period of 2205 samples
    settings.amplitude = 4000;
    settings.edges = 30;
    QEventLoop loop;
    RingdownEnd how = RingdownEnd::Stopped;
    QObject::connect(&run, &RingdownRun::finished, &loop, [&](RingdownEnd end) {
        how = end;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    ASSERT_TRUE(run.start(settings));

    // What the output plays: levels of ±4000 only, stepping 2205 samples apart.
    QTimer::singleShot(600, &loop, [&] {
        MonitorRecorder monitor(44100);
        ASSERT_TRUE(monitor.ok()) << monitor.error();
        const std::vector<std::int16_t> heard = RecordWhileEventsRun(monitor, 22050);
        ASSERT_EQ(heard.size(), 22050u);
        // PipeWire's monitor begins with a quantum of silence before the
        // sound it carries.
        std::size_t first = 0;
        while (first < 4096 && heard[first] == 0)
            ++first;
        std::vector<std::size_t> edges;
        for (std::size_t i = first + 1; i < heard.size(); ++i) {
            EXPECT_EQ(std::abs(heard[i]), 4000) << i;
            if (heard[i] != heard[i - 1])
                edges.push_back(i);
            if (::testing::Test::HasFailure())
                return;
        }
        ASSERT_GE(edges.size(), 8u);
        for (std::size_t k = 1; k < edges.size(); ++k)
            EXPECT_EQ(edges[k] - edges[k - 1], 2205u);
    });
    loop.exec();
    ASSERT_EQ(how, RingdownEnd::Completed);
    const RingdownRun::Analysis& a = run.analyse();
    EXPECT_GE(a.results.edges, 30);
    EXPECT_FALSE(a.results.edgeFromMeasured);
    EXPECT_FALSE(a.results.overloaded);
    // L is the square itself: every sample of the average at +A from the
    // first one after the edge to the last before the next.
    ASSERT_EQ(a.millivolts.size(), 2205u);
    const double high = 4000 * Calibration{}.leftFactor / std::sqrt(2.0);
    for (std::size_t k = 0; k < a.millivolts.size(); ++k)
        ASSERT_NEAR(a.millivolts[k], high, 1e-9) << k;
    // A wire does not ring: nothing to fit.
    EXPECT_FALSE(a.results.ok);
}

} // namespace

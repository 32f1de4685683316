// ovtone4 against the test server: the tone recorded from the output's
// monitor has its fundamental at 20 x F1Position Hz.
#include "FakeMixer.h"
#include "FileCalls.h"
#include "MonitorRecorder.h"
#include "PulseTonePlayer.h"
#include "ScrollBarDriver.h"
#include "Tovtone4.h"

#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

constexpr int kRate = 44100;

// Frequency from the rising zero crossings of the steady part of a
// recording, each placed between its two samples.
double Fundamental(const Samples& rec) {
    const auto loud =
        std::find_if(rec.begin(), rec.end(), [](std::int16_t v) { return std::abs(v) > 1000; });
    const std::size_t start = static_cast<std::size_t>(loud - rec.begin()) + kRate / 50;
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t n = start + 1; n < rec.size(); ++n) {
        if (rec[n - 1] < 0 && rec[n] >= 0) {
            const double at = static_cast<double>(n - 1) + rec[n - 1] / double(rec[n - 1] - rec[n]);
            if (first < 0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    if (crossings < 20)
        return 0;
    return (crossings - 1) * kRate / (last - first);
}

class Synth4ToneOnServer : public ::testing::Test {
protected:
    void SetUp() override {
        SOUNDLAB_NEED_SOUND_SERVER();
        ASSERT_TRUE(dir_.isValid());
        oldCwd_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    }
    void TearDown() override {
        if (!oldCwd_.isEmpty())
            QDir::setCurrent(oldCwd_);
    }

    QTemporaryDir dir_;
    QString oldCwd_;
};

} // namespace

TEST_F(Synth4ToneOnServer, FundamentalIsTwentyTimesTheRateCode) {
    FakeMixer mixer; // the server's levels stay as they are
    PulseTonePlayer player;
    ovtone4::Tovtone4 window(mixer, player, SystemFileCalls(),
                             [] { ADD_FAILURE() << "fatal exit"; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* start = window.findChild<QPushButton*>("Button1");
    auto* pitch = window.findChild<QScrollBar*>("ScrollBar2");
    ASSERT_TRUE(start && pitch);

    const struct {
        const char* what;
        std::function<void()> act;
        int f1Position;
    } cases[] = {
        {"start at 22", [&] { QTest::mouseClick(start, Qt::LeftButton); }, 22},
        {"one step down to 23", [&] { ScrollBarDriver::clickAddArrow(pitch); }, 23},
        {"dragged to 10", [&] { ScrollBarDriver::dragThumbTo(pitch, 10); }, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        ASSERT_EQ(window.State().F1Position, c.f1Position);
        MonitorRecorder recorder(kRate);
        ASSERT_TRUE(recorder.ok()) << recorder.error();
        // Half seconds until one holds the new tone alone, however long the
        // old one or the restart takes on a busy machine.
        const double expected = 20.0 * c.f1Position;
        double heard = 0;
        for (int chunk = 0; chunk < 40 && std::abs(heard - expected) > 0.5; ++chunk) {
            const Samples rec = RecordWhileEventsRun(recorder, kRate / 2);
            ASSERT_FALSE(rec.empty()) << recorder.error();
            heard = Fundamental(rec);
        }
        EXPECT_NEAR(heard, expected, 0.5);
    }
    EXPECT_TRUE(player.stop());
}

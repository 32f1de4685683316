// ovtone30 against the test server: the tone the window starts is recorded
// from the default sink's monitor and its period measured.
#include "Canvas.h"
#include "FakeMixer.h"
#include "FileCalls.h"
#include "MonitorRecorder.h"
#include "PulseTonePlayer.h"
#include "ScrollKindBar.h"
#include "Synth30Form.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;
constexpr int kRate = 44100;

double Correlation(const Samples& s, std::size_t lag, std::size_t length) {
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t n = 0; n < length; ++n) {
        const double x = s[n], y = s[n + lag];
        xy += x * y;
        xx += x * x;
        yy += y * y;
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

std::size_t BestLag(const Samples& s, std::size_t from, std::size_t to, std::size_t length) {
    std::size_t best = from;
    for (std::size_t lag = from; lag <= to; ++lag)
        if (Correlation(s, lag, length) > Correlation(s, best, length))
            best = lag;
    return best;
}

// The repetition period in samples: the best lag between 3/4 and 3/2 of the
// expected period, then refined over twenty periods.
double MeasuredPeriod(const Samples& s, double expected) {
    const std::size_t length = s.size() / 2;
    const auto coarse = BestLag(s, static_cast<std::size_t>(0.75 * expected),
                                static_cast<std::size_t>(1.5 * expected), length);
    constexpr std::size_t kPeriods = 20;
    const std::size_t around = coarse * kPeriods;
    const std::size_t fine = BestLag(s, around - kPeriods, around + kPeriods, length / 2);
    return static_cast<double>(fine) / kPeriods;
}

} // namespace

TEST(Synth30Tone, RepeatsAtTenTimesThePitch) {
    SOUNDLAB_NEED_SOUND_SERVER();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        FakeMixer mixer; // the server's levels are not the point here
        PulseTonePlayer player;
        ovtone30::TForm1 window(mixer, player, SystemFileCalls(),
                                [] { ADD_FAILURE() << "fatal exit"; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Not a pure sine, so a wrong repetition would show.
        window.findChild<ScrollKindBar*>("ScrollBar2")->setValue(30);
        window.findChild<ScrollKindBar*>("ScrollBar3")->setValue(20);
        MonitorRecorder recorder(kRate);
        ASSERT_TRUE(recorder.ok()) << recorder.error();

        auto* pitch = window.findChild<ScrollKindBar*>("ScrollBar32");
        for (int position : {22, 44, 10}) {
            SCOPED_TRACE(position);
            if (position == pitch->value())
                QTest::mouseClick(window.canvas(), Qt::LeftButton, {}, QPoint(700, 100));
            else
                pitch->setValue(position); // the change handler restarts the tone
            // Half seconds of the monitor until one holds the new tone alone:
            // what played before and the new tone's start are passed over,
            // however long they take.
            const double expectedHz = 10.0 * position;
            double hz = 0;
            bool heard = false;
            for (int chunk = 0; chunk < 40 && !heard; ++chunk) {
                const Samples recorded = RecordWhileEventsRun(recorder, kRate / 2);
                ASSERT_FALSE(recorded.empty()) << recorder.error();
                if (*std::max_element(recorded.begin(), recorded.end()) <= 3000)
                    continue;
                hz = kRate / MeasuredPeriod(recorded, kRate / expectedHz);
                heard = std::abs(hz - expectedHz) <= expectedHz * 0.003;
            }
            EXPECT_TRUE(heard) << "last measured " << hz << " Hz";
        }
        window.close();
    }
    QDir::setCurrent(previous);
}

// How soon duoscope plays a change made in its generator panel: from the
// double click that applies a typed amplitude to the first sample of the
// louder sine on the test server's sink "cable". A figure for the record,
// printed and kept as test properties; nothing here limits it.
#include "FirstSoundListener.h"
#include "LiveScope.h"
#include "MonitorRecorder.h"
#include "UnitGain.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <vector>

namespace {

// Types `millivolts` into generator 1's amplitude box and double-clicks it.
void ApplyAmplitude(duoscope::TForm1& form, const char* millivolts) {
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit13"));
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromLatin1(millivolts));
    QTest::mouseDClick(edit, Qt::LeftButton);
}

TEST(GeneratorChange, ClickToFirstChangedSample) {
    SOUNDLAB_NEED_SOUND_SERVER();
    ASSERT_TRUE(SetUnitGain({kCable, kCableMonitor}));
    LiveScope scope;
    ASSERT_TRUE(scope.shown());
    // 20 mV is about 350 counts, 1000 mV about 17,500; the sink plays the
    // left channel only, so the monitor's mono carries half of either.
    FirstSoundListener listener(4000);
    ASSERT_TRUE(listener.ok());
    std::vector<double> seconds;
    for (int round = 0; round < 4; ++round) {
        ApplyAmplitude(scope.form, "20");
        // Soft long enough for every louder block to have played out, even
        // from a ring that queued whole blocks ahead, and for the change to
        // come at another point of a block each round.
        SpinEventsFor(std::chrono::milliseconds(2300 + 170 * round));
        listener.arm();
        SpinEventsFor(std::chrono::milliseconds(200));
        ASSERT_EQ(listener.heard(), 0) << "the louder sine still plays";
        listener.arm();
        const auto clicked = FirstSoundListener::Clock::now();
        ApplyAmplitude(scope.form, "1000");
        SpinEventsFor(std::chrono::seconds(10), [&] { return listener.heard() != 0; });
        ASSERT_NE(listener.heard(), 0) << "the change was never heard";
        seconds.push_back(
            std::chrono::duration<double>(FirstSoundListener::Clock::duration(listener.heard()) -
                                          clicked.time_since_epoch())
                .count());
    }
    scope.form.close();
    std::sort(seconds.begin(), seconds.end());
    const auto ms = [](double s) { return static_cast<int>(s * 1000); };
    RecordProperty("click_to_sound_min_ms", ms(seconds.front()));
    RecordProperty("click_to_sound_max_ms", ms(seconds.back()));
    std::cout << "click to first changed sample:";
    for (double s : seconds)
        std::cout << ' ' << ms(s) << " ms";
    std::cout << '\n';
}

} // namespace

// The spectrum's window from the scope's window, on fake devices: the
// buffers a test delivers, the updates it ticks.
#include "SpectrumWindow.h"
#include "FakeBurstRecorder.h"
#include "FakeMixer.h"
#include "FakeRingPlayer.h"
#include "Signals.h"
#include "SpectrumView.h"
#include "TForm1.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace duoscope;

class SpectrumWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>(recorder, player, mixer);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->findChild<QAction*>(QStringLiteral("SpectrumAction"))->trigger();
        window = form->spectrumWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // `seconds` of a tone on L, generator-like sine on R, in buffers.
    void Deliver(double seconds) {
        const int frames = static_cast<int>(seconds * 44100);
        for (int at = 0; at < frames; at += 8000) {
            std::vector<std::int16_t> left(8000), right(8000);
            for (int i = 0; i < 8000; ++i) {
                const double t = (sent + i) / 44100.0;
                left[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(
                    8000 * std::sin(2 * M_PI * 220 * t) + 4000 * std::sin(2 * M_PI * 440 * t + 1)));
                right[static_cast<std::size_t>(i)] =
                    static_cast<std::int16_t>(std::lround(9000 * std::sin(2 * M_PI * 1000 * t)));
            }
            recorder.deliver(testsignals::Stereo(right, left));
            sent += 8000;
            window->tick();
        }
    }

    FakeBurstRecorder recorder;
    FakeRingPlayer player;
    FakeMixer mixer;
    std::unique_ptr<TForm1> form;
    SpectrumWindow* window = nullptr;
    long long sent = 0;
};

TEST_F(SpectrumWindowTest, Look) {
    Deliver(2.0);
    window->grab().save(QStringLiteral("/tmp/s32exp/window.png"));
    EXPECT_GT(window->updates(), 0);
}

} // namespace

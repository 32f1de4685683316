// The oscilloscope's window on real audio: against the test server of
// scripts/sound-server.sh (the null sink "cable", its monitor the default
// source), and with the in-program loopback where no server exists at all.
#include "Amplitude.h"
#include "Capture.h"
#include "Frequency.h"
#include "Generator.h"
#include "LoopbackAudio.h"
#include "MonitorRecorder.h"
#include "PulseMixer.h"
#include "PulseBurstRecorder.h"
#include "PulseRingPlayer.h"
#include "TForm1.h"
#include "VoltageRanges.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace {

using duoscope::ScopeState;

class NoFields final : public duoscope::SweptFields {
public:
    std::string_view text(Field) override { return "1"; }
    void setText(Field, std::string_view) override {}
    void reportNotInteger(Field, std::string_view) override {}
};

// Every frequency text the measurement gives for the generator's own start
// signal, whatever the phase at which a buffer begins: the half-wave method
// reads a little low and depends on where the buffer cuts the wave.
std::set<QString> GeneratorFrequencyTexts() {
    auto gen = std::make_unique<ScopeState>();
    NoFields fields;
    std::array<std::int16_t, 22050> block{};
    int size = 44100;
    EXPECT_TRUE(duoscope::AudioOut1FillBuffer(*gen, block.data(), size, fields));
    std::set<QString> texts;
    std::vector<std::int16_t> frames(16000);
    for (int k = 0; k < 441; ++k) {
        for (int i = 0; i < 8000; ++i)
            frames[2 * i] = frames[2 * i + 1] = block[(k + i) % block.size()];
        auto s = std::make_unique<ScopeState>();
        duoscope::AudioIn1BufferFilled(*s, frames.data(), 32000);
        duoscope::Readout level, freq;
        duoscope::PeakText peaks;
        duoscope::LeftAmplitude(*s, level, peaks);
        duoscope::ApplyLeftRange(*s, 0);
        duoscope::LeftFrequency(*s, freq);
        texts.insert(QString::fromLatin1(freq.text));
        duoscope::RightAmplitude(*s, level);
        duoscope::ApplyRightRange(*s, 0);
        duoscope::RightFrequency(*s, freq);
        texts.insert(QString::fromLatin1(freq.text));
    }
    return texts;
}

QString Text(QWidget& form, const char* edit) {
    auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(edit));
    return box ? box->text() : QString();
}

// The right channel is the first sample of each frame: the sink's front
// left, which the window's mixer step leaves at full level.
TEST(ScopeWindowServer, RightReadoutShowsTheGenerator) {
    SOUNDLAB_NEED_SOUND_SERVER();
    const std::set<QString> expected = GeneratorFrequencyTexts();
    PulseBurstRecorder recorder;
    PulseRingPlayer player;
    PulseMixer mixer;
    duoscope::TForm1 form(recorder, player, mixer);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const bool shown =
        QTest::qWaitFor([&] { return expected.count(Text(form, "Edit8")) == 1; }, 15000);
    form.RestoreMixerLevels();
    EXPECT_TRUE(shown) << "Edit8: " << Text(form, "Edit8").toStdString();
    EXPECT_GT(form.state().RightPeak, 8000);
}

// `--loopback` with the server's socket missing: both readouts show the
// generator and nothing waits for a device.
TEST(ScopeWindowServer, LoopbackNeedsNoServer) {
    const QByteArray saved = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/duoscope-test/native");
    const std::set<QString> expected = GeneratorFrequencyTexts();
    {
        LoopbackAudio cable;
        PulseMixer mixer;
        duoscope::TForm1 form(cable.recorder(), cable.player(), mixer);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return expected.count(Text(form, "Edit8")) == 1 &&
                       expected.count(Text(form, "Edit12")) == 1;
            },
            15000))
            << Text(form, "Edit12").toStdString() << " " << Text(form, "Edit8").toStdString();
        EXPECT_EQ(form.state().LeftPeak, 9000);
        EXPECT_EQ(form.state().RightPeak, 9000);
    }
    if (saved.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", saved);
}

} // namespace

// The oscilloscope's window on real audio: against the test server of
// scripts/sound-server.sh (the null sink "cable", its monitor the default
// source), and with the in-program loopback where no server exists at all.
#include "LiveScope.h"
#include "LoopbackAudio.h"
#include "MonitorRecorder.h"
#include "PulseMixer.h"
#include "TForm1.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Generator 1's start signal, 100 Hz, wherever a burst cuts the wave.
const QString kGeneratorFrequency = QStringLiteral("   100Hz");

QString Text(QWidget& form, const char* edit) {
    auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(edit));
    return box ? box->text() : QString();
}

// The right channel is the first sample of each frame: the sink's front
// left, which the window's mixer step leaves at full level.
TEST(ScopeWindowServer, RightReadoutShowsTheGenerator) {
    SOUNDLAB_NEED_SOUND_SERVER();
    LiveScope scope;
    ASSERT_TRUE(scope.shown());
    duoscope::TForm1& form = scope.form;
    const bool shown =
        QTest::qWaitFor([&] { return Text(form, "Edit8") == kGeneratorFrequency; }, 15000);
    form.RestoreMixerLevels();
    EXPECT_TRUE(shown) << "Edit8: " << Text(form, "Edit8").toStdString();
    EXPECT_GT(form.state().RightPeak, 8000);
}

// `--loopback` with the server's socket missing: both readouts show the
// generator and nothing waits for a device.
TEST(ScopeWindowServer, LoopbackNeedsNoServer) {
    const QByteArray saved = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/duoscope-test/native");
    {
        LoopbackAudio cable;
        PulseMixer mixer;
        duoscope::TForm1 form(cable.recorder(), cable.player(), mixer);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return Text(form, "Edit8") == kGeneratorFrequency &&
                       Text(form, "Edit12") == kGeneratorFrequency;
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

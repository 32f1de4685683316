// The calibration's procedure through the test server's cable: the output
// plays into the sink "cable", whose monitor is the default input; its front
// left, at full level as the scope sets it, reaches the input's R, and L
// gets nothing.
#include "CalibrationWindow.h"
#include "CardCalibrations.h"
#include "EventLoopWait.h"
#include "LiveScope.h"
#include "MonitorRecorder.h"
#include "UnitGain.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using duoscope::CalibrationWindow;
using duoscope::InputChannel;

TEST(CalibrationServer, TheCableGivesROneInputCountPerOutputCountAndLNone) {
    SOUNDLAB_NEED_SOUND_SERVER();
    ASSERT_TRUE(SetUnitGain({kCableMonitor, kCableIn}));
    QSettings().remove(QStringLiteral("calibration"));
    LiveScope scope;
    ASSERT_TRUE(scope.shown());
    CardCalibrations& calibrations = scope.form.cardCalibrations();
    // Waited for as the program runs: QTest::qWaitFor's sleeps leave holes
    // in PipeWire's recording, which the procedure rightly refuses.
    EXPECT_TRUE(WaitInEventLoop([&] { return calibrations.devicesKnown(); }, 15000));
    EXPECT_EQ(calibrations.outputDevice(), "cable");
    EXPECT_EQ(calibrations.inputDevice(), "cable_in");

    CalibrationWindow* window = scope.form.calibrationWindow();
    window->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->next();
    window->findChild<QLineEdit*>(QStringLiteral("Reading"))->setText(QStringLiteral("0,6"));
    window->next();
    ASSERT_EQ(window->currentId(), CalibrationWindow::RightPage);
    EXPECT_TRUE(WaitInEventLoop([&] { return window->step(InputChannel::Right).done(); }, 20000))
        << window->findChild<QLabel*>(QStringLiteral("RightStatus"))->text().toStdString();
    // The tone's 16,384 counts of peak arrive as they left.
    EXPECT_NEAR(window->step(InputChannel::Right).rmsCounts() / (16384 / std::sqrt(2.0)), 1, 0.005);

    window->next();
    auto* status = window->findChild<QLabel*>(QStringLiteral("LeftStatus"));
    EXPECT_TRUE(WaitInEventLoop(
        [&] {
            return status->text() == QStringLiteral("Signál generátoru přichází do kanálu R, ne "
                                                    "do L: přepojte kabel.");
        },
        20000))
        << status->text().toStdString();
    window->reject();
    EXPECT_FALSE(scope.form.OutputTaken());
    scope.form.RestoreMixerLevels();
    QSettings().remove(QStringLiteral("calibration"));
}

// "optimum": the second calibration set, generator 1 low and tied to the
// time base and the frequency readouts, and a fresh save of the levels.
#include "ScopeFormFixture.h"

#include <QRadioButton>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class OptimumTest : public ScopeFormFixture {
protected:
    // Leave every setting the button resets somewhere else first.
    void Disturb() {
        Choose("ComboBox8", QStringLiteral("1 kHz až 20 kHz"));
        Choose("ComboBox7", QStringLiteral(" 0 až 100 mV"));
        Choose("ComboBox1", QStringLiteral("    10 msec"));
        // Picked by position, so the item's wording doesn't matter; the press must bring the index
        // back to 0.
        Choose("ComboBox9", Child<QComboBox>("ComboBox9")->itemText(3));
        Click("Button3");
        QTest::mouseClick(Child<QRadioButton>("RadioButton3"), Qt::LeftButton);
        Menu("zobrazit2");
        Menu("zobrazit3");
        Click("Button203");
        // Written straight into the state, with values that differ from the 40.0 and 32000
        // expected after the press.
        s().LeftFreq = 1234.0;
        s().CaptureCount = 16000;
        // Shows that Button203 really started a run, without which the later check for a stopped
        // one would prove nothing. A failure here returns from Disturb only; the test body still
        // goes on.
        ASSERT_EQ(s().StepRunActive, 1);
    }
};

TEST_F(OptimumTest, ResetsToTheSecondCalibrationSet) {
    Disturb();
    // Taken before the click, because only the starts that the press adds are to be counted.
    const int starts = player.starts;
    Click("Button2");

    // These compare doubles exactly, so the press has to leave these very constants; a factor
    // recalculated with a slightly different rounding would fail.
    EXPECT_EQ(s().LeftRmsFactor, 0.02644596);
    EXPECT_EQ(s().RightRmsFactor, 0.035);
    EXPECT_EQ(s().LeftGain, 0.042);
    EXPECT_EQ(s().RightGain, 0.0494);
    EXPECT_EQ(s().CaptureCount, 32000);
    EXPECT_EQ(s().LeftFreq, 40.0);
    EXPECT_EQ(s().RightFreq, 40.0);

    EXPECT_EQ(s().Gen1Freq, 100);
    EXPECT_EQ(s().Gen1Amplitude, 3000);
    EXPECT_EQ(Text("Edit13"), QStringLiteral("101"));
    EXPECT_EQ(Text("Edit14"), QStringLiteral(" 100"));
    ExpectBar("ScrollBar5", 100, 1000, 100);
    ExpectBar("ScrollBar4", 0, 32767, 3000);
    EXPECT_EQ(Child<QComboBox>("ComboBox7")->currentIndex(), 0);
    EXPECT_EQ(Child<QComboBox>("ComboBox8")->currentIndex(), 1);
    EXPECT_FALSE(Shown("Panel14"));
    EXPECT_EQ(s().Gen2Amplitude, 0);
    EXPECT_EQ(s().Gen2Freq, 0);

    EXPECT_EQ(Child<QComboBox>("ComboBox1")->currentText(), QStringLiteral(" generátoru"));
    EXPECT_EQ(s().AutoTimeBase, 1);
    EXPECT_EQ(s().FreqFromGenerator, 1);
    EXPECT_EQ(s().PeriodicSweep, 1);
    EXPECT_EQ(Child<QPushButton>("Button3")->text(), QStringLiteral("periodické"));
    EXPECT_EQ(Child<QComboBox>("ComboBox4")->currentIndex(), 0);
    EXPECT_EQ(Child<QComboBox>("ComboBox9")->currentIndex(), 0);
    EXPECT_EQ(s().AutoRangeLeft, 1);
    EXPECT_TRUE(Child<QRadioButton>("RadioButton5")->isChecked());
    EXPECT_EQ(s().LeftVisible, 1);
    EXPECT_EQ(s().RightVisible, 1);

    // The run stops and its button offers the start again.
    EXPECT_EQ(s().StepRunActive, 0);
    // The flag and the timer are checked separately, since a cleared flag alone would not show
    // that the timer has stopped.
    EXPECT_FALSE(form->stepTimer().isActive());
    EXPECT_EQ(Child<QPushButton>("Button203")->text(), QStringLiteral("start"));
    EXPECT_EQ(s().SweptOutput, 0);

    // The output was open already: the start is tried twice.
    EXPECT_EQ(player.starts, starts + 2);
    EXPECT_TRUE(form->idleTimer().isActive());
}

TEST_F(OptimumTest, FrequencyReadoutsShowTheGeneratorWithoutSignal) {
    Click("Button2");
    // The frame is run by hand rather than awaited from the idle timer. The readouts must give
    // generator 1's 100 Hz, not the 40.0 that the press leaves in LeftFreq and RightFreq.
    form->RunFrame();
    EXPECT_EQ(Text("Edit12"), QStringLiteral("   100Hz"));
    EXPECT_EQ(Text("Edit8"), QStringLiteral("   100Hz"));

    // 437 lies within the bar's range of 100 to 1000; a scroll bar clamps values outside its
    // range.
    Child<QScrollBar>("ScrollBar5")->setValue(437);
    form->RunFrame();
    EXPECT_EQ(Text("Edit12"), QStringLiteral("  437Hz"));
}

TEST_F(OptimumTest, SavesTheLevelsOfThePressAndCloseRestoresThem) {
    // The user moves the levels while the scope runs.
    mixer.device(0) = 0x12345678u;
    mixer.device(2) = 0x00002222u;
    mixer.device(3) = 0x0000ABCDu;
    // Emptied just before the click, so that the comparison below covers the calls of the press
    // alone.
    mixer.calls().clear();
    Click("Button2");
    const std::vector<std::string> saved{"waveOutGet", "auxGet 3", "auxGet 2",
                                         "auxGet 4",   "auxGet 1", "auxGet 5"};
    EXPECT_EQ(mixer.calls(), saved) << "read only, nothing set";

    // Moved once more after the press: otherwise the devices would still hold the expected values
    // even if closing wrote nothing back. Device 0, for example, goes from 0x12345678 to
    // 0x11111111 and must return to 0x12345678.
    mixer.device(0) = 0x11111111u;
    mixer.device(2) = 0x99999999u;
    mixer.device(3) = 0u;
    form->close();
    EXPECT_EQ(mixer.device(0), 0x12345678u);
    EXPECT_EQ(mixer.device(2), 0x00002222u);
    EXPECT_EQ(mixer.device(3), 0x0000ABCDu);
}

} // namespace

// Which card's calibration holds: kept in the user's settings (the tests'
// own folder) for each pair of output and input devices, a classroom's
// file over them all.
#include "CardCalibrations.h"
#include "CalibrationFile.h"
#include "QStringPrinter.h"

#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using duoscope::CardCalibration;

const CardCalibration kUsb{6e-5, 4e-5, 5e-5, "2027-01-03"};
const CardCalibration kOnboard{5e-5, 3e-5, 3.5e-5, "2027-01-02"};
const CardCalibration kClassroom{7e-5, 7e-5, 7e-5, "2026-09-01"};

class CardCalibrationsTest : public ::testing::Test {
protected:
    void SetUp() override { QSettings().remove(QStringLiteral("calibration")); }
    void TearDown() override { QSettings().remove(QStringLiteral("calibration")); }
};

} // namespace

// Names with the characters settings keys are made of stay apart: a pair
// never finds another's calibration.
TEST_F(CardCalibrationsTest, EachPairOfDevicesKeepsItsOwn) {
    const struct {
        std::string output, input;
        CardCalibration card;
    } kept[] = {
        {"alsa_output.usb-Burr-Brown+x", "alsa_input.usb", kUsb},
        {"alsa_output.usb-Burr-Brown", "x+alsa_input.usb", kOnboard},
        {"výstup/1 %41", "vstup\\2 = ;#", kClassroom},
    };
    {
        CardCalibrations calibrations;
        for (const auto& k : kept) {
            calibrations.setDevices(k.output, k.input);
            ASSERT_TRUE(calibrations.keep(k.card));
        }
    }
    // What a new start reads.
    CardCalibrations calibrations;
    for (const auto& k : kept) {
        SCOPED_TRACE(k.output);
        calibrations.setDevices(k.output, k.input);
        EXPECT_EQ(calibrations.inForce(), k.card);
        EXPECT_EQ(CardCalibrations::Kept(k.output, k.input), k.card);
    }
    calibrations.setDevices("alsa_output.usb-Burr-Brown", "alsa_input.usb");
    EXPECT_EQ(calibrations.inForce(), std::nullopt);
}

// Without both devices there is no card to keep it for.
TEST_F(CardCalibrationsTest, NothingIsKeptForAnUnknownCard) {
    CardCalibrations calibrations;
    calibrations.setDevices("out", "");
    EXPECT_FALSE(calibrations.devicesKnown());
    EXPECT_FALSE(calibrations.keep(kUsb));
    EXPECT_EQ(calibrations.inForce(), std::nullopt);
    EXPECT_TRUE(QSettings().childGroups().filter(QStringLiteral("calibration")).isEmpty());
}

// The classroom's file holds whatever the card, until "výchozí"; a kept
// text that no longer reads as a calibration holds nothing.
TEST_F(CardCalibrationsTest, AFileHoldsOverTheCardsOwnUntilTheDefaults) {
    {
        CardCalibrations calibrations;
        calibrations.setDevices("out", "in");
        ASSERT_TRUE(calibrations.keep(kUsb));
    }
    CardCalibrations calibrations;
    QSignalSpy changed(&calibrations, &CardCalibrations::changed);
    calibrations.setFile(QStringLiteral("/srv/trida/kalibrace.txt"), kClassroom);
    calibrations.setDevices("out", "in");
    EXPECT_EQ(calibrations.inForce(), kClassroom);
    EXPECT_EQ(calibrations.file(), QStringLiteral("/srv/trida/kalibrace.txt"));
    EXPECT_EQ(changed.count(), 2);

    calibrations.forget();
    EXPECT_EQ(calibrations.inForce(), std::nullopt);
    EXPECT_EQ(calibrations.file(), QString());
    EXPECT_EQ(CardCalibrations::Kept("out", "in"), std::nullopt);

    QSettings settings;
    settings.beginGroup(QStringLiteral("calibration"));
    settings.setValue(QStringLiteral("out+in"),
                      QStringLiteral("duoscope-calibration = 1\noutput = 6e-05\n"));
    settings.endGroup();
    EXPECT_EQ(CardCalibrations::Kept("out", "in"), std::nullopt);
}

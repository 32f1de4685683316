// A card's own calibration, as a user makes it: "kalibrace…" on the screen's
// menu, the guided procedure walked with the keyboard on the loopback (the
// generator's output reaches both inputs count for count), and what the
// readouts, records and responses show afterwards and after a restart.
#include "CalibrationWindow.h"
#include "AccessibilityWalk.h"
#include "Announce.h"
#include "CardCalibrations.h"
#include "FakeMixer.h"
#include "LoopbackScope.h"
#include "QStringPrinter.h"
#include "ResponseWindow.h"
#include "ScopeFormFixture.h"
#include "Signals.h"
#include "TForm1.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using duoscope::CalibrationWindow;
using duoscope::CardCalibration;

// A reading of 0.6 V RMS for the tone at half of full scale: the output's
// volts per count, and the inputs' too, since the loopback carries every
// count to both.
constexpr double kReading = 0.6;
const double kVoltsPerCount = kReading * std::sqrt(2.0) / 16384;

class CalibrationWindowTest : public LoopbackScope {
protected:
    void SetUp() override {
        QSettings().remove(QStringLiteral("calibration"));
        Start();
    }
    void TearDown() override {
        form.reset();
        QSettings().remove(QStringLiteral("calibration"));
    }

    QString Label(QWidget* window, const char* name) {
        auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return label != nullptr ? label->text() : QString();
    }
    QString MenuState() {
        return form->findChild<QAction*>(QStringLiteral("CalibrationState"))->text();
    }

    CalibrationWindow* Open() {
        form->findChild<QAction*>(QStringLiteral("CalibrationAction"))->trigger();
        CalibrationWindow* window = form->calibrationWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    // "Další" by its access key, as a keyboard user presses it.
    void Next(CalibrationWindow* window) {
        const int before = window->currentId();
        ASSERT_TRUE(window->button(QWizard::NextButton)->isEnabled()) << before;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
        // A button's access key clicks it a moment later, as the eye sees it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->currentId() == before + 1; })) << before;
    }
    void Finish(CalibrationWindow* window) {
        ASSERT_TRUE(window->button(QWizard::FinishButton)->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }));
    }
    // The whole procedure with the reading typed.
    void Calibrate(const QString& reading) {
        CalibrationWindow* window = Open();
        Next(window);
        QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("Reading")), reading);
        Next(window);
        Run(3);
        Next(window);
        Run(3);
        Next(window);
        Finish(window);
    }
};

// The readouts for generator 1's start tone (9000 counts at 100 Hz) where
// each count is kVoltsPerCount: 9000 ÷ √2 × 51.79 µV = 329.6 mV RMS at the
// inputs, a peak of 466 mV in generator 1's box; where the burst cuts the
// wave moves a readout by a millivolt or so.
bool ShowsGeneratorLevel(const QString& text) {
    return text == QLatin1String(" 298mV") || text == QLatin1String(" 299mV") ||
           text == QLatin1String(" 300mV");
}

bool ShowsCalibratedLevel(const QString& text) {
    return text == QLatin1String(" 329mV") || text == QLatin1String(" 330mV") ||
           text == QLatin1String(" 331mV");
}

} // namespace

TEST_F(CalibrationWindowTest, TheProcedureYieldsTheTypedVoltsAndTheReadoutsTakeThem) {
    Run(1);
    EXPECT_EQ(Text("Edit13"), QStringLiteral("514"));
    EXPECT_EQ(MenuState(), QStringLiteral("nekalibrováno: výchozí hodnoty"));

    CalibrationWindow* window = Open();
    EXPECT_EQ(Label(window, "InForce"),
              QStringLiteral("Nekalibrováno: platí výchozí hodnoty programu."));
    EXPECT_EQ(Label(window, "InForceValues"),
              QStringLiteral("výstup: 57,13 µV na krok, plný rozsah 1,872 V\n"
                             "vstup R (modrý): 46,97 µV na krok, plný rozsah 1,539 V\n"
                             "vstup L (žlutý): 47,00 µV na krok, plný rozsah 1,540 V"));
    EXPECT_EQ(Label(window, "Device"),
              QStringLiteral("Zvuková karta: výstup „loopback“, vstup „loopback“."));
    EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("Assumed"))->isEnabled());

    Next(window);
    // The procedure's tone holds the output, in the generators' stead.
    EXPECT_TRUE(form->OutputTaken());
    EXPECT_FALSE(window->button(QWizard::NextButton)->isEnabled());
    auto* reading = window->findChild<QLineEdit*>(QStringLiteral("Reading"));
    ASSERT_TRUE(reading->hasFocus());
    QTest::keyClicks(reading, QStringLiteral("0,6x"));
    EXPECT_EQ(Label(window, "ReadingProblem"),
              QStringLiteral("Zapište napětí číslem, např. 0,66 nebo 660 mV."));
    EXPECT_FALSE(window->button(QWizard::NextButton)->isEnabled());
    QTest::keyClick(reading, Qt::Key_Backspace);
    EXPECT_EQ(Label(window, "ReadingProblem"), QString());

    Next(window);
    EXPECT_EQ(Label(window, "RightStatus"), QStringLiteral("Měřím…"));
    EXPECT_FALSE(window->button(QWizard::NextButton)->isEnabled());
    Run(3);
    EXPECT_EQ(Label(window, "RightStatus"),
              QStringLiteral("Změřeno: na kanálu R připadá na krok 51,79 µV."));
    Next(window);
    Run(3);
    EXPECT_EQ(Label(window, "LeftStatus"),
              QStringLiteral("Změřeno: na kanálu L připadá na krok 51,79 µV."));
    Next(window);
    // Back from the tone: the generators play what they played before.
    EXPECT_FALSE(form->OutputTaken());
    const std::optional<CardCalibration> result = window->result();
    ASSERT_TRUE(result);
    EXPECT_NEAR(result->outputVoltsPerCount / kVoltsPerCount, 1, 1e-6);
    // The lock-in over whole periods of 100 Hz takes the sine's amplitude to
    // within the rounding of its samples.
    EXPECT_NEAR(result->rightVoltsPerCount / kVoltsPerCount, 1, 2e-5);
    EXPECT_NEAR(result->leftVoltsPerCount / kVoltsPerCount, 1, 2e-5);
    EXPECT_EQ(result->date, QDate::currentDate().toString(Qt::ISODate).toStdString());
    Finish(window);

    EXPECT_EQ(MenuState(), QStringLiteral("kalibrováno ") +
                               QDate::currentDate().toString(QStringLiteral("d. M. yyyy")));
    EXPECT_DOUBLE_EQ(form->state().RightRmsFactor,
                     std::sqrt(2.0) * 1000 * result->rightVoltsPerCount);
    EXPECT_DOUBLE_EQ(form->state().LeftRmsFactor,
                     std::sqrt(2.0) * 1000 * result->leftVoltsPerCount);
    Run(1);
    EXPECT_TRUE(ShowsCalibratedLevel(Text("Edit1"))) << Text("Edit1").toStdString();
    EXPECT_TRUE(ShowsCalibratedLevel(Text("Edit4"))) << Text("Edit4").toStdString();
    EXPECT_EQ(Text("Edit13"), QStringLiteral("466"));
}

// The card's own calibration is kept: a new start on the same card reads
// with it, until "výchozí" brings back the program's factors for good.
TEST_F(CalibrationWindowTest, AKeptCalibrationHoldsAfterARestartUntilTheDefaults) {
    Calibrate(QStringLiteral("600 mV"));
    form.reset();
    Start();
    Run(1);
    EXPECT_TRUE(ShowsCalibratedLevel(Text("Edit1"))) << Text("Edit1").toStdString();
    EXPECT_EQ(Text("Edit13"), QStringLiteral("466"));
    const QString today = QDate::currentDate().toString(QStringLiteral("d. M. yyyy"));
    EXPECT_EQ(MenuState(), QStringLiteral("kalibrováno ") + today);

    CalibrationWindow* window = Open();
    EXPECT_EQ(Label(window, "InForce"),
              QStringLiteral("Kalibrováno: platí kalibrace této karty změřená %1.").arg(today));
    EXPECT_EQ(Label(window, "InForceValues"),
              QStringLiteral("výstup: 51,79 µV na krok, plný rozsah 1,697 V\n"
                             "vstup R (modrý): 51,79 µV na krok, plný rozsah 1,697 V\n"
                             "vstup L (žlutý): 51,79 µV na krok, plný rozsah 1,697 V"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return MenuState() == QStringLiteral("nekalibrováno: výchozí hodnoty"); }));
    EXPECT_EQ(Label(window, "InForce"),
              QStringLiteral("Nekalibrováno: platí výchozí hodnoty programu."));
    EXPECT_EQ(Text("Edit13"), QStringLiteral("514"));
    window->reject();
    Run(1);
    EXPECT_TRUE(ShowsGeneratorLevel(Text("Edit1"))) << Text("Edit1").toStdString();

    form.reset();
    Start();
    EXPECT_EQ(MenuState(), QStringLiteral("nekalibrováno: výchozí hodnoty"));
}

// "optimum" changes nothing of the card: its calibration holds for the
// second set too, generator 1's 3000 counts read in the card's millivolts;
// without it the set's own factors come back.
TEST_F(CalibrationWindowTest, OptimumKeepsTheCardsCalibration) {
    Calibrate(QStringLiteral("0,6"));
    const double left = form->state().LeftRmsFactor;
    const double right = form->state().RightRmsFactor;
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    EXPECT_EQ(form->state().LeftRmsFactor, left);
    EXPECT_EQ(form->state().RightRmsFactor, right);
    EXPECT_EQ(Text("Edit13"), QStringLiteral("155"));

    form->cardCalibrations().forget();
    EXPECT_EQ(form->state().LeftRmsFactor, 0.02644596);
    EXPECT_EQ(form->state().RightRmsFactor, 0.035);
    EXPECT_EQ(form->state().LeftGain, 0.042);
}

// A record's millivolts and a response's amplitude are the card's.
TEST_F(CalibrationWindowTest, RecordsAndTheResponseTakeTheCardsVolts) {
    Calibrate(QStringLiteral("0,6"));
    Run(1);
    const std::vector<std::int16_t> record = form->LastRecord();
    ASSERT_FALSE(record.empty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zaznam.csv"));
    ASSERT_TRUE(form->SaveRecord(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    file.readLine();
    const QStringList first = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char(','));
    ASSERT_EQ(first.size(), 3);
    const double voltsPerCount = form->state().RightRmsFactor / std::sqrt(2.0) / 1000;
    EXPECT_EQ(first[2], QString::number(record[0] * voltsPerCount * 1000, 'f', 4));

    form->findChild<QAction*>(QStringLiteral("FrequencyResponseAction"))->trigger();
    duoscope::ResponseWindow* response = form->responseWindow();
    EXPECT_EQ(Label(response, "CalibrationState"), QStringLiteral("napětí kalibrováno"));
    auto* amplitude = response->findChild<QSpinBox*>(QStringLiteral("AmplitudeMv"));
    EXPECT_EQ(amplitude->value(), 466);
    EXPECT_EQ(amplitude->maximum(), 1697);
    const auto settings = response->readSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->amplitude, 8998); // 466 mV at 51.79 µV a count
    response->close();
}

namespace {

// The window on devices the test drives: it feeds the blocks a user's
// cabling would give.
class CalibrationSteps : public ScopeFormFixture {
protected:
    void SetUp() override {
        QSettings().remove(QStringLiteral("calibration"));
        ScopeFormFixture::SetUp();
    }
    void TearDown() override { QSettings().remove(QStringLiteral("calibration")); }

    CalibrationWindow* OpenAt(CalibrationWindow::PageId page) {
        form->findChild<QAction*>(QStringLiteral("CalibrationAction"))->trigger();
        CalibrationWindow* window = form->calibrationWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        while (window->currentId() < page) {
            if (window->currentId() == CalibrationWindow::OutputPage)
                window->findChild<QLineEdit*>(QStringLiteral("Reading"))
                    ->setText(QStringLiteral("0,6"));
            if (!window->button(QWizard::NextButton)->isEnabled())
                break;
            window->next();
        }
        EXPECT_EQ(window->currentId(), page);
        return window;
    }
    void Deliver(const std::vector<std::int16_t>& right, const std::vector<std::int16_t>& left,
                 int times) {
        for (int i = 0; i < times; ++i)
            recorder.deliver(testsignals::Stereo(right, left));
    }
    // The peak of the next block the output asks for.
    int Played() {
        player.fill();
        int peak = 0;
        for (int i = 0; i < player.size / 2; ++i)
            peak = std::max(peak,
                            std::abs(static_cast<int>(player.buffer[static_cast<std::size_t>(i)])));
        return peak;
    }
    QString Status(CalibrationWindow* window) {
        return window->findChild<QLabel*>(QStringLiteral("RightStatus"))->text();
    }
};

const std::vector<std::int16_t> kSilence(8000, 0);
std::vector<std::int16_t> Tone(double amplitude) {
    return testsignals::Sine(100, amplitude, 8000);
}

} // namespace

// Until the sound server names both devices there is no card to keep a
// calibration for.
TEST_F(CalibrationSteps, BeginsOnceTheDevicesAreKnown) {
    CalibrationWindow* window = OpenAt(CalibrationWindow::StartPage);
    EXPECT_FALSE(window->button(QWizard::NextButton)->isEnabled());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Device"))->text(),
              QStringLiteral("Zvukový server zatím neohlásil výstup a vstup: kalibrovat půjde, "
                             "až se ozve."));
    player.name("alsa_output.usb");
    EXPECT_FALSE(window->button(QWizard::NextButton)->isEnabled());
    recorder.name("alsa_input.usb");
    EXPECT_TRUE(window->button(QWizard::NextButton)->isEnabled());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Device"))->text(),
              QStringLiteral("Zvuková karta: výstup „alsa_output.usb“, vstup „alsa_input.usb“."));
    window->reject();
}

// What a user is told while the cable is wrong, and the level that a
// clipping input is given.
TEST_F(CalibrationSteps, SaysWhatIsWrongWithTheCabling) {
    player.name("out");
    recorder.name("in");
    CalibrationWindow* window = OpenAt(CalibrationWindow::RightPage);
    const int settle = duoscope::InputStep::kSettleBlocks;
    Deliver(kSilence, kSilence, settle + 1);
    EXPECT_EQ(Status(window),
              QStringLiteral("Na kanál R nepřichází signál generátoru: zkontrolujte kabel."));
    // A screen reader is told each change once, not each block.
    const int told = AnnouncementCount(*window);
    EXPECT_EQ(LastAnnouncement(*window), Status(window));
    Deliver(kSilence, kSilence, 5);
    EXPECT_EQ(AnnouncementCount(*window), told);
    Deliver(kSilence, Tone(12000), 1);
    EXPECT_EQ(Status(window),
              QStringLiteral("Signál generátoru přichází do kanálu L, ne do R: přepojte kabel."));
    EXPECT_EQ(Played(), 16384);
    Deliver(Tone(32767), kSilence, 1);
    EXPECT_EQ(Played(), 8192);
    EXPECT_EQ(Status(window),
              QStringLiteral("Vstup byl přebuzen: generátor hraje 1/4 plného rozsahu. Měřím…"));
    EXPECT_FALSE(window->button(QWizard::NextButton)->isEnabled());
    // 12,000 counts of the 0.3 V that a quarter of full scale gives.
    Deliver(Tone(12000), kSilence, settle + duoscope::InputStep::kSteadyBlocks);
    EXPECT_EQ(Status(window), QStringLiteral("Změřeno: na kanálu R připadá na krok 35,36 µV."));
    EXPECT_TRUE(window->button(QWizard::NextButton)->isEnabled());
    window->reject();
    // Cancelled: generator 1 plays what it played, nothing is kept.
    EXPECT_EQ(Played(), 9000);
    EXPECT_FALSE(form->cardCalibrations().inForce());
}

// While another room holds the output (a response run, a ring-down), the
// procedure cannot play its tone, and says so.
TEST_F(CalibrationSteps, WaitsForAnOutputThatAnotherMeasurementHolds) {
    player.name("out");
    recorder.name("in");
    struct Silence final : duoscope::OutputSource {
        void fillOutput(std::int16_t* buffer, int& size, std::int64_t) override {
            std::fill_n(buffer, size / 2, std::int16_t{0});
        }
    } other;
    ASSERT_TRUE(form->TakeOutput(other));
    CalibrationWindow* window = OpenAt(CalibrationWindow::OutputPage);
    window->findChild<QLineEdit*>(QStringLiteral("Reading"))->setText(QStringLiteral("0,6"));
    EXPECT_FALSE(window->button(QWizard::NextButton)->isEnabled());
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("OutputBusy"))->isVisible());
    EXPECT_FALSE(window->findChild<QLineEdit*>(QStringLiteral("Reading"))->isEnabled());
    window->reject();
    form->GiveBackOutput(other);
}

// A screen reader hears every control by its caption, the reading's box by
// its label, and the window by its title.
TEST_F(CalibrationSteps, EveryControlIsNamed) {
    player.name("out");
    recorder.name("in");
    for (auto page : {CalibrationWindow::StartPage, CalibrationWindow::OutputPage,
                      CalibrationWindow::RightPage}) {
        SCOPED_TRACE(page);
        CalibrationWindow* window = OpenAt(page);
        accessibility::ExpectShownControlsNamedByCaptionNotByHint(window);
        window->reject();
    }
    EXPECT_EQ(accessibility::Name(
                  form->calibrationWindow()->findChild<QLineEdit*>(QStringLiteral("Reading"))),
              QStringLiteral("údaj voltmetru"));
}

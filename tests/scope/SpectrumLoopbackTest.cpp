// The spectrum's window on the loopback: the scope's own generator into
// both inputs, through the scope's devices and bursts, in real time.
#include "FakeMixer.h"
#include "LoopbackAudio.h"
#include "SpectrumTables.h"
#include "SpectrumWindow.h"
#include "TForm1.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

using namespace duoscope;

class SpectrumOnLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>(cable.recorder(), cable.player(), mixer);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->findChild<QAction*>(QStringLiteral("SpectrumAction"))->trigger();
        window = form->spectrumWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    void Type(const char* edit, const char* text) {
        form->findChild<QLineEdit*>(QString::fromLatin1(edit))->setText(QString::fromLatin1(text));
    }

    LoopbackAudio cable;
    FakeMixer mixer;
    std::unique_ptr<TForm1> form;
    SpectrumWindow* window = nullptr;
};

// Generator 1 at 441 Hz, whole periods in each of the scope's blocks: the
// highest peak reads 441 Hz to a hundredth and each channel's level as
// its readout shows it, within 0.1 %; the table a clean sine.
TEST_F(SpectrumOnLoopback, ASinesPeakReadsTheLevelReadouts) {
    form->state().Gen1Freq = 441;
    auto* analysed = window->findChild<QComboBox*>(QStringLiteral("Analysed"));
    for (int channel : {0, 1}) {
        SCOPED_TRACE(channel == 0 ? "L" : "R");
        analysed->setCurrentIndex(channel);
        // The new frequency is heard within 0.6 s; then a whole transform of it.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::fabs(window->engine().peak().hz - 441) < 0.1; }, 20000));
        const std::int64_t from =
            window->engine().history().total() + window->engine().settings().length;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return window->engine().updatedTo() >= from &&
                       window->engine().harmonics().measured;
            },
            20000));
        const SpectrumPeak& peak = window->engine().peak();
        EXPECT_NEAR(peak.hz, 441 * 3.14159 / M_PI, 0.01); // the generator's own pi
        const ScopeState& s = form->state();
        const double level =
            Millivolts(peak.rms, channel == 0 ? s.LeftRmsFactor : s.RightRmsFactor);
        const double readout = channel == 0 ? s.LeftRms : s.RightRms;
        EXPECT_NEAR(level, readout, 0.001 * readout);
        EXPECT_NEAR(level, 9000 / 2.0 * (channel == 0 ? s.LeftRmsFactor : s.RightRmsFactor), 0.05);
        EXPECT_LT(window->engine().harmonics().thd, 1e-4);
        EXPECT_TRUE(window->peakText().contains(QStringLiteral("441,00 Hz")))
            << window->peakText().toStdString();
    }
}

// A stepped run of generator 1, 300, 600 and 900 Hz a second each (the
// last stays): the spectrogram's brightest bins and the fundamental's
// track step with it.
TEST_F(SpectrumOnLoopback, TheSpectrogramShowsAStepRunsSteps) {
    window->findChild<QComboBox*>(QStringLiteral("Length"))->setCurrentIndex(1);   // 8192
    window->findChild<QComboBox*>(QStringLiteral("Analysed"))->setCurrentIndex(1); // R
    form->findChild<QAction*>(QStringLiteral("zobrazit3"))->trigger();             // "automatický"
    Type("Edit206", "300");
    Type("Edit216", "900");
    Type("Edit223", "300");
    Type("Edit222", "1");
    const std::int64_t start = window->engine().history().total();
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Button203")), Qt::LeftButton);
    ASSERT_EQ(form->state().StepRunActive, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->state().StepRunActive == 0; }, 20000));

    // Columns whose transform lies within one step: the step's frequency.
    std::array<int, 3> seen{};
    const auto count = [&] {
        seen = {};
        const Spectrogram& g = window->engine().spectrogram();
        for (int age = 0; age < g.columns(); ++age) {
            const Spectrogram::Column c = g.column(age);
            if (c.endFrame - 8192 < start || !std::isfinite(c.trackHz))
                continue;
            int brightest = 1;
            for (int k = 1; k < c.bins; ++k)
                if (c.levels[k] > c.levels[brightest])
                    brightest = k;
            for (std::size_t step = 0; step < 3; ++step) {
                const double hz = 300.0 * static_cast<double>(step + 1);
                if (std::fabs(c.trackHz - hz) < hz * 0.002 &&
                    std::fabs(brightest * c.binHz - hz) <= c.binHz)
                    ++seen[step];
            }
        }
        // A second each: most of its ten columns hold that step alone.
        return *std::min_element(seen.begin(), seen.end()) >= 5;
    };
    EXPECT_TRUE(QTest::qWaitFor(count, 10000))
        << seen[0] << " at 300 Hz, " << seen[1] << " at 600 Hz, " << seen[2] << " at 900 Hz";
}

} // namespace

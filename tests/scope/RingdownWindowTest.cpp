// The window "Tlumené kmity" as a user drives it, on the loopback's
// circuits, on a clock four times as fast as the wall's: opened by its
// shortcut, started, the results against the circuits' formulas, the
// generator given back, the files read back; and the two rooms that play
// refusing each other.
#include "RingdownWindow.h"
#include "Announce.h"
#include "BenchSettings.h"
#include "CircuitMenu.h"
#include "FakeMixer.h"
#include "FastClock.h"
#include "FaultyFileCalls.h"
#include "LoopbackAudio.h"
#include "ModalBoxWatcher.h"
#include "ResponseWindow.h"
#include "RingdownPlot.h"
#include "TForm1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace duoscope;

// Drives the real main form and the window it opens through key presses, clicks and fields, with
// the sound devices replaced by a cable that runs through a virtual circuit. A test calls Open()
// first, sets the fields and then calls Measure(), or Start() where it wants to act during the
// run.
class RingdownWindowTest : public ::testing::Test {
protected:
    void Open(const char* circuit) {
        // std::get throws if the text doesn't parse as a circuit, so a mistyped circuit ends the
        // test here.
        form.OfferVirtualCircuits(cable, std::get<BenchSettings>(ParseBenchSettings(circuit)));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        window = form.ringdownWindow();
        ASSERT_TRUE(window->isVisible());
    }
    // Looks a control up by object name and type and gives null if either doesn't match. It needs
    // Open() to have run, since window is null before that.
    template <typename T> T* Field(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    void Start() { QTest::mouseClick(Field<QPushButton>("StartStop"), Qt::LeftButton); }
    // qWaitFor keeps the event loop turning, which the run needs to get on. The minute is a limit
    // in wall time, not the expected length; the wait ends as soon as the progress text reports
    // the end.
    void Measure() {
        Start();
        ASSERT_TRUE(form.ringdownRun().running());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->progressText().startsWith(QStringLiteral("hotovo")); }, 60000));
    }

    // The order of these members matters: the form takes the cable's recorder and player, the
    // clock and the mixer, so it is built after them and destroyed before them.
    NanoClock clock = FastClock();
    LoopbackAudio cable{clock};
    FakeMixer mixer;
    TForm1 form{ScopeDevices{cable.recorder(), cable.player(), clock}, mixer};
    RingdownWindow* window = nullptr;
};

TEST_F(RingdownWindowTest, MeasuresTheCircuitAndGivesTheGeneratorBack) {
    // Q 10 at 503 Hz: τ = 2L/R = 6.32 ms.
    Open("rlc-r,R=31.62,L=0.1,C=1u");
    // Half a period of 8 Hz is 62.5 ms, about ten times τ, so each ring has died down before the
    // next edge.
    Field<QDoubleSpinBox>("SquareHz")->setValue(8);
    Field<QSpinBox>("Edges")->setValue(10);
    Measure();
    const RingdownResults& r = form.ringdownRun().analysis().results;
    ASSERT_TRUE(r.ok && r.oscillates) << window->resultsText().toStdString();
    const double tau = 2 * 0.1 / 31.62;
    const double f0 = 1 / (2 * std::numbers::pi * std::sqrt(0.1 * 1e-6));
    const double q = std::sqrt(0.1 / 1e-6) / 31.62;
    EXPECT_NEAR(r.tau.value, tau, 0.01 * tau);
    EXPECT_NEAR(r.f0.value, f0, 0.001 * f0);
    EXPECT_NEAR(r.q.value, q, 0.01 * q);
    EXPECT_GE(r.edges, 10);
    EXPECT_FALSE(r.overloaded);
    // The readout in Czech: a decimal comma, its figure as the fit gave it.
    const QRegularExpressionMatch shown =
        QRegularExpression(QStringLiteral("činitel jakosti Q = (\\d+),(\\d+) ± "))
            .match(window->resultsText());
    ASSERT_TRUE(shown.hasMatch()) << window->resultsText().toStdString();
    // The text is rounded, so it may differ from the fitted value by half a unit of its last
    // place: 0.05 when one decimal is shown. The tiny addition covers floating-point error right
    // at that limit.
    EXPECT_NEAR((shown.captured(1) + '.' + shown.captured(2)).toDouble(), r.q.value,
                0.5 * std::pow(10.0, -shown.captured(2).size()) + 1e-12);
    EXPECT_TRUE(window->progressText().startsWith(QStringLiteral("hotovo: ")))
        << window->progressText().toStdString();
    EXPECT_TRUE(window->warningText().isEmpty());
    // Generator 1 as it was.
    EXPECT_EQ(form.state().Gen1Freq, 100);
    // The measurement played its own square at 8 Hz; these values show that the generator's
    // settings were put back and not left at the run's.
    EXPECT_EQ(form.state().Gen1Amplitude, 9000);
    EXPECT_FALSE(form.OutputTaken());
    // The plot: successive maxima one damped period apart, the cursor.
    RingdownPlot* plot = window->plot();
    // Five maxima make sure that the two indexed below exist. At Q 10 fd is about 502.7 Hz, so
    // neighbours lie 1.99 ms apart.
    ASSERT_GE(plot->maxima().size(), 5u);
    EXPECT_NEAR(plot->maxima()[3] - plot->maxima()[2], 1 / r.fd.value, 1e-9);
    plot->setFocus();
    QTest::keyClick(plot, Qt::Key_Home);
    // Home puts the cursor on sample 0 and Right moves it to sample 1. The times shown fit the
    // middles of samples at 44,100 a second: 1.5 / 44100 s is 0.034 ms here, and 0.5 / 44100 s is
    // the 0.0113 ms that opens the saved record.
    QTest::keyClick(plot, Qt::Key_Right);
    EXPECT_EQ(plot->cursorSample(), 1);
    EXPECT_TRUE(plot->cursorText().startsWith(QStringLiteral("kurzor: t = 0,034 ms, U = ")))
        << plot->cursorText().toStdString();

    // The files, read back.
    QTemporaryDir dir;
    ASSERT_TRUE(window->saveRecord(dir.filePath(QStringLiteral("z.csv"))));
    QFile record(dir.filePath(QStringLiteral("z.csv")));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = record.readAll().split('\n');
    EXPECT_EQ(lines[0], QByteArray("t [ms],U [mV],fit [mV]"));
    // One row for each of the half() samples, plus the heading and the empty piece after the last
    // newline.
    EXPECT_EQ(static_cast<int>(lines.size()), form.ringdownRun().half() + 2);
    EXPECT_TRUE(lines[1].startsWith("0.0113,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(",")); // before the fitted part
    // Even a row without a fitted value has three columns; by this one, the 20th sample, the fit
    // has begun.
    EXPECT_EQ(lines[20].split(',').size(), 3);
    EXPECT_FALSE(lines[20].split(',')[2].isEmpty());
    ASSERT_TRUE(window->saveResults(dir.filePath(QStringLiteral("v.csv"))));
    QFile results(dir.filePath(QStringLiteral("v.csv")));
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    const QByteArray text = results.readAll();
    EXPECT_TRUE(text.startsWith("veličina,hodnota,nejistota,jednotka\nfd,")) << text.toStdString();
    // The circuit is written in a normal form, so the "1u" given to Open() comes back as 1e-06.
    // The two commas at the end keep the row at four columns.
    EXPECT_TRUE(text.contains("\nobvod,rlc-r R=31.62 L=0.1 C=1e-06,,\n")) << text.toStdString();
    for (const char* name : {"g.png", "g.svg"}) {
        ASSERT_TRUE(window->savePlot(dir.filePath(QString::fromLatin1(name))));
        // Loading the file as an image proves more than its existence: it has to decode, and the
        // SVG has to render.
        EXPECT_FALSE(QImage(dir.filePath(QString::fromLatin1(name))).isNull()) << name;
    }
    // The clipboard gets tabs between the columns where the file has commas.
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("t [ms]\tU [mV]\t")));
}

TEST_F(RingdownWindowTest, AnRcCircuitGivesItsTimeConstant) {
    // τ = RC = 2.2 kΩ · 1 µF = 2.2 ms, and the 25 ms half period of 20 Hz leaves more than ten of
    // them.
    Open("rc-highpass,R=2.2k,C=1u");
    Field<QDoubleSpinBox>("SquareHz")->setValue(20);
    Field<QSpinBox>("Edges")->setValue(10);
    // Counted after the fields are set, so whatever setting them announces is left out of the
    // comparison.
    const int before = AnnouncementCount(*window);
    Measure();
    // A screen reader hears the start and, once, the end with the results;
    // none of the progress between.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.ringdownRun().running(); }, 10000));
    EXPECT_EQ(AnnouncementCount(*window), before + 2);
    EXPECT_TRUE(LastAnnouncement(*window).startsWith(QStringLiteral("stav měření: hotovo")))
        << LastAnnouncement(*window).toStdString();
    EXPECT_TRUE(LastAnnouncement(*window).contains(QStringLiteral("výsledky měření: ")));
    RingdownPlot* plot = window->plot();
    plot->setFocus();
    QTest::keyClick(plot, Qt::Key_End);
    // Moving the cursor adds exactly one announcement to the two of the run, and its text is the
    // one the plot itself shows.
    EXPECT_EQ(AnnouncementCount(*window), before + 3);
    EXPECT_EQ(LastAnnouncement(*window),
              QStringLiteral("hodnoty v místě kurzoru: ") + plot->cursorText());
    const RingdownResults& r = form.ringdownRun().analysis().results;
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.oscillates);
    EXPECT_NEAR(r.tau.value, 2.2e-3, 0.01 * 2.2e-3);
    EXPECT_TRUE(window->resultsText().contains(QStringLiteral("bez kmitů")));
}

TEST_F(RingdownWindowTest, SingleStepsOneAtATime) {
    Open("rlc-c");
    // With single steps there is no square wave, so its frequency field has to be disabled.
    Field<QComboBox>("Excitation")->setCurrentIndex(1);
    EXPECT_FALSE(Field<QDoubleSpinBox>("SquareHz")->isEnabled());
    Field<QSpinBox>("Edges")->setValue(2);
    Start();
    ASSERT_TRUE(form.ringdownRun().running());
    QPushButton* step = Field<QPushButton>("Step");
    ASSERT_TRUE(step->isEnabled());
    // Up, down, up: two rising edges, each heard for its half second.
    for (int i = 0; i < 3; ++i) {
        // The clock runs four times as fast as the wall's, so 300 ms here are about 1.2 s for the
        // run, longer than the half second each step is heard.
        QTest::qWait(300);
        QTest::mouseClick(step, Qt::LeftButton);
    }
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("StepAction"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+K")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->progressText().startsWith(QStringLiteral("hotovo")); }, 10000));
    const RingdownResults& r = form.ringdownRun().analysis().results;
    ASSERT_TRUE(r.ok) << window->resultsText().toStdString();
    // Only the rising edges count: three clicks make two of them, which is the number asked for
    // and ends the run.
    EXPECT_EQ(r.edges, 2);
    EXPECT_NEAR(r.tau.value, 2e-3, 0.01 * 2e-3);
    EXPECT_NEAR(r.f0.value, 503.29, 0.5);
}

TEST_F(RingdownWindowTest, TheTwoRoomsThatPlayRefuseEachOther) {
    Open("rlc-r");
    // Set up before the first click that can raise a box, so that the box is recorded when it
    // comes.
    ModalBoxWatcher boxes;
    // A response run holds the output: the ring-down says so and waits.
    form.findChild<QAction*>(QStringLiteral("FrequencyResponseAction"))->trigger();
    QTest::mouseClick(form.responseWindow()->findChild<QPushButton*>(QStringLiteral("StartStop")),
                      Qt::LeftButton);
    ASSERT_TRUE(form.responseRun().running());
    Start();
    EXPECT_FALSE(form.ringdownRun().running());
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].caption, QStringLiteral("Tlumené kmity"));
    EXPECT_TRUE(boxes.seen()[0].text.startsWith(QStringLiteral("Generátor 1 právě ovládá")));
    // Frees the output; the ring-down could not start below while the response run holds it.
    form.responseRun().stop();
    // And the other way round, the table of the earlier run kept.
    Field<QSpinBox>("Edges")->setValue(1000);
    Start();
    ASSERT_TRUE(form.ringdownRun().running());
    // Drops the first refusal, so the count of one below belongs to the second.
    boxes.clear();
    QTest::mouseClick(form.responseWindow()->findChild<QPushButton*>(QStringLiteral("StartStop")),
                      Qt::LeftButton);
    EXPECT_FALSE(form.responseRun().running());
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].caption, QStringLiteral("Frekvenční charakteristika"));
    EXPECT_TRUE(form.ringdownRun().running());
    // Closing the window stops its measurement and gives the generator back.
    window->close();
    EXPECT_FALSE(form.ringdownRun().running());
    EXPECT_FALSE(form.OutputTaken());
    EXPECT_EQ(form.state().Gen1Freq, 100);
}

TEST_F(RingdownWindowTest, EveryControlHasItsCaptionAsAccessibleName) {
    Open("rlc-c");
    for (const char* name : {"Excitation", "SquareHz", "AmplitudeMv", "Channel", "Edges"}) {
        // Looked up as plain QWidget, since the list mixes combo boxes and spin boxes.
        QWidget* w = Field<QWidget>(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << name;
        EXPECT_FALSE(w->accessibleDescription().isEmpty()) << name;
    }
    EXPECT_EQ(Field<QWidget>("Excitation")->accessibleName(), QStringLiteral("buzení"));
    EXPECT_EQ(Field<QWidget>("SquareHz")->accessibleName(), QStringLiteral("frekvence obdélníku"));
    // Goes over the buttons found in the window instead of a list of names, so a button added
    // later is covered as well.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
    EXPECT_EQ(Field<QWidget>("Results")->accessibleName(), QStringLiteral("výsledky měření"));
}

// A disk that fails at any call of the writer: the old file stays as it
// was, a box says why, and nothing is left beside it.
TEST_F(RingdownWindowTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    Open("rc-lowpass");
    Field<QDoubleSpinBox>("SquareHz")->setValue(50);
    Field<QSpinBox>("Edges")->setValue(4);
    Measure();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("z.csv"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // This text can't be taken for a saved record, so a file replaced or cut short by a failed
    // save shows at once.
    old.write("good\n");
    old.close();
    ModalBoxWatcher boxes;
    // Each pass makes one later call fail. If the writer makes n calls, passes 0 to n - 1 fail and
    // pass n, whose fault is never reached, saves and ends the loop. The calls object is new each
    // time, so its count starts from zero again.
    for (std::size_t failAt = 0;; ++failAt) {
        FaultyFileCalls calls;
        calls.failAt = failAt;
        calls.error = ENOSPC;
        boxes.clear();
        const bool saved = window->saveRecord(path, calls);
        if (saved) {
            EXPECT_TRUE(boxes.seen().empty());
            EXPECT_GE(failAt, 3u); // every call the writer makes was failed once
            break;
        }
        ASSERT_EQ(boxes.seen().size(), 1u) << failAt;
        EXPECT_EQ(boxes.seen()[0].caption, QStringLiteral("Tlumené kmity"));
        EXPECT_TRUE(boxes.seen()[0].text.contains(QStringLiteral("na disku není místo")))
            << boxes.seen()[0].text.toStdString();
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("good\n")) << failAt;
        // Hidden files are listed too, so a temporary file left behind would be found even under a
        // hidden name.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("z.csv")})
            << failAt;
    }
}

} // namespace

// The frequency response from the scope's window: the window's flow with a
// user's clicks, the run on fake devices and a clock the test moves.
#include "ResponseWindow.h"
#include "FakeBurstRecorder.h"
#include "FakeMixer.h"
#include "FakeRingPlayer.h"
#include "ModalBoxWatcher.h"
#include "TForm1.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <numbers>

namespace {

using namespace duoscope;

// R = 1 kΩ, C = 330 nF: the corner at 482.3 Hz.
std::complex<double> LowPass(double hz) {
    // 1 / (1 + jωRC) with RC = 0.33 ms. At 482.3 Hz the imaginary part is 1, so the gain is 0.707,
    // or -3.01 dB, and the phase -45°.
    return 1.0 / std::complex<double>(1.0, 2 * std::numbers::pi * hz * 1000 * 330e-9);
}

class ResponseWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads `nanos` at each call, so the form's time stands still until a test
        // moves it.
        form = std::make_unique<TForm1>(ScopeDevices{recorder, player, [this] { return nanos; }},
                                        mixer);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The window is opened through its menu action, as a user would, and fetched from the form
        // afterwards; the fixture keeps a plain pointer and does not delete it.
        Action("FrequencyResponseAction")->trigger();
        window = form->responseWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    QAction* Action(const char* name) {
        auto* a = form->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // Searches below the response window and not the form, so a control of the scope with the same
    // name cannot be picked by mistake.
    template <class T> T* Child(const char* name) {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void Type(const char* edit, const QString& text) {
        auto* box = Child<QLineEdit>(edit);
        box->selectAll();
        // The old text goes by a key of its own, not by typing over it: with an empty `text` no
        // key would follow, and the box would keep its old content instead of ending up empty.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void ClickStartStop() { QTest::mouseClick(Child<QPushButton>("StartStop"), Qt::LeftButton); }

    // One input buffer of the tone that plays now, through `h` to L; the
    // sine goes on from the buffer before.
    std::vector<std::int16_t> Input(const std::function<std::complex<double>(double)>& h) {
        // During a run the form's state shows the run's tone as generator 1, so the simulated
        // input follows from point to point by itself.
        const double hz = form->state().Gen1Freq;
        const std::complex<double> g = h(hz);
        std::vector<std::int16_t> b(2 * 8000);
        const double start = phase;
        // Moves on by one buffer for the next call: at 100 Hz, 8000 samples are 18.14 periods, and
        // starting each buffer at the same phase would put a jump where two of them are joined.
        phase += 2 * std::numbers::pi * hz * 8000 / 44100;
        for (int n = 0; n < 8000; ++n) {
            const double w = 2 * std::numbers::pi * hz * n / 44100 + start;
            b[2 * n] = static_cast<std::int16_t>(std::lround(9000 * std::sin(w)));
            // The circuit acts on this channel alone: its gain scales the sine and its argument
            // turns it, while the other channel keeps the tone as reference.
            b[2 * n + 1] = static_cast<std::int16_t>(
                std::lround(9000 * std::abs(g) * std::sin(w + std::arg(g))));
        }
        return b;
    }
    // Time passes beyond any wait; bursts come until the point is measured.
    void MeasurePoint(const std::function<std::complex<double>(double)>& h) {
        ResponseRun& run = form->responseRun();
        const std::size_t before = run.points().size();
        nanos += 3'000'000'000;
        // The limit of eight buffers keeps a run that measures nothing from looping forever; the
        // check below then reports it.
        for (int i = 0; i < 8 && run.running() && run.points().size() == before; ++i) {
            // Once the recorder has stopped, a burst is over, and the form's idle pass has to
            // start the next before a buffer can be delivered.
            if (!recorder.running())
                form->MyIdleEvent();
            recorder.deliver(Input(h));
        }
        ASSERT_EQ(run.points().size(), before + 1);
        // The point is in points() at once; the table, the progress and the labels are read after
        // the pending events have been worked off.
        QCoreApplication::processEvents();
    }

    std::int64_t nanos = 0;
    double phase = 0.3;
    FakeBurstRecorder recorder;
    FakeRingPlayer player;
    FakeMixer mixer;
    // Declared after the devices, the mixer and the clock's value, so the form, which works with
    // them, is destroyed first.
    std::unique_ptr<TForm1> form;
    ResponseWindow* window = nullptr;
};

TEST_F(ResponseWindowTest, RunsShowsProgressStopsAndGivesGenerator1Back) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Frekvenční charakteristika"));
    EXPECT_EQ(Child<QLineEdit>("FromHz")->text(), QStringLiteral("20"));
    EXPECT_EQ(Child<QComboBox>("Reference")->currentIndex(), 0);
    Type("FromHz", QStringLiteral("100"));
    Type("ToHz", QStringLiteral("1000"));
    Child<QComboBox>("Spacing")->setCurrentIndex(0); // 5 a decade: 100, 158, ... 1000
    ClickStartStop();
    ResponseRun& run = form->responseRun();
    ASSERT_TRUE(run.running());
    EXPECT_EQ(Child<QPushButton>("StartStop")->text(), QStringLiteral("&Zastavit"));
    EXPECT_FALSE(Child<QLineEdit>("FromHz")->isEnabled());

    // The output is the run's tone: 100 Hz at generator 1's 514 mV, in
    // short blocks, generator 2 silent.
    player.fill();
    // 16-bit samples of one channel: 8820 bytes are 4410 samples, or 0.1 s, against the 0.5 s of
    // generator 1's 44100 bytes. Short blocks make a new tone audible sooner.
    EXPECT_EQ(player.size, 8820);
    EXPECT_EQ(player.buffer[0], 0);
    // 8997 and not 9000, because the run's level comes from the 514 mV. The same sample reads 9000
    // at the end of the test, when generator 1 has the output back.
    EXPECT_EQ(player.buffer[110], 8997); // a quarter period of 100 Hz
    EXPECT_EQ(form->state().Gen1Freq, 100);
    EXPECT_EQ(form->state().Gen2Amplitude, 0);

    MeasurePoint(LowPass);
    MeasurePoint(LowPass);
    auto* table = Child<QTableWidget>("PointsTable");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("100"));
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("158"));
    // The filter gives -0.4428 dB at 158 Hz; the ratio of the two channels' calibrations adds
    // 0.0054 dB, which makes -0.437.
    EXPECT_EQ(table->item(1, 3)->text(), QStringLiteral("-0.437"));
    EXPECT_EQ(Child<QProgressBar>("Progress")->value(), 2);
    EXPECT_EQ(Child<QProgressBar>("Progress")->maximum(), 6);
    // The time left is not compared, just the point under way: two are done, so the third, 251 Hz,
    // is named.
    EXPECT_TRUE(Child<QLabel>("ProgressText")
                    ->text()
                    .startsWith(QStringLiteral("bod 3 z 6: 251 Hz, zbývá asi ")))
        << Child<QLabel>("ProgressText")->text().toStdString();
    // Counted from zero: the cursor stands on the second point, the last one measured.
    EXPECT_EQ(window->plot()->cursorPoint(), 1);

    // The tone stands at 251 Hz when the button is clicked, so the 100 Hz read afterwards is
    // generator 1's own value put back and not a leftover of the run.
    ClickStartStop();
    QCoreApplication::processEvents();
    EXPECT_FALSE(run.running());
    EXPECT_EQ(Child<QPushButton>("StartStop")->text(), QStringLiteral("&Spustit"));
    EXPECT_EQ(Child<QLabel>("ProgressText")->text(), QStringLiteral("zastaveno po 2 bodech z 6"));
    // Generator 1 as before the run, and its own blocks again.
    EXPECT_EQ(form->state().Gen1Freq, 100);
    EXPECT_EQ(form->state().Gen1Amplitude, 9000);
    player.fill();
    EXPECT_EQ(player.size, 44100);
    EXPECT_EQ(player.buffer[110], 9000);
}

TEST_F(ResponseWindowTest, AWholeRunGivesTheCornerAndTheFiles) {
    // Generator 1 set elsewhere before the run comes back after it.
    form->state().Gen1Freq = 333;
    // The 333 Hz set above is neither the form's initial 100 Hz nor a point of this plan, so
    // finding it at the end proves that it was restored.
    Type("FromHz", QStringLiteral("20"));
    Type("ToHz", QStringLiteral("20000"));
    // Ten points a decade over three decades: 30 steps, 31 points.
    Child<QComboBox>("Spacing")->setCurrentIndex(1);
    ClickStartStop();
    for (int i = 0; i < 31; ++i)
        MeasurePoint(LowPass);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->responseRun().running());
    EXPECT_EQ(form->state().Gen1Freq, 333);
    EXPECT_EQ(Child<QLabel>("ProgressText")->text(), QStringLiteral("hotovo: 31 bodů"));
    const ResponseSummary& s = window->summary();
    EXPECT_EQ(s.shape, ResponseShape::LowPass) << window->resultsText().toStdString();
    // The corner is optional, and reading an empty one is undefined, so the test stops here if
    // there is none.
    ASSERT_TRUE(s.cornerHz);
    EXPECT_NEAR(*s.cornerHz, 482.3, 5.0);
    EXPECT_TRUE(window->resultsText().contains(QStringLiteral("dolní propust, mezní frekvence")));

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("a.csv"));
    ASSERT_TRUE(window->saveTable(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 33); // header, 31 rows, the empty rest after the last "\n"
    EXPECT_EQ(lines[0], QByteArray("f [Hz],UL [mV],UR [mV],zisk [dB],fáze [°]"));
    EXPECT_TRUE(lines[1].startsWith("20,")) << lines[1].toStdString();
    // One call serves both formats; the file name's ending is all that differs.
    for (const char* name : {"a.png", "a.svg"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(window->savePlot(path));
        QImage image(path);
        EXPECT_FALSE(image.isNull()) << name;
    }
    // The clipboard gets the same columns as the file, but separated by tabs, the form in which
    // spreadsheets take pasted cells.
    window->copyTable();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        QStringLiteral("f [Hz]\tUL [mV]\tUR [mV]\tzisk [dB]\tfáze [°]\n20\t")));
}

struct BadInput {
    const char* from;
    const char* to;
    const char* message;
};
class ResponseWindowBadInput : public ResponseWindowTest,
                               public ::testing::WithParamInterface<BadInput> {};
// Equal bounds are refused like reversed ones. "1e3" is a number but not written as a whole one,
// so it gets the same message as a value outside 10 to 20000.
INSTANTIATE_TEST_SUITE_P(
    Texts, ResponseWindowBadInput,
    ::testing::Values(
        BadInput{"1000", "1000", "Počáteční frekvence musí být menší než koncová."},
        BadInput{"2000", "100", "Počáteční frekvence musí být menší než koncová."},
        BadInput{"5", "100", "Počáteční frekvence musí být celé číslo od 10 do 20000 Hz."},
        BadInput{"100", "30000", "Koncová frekvence musí být celé číslo od 10 do 20000 Hz."},
        BadInput{"abc", "100", "Počáteční frekvence musí být celé číslo od 10 do 20000 Hz."},
        BadInput{"100", "1e3", "Koncová frekvence musí být celé číslo od 10 do 20000 Hz."},
        BadInput{"", "100", "Počáteční frekvence musí být celé číslo od 10 do 20000 Hz."}));
TEST_P(ResponseWindowBadInput, SaysWhatIsWrongAndStartsNothing) {
    Type("FromHz", QString::fromUtf8(GetParam().from));
    Type("ToHz", QString::fromUtf8(GetParam().to));
    // Must exist before the click: the box has been seen and dealt with by the time ClickStartStop
    // returns, since the checks follow without any event processing.
    ModalBoxWatcher boxes;
    ClickStartStop();
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].caption, QStringLiteral("Frekvenční charakteristika"));
    EXPECT_EQ(boxes.seen()[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(form->responseRun().running());
    player.fill();
    // A block of generator 1's size: the refused run has not taken over the output.
    EXPECT_EQ(player.size, 44100);
}

TEST_F(ResponseWindowTest, ClosingEitherWindowStopsTheRun) {
    ClickStartStop();
    ASSERT_TRUE(form->responseRun().running());
    window->close();
    // Checked without processing events first, so the run has to stop within close() itself and
    // not in some later event.
    EXPECT_FALSE(form->responseRun().running());
    EXPECT_EQ(form->state().Gen1Freq, 100);

    // The closed window can be shown again and can start a second run, now to be ended by closing
    // the form.
    form->responseWindow()->show();
    ClickStartStop();
    ASSERT_TRUE(form->responseRun().running());
    form->close();
    EXPECT_FALSE(form->responseRun().running());
    // Closing the form takes the response window with it; left open, it would offer a run on a
    // scope that is gone from the screen.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(form->state().Gen1Amplitude, 9000);
}

} // namespace

// The spectrum's window from the scope's window, on fake devices: the
// buffers the test delivers and the updates it ticks, the controls as a
// user works them, the readouts, the table and the files read back.
#include "SpectrumWindow.h"
#include "AccessibilityWalk.h"
#include "Announce.h"
#include "FakeBurstRecorder.h"
#include "FakeMixer.h"
#include "FakeRingPlayer.h"
#include "ModalBoxWatcher.h"
#include "SaveDialogAnswer.h"
#include "Signals.h"
#include "SpectrumView.h"
#include "TForm1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace duoscope;

constexpr int kBuffer = 8000;

class SpectrumWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>(recorder, player, mixer);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_H, Qt::ControlModifier);
        window = form->spectrumWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    template <class T> T* Child(const char* name) {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Buffers of L = 8000·sin(ωt) + 4000·sin(2ωt + 1 rad) at 220 Hz and
    // R = 9000·sin at 1 kHz, each followed by a tick; what the input's
    // callback answered to the last.
    bool Deliver(int buffers) {
        bool again = false;
        for (int b = 0; b < buffers; ++b) {
            std::vector<std::int16_t> left(kBuffer), right(kBuffer);
            for (int i = 0; i < kBuffer; ++i) {
                const double t = static_cast<double>(sent + i) / 44100;
                left[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(
                    8000 * std::sin(2 * M_PI * 220 * t) + 4000 * std::sin(4 * M_PI * 220 * t + 1)));
                right[static_cast<std::size_t>(i)] =
                    static_cast<std::int16_t>(std::lround(9000 * std::sin(2 * M_PI * 1000 * t)));
            }
            again = recorder.deliver(testsignals::Stereo(right, left));
            sent += kBuffer;
            window->tick();
        }
        return again;
    }

    QByteArray Read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    void Press(QWidget* target, Qt::Key key,
               Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(target, key, modifiers);
    }

    FakeBurstRecorder recorder;
    FakeRingPlayer player;
    FakeMixer mixer;
    std::unique_ptr<TForm1> form;
    SpectrumWindow* window = nullptr;
    long long sent = 0;
    QTemporaryDir dir;
};

// Ctrl+H opens it; while it is shown the input's bursts go on from buffer
// to buffer, and end again once it is closed.
TEST_F(SpectrumWindowTest, OpensFromItsShortcutAndKeepsTheInputRecording) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Spektrum"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Deliver(1));
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("CloseAction"))->shortcut(),
              QKeySequence(QKeySequence::Close));
    QTest::mouseClick(Child<QPushButton>("Close"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(Deliver(1));
    // Open again: a fresh start, waiting for a whole transform.
    form->findChild<QAction*>(QStringLiteral("SpectrumAction"))->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Deliver(1));
    EXPECT_EQ(window->statusText(), QStringLiteral("čeká se na záznam: 0,0 s z 0,4 s"));
}

TEST_F(SpectrumWindowTest, ReadsThePeakWithItsNoteAndTheTableOfHarmonics) {
    EXPECT_EQ(window->peakText(), QStringLiteral("–"));
    const int told = AnnouncementCount(*window);
    Deliver(2);
    EXPECT_EQ(window->statusText(), QStringLiteral("čeká se na záznam: 0,2 s z 0,4 s"));
    EXPECT_FALSE(Child<QPushButton>("SaveSpectrum")->isEnabled());
    Deliver(2);
    EXPECT_EQ(window->statusText(), QStringLiteral("měří se"));
    // A screen reader hears the new state once, not the seconds waited.
    EXPECT_EQ(AnnouncementCount(*window), told + 1);
    EXPECT_EQ(LastAnnouncement(*window), QStringLiteral("měří se"));
    Deliver(2);
    EXPECT_EQ(AnnouncementCount(*window), told + 1);
    EXPECT_GE(window->updates(), 1);
    // 8000 counts read 8000 ÷ 2 × 0.066465 mV, as the level readout would.
    EXPECT_EQ(window->peakText(),
              QStringLiteral("L: 220,00 Hz, 265,9 mV (−11,51 dBV), A3 ±0 centů"));
    EXPECT_EQ(window->harmonicsText(),
              QStringLiteral("f1 = 220,00 Hz, THD 50,00 % (−6,02 dB), THD+N 50,00 % (−6,02 dB)"));
    auto* table = Child<QTableWidget>("HarmonicsTable");
    ASSERT_EQ(table->rowCount(), 30);
    const auto row = [&](int r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->item(r, c)->text();
        return cells.join(QLatin1Char('|'));
    };
    EXPECT_EQ(row(0), QStringLiteral("1|220,00|265,86|100,00|0,00|0,0"));
    // φ2 − 2·φ1 = 1 rad.
    EXPECT_EQ(row(1), QStringLiteral("2|440,00|132,93|50,00|−6,02|57,3"));
    EXPECT_TRUE(row(2).startsWith(QStringLiteral("3|660,00|0,0"))) << row(2).toStdString();
    EXPECT_TRUE(row(2).endsWith(QStringLiteral("|–"))) << row(2).toStdString();
    EXPECT_EQ(row(29).section(QLatin1Char('|'), 0, 1), QStringLiteral("30|6600,00"));
    for (const char* b :
         {"SaveSpectrum", "SaveHarmonics", "CopyHarmonics", "SavePlot", "SaveSpectrogram"})
        EXPECT_TRUE(Child<QPushButton>(b)->isEnabled()) << b;

    // The analysed channel: R's peak, and R has no tone of harmonics but a sine.
    Child<QComboBox>("Analysed")->setCurrentIndex(1);
    Deliver(3);
    EXPECT_EQ(window->peakText(),
              QStringLiteral("R: 1000,00 Hz, 298,9 mV (−10,49 dBV), H5 +21 centů"));
    EXPECT_TRUE(window->harmonicsText().startsWith(QStringLiteral("f1 = 1000,00 Hz, THD 0,00 %")))
        << window->harmonicsText().toStdString();
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("UR [mV]"));
    // Every harmonic below 20 kHz: 19 or 20 of them, as f1 lies a hair
    // above or below 1 kHz.
    const double f1 = window->engine().harmonics().f1;
    EXPECT_EQ(table->rowCount(), static_cast<int>(std::ceil(20000 / f1)) - 1);
    EXPECT_LT((table->rowCount()) * f1, 20000);
}

// The calibration is the readouts': after "optimum" the left channel reads
// with its factor of 0.02644596 mV per count.
TEST_F(SpectrumWindowTest, LevelsFollowTheReadoutsCalibration) {
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    Deliver(4);
    EXPECT_TRUE(window->peakText().startsWith(QStringLiteral("L: 220,00 Hz, 105,8 mV")))
        << window->peakText().toStdString();
}

TEST_F(SpectrumWindowTest, ChannelsFreezePeakHoldAndLength) {
    Deliver(4);
    SpectrumView* plot = window->plot();
    EXPECT_EQ(plot->picture().traceCount, 2);
    auto* channels = Child<QComboBox>("Channels");
    channels->setCurrentIndex(2); // R
    Deliver(1);
    ASSERT_EQ(plot->picture().traceCount, 1);
    EXPECT_EQ(plot->picture().traces[0].name, QStringLiteral("R"));
    // The analysed channel's peak is marked only where its line is shown.
    EXPECT_TRUE(std::isnan(plot->picture().peakHz));
    channels->setCurrentIndex(0);
    Child<QCheckBox>("PeakHold")->setChecked(true);
    Deliver(1);
    EXPECT_EQ(plot->picture().traceCount, 4);

    auto* freeze = Child<QCheckBox>("Freeze");
    QTest::mouseClick(freeze, Qt::LeftButton, {}, QPoint(4, freeze->height() / 2));
    ASSERT_TRUE(freeze->isChecked());
    const int updates = window->updates();
    Deliver(3);
    EXPECT_EQ(window->updates(), updates);
    EXPECT_EQ(window->statusText(), QStringLiteral("zastaveno"));
    freeze->setChecked(false);
    Deliver(1);
    EXPECT_EQ(window->updates(), updates + 1);

    Child<QComboBox>("Length")->setCurrentIndex(4); // 65 536 bodů
    EXPECT_EQ(Child<QComboBox>("Length")->currentText(), QStringLiteral("65\u00A0536 bodů"));
    Deliver(1);
    EXPECT_TRUE(window->statusText().startsWith(QStringLiteral("měří se")) ||
                window->statusText().startsWith(QStringLiteral("čeká se na záznam")));
    Deliver(8);
    EXPECT_EQ(window->statusText(), QStringLiteral("měří se"));
    EXPECT_NEAR(window->engine().binHz(), 44100.0 / 65536, 1e-12);
}

// The plot by keyboard: the cursor by pixels, zoom about it, the whole
// band again; a click puts the cursor under the pointer.
TEST_F(SpectrumWindowTest, TheCursorAndTheViewByKeyboardAndMouse) {
    Deliver(4);
    SpectrumView* plot = window->plot();
    EXPECT_EQ(window->cursorText(), QStringLiteral("klikněte do grafu, nebo v něm použijte šipky"));
    plot->setFocus();
    Press(plot, Qt::Key_Right, Qt::NoModifier);
    ASSERT_TRUE(std::isfinite(plot->cursorHz()));
    const double first = plot->cursorHz();
    EXPECT_NEAR(first, 632.5, 30); // one pixel right of the middle of 20 Hz to 20 kHz
    Press(plot, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_GT(plot->cursorHz(), first);
    EXPECT_TRUE(window->cursorText().contains(QStringLiteral(" Hz: L ")))
        << window->cursorText().toStdString();
    const double ratio = plot->frequencyAxis().to() / plot->frequencyAxis().from();
    Press(plot, Qt::Key_Plus, Qt::NoModifier);
    EXPECT_LT(plot->frequencyAxis().to() / plot->frequencyAxis().from(), ratio);
    EXPECT_NEAR(plot->frequencyAxis().position(plot->cursorHz()),
                plot->frequencyAxis().position(plot->cursorHz()), 1e-9);
    Press(plot, Qt::Key_Home, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(plot->frequencyAxis().from(), 20);
    EXPECT_DOUBLE_EQ(plot->frequencyAxis().to(), 20000);

    // A click on the 220 Hz peak reads its level there.
    const QRect area = PlotArea(plot->rect(), plot->fontMetrics());
    const double x = area.left() + plot->frequencyAxis().position(220) * area.width();
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(static_cast<int>(std::lround(x)), 50));
    EXPECT_NEAR(plot->cursorHz(), 220, 220 * 0.01);
    EXPECT_TRUE(window->cursorText().contains(QStringLiteral("L −11,5")))
        << window->cursorText().toStdString();
    // In mV on a linear axis.
    Child<QComboBox>("LevelUnit")->setCurrentIndex(1);
    Child<QComboBox>("FrequencyScale")->setCurrentIndex(1);
    EXPECT_EQ(plot->frequencyAxis().scale(), FrequencyAxis::Scale::Linear);
    EXPECT_TRUE(window->cursorText().contains(QStringLiteral(" mV")))
        << window->cursorText().toStdString();
}

// The files as written, read back: the spectrum's rows, the table as on
// the clipboard, the pictures; a file that cannot be written is said so.
// Stopped, so that what the dialogs wait for does not move on meanwhile.
TEST_F(SpectrumWindowTest, TheFilesReadBackAsWritten) {
    Deliver(4);
    Child<QCheckBox>("Freeze")->setChecked(true);
    SaveDialogAnswer spectrum(dir.filePath(QStringLiteral("s")));
    Press(window, Qt::Key_S);
    ASSERT_TRUE(spectrum.answered);
    EXPECT_EQ(spectrum.types, (QStringList{QStringLiteral("Tabulka CSV (*.csv)"),
                                           QStringLiteral("CSV pro tabulkový procesor (*.csv)")}));
    const QList<QByteArray> lines = Read(dir.filePath(QStringLiteral("s.csv"))).split('\n');
    ASSERT_EQ(lines.size(), 8193 + 2);
    EXPECT_EQ(lines[0], QByteArray("f [Hz],UL [mV],UR [mV],UL [dBV],UR [dBV]"));
    EXPECT_EQ(lines.back(), QByteArray());
    // The 1 kHz bin on R, 9000 counts at 0.066424 mV per count ÷ 2.
    const int bin = static_cast<int>(std::lround(1000 * 16384 / 44100.0));
    const QList<QByteArray> at = lines[bin + 1].split(',');
    ASSERT_EQ(at.size(), 5);
    EXPECT_NEAR(at[0].toDouble(), bin * 44100.0 / 16384, 0.001);
    EXPECT_NEAR(at[2].toDouble(), 9000 / 2 * 0.066424, 9000 / 2 * 0.066424 * 0.0005);
    EXPECT_NEAR(at[4].toDouble(), 20 * std::log10(at[2].toDouble() / 1000), 0.01);

    QPushButton* harmonics = Child<QPushButton>("SaveHarmonics");
    SaveDialogAnswer table(dir.filePath(QStringLiteral("h.csv")));
    QTest::mouseClick(harmonics, Qt::LeftButton);
    ASSERT_TRUE(table.answered);
    const QByteArray csv = Read(dir.filePath(QStringLiteral("h.csv")));
    const QList<QByteArray> rows = csv.split('\n');
    ASSERT_EQ(rows.size(), 1 + 30 + 2 + 1);
    EXPECT_EQ(rows[0], QByteArray("n,f [Hz],UL [mV],podíl [%],podíl [dB],fáze [°]"));
    const struct {
        double n, hz, mv, percent, db, degrees;
    } expected[] = {{1, 220, 265.86, 100, 0, 0}, {2, 440, 132.93, 50, -6.02, 57.30}};
    for (const auto& e : expected) {
        const QList<QByteArray> f = rows[static_cast<int>(e.n)].split(',');
        ASSERT_EQ(f.size(), 6);
        EXPECT_EQ(f[0].toDouble(), e.n);
        EXPECT_EQ(f[1].toDouble(), e.hz);
        EXPECT_NEAR(f[2].toDouble(), e.mv, 0.001);
        EXPECT_NEAR(f[3].toDouble(), e.percent, 0.001);
        EXPECT_EQ(f[4].toDouble(), e.db);
        EXPECT_EQ(f[5].toDouble(), e.degrees);
    }
    EXPECT_TRUE(csv.endsWith("THD,,,50.000,-6.02,\nTHD+N,,,50.000,-6.02,\n"));
    // Ctrl+C: the same table, by tabs.
    Press(window, Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text().toUtf8(), QByteArray(csv).replace(',', '\t'));

    SaveDialogAnswer png(dir.filePath(QStringLiteral("graf")));
    Press(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(png.answered);
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("graf.png"))).size(), QSize(1000, 600));
    EXPECT_TRUE(window->savePlot(dir.filePath(QStringLiteral("graf.svg"))));
    EXPECT_TRUE(Read(dir.filePath(QStringLiteral("graf.svg"))).contains("<svg"));
    EXPECT_TRUE(window->saveSpectrogram(dir.filePath(QStringLiteral("spektrogram.svg"))));
    const QByteArray svg = Read(dir.filePath(QStringLiteral("spektrogram.svg")));
    EXPECT_TRUE(svg.contains("<image")) << "the levels' picture in it";
    EXPECT_TRUE(window->saveSpectrogram(dir.filePath(QStringLiteral("spektrogram.png"))));
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("spektrogram.png"))).size(), QSize(1000, 500));

    ModalBoxWatcher boxes;
    EXPECT_FALSE(window->saveSpectrum(dir.filePath(QStringLiteral("no/such/s.csv"))));
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].caption, QStringLiteral("Spektrum"));
    EXPECT_TRUE(boxes.seen()[0].text.contains(QStringLiteral("no/such/s.csv")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no/such/s.csv"))));
}

// Every control named by its caption, Tab through all of them in the
// window's order, the table one stop.
TEST_F(SpectrumWindowTest, EveryControlIsNamedAndReachedByTab) {
    Deliver(4);
    accessibility::ExpectShownControlsNamedByCaptionNotByHint(window);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QStringList walked =
        accessibility::ObjectNames(accessibility::TabWalk(Child<QComboBox>("Channels")));
    EXPECT_EQ(walked.join(QLatin1Char(' ')),
              QStringLiteral("Channels Analysed Length WindowFunction LevelUnit FrequencyScale "
                             "Averaging SpectrogramSeconds PeakHold Freeze HarmonicsSummary "
                             "HarmonicsTable SpectrumPlot Status Peak Cursor SaveSpectrum "
                             "SaveHarmonics CopyHarmonics SavePlot SaveSpectrogram Close"));
}

} // namespace

// The oscilloscope's window driven through its widgets: the recording and
// the output are fakes the test feeds, the mixer one in memory.
#include "Amplitude.h"
#include "Canvas.h"
#include "Capture.h"
#include "Frequency.h"
#include "ScopeFormFixture.h"
#include "ScrollBarDriver.h"
#include "Signals.h"
#include "VoltageRanges.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using duoscope::ScopeState;
using duoscope::TForm1;
using duoscope::VoltRange;

constexpr QRgb kYellow = 0xFFFFFF00u;
constexpr QRgb kAqua = 0xFF00FFFFu;

struct Tone {
    int amplitude = 0;
    double hz = 0;
};

// One delivered buffer: 8,000 frames, right sample first. The largest
// magnitude is made exactly the amplitude, so the peaks are known.
std::vector<std::int16_t> Burst(Tone left, Tone right) {
    std::vector<std::int16_t> samples =
        testsignals::Stereo(testsignals::Sine(right.hz, right.amplitude, 8000),
                            testsignals::Sine(left.hz, left.amplitude, 8000));
    for (int channel = 0; channel < 2; ++channel) {
        const Tone t = channel == 0 ? right : left;
        int crest = 1;
        for (int i = 0; i < 8000; ++i) {
            if (i > 0 &&
                std::abs(samples[2 * i + channel]) > std::abs(samples[2 * crest + channel]))
                crest = i;
        }
        const std::int16_t c = samples[2 * crest + channel];
        samples[2 * crest + channel] =
            static_cast<std::int16_t>(c < 0 ? -t.amplitude : t.amplitude);
    }
    return samples;
}

class ScopeWindowTest : public ScopeFormFixture {
protected:
    const QImage& Picture() { return form->canvas()->picture(); }

    void Deliver(Tone left, Tone right) {
        const std::vector<std::int16_t> samples = Burst(left, right);
        recorder.deliver(samples);
    }

    // Trace pixels of a colour, right of the scales' labels.
    int Count(QRgb color) {
        const QImage& p = Picture();
        int n = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 80; x < p.width(); ++x)
                n += p.pixel(x, y) == color;
        return n;
    }
};

TEST_F(ScopeWindowTest, StartsWithItsControlsMixerOutputAndPace) {
    EXPECT_EQ(form->canvas()->size(), QSize(794, 526));
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_EQ(Child<QPushButton>("Button3")->text(), QStringLiteral("jednorázové"));
    EXPECT_EQ(Child<QPushButton>("Button3")->toolTip(),
              QStringLiteral("přepíná mezi jednrázovým a periodickým (neustálým) spoštěním"));
    EXPECT_TRUE(Child<QRadioButton>("RadioButton5")->isChecked());
    EXPECT_EQ(Child<QComboBox>("ComboBox4")->currentText(), QStringLiteral("automaticky"));
    EXPECT_EQ(Child<QComboBox>("ComboBox1")->currentText(), QStringLiteral("automatická"));
    EXPECT_EQ(Child<QComboBox>("ComboBox1")->toolTip(), QStringLiteral("nastavení časové osy"));
    EXPECT_EQ(Child<QComboBox>("ComboBox1")->itemText(8), QStringLiteral(" generátoru"));
    EXPECT_EQ(Child<QComboBox>("ComboBox9")->currentIndex(), 0);
    EXPECT_EQ(Child<QComboBox>("ComboBox10")->count(), 13);
    EXPECT_EQ(Child<QLineEdit>("Edit4")->toolTip(),
              QStringLiteral("velikost napětí v prvním měřicím kanálu"));
    EXPECT_EQ(Child<QLineEdit>("Edit18")->y(), 263 - 226);
    EXPECT_EQ(Child<QLineEdit>("Edit5")->y(), 263 + 212);
    EXPECT_FALSE(Child<QWidget>("Panel14")->isVisible());
    EXPECT_EQ(Text("Edit106"), QStringLiteral("100"));
    EXPECT_EQ(Text("Edit110"), QStringLiteral("500"));
    const QStringList menu{QStringLiteral("   spouštění"),    QStringLiteral("mix. pult "),
                           QStringLiteral("volba zobrazení"), QStringLiteral("mazání"),
                           QStringLiteral("napětíUL"),        QStringLiteral("volba rozsahu"),
                           QStringLiteral("frekvence"),       QStringLiteral("napětíUR"),
                           QStringLiteral("volba rozsahu"),   QStringLiteral("frekvence"),
                           QStringLiteral("časová &osa"),     QStringLiteral("generátor")};
    QStringList shown;
    for (QAction* action : form->menuBar()->actions())
        shown << action->text();
    EXPECT_EQ(shown, menu);

    // The levels found are saved before wave-out goes to full left only.
    const std::vector<std::string>& calls = mixer.calls();
    const auto set = std::find(calls.begin(), calls.end(), "waveOutSet 0x0000FFFF");
    ASSERT_NE(set, calls.end());
    EXPECT_NE(std::find(calls.begin(), set, "waveOutGet"), set);

    // Generator 1 sounds at 100 Hz, amplitude 9000, from the first buffer.
    EXPECT_TRUE(player.open());
    EXPECT_EQ(player.size, 44100);
    EXPECT_EQ(player.buffer[0], 0);
    EXPECT_EQ(player.buffer[109], 8999);
    EXPECT_EQ(player.buffer[110], 9000);

    // Never more passes than the screen shows pictures.
    const double hz = form->screen()->refreshRate() > 0 ? form->screen()->refreshRate() : 60.0;
    EXPECT_GE(form->idleTimer().interval(), 1000.0 / hz);
    EXPECT_TRUE(form->idleTimer().isActive());
}

TEST_F(ScopeWindowTest, ClosingPutsTheLevelsBack) {
    EXPECT_EQ(mixer.device(0), 0x0000FFFFu);
    form->close();
    EXPECT_EQ(mixer.device(0), 0x80004000u);
}

TEST_F(ScopeWindowTest, IdlePassRecordsMeasuresAndDraws) {
    const Tone left{3000, 1000}, right{5000, 300};
    // Whatever burst the loop began ends with two deliveries.
    Deliver(left, right);
    Deliver(left, right);
    ASSERT_FALSE(recorder.running());

    // A refused start is tried once more; a good one only once.
    recorder.canStart = false;
    int starts = recorder.starts;
    form->MyIdleEvent();
    EXPECT_EQ(recorder.starts - starts, 2);
    recorder.canStart = true;
    starts = recorder.starts;
    form->MyIdleEvent();
    EXPECT_EQ(recorder.starts - starts, 1);
    EXPECT_TRUE(recorder.running());
    EXPECT_GT(Count(kYellow), 500);
    EXPECT_GT(Count(kAqua), 500);

    // The readouts of this buffer, the left one from the second sample of
    // every frame. Levels: a sine of amplitude A reads A / 2 times the
    // channel's factor, 3000 / 2 x 0.066465 and 5000 / 2 x 0.066424 mV, a
    // little more with the crest set to the full amplitude. Frequencies: the
    // tones' own.
    EXPECT_EQ(Text("Edit4"), QStringLiteral("99.7mV"));
    EXPECT_EQ(Text("Edit12"), QStringLiteral(" 1000Hz"));
    EXPECT_EQ(Text("Edit1"), QStringLiteral(" 166mV"));
    EXPECT_EQ(Text("Edit8"), QStringLiteral("  300Hz"));
    // Edit11's right peak is the previous pass's: the idle passes had one.
    EXPECT_EQ(Text("Edit11"), QStringLiteral("rmaxl =3000     rmaxr =5000"));

    // 3000 counts on the left: the 200 mV range and its labels.
    EXPECT_EQ(s().LeftRange, VoltRange::mV200);
    EXPECT_EQ(Text("Edit2"), QStringLiteral("+mV"));
    EXPECT_EQ(s().RightRange, VoltRange::mV500);
}

// Each radio button clears the screen, shows its channels and fixes the
// trigger source; the box's item changes without the box's handler.
TEST_F(ScopeWindowTest, RadioButtonsPickTheShownChannels) {
    struct Case {
        const char* button;
        bool yellow, aqua;
        int item;
    };
    const Case cases[] = {{"RadioButton3", true, false, 1},
                          {"RadioButton4", false, true, 2},
                          {"RadioButton5", true, true, 0}};
    Deliver({3000, 500}, {3000, 700});
    form->MyIdleEvent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QTest::mouseClick(Child<QRadioButton>(c.button), Qt::LeftButton);
        EXPECT_TRUE(Child<QRadioButton>(c.button)->isChecked());
        EXPECT_EQ(Count(kYellow) + Count(kAqua), 0); // cleared at once
        EXPECT_EQ(Child<QComboBox>("ComboBox4")->currentIndex(), c.item);
        EXPECT_EQ(s().LeftVisible, c.yellow ? 1 : 0);
        EXPECT_EQ(s().RightVisible, c.aqua ? 1 : 0);
        form->MyIdleEvent();
        EXPECT_EQ(Count(kYellow) > 0, c.yellow);
        EXPECT_EQ(Count(kAqua) > 0, c.aqua);
    }
}

// The trigger channel shows in the time base it applies: the left channel
// carries 100 Hz (20 ms, time base 3), the right one 1 kHz (2 ms, 6).
TEST(ScopeWindowTrigger, ChannelFromPeaksOrComboBox4) {
    struct Case {
        int leftPeak, rightPeak;
        const char* item; // chosen in ComboBox4; null leaves "automaticky"
        int timeBase;
    };
    const Case cases[] = {
        {1000, 1000, nullptr, 3},       {1000, 1500, nullptr, 3},
        {1000, 1501, nullptr, 6},       {1000, 3000, "od kanálu L", 3},
        {3000, 1000, "od kanálu R", 6}, {1000, 1501, "automaticky", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.leftPeak << " " << c.rightPeak << " " << (c.item ? c.item : "-"));
        FakeBurstRecorder recorder;
        FakeRingPlayer player;
        FakeMixer mixer;
        TForm1 form(recorder, player, mixer);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        auto* box = form.findChild<QComboBox*>(QStringLiteral("ComboBox4"));
        if (c.item) {
            box->showPopup();
            QAbstractItemView* view = box->view();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
            const int index = box->findText(QString::fromUtf8(c.item));
            const QPoint at = view->visualRect(view->model()->index(index, 0)).center();
            QTest::mouseMove(view->viewport(), at);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            ASSERT_EQ(box->currentIndex(), index);
        }
        recorder.deliver(Burst({c.leftPeak, 100}, {c.rightPeak, 1000}));
        form.RunFrame();
        EXPECT_EQ(form.state().LeftPeak, c.leftPeak);
        EXPECT_EQ(form.state().RightPeak, c.rightPeak);
        EXPECT_EQ(form.state().AppliedTimeBase, c.timeBase);
    }
}

TEST_F(ScopeWindowTest, EditedTriggerBoxDrawsNoTraces) {
    Deliver({3000, 500}, {3000, 700});
    auto* box = Child<QComboBox>("ComboBox4");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_X);
    ClickMenu("file1");
    EXPECT_EQ(Count(kYellow) + Count(kAqua), 0);
    Choose("ComboBox4", QStringLiteral("od kanálu R"));
    form->MyIdleEvent();
    EXPECT_GT(Count(kAqua), 0);
}

// Single sweep: one picture at the press; later passes only measure;
// "mazání" takes a new picture; a second press resumes the frames.
TEST_F(ScopeWindowTest, SingleSweepAndErase) {
    auto* button = Child<QPushButton>("Button3");
    Deliver({3000, 500}, {2000, 700});
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), QStringLiteral("periodické"));
    EXPECT_EQ(s().PeriodicSweep, 0);
    const QImage taken = Picture().copy();
    EXPECT_GT(Count(kYellow), 0);

    const QString level = Text("Edit4");
    Deliver({6000, 300}, {500, 900});
    form->MyIdleEvent();
    EXPECT_EQ(Picture(), taken);
    EXPECT_NE(Text("Edit4"), level);

    ClickMenu("file1");
    EXPECT_NE(Picture(), taken);
    const QImage erased = Picture().copy();
    EXPECT_EQ(s().PeriodicSweep, 0);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), QStringLiteral("jednorázové"));
    EXPECT_EQ(s().PeriodicSweep, 1);
    EXPECT_EQ(Picture(), erased); // nothing drawn by the press itself
}

// "mazání" clears the whole picture and draws a frame at once: a mark where
// no frame draws is gone, the traces are there before the next idle pass.
TEST_F(ScopeWindowTest, EraseInPeriodicSweepClearsAndFramesGoOn) {
    constexpr QRgb kRed = 0xFFFF0000u;
    const QPoint mark(700, 515); // below the traces' area, right of the ruler
    Deliver({3000, 500}, {2000, 700});
    form->MyIdleEvent();
    ASSERT_EQ(Picture().pixel(mark), 0xFF000000u) << "a frame draws at the mark";
    Canvas& canvas = *form->canvas();
    canvas.setPenColor(kRed);
    canvas.moveTo(mark.x(), mark.y());
    canvas.lineTo(mark.x() + 4, mark.y());
    ASSERT_EQ(Picture().pixel(mark), kRed);

    ClickMenu("file1");
    EXPECT_EQ(Picture().pixel(mark), 0xFF000000u) << "not cleared";
    EXPECT_GT(Count(kYellow), 500) << "no frame after the clear";
    EXPECT_GT(Count(kAqua), 500);
    form->MyIdleEvent();
    EXPECT_GT(Count(kAqua), 500);
    EXPECT_EQ(s().PeriodicSweep, 1);
}

TEST_F(ScopeWindowTest, TimeBoxChoosesTheTimeBase) {
    struct Case {
        const char* item;
        int autoTimeBase, fromGenerator, applied;
    };
    // 500 Hz alone would give the 5 ms time base (5).
    const Case cases[] = {{"      1 msec", 0, 0, 7},
                          {"   100 msec", 0, 0, 1},
                          {" generátoru", 1, 1, 3},
                          {"automatická", 1, 0, 5}};
    Deliver({3000, 500}, {3000, 500});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Choose("ComboBox1", QString::fromUtf8(c.item));
        EXPECT_EQ(s().AutoTimeBase, c.autoTimeBase);
        EXPECT_EQ(s().FreqFromGenerator, c.fromGenerator);
        form->MyIdleEvent();
        EXPECT_EQ(s().AppliedTimeBase, c.applied);
    }
    // Measured again: 500 Hz.
    EXPECT_EQ(Text("Edit12"), QStringLiteral("  500Hz"));
    EXPECT_EQ(Text("Edit8"), QStringLiteral("  500Hz"));
}

TEST_F(ScopeWindowTest, RangeBoxesSetRangesAndLabels) {
    struct Case {
        const char* box;
        const char* item;
        VoltRange left, right;
        const char *edit, *top, *otherEdit, *bottom;
    };
    // 12,000 counts on the left: automatic 1 V, which no item of the left box
    // offers; 3000 on the right: automatic 200 mV.
    const Case cases[] = {
        {"ComboBox9", "    500 mV", VoltRange::mV500, VoltRange::mV200, "Edit2", "+mV", "Edit5",
         "-mV"},
        {"ComboBox10", "      50 V", VoltRange::mV500, VoltRange::V50, "Edit18", "+ V", "Edit19",
         "- V"},
        {"ComboBox10", "       10 mV", VoltRange::mV500, VoltRange::mV10, "Edit18", "+mV", "Edit19",
         "-mV"},
        {"ComboBox9", "automaticky", VoltRange::V1, VoltRange::mV10, "Edit2", "+ V", "Edit5",
         "- V"},
    };
    Deliver({12000, 500}, {3000, 500});
    form->MyIdleEvent();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.box << " '" << c.item << "'");
        Choose(c.box, QString::fromUtf8(c.item));
        form->MyIdleEvent();
        EXPECT_EQ(s().LeftRange, c.left);
        EXPECT_EQ(s().RightRange, c.right);
        EXPECT_EQ(Text(c.edit), QString::fromLatin1(c.top));
        EXPECT_EQ(Text(c.otherEdit), QString::fromLatin1(c.bottom));
    }
    EXPECT_EQ(s().AutoRangeLeft, 1);
    EXPECT_EQ(s().AutoRangeRight, 0);
}

// Generator 1's frequency bar starts a recording burst and, in periodic
// sweep, draws a frame at once, before any idle pass.
TEST_F(ScopeWindowTest, MovingGenerator1sFrequencyRecordsAndDrawsAtOnce) {
    Deliver({3000, 500}, {2000, 700});
    Deliver({3000, 500}, {2000, 700});
    ASSERT_FALSE(recorder.running());
    form->canvas()->clear();
    ASSERT_EQ(Count(kYellow) + Count(kAqua), 0);
    const int starts = recorder.starts;

    ScrollBarDriver::clickAddArrow(Child<QScrollBar>("ScrollBar5"));
    EXPECT_EQ(s().Gen1Freq, 101);
    EXPECT_EQ(recorder.starts - starts, 1);
    EXPECT_TRUE(recorder.running());
    EXPECT_GT(Count(kYellow), 500);
    EXPECT_GT(Count(kAqua), 500);
}

} // namespace

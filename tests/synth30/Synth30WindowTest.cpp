/*
 * Checks the window's fixed layout and its reactions to commands, mouse, keys, resizing, closing
 * and failures. The behaviour tests follow one path: an input event reaches a widget, the form
 * acts, and the outcome is read from the fakes' call logs, the captured tone file, the picture or
 * the message boxes. Player logs are compared whole, so a surplus call fails as well as a missing
 * one. Cases that act on the window in a loop share it, so each clears what it will read before
 * acting.
 */
#include "ReadOnlyBox.h"
#include "Synth30Fixture.h"

#include "ColorPanel.h"
#include "PeriodSynthesis.h"

#include <QDir>

#include <algorithm>

using ovtone30::SynthesizePeriod;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// The number left of the slider is drawn in white or in black.
bool CaptionHasColour(QWidget* strip, bool white) {
    // Looks only at x 2 to 15 and y 2 to 11, left of the slider, which begins at x = 16. One pixel
    // is enough, and the limits 200 and 60 leave room for smoothed text: white needs even the
    // lowest channel high, black needs even the highest low.
    const QImage image = strip->grab().toImage();
    for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 16; ++x) {
            const QColor c = image.pixelColor(x, y);
            const int lo = std::min({c.red(), c.green(), c.blue()});
            const int hi = std::max({c.red(), c.green(), c.blue()});
            if (white ? lo > 200 : hi < 60)
                return true;
        }
    return false;
}

} // namespace

TEST_F(Synth30Window, StartUpSavesAndSetsTheLevelsOnceAndPlaysNothing) {
    // All six levels are read before the first is set, so the saved values are those found at
    // start. The last call is the level for ScrollBar31's start position, 12.
    const Calls activation = {
        "waveOutGet",
        "auxGet 3",
        "auxGet 2",
        "auxGet 4",
        "auxGet 1",
        "auxGet 5",
        "auxSet 3 0x00000000",
        "auxSet 2 0x00000000",
        "auxSet 4 0x00000000",
        "auxSet 5 0xFFFFEFFF",
        "auxSet 1 0x00000000",
        "waveOutSet 0xD002D000",
    };
    EXPECT_EQ(startMixerCalls, activation);
    EXPECT_TRUE(startPlayerCalls.empty());
    EXPECT_TRUE(boxes.seen().empty());

    // Coming back to the window is no new start.
    QWidget other;
    // Showing another window takes the activation away, so the next call brings a real second one.
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(mixer.calls().empty());
    EXPECT_TRUE(player.calls.empty());
}

// Shown maximised, as the program starts: the maximising resize, wherever
// it falls around the first activation, plays nothing; a later resize does.
TEST_F(Synth30Window, ShownMaximisedItStartsSilently) {
    FakeMixer otherMixer;
    FakeTonePlayer otherPlayer;
    ovtone30::TForm1 maximised(otherMixer, otherPlayer, SystemFileCalls(),
                               [] { ADD_FAILURE() << "fatal exit"; });
    maximised.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&maximised));
    Canvas* canvas = maximised.canvas();
    // The canvas leaving 743 x 555 is the sign that the maximising resize has arrived; only then
    // does an empty log show that it was silent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->size() != QSize(743, 555); }));
    EXPECT_TRUE(otherPlayer.calls.empty());
    EXPECT_EQ(otherMixer.calls().size(), startMixerCalls.size()); // activated once

    const QSize big = canvas->size();
    maximised.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->size() != big; }));
    EXPECT_EQ(otherPlayer.calls, kRebuild);
}

TEST_F(Synth30Window, ControlsStartAsLaidOut) {
    const QPalette system = window->palette();
    // Strip colours repeat every ten harmonics; strip 30 is white.
    const QRgb cycle[10] = {kWhite,
                            qRgb(255, 0, 255),
                            qRgb(255, 255, 0),
                            qRgb(0, 255, 255),
                            qRgb(0, 255, 0),
                            qRgb(0, 128, 128),
                            system.color(QPalette::ToolTipBase).rgb(),
                            qRgb(0, 128, 0),
                            qRgb(0, 0, 255),
                            system.color(QPalette::Button).rgb()};
    // Under white text the strip colours, fuchsia, teal, green and blue, have a channel at 0, so
    // the background itself cannot pass for white text.
    const bool whiteText[10] = {false, true, false, false, false, true, false, true, true, false};
    for (int k = 1; k <= 30; ++k) {
        SCOPED_TRACE(k);
        ScrollKindBar* bar = Bar(k);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 100);
        EXPECT_EQ(bar->singleStep(), 1);
        EXPECT_EQ(bar->pageStep(), 1);
        EXPECT_EQ(bar->value(), k == 1 ? 50 : 0);
        EXPECT_EQ(bar->geometry(), QRect(16, 2, 265, 10));
        // Harmonic 1's box is 8 pixels narrower and its first text has no leading space; both
        // kinds of box end at x = 305: 288 + 17 and 280 + 25.
        EXPECT_EQ(Edit(k)->text(), k == 1 ? "50" : " 0");
        EXPECT_EQ(Edit(k)->geometry(), k == 1 ? QRect(288, 2, 17, 10) : QRect(280, 2, 25, 10));

        auto* strip = qobject_cast<ColorPanel*>(bar->parentWidget());
        ASSERT_NE(strip, nullptr);
        // The numbering skips Panel23, the heading of the volume and pitch sliders: k = 20 is
        // Panel22 and k = 21 is Panel24.
        EXPECT_EQ(strip->objectName(), QStringLiteral("Panel%1").arg(k <= 20 ? k + 2 : k + 3));
        EXPECT_EQ(strip->parentWidget()->objectName(), "Panel1");
        // A strip every 16 pixels, 14 high: the 2-pixel gaps are bare Panel1, and strip 30 ends at
        // 484 + 14 = 498, inside the panel's 500.
        EXPECT_EQ(strip->geometry(), QRect(2, 20 + 16 * (k - 1), 305, 14));
        EXPECT_EQ(strip->color().rgb(), k == 30 ? kWhite : cycle[(k - 1) % 10]);
        EXPECT_EQ(strip->caption(), k < 10 ? QStringLiteral(" %1").arg(k) : QString::number(k));
        EXPECT_EQ(Edit(k)->parentWidget(), strip);
        EXPECT_TRUE(CaptionHasColour(strip, whiteText[(k - 1) % 10]));
    }
    EXPECT_EQ(Find<ColorPanel>("Panel34")->caption(),
              "     nastavení amplitud harmonických tónů          [%]");
    EXPECT_EQ(Find<ColorPanel>("Panel23")->caption(),
              "  nastavení hlasitosti        nastavení výšky tónu  [Hz]");
    EXPECT_EQ(Find<ColorPanel>("Panel1")->geometry(), QRect(0, 0, 315, 500));
    EXPECT_EQ(Find<ColorPanel>("Panel2")->geometry(), QRect(0, 500, 315, 37));

    const struct {
        const char* name;
        int minimum, maximum, value;
        QRect geometry;
    } sliders[] = {{"ScrollBar31", 0, 14, 12, {2, 518, 132, 16}},
                   {"ScrollBar32", 10, 44, 22, {142, 518, 139, 16}}};
    for (const auto& s : sliders) {
        ScrollKindBar* bar = Find<ScrollKindBar>(s.name);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->minimum(), s.minimum) << s.name;
        EXPECT_EQ(bar->maximum(), s.maximum) << s.name;
        EXPECT_EQ(bar->value(), s.value) << s.name;
        EXPECT_EQ(bar->geometry(), s.geometry) << s.name;
    }
    // Ten times the slider's position: 22 reads 220.
    EXPECT_EQ(Find<QLineEdit>("Edit31")->text(), "220");
    EXPECT_EQ(Find<QLineEdit>("Edit31")->geometry(), QRect(282, 517, 30, 18));
}

TEST_F(Synth30Window, MenuCaptions) {
    QStringList top;
    for (QAction* a : window->menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{"START REPRODUKCE ", "  STOP REPRODUKCE  ", "volba zobrazení ",
                                "počáteční podmínky", "  pomoc  ", "zobrazení mixážního pultu"}));
    const struct {
        const char* menu;
        QStringList names;
        QStringList captions;
    } menus[] = {
        {"zobrazen1",
         {"jednotlivchharmonickchivslednhoprbhu1", "jenvslednhoprbhu1"},
         {"jednotlivých harmonických i výsledného průběhu", "jen výsledného průběhu"}},
        {"pomoc1",
         {"zastavenreprodukcetakstiskemPRAVHOtlatkamyi1",
          "startreprodukcetakstiskemLEVHOtlatkamyikdekolivnadERNOUplochou1"},
         {"zastavení reprodukce také stiskem PRAVÉHO tlačítka myši kdekoliv nad ČERNOU plochou",
          "start reprodukce také stiskem LEVÉHO tlačítka myši kdekoliv nad ČERNOU plochou"}},
    };
    for (const auto& m : menus) {
        QStringList names, captions;
        for (QAction* a : Find<QMenu>(m.menu)->actions()) {
            names << a->objectName();
            captions << a->text();
            EXPECT_TRUE(a->shortcut().isEmpty());
        }
        EXPECT_EQ(names, m.names);
        EXPECT_EQ(captions, m.captions);
    }
    for (const char* name : {"START1", "STOP1", "po1", "zobrazenmixnhopultu1"})
        EXPECT_NE(Find<QAction>(name), nullptr);
}

TEST_F(Synth30Window, StartAndStopCommands) {
    Choose("START1");
    EXPECT_EQ(player.calls, kRebuild);
    EXPECT_EQ(PlayedSamples(), SynthesizePeriod(Amplitudes({{1, 50}})));
    // Pitch lies in the file's sample rate, at byte 24 of the WAV header: 100 times the readout,
    // here 220.
    EXPECT_EQ(PlayedField(24), 22000u);
    player.calls.clear();
    Choose("STOP1");
    EXPECT_EQ(player.calls, kStop);
}

// Presses on the black area and on Panel1's bare parts start and stop the
// tone; presses on the strips, the header and the volume panel do nothing.
TEST_F(Synth30Window, MouseButtonsStartAndStop) {
    // The points are in the widget's own coordinates. On Panel1, x = 310 lies right of the strips,
    // which end before 307, and y = 35 falls in the gap between strip 1 (20 to 33) and strip 2
    // (from 36). On Panel2, x = 137 lies between the sliders, which cover 2 to 133 and 142
    // onwards.
    const struct {
        const char* widget;
        QPoint at;
        Qt::MouseButton button;
        Calls expected;
    } cases[] = {
        {"Canvas", {700, 100}, Qt::RightButton, kStop},
        {"Canvas", {700, 100}, Qt::LeftButton, kRebuild},
        {"Canvas", {700, 100}, Qt::MiddleButton, kStop},
        {"Panel1", {310, 100}, Qt::LeftButton, kRebuild},
        {"Panel1", {100, 35}, Qt::RightButton, kStop},
        {"Panel5", {5, 7}, Qt::LeftButton, {}},
        {"Panel34", {100, 8}, Qt::RightButton, {}},
        {"Panel2", {137, 30}, Qt::LeftButton, {}},
    };
    const QImage before = Picture();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.widget << ' ' << c.button);
        player.calls.clear();
        QTest::mouseClick(Find<QWidget>(c.widget), c.button, {}, c.at);
        EXPECT_EQ(player.calls, c.expected);
    }
    EXPECT_EQ(PlayedSamples(), SynthesizePeriod(Amplitudes({{1, 50}})));
    EXPECT_EQ(Picture(), before);
}

// Position 14 is the loudest.
TEST_F(Synth30Window, VolumeSliderSetsTheWaveOutLevel) {
    ScrollKindBar* volume = Find<ScrollKindBar>("ScrollBar31");
    // For position p each half of the level is (p + 1) * 0x1000, and the upper half adds 14 - p:
    // position 3 gives 0x4000 and 0x400B. The rows build on each other: Home leaves 0, and 1, 2
    // and 4 steps right lead to 1, 3 and 7.
    const struct {
        Qt::Key key;
        int presses;
        int position;
        const char* call; // the last one
    } cases[] = {
        {Qt::Key_End, 1, 14, "waveOutSet 0xF000F000"},
        {Qt::Key_Home, 1, 0, "waveOutSet 0x100E1000"},
        {Qt::Key_Right, 1, 1, "waveOutSet 0x200D2000"},
        {Qt::Key_Right, 2, 3, "waveOutSet 0x400B4000"},
        {Qt::Key_Right, 4, 7, "waveOutSet 0x80078000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        mixer.calls().clear();
        for (int i = 0; i < c.presses; ++i)
            PressKeyOn(volume, c.key);
        EXPECT_EQ(volume->value(), c.position);
        ASSERT_EQ(mixer.calls().size(), static_cast<std::size_t>(c.presses));
        EXPECT_EQ(mixer.calls().back(), c.call);
    }
    EXPECT_TRUE(player.calls.empty());
}

TEST_F(Synth30Window, ResizeRedrawsThenRebuildsTheTone) {
    SetClientSize(800, 600);
    // pictureAtPlay is copied inside the play call, so a redraw that came after the tone would
    // leave the old size in it.
    EXPECT_EQ(player.calls, kRebuild);
    // The picture for the new size was there when the tone started.
    ASSERT_EQ(pictureAtPlay.size(), QSize(800, 600));
    EXPECT_EQ(pictureAtPlay.pixel(600, 300), kWhite); // the axis at 600 / 2
    EXPECT_EQ(pictureAtPlay.pixel(600, 350), kBlack); // no longer at 700 / 2
    EXPECT_EQ(PlayedSamples(), SynthesizePeriod(Amplitudes({{1, 50}})));
}

TEST_F(Synth30Window, ClosingPutsTheLevelsBackAndStopsTheTone) {
    Choose("START1");
    player.calls.clear();
    window->close();
    // The values are those SetUp gave the devices, written back in the order they were read at
    // activation, not the order they were set.
    EXPECT_EQ(mixer.calls(),
              (Calls{"waveOutSet 0x11112222", "auxSet 3 0x03000300", "auxSet 2 0x02000200",
                     "auxSet 4 0x04000400", "auxSet 1 0x01000100", "auxSet 5 0x05000500"}));
    EXPECT_EQ(player.calls, kStop);
}

TEST_F(Synth30Window, ToneFileFailures) {
    const struct {
        const char* name;
        bool blockFile;
        bool playOk;
        const char* box;
        int fatalExits;
    } cases[] = {
        {"the file cannot be written", true, true, "WaveErr_OpenFile", 1},
        {"the player refuses", false, false, "Chyba startu", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        fatalExits = 0;
        player.playResult = c.playOk;
        if (c.blockFile) { // a folder where the file should go
            // Opening a directory for writing fails whatever the user's rights, so the case also
            // works for root.
            QDir::current().remove(kToneFileName);
            ASSERT_TRUE(QDir::current().mkdir(kToneFileName));
        }
        Choose("START1");
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_EQ(boxes.seen()[0].text, c.box);
        // The fatal exit reaches the fixture's counter instead of ending the process, which lets
        // the next case run.
        EXPECT_EQ(fatalExits, c.fatalExits);
        if (c.blockFile) {
            // The folder must go, or the next case would fail at writing and never reach the
            // player.
            ASSERT_TRUE(QDir::current().rmdir(kToneFileName));
        }
    }
}

// The readouts show what plays and take no typing: the pitch box keeps
// "220" and the tone its pitch, and each box looks as an edit box does.
TEST_F(Synth30Window, ReadoutsTakeNoTyping) {
    // Box 31 is the pitch readout; 1 and 3 are strip boxes of the narrow and the wide kind.
    for (int k : {31, 1, 3}) {
        SCOPED_TRACE(k);
        QLineEdit* edit = Edit(k);
        ExpectReadOnlyAndUnchangedByTyping(edit, QStringLiteral("261"));
    }
    // Started after the typing, so a pitch taken from the box would show in the rate.
    Choose("START1");
    ASSERT_EQ(playedFile.size(), kToneFileSize);
    // Through unsigned char first, as a signed 0xF0 would widen to 0xFFFFFFF0 and spoil the OR.
    const auto byte = [&](int i) {
        return static_cast<std::uint32_t>(
            static_cast<unsigned char>(playedFile[static_cast<std::size_t>(i)]));
    };
    EXPECT_EQ(byte(24) | byte(25) << 8 | byte(26) << 16 | byte(27) << 24, 22000u);
}

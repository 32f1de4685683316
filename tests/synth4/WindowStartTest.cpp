// The window right after it opened: placement, mixer levels, controls,
// layout and the first picture.
#include "FourHarmonicSynthesis.h"
#include "ReadOnlyBox.h"
#include "Synth4Window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "ColorPanel.h"
#include "FourHarmonicControls.h"
#include "ScrollBarDriver.h"

namespace {

constexpr QRgb kBlack = 0x000000, kWhite = 0xFFFFFF, kYellow = 0xFFFF00, kAqua = 0x00FFFF;

} // namespace

TEST_F(Synth4Window, FirstActivationPlacesTheWindowAndSetsTheLevelsSilently) {
    EXPECT_EQ(activatedFrame, QRect(0, 0, 800, 570));
    // The client area is what the frame leaves, and the panel spans its height.
    EXPECT_EQ(activatedClient, window->size());
    EXPECT_EQ(control<ColorPanel>("Panel1")->height(), activatedClient.height());
    EXPECT_EQ(mixer.calls(),
              (std::vector<std::string>{
                  "waveOutGet", "auxGet 3", "auxGet 2", "auxGet 4", "auxGet 1", "auxGet 5",
                  "auxSet 3 0x00000000", "auxSet 2 0x00000000", "auxSet 4 0x00000000",
                  "auxSet 5 0xFFFFEFFF", "auxSet 1 0x00000000", "waveOutSet 0xC003C000"}));
    EXPECT_TRUE(player.calls.empty());
    EXPECT_EQ(window->State(), ovtone4::FourHarmonicState{});
    const struct {
        const char* edit;
        const char* text;
    } readouts[] = {{"Edit1", " 50"}, {"Edit3", "  0"}, {"Edit5", "  0"},
                    {"Edit7", "  0"}, {"Edit2", "440"}, {"Edit4", "  0"},
                    {"Edit6", "  0"}, {"Edit8", "  0"}, {"Edit10", "     9"}};
    for (const auto& r : readouts)
        EXPECT_EQ(text(r.edit), QString::fromUtf8(r.text)) << r.edit;
}

TEST_F(Synth4Window, ControlsCarryTheirRangesHintsAndCaptions) {
    const struct {
        const char* name;
        int minimum, maximum, position, left;
        const char* hint;
    } sliders[] = {
        {"ScrollBar9", 0, 14, 3, 16, "celková regulace hlasitosti"},
        {"ScrollBar1", 0, 50, 0, 88, "nastavení amplitudy první harmonické"},
        {"ScrollBar2", 10, 23, 22, 88, "nastavení frekvence první harmonické (výšky tónu)"},
        {"ScrollBar3", 0, 30, 30, 136, "nastavení amplitudy druhé harmonické"},
        {"ScrollBar4", 0, 181, 0, 136, "nastavení fázového posuvu druhé harmonické"},
        {"ScrollBar5", 0, 30, 30, 168, "nastavení amolitudy třetí harminické"},
        {"ScrollBar6", 0, 181, 0, 168, "nastavení fázového posuvu třetí harmonické"},
        {"ScrollBar7", 0, 30, 30, 200, "nastavení amplitudy čtvrté harmonické"},
        {"ScrollBar8", 0, 181, 0, 200, "nastavení fázového posuvu čtvrté harmonické"},
    };
    for (const auto& s : sliders) {
        SCOPED_TRACE(s.name);
        QScrollBar* bar = control<QScrollBar>(s.name);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->orientation(), Qt::Vertical);
        EXPECT_EQ(bar->minimum(), s.minimum);
        EXPECT_EQ(bar->maximum(), s.maximum);
        EXPECT_EQ(bar->value(), s.position);
        EXPECT_EQ(bar->x(), s.left);
        EXPECT_EQ(bar->toolTip(), QString::fromUtf8(s.hint));
    }
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {"Button1", "start", "zahájí generování výsledného průběhu"},
        {"Button2", "stop", "zastaví generování"},
        {"Button4", "mixážní pult", ""},
        {"Button3", "pomoc", "zobrazí návod k obsluze"},
    };
    for (const auto& b : buttons) {
        QPushButton* button = control<QPushButton>(b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint));
        EXPECT_TRUE(button->font().bold()) << b.name;
    }
    const struct {
        const char* name;
        const char* caption;
    } panels[] = {
        {"Panel4", "hlasitost"},
        {"Panel6", "[ - dB ]"},
        {"Panel2", "   amplitudy harmonických v %  "},
        {"Panel3", "   první        druhá  třetí   čtvrtá"},
        {"Panel5", "                          f1[Hz]     fázový posuv [stupně]"},
    };
    for (const auto& p : panels)
        EXPECT_EQ(control<ColorPanel>(p.name)->caption(), QString::fromUtf8(p.caption)) << p.name;
    // Each readout wears its harmonic's colour.
    const struct {
        const char* name;
        QRgb color;
    } edits[] = {{"Edit1", kWhite},   {"Edit2", kWhite},   {"Edit3", kYellow}, {"Edit4", kYellow},
                 {"Edit5", 0xFF00FF}, {"Edit6", 0xFF00FF}, {"Edit7", kAqua},   {"Edit8", kAqua}};
    for (const auto& e : edits)
        EXPECT_EQ(control<QWidget>(e.name)->palette().color(QPalette::Base).rgb() & 0xFFFFFF,
                  e.color)
            << e.name;
}

TEST_F(Synth4Window, SlidersFollowTheClientHeight) {
    const struct {
        int height, upperHeight, panel5Top, editTop, lowerTop, lowerHeight;
    } cases[] = {{570, 213, 292, 310, 334, 223}, {700, 278, 357, 375, 399, 288}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        window->resize(800, c.height);
        ASSERT_EQ(window->canvas()->height(), c.height);
        EXPECT_EQ(control<ColorPanel>("Panel1")->height(), c.height);
        for (const char* name :
             {"ScrollBar1", "ScrollBar3", "ScrollBar5", "ScrollBar7", "ScrollBar9"}) {
            EXPECT_EQ(control<QWidget>(name)->y(), 72) << name;
            EXPECT_EQ(control<QWidget>(name)->height(), c.upperHeight) << name;
        }
        EXPECT_EQ(control<QWidget>("Panel5")->y(), c.panel5Top);
        for (const char* name : {"Edit2", "Edit4", "Edit6", "Edit8"})
            EXPECT_EQ(control<QWidget>(name)->y(), c.editTop) << name;
        for (const char* name : {"ScrollBar2", "ScrollBar4", "ScrollBar6", "ScrollBar8"}) {
            EXPECT_EQ(control<QWidget>(name)->y(), c.lowerTop) << name;
            EXPECT_EQ(control<QWidget>(name)->height(), c.lowerHeight) << name;
        }
        // The picture follows as well: the axis sits at half the height.
        EXPECT_EQ(pixel(300, c.height / 2), kAqua);
    }
}

// At 800 x 570 the axis is y = 285 from x = 235; harmonic 4 at 0 % lies on
// it and is drawn last of the thin curves, the sum (two pixels) on top.
TEST_F(Synth4Window, FirstPictureShowsHarmonicOneAtFiftyPercent) {
    UseClientArea800x570();
    EXPECT_EQ(pixel(234, 285), kBlack);
    EXPECT_EQ(pixel(300, 285), kAqua);
    EXPECT_EQ(pixel(794, 285), kAqua);
    EXPECT_EQ(pixel(797, 285), kBlack);
    // Crest at p = 50 (x = 375), trough at p = 150 (x = 655): 50 % is 101.8 pixels.
    EXPECT_EQ(pixel(375, 182), kBlack);
    EXPECT_EQ(pixel(375, 183), kWhite);
    EXPECT_EQ(pixel(655, 387), kWhite);
    EXPECT_EQ(pixel(655, 389), kBlack);
}

TEST_F(Synth4Window, AtZeroPercentEveryCurveLiesOnTheAxis) {
    UseClientArea800x570();
    ScrollBarDriver::dragThumbTo(control<QScrollBar>("ScrollBar1"), 50);
    ASSERT_EQ(text("Edit1"), " 0");
    // The wide sum covers the axis: rows 285 and 286 from x = 235 to 795.
    const QImage& picture = window->canvas()->picture();
    int lit = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) != kBlack) {
                ++lit;
                EXPECT_TRUE((y == 285 || y == 286) && x >= 235 && x <= 795) << x << ", " << y;
            }
    EXPECT_EQ(lit, 2 * 561);
}

// Harmonic 2 at 30 % with ScrollBar4 at 90 (code 100) starts at its crest,
// y = 224: the curve rises from the axis start in a vertical stroke. The sum
// starts at the same point and covers the stroke in white; the yellow
// curve shows where it runs on along its crest.
TEST_F(Synth4Window, PhaseShiftedCurveStartsWithAStrokeFromTheAxis) {
    UseClientArea800x570();
    ScrollBarDriver::dragThumbTo(control<QScrollBar>("ScrollBar3"), 0);
    ScrollBarDriver::dragThumbTo(control<QScrollBar>("ScrollBar4"), 90);
    ASSERT_EQ(window->State().PhaseCode2, 100);
    EXPECT_EQ(pixel(235, 223), kBlack);
    for (int y = 224; y <= 286; ++y)
        EXPECT_EQ(pixel(235, y), kWhite) << y;
    EXPECT_EQ(pixel(235, 287), kBlack);
    EXPECT_EQ(pixel(238, 224), kYellow);
    EXPECT_EQ(pixel(375, 346), kYellow); // its trough under harmonic 1's crest
}

// The readouts show what plays and take no typing: the f1 box keeps "440"
// and the tone its pitch, and each box looks as an edit box does.
TEST_F(Synth4Window, ReadoutsTakeNoTyping) {
    for (const char* name : {"Edit2", "Edit1", "Edit4", "Edit10"}) {
        SCOPED_TRACE(name);
        auto* edit = control<QLineEdit>(name);
        ExpectReadOnlyAndUnchangedByTyping(edit, QStringLiteral("300"));
    }
    EXPECT_EQ(window->State().F1Position, 22);
}

// The sliders driven with the mouse and the keyboard: what each kind of
// scroll does to the readout, the picture and the tone.
#include "FourHarmonicSynthesis.h"
#include "ScrollBarDriver.h"
#include "Synth4Window.h"

#include <QScrollBar>

#include <algorithm>

namespace {

const std::vector<std::string> kRebuilt = {"stop", "playLooped Vzor.wav"};

// Returns the start state with one change applied. The parameter is a plain function pointer, so a
// lambda passed here must not capture anything.
ovtone4::FourHarmonicState With(void (*change)(ovtone4::FourHarmonicState&)) {
    ovtone4::FourHarmonicState s;
    change(s);
    return s;
}

// The highest row holding a pixel of `color`, or the height when none does.
int TopmostRow(const QImage& picture, QRgb color) {
    // Rows are numbered from the top down, so the first hit is the highest one.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == color)
                return y;
    return picture.height();
}

} // namespace

// The amplitude sliders run upside down: value 30 is amplitude 0 and value 0 is amplitude 30,
// hence the 30 - value below and the drag to 0.
TEST_F(Synth4Window, DraggingIsSilentAndTheReleasePlaysTheNewAmplitude) {
    UseClientArea800x570();
    QScrollBar* bar = control<QScrollBar>("ScrollBar3");
    // If no yellow shows yet, this is the picture's height, and any row found later passes the
    // comparison.
    int lastTop = TopmostRow(window->canvas()->picture(), 0xFFFF00);
    bool silencedWhenMoved = false;
    ScrollBarDriver::dragThumbTo(bar, 0, [&] {
        // The callback can run before the thumb has moved, while the value is still 30. Silence is
        // only demanded from the first change on.
        if (bar->value() != 30 && !silencedWhenMoved) {
            silencedWhenMoved = true;
            EXPECT_FALSE(player.calls.empty()) << "still playing while the thumb moves";
        }
        EXPECT_TRUE(played.empty()) << "a tone started while dragging";
        if (bar->value() != 30) { // the start text "  0" stays until the first change
            EXPECT_EQ(text("Edit3"), QString(" %1").arg(30 - bar->value()));
        }
        EXPECT_EQ(window->State().Amplitude2, 30 - bar->value());
        const int top = TopmostRow(window->canvas()->picture(), 0xFFFF00);
        // A growing curve reaches a smaller row number, so the top may stay or fall but not rise.
        EXPECT_LE(top, lastTop) << "the yellow curve shrank";
        lastTop = top;
    });
    ASSERT_TRUE(silencedWhenMoved);
    EXPECT_EQ(text("Edit3"), " 30");
    EXPECT_EQ(lastTop, 224); // 30 % of 570 / 280 pixels above the axis
    ASSERT_EQ(played.size(), 1u);
    // Only the last two calls are compared, because the drag itself has already recorded a stop.
    EXPECT_EQ(std::vector(player.calls.end() - 2, player.calls.end()), kRebuilt);
    // Harmonic 1 gives 1379 here and harmonic 2 at amplitude 30 adds 1641.
    EXPECT_EQ(played[0].samples[0], 3020);
    EXPECT_EQ(played[0].samples,
              ovtone4::SynthesizeFourHarmonics(With([](auto& s) { s.Amplitude2 = 30; })));
}

TEST_F(Synth4Window, ArrowStepOnTheFundamentalRaisesThePitchAndRestarts) {
    ScrollBarDriver::clickAddArrow(control<QScrollBar>("ScrollBar2"));
    // Position 23 times 20 Hz is 460. The rate is 1000 times the position, and 23000 / 50 samples
    // a period gives the same 460 Hz.
    EXPECT_EQ(text("Edit2"), "460");
    EXPECT_EQ(window->State().F1Position, 23);
    EXPECT_EQ(player.calls, kRebuilt);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].rate, 23000u);
    EXPECT_EQ(played[0].samples, ovtone4::SynthesizeFourHarmonics({}));
}

// Each step lands in its own field: the tone heard is the synthesis of the
// start state with just the fields stepped so far changed.
TEST_F(Synth4Window, StepsAndPagesRebuildTheToneAtTheirNewPosition) {
    const struct {
        const char* slider;
        void (*act)(QScrollBar*);
        const char* edit;
        const char* readout;
        void (*change)(ovtone4::FourHarmonicState&);
        unsigned rate;
    } cases[] = {
        {"ScrollBar1", ScrollBarDriver::clickAddArrow, "Edit1", " 49",
         [](auto& s) { s.Amplitude1 = 49; }, 22000},
        {"ScrollBar5", ScrollBarDriver::clickTrackBeforeThumb, "Edit5", " 1",
         [](auto& s) { s.Amplitude3 = 1; }, 22000},
        {"ScrollBar8", ScrollBarDriver::clickTrackAfterThumb, "Edit8", "1",
         [](auto& s) { s.PhaseCode4 = 1; }, 22000},
        {"ScrollBar2", ScrollBarDriver::clickSubArrow, "Edit2", "420",
         [](auto& s) { s.F1Position = 21; }, 21000},
    };
    // Carried from row to row and not reset, since the window keeps its earlier steps too: in the
    // third row it holds Amplitude1 49, Amplitude3 1 and PhaseCode4 1.
    ovtone4::FourHarmonicState expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slider);
        // Both records are emptied because the row compares the whole call list and expects
        // exactly one tone.
        player.calls.clear();
        played.clear();
        c.act(control<QScrollBar>(c.slider));
        c.change(expected);
        EXPECT_EQ(text(c.edit), c.readout);
        EXPECT_EQ(window->State(), expected);
        EXPECT_EQ(player.calls, kRebuilt);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].samples, ovtone4::SynthesizeFourHarmonics(expected));
        EXPECT_EQ(played[0].rate, c.rate);
    }
}

TEST_F(Synth4Window, EndKeyMovesThePhaseAtOnceButTheToneWaits) {
    UseClientArea800x570();
    // Harmonic 2 must be raised first, or there would be no crest to watch. The release plays a
    // tone, so the records are cleared afterwards.
    ScrollBarDriver::dragThumbTo(control<QScrollBar>("ScrollBar3"), 0);
    player.calls.clear();
    played.clear();
    EXPECT_EQ(pixel(305, 224), 0xFFFF00u); // harmonic 2's first crest
    QScrollBar* bar = control<QScrollBar>("ScrollBar4");
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_End);
    // End goes to the slider's maximum of 181 degrees, stored as code 201 (201 * 0.9 = 180.9).
    EXPECT_EQ(text("Edit4"), "181");
    EXPECT_EQ(window->State().PhaseCode2, 201);
    EXPECT_EQ(pixel(305, 224), 0x000000u); // half a period on: a trough there now
    // The trough mirrors the crest about the axis at 285: 285 - 61 = 224 and 285 + 61 = 346.
    EXPECT_EQ(pixel(305, 346), 0xFFFF00u);
    EXPECT_TRUE(player.calls.empty());
    // The next rebuild plays it.
    QTest::mouseClick(window->canvas(), Qt::LeftButton, {}, QPoint(500, 100));
    ASSERT_EQ(played.size(), 1u);
    // Harmonic 1 gives 1379 and the shifted harmonic 2 gives -1742, together -363.
    EXPECT_EQ(played[0].samples[0], -363);
}

// Each position is 3 dB and takes 0x1000 off 0xF000; the high half also carries the position
// itself. Position 3 gives 0xC000 low and 0xC003 high. The slider starts at 3 and no row repeats
// the position before it, so every drag is a real change.
TEST_F(Synth4Window, VolumeSliderReadsOutDecibelsAndSetsTheWaveOutLevel) {
    const struct {
        int position;
        const char* readout;
        const char* word;
    } cases[] = {
        {0, "    0", "waveOutSet 0xF000F000"},   {7, "    21", "waveOutSet 0x80078000"},
        {12, "    36", "waveOutSet 0x300C3000"}, {14, "    42", "waveOutSet 0x100E1000"},
        {3, "    9", "waveOutSet 0xC003C000"},
    };
    QScrollBar* bar = control<QScrollBar>("ScrollBar9");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        ScrollBarDriver::dragThumbTo(bar, c.position);
        EXPECT_EQ(text("Edit10"), c.readout);
        EXPECT_EQ(mixer.calls().back(), c.word);
    }
    EXPECT_TRUE(player.calls.empty()); // the volume never touches the tone
}

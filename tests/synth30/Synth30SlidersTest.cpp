#include "Synth30Fixture.h"

#include "PeriodSynthesis.h"
#include "ScrollBarDriver.h"

#include <QSignalSpy>

#include <algorithm>

using ovtone30::SynthesizePeriod;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kFuchsia = qRgb(255, 0, 255);
const QRgb kYellow = qRgb(255, 255, 0);

std::size_t Count(const std::vector<std::string>& calls, const std::string& what) {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), what));
}

} // namespace

// 1024 x 700: sx = 709/300, sy = 2.5, the axis at y = 350.
TEST_F(Synth30Window, StartPicture) {
    const struct {
        int x, y;
        QRgb color;
    } pixels[] = {
        {492, 225, kWhite},                     // p = 75: the crest of the sum and of harmonic 1
        {492, 224, kBlack}, {847, 475, kWhite}, // p = 225: the trough
        {847, 474, kBlack}, {847, 477, kBlack},  {315, 350, kWhite}, // where the axis begins
        {314, 350, kBlack}, {600, 350, kWhite},  {600, 349, kBlack},
        {600, 351, kBlack}, {1023, 350, kWhite},
    };
    for (const auto& px : pixels)
        EXPECT_EQ(Pixel(px.x, px.y), px.color) << px.x << ", " << px.y;
    EXPECT_TRUE(OnlyBlackAndWhite(Picture()));
}

// All curves start at (315, 350), so that pixel shows the colour of the last
// harmonic drawn. End moves a slider without a redraw; the display item
// redraws. Neither interrupts the tone.
TEST_F(Synth30Window, EveryHarmonicInItsColourAndTheSumAlone) {
    const QPalette system = window->palette();
    const QRgb colors[10] = {kWhite,
                             kFuchsia,
                             kYellow,
                             qRgb(0, 255, 255),
                             qRgb(0, 255, 0),
                             qRgb(0, 128, 128),
                             system.color(QPalette::ToolTipBase).rgb(),
                             qRgb(0, 128, 0),
                             qRgb(0, 0, 255),
                             system.color(QPalette::Button).rgb()};
    Choose("START1");
    EXPECT_EQ(Pixel(315, 350), kWhite);
    for (int h = 2; h <= 30; ++h) {
        SCOPED_TRACE(h);
        PressKeyOn(Bar(h), Qt::Key_End);
        Choose("zobrazen1", "jednotlivchharmonickchivslednhoprbhu1");
        EXPECT_EQ(Pixel(315, 350), colors[(h - 1) % 10]);
    }
    Choose("zobrazen1", "jenvslednhoprbhu1");
    EXPECT_EQ(Pixel(315, 350), kWhite);
    EXPECT_TRUE(OnlyBlackAndWhite(Picture()));
    EXPECT_EQ(player.calls, kRebuild);
}

TEST_F(Synth30Window, DraggingAThumbIsSilentAndItsReleasePlays) {
    Choose("START1");
    player.calls.clear();
    const QImage before = Picture();
    ScrollKindBar* bar = Bar(3);
    int moves = 0;
    ScrollBarDriver::dragThumbTo(bar, 40, [&] {
        ++moves;
        EXPECT_EQ(Edit(3)->text(), QStringLiteral(" %1").arg(bar->sliderPosition()));
        EXPECT_EQ(Count(player.calls, "playLooped Vzor.wav"), 0u);
        EXPECT_EQ(Picture(), before);
    });
    ASSERT_GT(moves, 0);
    EXPECT_EQ(player.calls.front(), "stop");
    ASSERT_GE(player.calls.size(), 2u);
    EXPECT_EQ(Calls(player.calls.end() - 2, player.calls.end()), kRebuild);
    EXPECT_EQ(Count(player.calls, "playLooped Vzor.wav"), 1u);
    EXPECT_EQ(Edit(3)->text(), " 40");
    EXPECT_EQ(PlayedSamples(), SynthesizePeriod(Amplitudes({{1, 50}, {3, 40}})));
    // p = 25: the third harmonic's crest at 40 % (100 pixels).
    EXPECT_EQ(Pixel(374, 250), kYellow);
    EXPECT_EQ(pictureAtPlay, Picture());
}

// One arrow step: the amplitude, the edit, the picture and the tone follow.
// The fundamental's slider plays before it redraws, the others after.
TEST_F(Synth30Window, OneArrowStep) {
    const struct {
        int k, to;
        const char* text;
        bool drawnBeforePlay;
    } cases[] = {
        {2, 1, " 1", true},
        {1, 51, " 51", false},
    };
    ovtone30::HarmonicTable expected = Amplitudes({{1, 50}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        player.calls.clear();
        const QImage before = Picture();
        ScrollBarDriver::clickAddArrow(Bar(c.k));
        expected[static_cast<std::size_t>(c.k - 1)] = static_cast<std::uint16_t>(c.to);
        EXPECT_EQ(Edit(c.k)->text(), c.text);
        EXPECT_EQ(player.calls, kRebuild);
        EXPECT_EQ(PlayedSamples(), SynthesizePeriod(expected));
        EXPECT_NE(Picture(), before);
        EXPECT_EQ(pictureAtPlay, c.drawnBeforePlay ? Picture() : before);
        if (c.k == 2) { // p = 113: the second harmonic's trough at 1 %
            EXPECT_EQ(Pixel(582, 352), kFuchsia);
        }
    }
}

TEST_F(Synth30Window, EndKeyMovesTheSliderAtOnceButNotTheToneOrPicture) {
    Choose("START1");
    player.calls.clear();
    const QImage before = Picture();
    PressKeyOn(Bar(5), Qt::Key_End);
    EXPECT_EQ(Bar(5)->value(), 100);
    EXPECT_EQ(Edit(5)->text(), " 100");
    EXPECT_TRUE(player.calls.empty());
    EXPECT_EQ(Picture(), before);
    // The next rebuild plays what the slider says.
    Choose("START1");
    EXPECT_EQ(PlayedSamples(), SynthesizePeriod(Amplitudes({{1, 50}, {5, 100}})));
}

// Every step of the pitch slider restarts the tone at the new rate.
TEST_F(Synth30Window, PitchSliderSetsTheRateAndTheReadout) {
    const QImage before = Picture();
    ScrollKindBar* pitch = Find<ScrollKindBar>("ScrollBar32");
    QSignalSpy changes(pitch, &QScrollBar::valueChanged);
    ScrollBarDriver::dragThumbTo(pitch, 44);
    EXPECT_EQ(Find<QLineEdit>("Edit31")->text(), "440");
    EXPECT_EQ(PlayedField(24), 44000u);
    EXPECT_EQ(PlayedField(28), 88000u);
    EXPECT_EQ(PlayedSamples(), SynthesizePeriod(Amplitudes({{1, 50}})));
    EXPECT_EQ(Count(player.calls, "playLooped Vzor.wav"),
              static_cast<std::size_t>(changes.count()));
    EXPECT_EQ(Picture(), before);
}

TEST_F(Synth30Window, InitialConditionsResetTheHarmonicsOnly) {
    PressKeyOn(Bar(1), Qt::Key_End);   // A1 = 100, silently
    PressKeyOn(Bar(2), Qt::Key_Right); // A2 = 1, drawn and played
    Edit(4)->setText("xx");            // a box whose slider stays put keeps its text
    Choose("zobrazen1", "jenvslednhoprbhu1");
    PressKeyOn(Find<ScrollKindBar>("ScrollBar32"), Qt::Key_End);  // 440 Hz
    PressKeyOn(Find<ScrollKindBar>("ScrollBar31"), Qt::Key_Home); // softest
    EXPECT_EQ(Pixel(492, 225), kBlack);
    player.calls.clear();
    mixer.calls().clear();

    Choose("po1");
    for (int k = 1; k <= 30; ++k)
        EXPECT_EQ(Bar(k)->value(), k == 1 ? 50 : 0) << k;
    EXPECT_EQ(Edit(1)->text(), " 50");
    EXPECT_EQ(Edit(2)->text(), " 0");
    EXPECT_EQ(Edit(3)->text(), " 0");
    EXPECT_EQ(Edit(4)->text(), "xx");
    EXPECT_EQ(player.calls, kRebuild);
    EXPECT_EQ(PlayedSamples(), SynthesizePeriod(Amplitudes({{1, 50}})));
    EXPECT_EQ(PlayedField(24), 44000u);
    EXPECT_EQ(Find<QLineEdit>("Edit31")->text(), "440");
    EXPECT_EQ(Find<ScrollKindBar>("ScrollBar31")->value(), 0);
    EXPECT_TRUE(mixer.calls().empty());
    // Back to harmonic 1 at 50 %, still the sum alone.
    EXPECT_EQ(Pixel(492, 225), kWhite);
    EXPECT_TRUE(OnlyBlackAndWhite(Picture()));
}

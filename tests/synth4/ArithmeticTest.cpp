/*
 * Checks the four-harmonic program's arithmetic without opening a window: where the sliders go for
 * a given height, how a state becomes curve points, and how a slider position becomes a stored
 * value and a readout. The functions take plain numbers and a FourHarmonicState, so each expected
 * value can be worked out by hand.
 */
#include "FourHarmonicCurves.h"
#include "FourHarmonicLayout.h"
#include "FourHarmonicState.h"

#include <gtest/gtest.h>

using namespace ovtone4;

// Each place is half the height plus a fixed offset. At 573 half is 286.5, so 214.5 becomes 214
// while 293.5 becomes 294; rounding halves always up or always down would fail one of them.
TEST(LayOutSliders, FollowsTheClientHeightRoundingHalvesToEven) {
    const struct {
        int height;
        SliderLayout expected;
    } cases[] = {
        {570, {213, 292, 310, 334, 223}},
        {571, {214, 292, 310, 334, 224}}, // 285.5: every sum ends in .5
        {573, {214, 294, 312, 336, 224}},
        {700, {278, 357, 375, 399, 288}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayOutSliders(c.height), c.expected) << c.height;
}

TEST(CurveScales, SpanTheWidthRightOfThePanel) {
    const CurveScales s = ScalesFor(800, 570);
    // 200 steps of 2.8 cover 560 pixels, from x = 235 to 795.
    EXPECT_DOUBLE_EQ(s.CurveXStep, 2.8);
    EXPECT_DOUBLE_EQ(s.CurveYUnit, 570 / 280.0);
    EXPECT_EQ(s.axisY(), 285);
    const FourHarmonicState state;
    EXPECT_EQ(CurvePointAt(s, state, 0).x, 235);
    EXPECT_EQ(CurvePointAt(s, state, 200).x, 795);
    // The axis drops the half of 285.5, unlike the sliders, where rounding to even would give 286.
    EXPECT_EQ(ScalesFor(800, 571).axisY(), 285);
}

TEST(CurvePoints, HarmonicsAndSumAboveTheAxisWhenPositive) {
    const CurveScales scales = ScalesFor(800, 570);
    FourHarmonicState s;
    s.Amplitude2 = 30;
    s.PhaseCode2 = 100; // a quarter period: harmonic 2 starts at its crest
    // 30 units of 570 / 280 pixels are about 61, so the crest is at 285 - 61 = 224. Harmonic 1 is
    // zero here and the sum equals harmonic 2.
    const CurvePoint first = CurvePointAt(scales, s, 0);
    EXPECT_EQ(first.harmonicY, (std::array{285, 224, 285, 285}));
    EXPECT_EQ(first.sumY, 224);
    const CurvePoint crest = CurvePointAt(scales, s, 50); // harmonic 1's crest
    // Harmonic 2 has moved on half a period to its trough, so the sum is 50 - 30 = 20 units, about
    // 41 pixels above the axis.
    EXPECT_EQ(crest.harmonicY[0], 183);
    EXPECT_EQ(crest.harmonicY[1], 346);
    EXPECT_EQ(crest.sumY, 244);
}

TEST(SliderPositions, StoreTheirValueAndReadOut) {
    // Amplitude sliders count down from their maximum: 30 - 12 = 18. Phase sliders read out
    // degrees but store 400 codes per period, so 181 becomes 201.1 and is stored as 201. The F1
    // readout is the position times 20.
    const struct {
        int slider, position;
        std::uint16_t FourHarmonicState::*field;
        int value;
        const char* readout;
    } cases[] = {
        {1, 0, &FourHarmonicState::Amplitude1, 50, " 50"},
        {1, 50, &FourHarmonicState::Amplitude1, 0, " 0"},
        {3, 0, &FourHarmonicState::Amplitude2, 30, " 30"},
        {5, 12, &FourHarmonicState::Amplitude3, 18, " 18"},
        {7, 29, &FourHarmonicState::Amplitude4, 1, " 1"},
        {4, 90, &FourHarmonicState::PhaseCode2, 100, "90"},
        {6, 181, &FourHarmonicState::PhaseCode3, 201, "181"},
        {8, 1, &FourHarmonicState::PhaseCode4, 1, "1"},
        {2, 10, &FourHarmonicState::F1Position, 10, "200"},
        {2, 23, &FourHarmonicState::F1Position, 23, "460"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ScrollBar" << c.slider << " at " << c.position);
        FourHarmonicState state;
        FourHarmonicState expected;
        expected.*c.field = static_cast<std::uint16_t>(c.value);
        ApplySliderPosition(state, c.slider, c.position);
        EXPECT_EQ(state, expected); // nothing else changes
        EXPECT_EQ(SliderReadout(c.slider, c.position), c.readout);
        EXPECT_EQ(SliderRedraws(c.slider), c.slider != 2);
    }
}

TEST(SliderPositions, VolumeReadsOutDecibelsInStepsOfThree) {
    // Four blanks precede the number whatever its length, so 42 makes the text longer.
    EXPECT_EQ(VolumeReadout(0), "    0");
    EXPECT_EQ(VolumeReadout(3), "    9");
    EXPECT_EQ(VolumeReadout(14), "    42");
}

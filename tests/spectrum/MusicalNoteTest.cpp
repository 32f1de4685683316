// The tuner's readout: the nearest note as a Czech school names it, and
// the cents with their plural.
#include "MusicalNote.h"

#include <gtest/gtest.h>

#include <cmath>

// Checks the note's text over the audible range, with Czech names in which B is the semitone below
// H, and an empty text outside 20 Hz to 20 kHz or for NaN.
TEST(MusicalNote, NamesAndCents) {
    const auto cents = [](double hz, double c) { return hz * std::pow(2.0, c / 1200.0); };
    // The cents are rounded before the note is chosen: 49.6 above A4 becomes 50 and so reads as B4
    // −50, while 49.4 stays A4 +49. The plural goes by the size without the sign: 1 cent, 2 to 4
    // centy, otherwise centů.
    const struct {
        double hz;
        const char* text;
    } cases[] = {
        {440.0, "A4 ±0 centů"},
        {cents(440, 3), "A4 +3 centy"},
        {cents(440, 1), "A4 +1 cent"},
        {cents(440, -1), "A4 −1 cent"},
        {cents(440, -4), "A4 −4 centy"},
        {cents(440, 5), "A4 +5 centů"},
        {cents(440, -22), "A4 −22 centů"},
        {cents(440, 50), "B4 −50 centů"}, // a quarter tone goes up
        {cents(440, 49.6), "B4 −50 centů"},
        {cents(440, 49.4), "A4 +49 centů"},
        {261.6256, "C4 ±0 centů"},
        {277.1826, "Cis4 ±0 centů"},
        {311.1270, "Dis4 ±0 centů"},
        {369.9944, "Fis4 ±0 centů"},
        {415.3047, "Gis4 ±0 centů"},
        {466.1638, "B4 ±0 centů"},
        {493.8833, "H4 ±0 centů"},
        {cents(493.8833, 40), "H4 +40 centů"},
        {cents(493.8833, 60), "C5 −40 centů"},
        {65.40639, "C2 ±0 centů"},
        {27.5, "A0 ±0 centů"},
        {20.0, "Dis0 +49 centů"},
        {16744.04, "C10 ±0 centů"},
        {20000.0, "Dis10 +8 centů"},
        {19.99, ""},
        {20001.0, ""},
        {0.0, ""},
        {NAN, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(duoscope::NoteText(c.hz), c.text) << c.hz;
}

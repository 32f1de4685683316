/*
 * Finds the equal-tempered note nearest to a frequency and writes it with its deviation in cents.
 * A frequency out of range gives no note, and so an empty text.
 */
#include "MusicalNote.h"

#include "CzechText.h"

#include <cmath>
#include <cstdlib>

namespace duoscope {

namespace {

constexpr double kA4Hz = 440.0;
constexpr int kA4Midi = 69;
constexpr const char* kNames[12] = {"C",   "Cis", "D",   "Dis", "E", "F",
                                    "Fis", "G",   "Gis", "A",   "B", "H"};

} // namespace

std::optional<MusicalNote> NearestNote(double hz) {
    // Negated so that NaN is turned away too.
    if (!(hz >= 20.0 && hz <= 20000.0))
        return std::nullopt;
    const double semitones = 12 * std::log2(hz / kA4Hz);
    // Whole cents first, so that a note and its cents always agree.
    const long cents = std::lround(semitones * 100);
    // The added 1000 semitones keep the dividend positive, since integer division truncates toward
    // zero: −900 cents gives 99150 / 100 − 1000 = −9, so MIDI 60 with 0 cents left.
    const long note = (cents + 50 + 100 * 1000) / 100 - 1000; // nearest, +50 up
    return MusicalNote{kA4Midi + static_cast<int>(note), static_cast<int>(cents - 100 * note)};
}

std::string NoteName(int midi) {
    // 69 gives octave 4 and index 9, hence A4.
    const int octave = midi / 12 - 1;
    return std::string(kNames[midi % 12]) + std::to_string(octave);
}

std::string NoteText(double hz) {
    const std::optional<MusicalNote> note = NearestNote(hz);
    if (!note)
        return {};
    const int c = note->cents;
    // U+2212 MINUS SIGN, U+00B1 PLUS-MINUS SIGN.
    const char* sign = c > 0 ? "+" : c < 0 ? "\u2212" : "\u00B1";
    return NoteName(note->midi) + " " + sign + CzechCount(std::abs(c), "cent", "centy", "centů");
}

} // namespace duoscope

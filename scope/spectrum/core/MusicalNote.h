#pragma once

#include <optional>
#include <string>

namespace duoscope {

// The equal-tempered note nearest to a frequency, A4 = 440 Hz, and how far
// off it lies.
struct MusicalNote {
    int midi = 0;  // 69 for A4
    int cents = 0; // −50 to +50, whole
};

// From 20 Hz to 20 kHz; nothing outside.
std::optional<MusicalNote> NearestNote(double hz);

// The note as a Czech school names it, with its octave in scientific
// pitch: C, Cis, D, Dis, E, F, Fis, G, Gis, A, B (a semitone below H), H:
// "A4", "Fis3", "B2", "H2".
std::string NoteName(int midi);

// "A4 +3 centy", "Cis5 −1 cent", "E2 ±0 centů"; empty outside 20 Hz to
// 20 kHz.
std::string NoteText(double hz);

} // namespace duoscope

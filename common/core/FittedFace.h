#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A TrueType face that stands in for a bitmap strike at any size: the
// outlines are another face's, the advances and line metrics the strike's.
// Asked for at the strike's pixel size, it lays text out pixel for pixel as
// the strike does; at any other size, in proportion.

// What the new face takes from the strike.
struct StrikeFit {
    std::string family; // of the new face
    // 0 for a regular face; for a bold one, how many pixels wider than the
    // outlines each glyph is drawn, as Windows makes a strike bold.
    int boldPixels = 0;
    int pixelSize = 0; // the strike's cell height, the size the face is asked for
    int emPixels = 0;  // the height of the outlines' em within that cell
    int ascent = 0;    // the strike's, in pixels
    int descent = 0;
    std::map<char32_t, int> advances; // the strike's, in pixels
};

// The outline face `ttf` (a whole TrueType file) with the strike's advances
// and line metrics, each fitted glyph centred on its new advance, under
// the new family name, regular or bold. The centring is to whole pixels of
// the strike's size; each fitted advance is a unit more than its whole
// pixels, which the renderer's fixed point scales to them exactly. Its own
// bitmap strikes, kerning, substitutions and device metrics are left out:
// they would undo the fitted advances. Empty when `ttf` is not a TrueType
// face this can read.
std::vector<std::uint8_t> FitFace(std::span<const std::uint8_t> ttf, const StrikeFit& fit);

// The parts of a TrueType face that fitting reads and writes.
struct FaceMetrics {
    int unitsPerEm = 0;
    int ascender = 0; // hhea, in font units
    int descender = 0;
    int lineGap = 0;
    std::string family; // name 1, Windows platform
    std::vector<std::string> tables;
    // Glyph of a character; 0 (the missing glyph) when it has none.
    std::map<char32_t, std::uint16_t> glyphs;
    std::vector<int> advances; // per glyph, font units
    std::vector<int> leftBearings;
    std::vector<int> lefts; // of the outlines, as the glyphs' boxes give them
};
std::optional<FaceMetrics> ReadFaceMetrics(std::span<const std::uint8_t> ttf);

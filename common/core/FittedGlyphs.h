#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The glyphs of a face whose advances are fitted to a bitmap strike, and of
// its bold, made the way Windows makes a bitmap font bold: every glyph
// wider to the right by a fixed amount, its left edge and its height in
// place. Each edge moves out along its normal, as the renderer's own
// emboldening does, but horizontally only.
struct GlyphTables {
    std::vector<std::uint8_t> glyf;
    std::vector<std::uint8_t> loca; // the long format
};

// The 'glyf' and 'loca' tables of a face of `glyphCount` glyphs, each
// simple glyph widened by `units` font units (none for 0); a composite
// glyph is made of simple ones and follows them. A composite glyph takes
// its metrics from its own entry, where it took those of a part: that
// entry is the one fitted. Widened glyphs lose their hinting instructions,
// which were written for the old points. Nothing when the tables cannot be
// read.
std::optional<GlyphTables> FitGlyphs(std::span<const std::uint8_t> glyf,
                                     std::span<const std::uint8_t> loca, bool longLoca,
                                     std::size_t glyphCount, int units);

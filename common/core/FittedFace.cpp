/*
 * Rebuilds a TrueType file so that its outlines carry a bitmap strike's advances and line metrics.
 * FitFace splits the file into tables, takes the face's metrics from them, has FitGlyphs rewrite
 * the outlines, then patches or replaces the affected tables and lets WriteFont assemble a new
 * file. The tables are owned copies, so the input bytes stay as they were. A file whose directory,
 * metrics or character map fails a check gives nullopt on the way, which FitFace turns into an
 * empty result.
 */
#include "FittedFace.h"

#include "FittedGlyphs.h"
#include "SfntBytes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Span = std::span<const std::uint8_t>;

using sfnt::Append16;
using sfnt::Put16;
using sfnt::Put32;
using sfnt::S16;
using sfnt::U16;
using sfnt::U32;

// The tag is exactly four characters, trailing spaces included ("BDF "), and the data excludes the
// padding that follows a table in the file.
struct Table {
    std::string tag;
    Bytes data;
};

// Accepts only version 0x00010000, so font collections and fonts with CFF outlines give nullopt,
// as does a directory that reaches past the end of the file.
std::optional<std::vector<Table>> ReadTables(Span ttf) {
    if (ttf.size() < 12 || U32(ttf, 0) != 0x00010000)
        return std::nullopt;
    const std::size_t count = U16(ttf, 4);
    if (ttf.size() < 12 + 16 * count)
        return std::nullopt;
    std::vector<Table> tables;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        const std::size_t offset = U32(ttf, record + 8), length = U32(ttf, record + 12);
        // The offset is checked first, so the subtraction cannot wrap, and the two file values are
        // not added until both are known to fit.
        if (offset > ttf.size() || length > ttf.size() - offset)
            return std::nullopt;
        tables.push_back({std::string(reinterpret_cast<const char*>(&ttf[record]), 4),
                          Bytes(ttf.begin() + static_cast<std::ptrdiff_t>(offset),
                                ttf.begin() + static_cast<std::ptrdiff_t>(offset + length))});
    }
    return tables;
}

// The pointer leads into the vector's own element: it is good only until that table is moved from
// or the vector changes. With duplicate tags the first one wins.
const Bytes* Find(const std::vector<Table>& tables, const char* tag) {
    for (const Table& t : tables)
        if (t.tag == tag)
            return &t.data;
    return nullptr;
}

// Characters of the Basic Multilingual Plane from a format 4 subtable.
bool ReadFormat4(Span cmap, std::size_t at, std::map<char32_t, std::uint16_t>& glyphs) {
    if (at + 14 > cmap.size())
        return false;
    // The subtable stores twice the number of segments.
    const std::size_t segments = U16(cmap, at + 6) / 2;
    // Four arrays of 16-bit values, one entry per segment, lie behind the 14-byte header, with two
    // reserved bytes after the first. For 3 segments and at = 0 they start at 14, 22, 28 and 34.
    const std::size_t ends = at + 14, starts = ends + 2 * segments + 2;
    const std::size_t deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
    if (offsets + 2 * segments > cmap.size())
        return false;
    for (std::size_t s = 0; s < segments; ++s) {
        const unsigned end = U16(cmap, ends + 2 * s), start = U16(cmap, starts + 2 * s);
        const unsigned delta = U16(cmap, deltas + 2 * s);
        const std::size_t rangeOffset = U16(cmap, offsets + 2 * s);
        // 0xFFFF is no character: the format closes its segment list with it.
        for (unsigned c = start; c <= end && c != 0xFFFF; ++c) {
            unsigned glyph = 0;
            if (rangeOffset == 0) {
                // The delta works modulo 65536, which is how it can be negative: character 0x41
                // with delta 0xFFE4 gives 0x10025, cut to glyph 0x25.
                glyph = (c + delta) & 0xFFFF;
            } else {
                // The range offset counts bytes from its own place in the offsets array, not from
                // the start of the subtable, hence the offsets + 2 * s.
                const std::size_t where = offsets + 2 * s + rangeOffset + 2 * (c - start);
                if (where + 2 > cmap.size())
                    return false;
                glyph = U16(cmap, where);
                if (glyph != 0)
                    glyph = (glyph + delta) & 0xFFFF;
            }
            // A character that leads to glyph 0 gets no entry, so FitFace passes over it as over
            // one the map does not name.
            if (glyph != 0)
                glyphs[c] = static_cast<std::uint16_t>(glyph);
        }
    }
    return true;
}

// The first matching record decides: if its subtable turns out to be broken, no later one is
// tried. On false the map may be partly filled, and Metrics then drops it.
bool ReadCmap(Span cmap, std::map<char32_t, std::uint16_t>& glyphs) {
    if (cmap.size() < 4)
        return false;
    const std::size_t count = U16(cmap, 2);
    for (std::size_t i = 0; i < count && 4 + 8 * i + 8 <= cmap.size(); ++i) {
        const std::size_t record = 4 + 8 * i;
        const std::size_t at = U32(cmap, record + 4);
        // Windows, Unicode BMP.
        if (U16(cmap, record) == 3 && U16(cmap, record + 2) == 1 && at + 2 <= cmap.size() &&
            U16(cmap, at) == 4)
            return ReadFormat4(cmap, at, glyphs);
    }
    return false;
}

// Takes name 1 from the first Windows record that has it, whatever its language. A missing or
// truncated name gives an empty string and does not make the face unreadable.
std::string ReadFamily(Span name) {
    if (name.size() < 6)
        return {};
    const std::size_t count = U16(name, 2), strings = U16(name, 4);
    for (std::size_t i = 0; i < count && 6 + 12 * i + 12 <= name.size(); ++i) {
        const std::size_t record = 6 + 12 * i;
        if (U16(name, record) != 3 || U16(name, record + 6) != 1)
            continue;
        // The string's offset counts from the start of the string storage, which itself is given
        // from the start of the table.
        const std::size_t length = U16(name, record + 8), at = strings + U16(name, record + 10);
        if (at + length > name.size())
            return {};
        std::string family;
        // UTF-16, big-endian; the names this reads are ASCII.
        for (std::size_t k = 0; k + 1 < length; k += 2)
            family += static_cast<char>(U16(name, at + k) & 0x7F);
        return family;
    }
    return {};
}

// Checks everything that FitFace later indexes without looking, except OS/2. On success there is
// at least one glyph, and advances, leftBearings and lefts each have one entry per glyph.
std::optional<FaceMetrics> Metrics(const std::vector<Table>& tables) {
    const Bytes* head = Find(tables, "head");
    const Bytes* hhea = Find(tables, "hhea");
    const Bytes* maxp = Find(tables, "maxp");
    const Bytes* hmtx = Find(tables, "hmtx");
    const Bytes* cmap = Find(tables, "cmap");
    const Bytes* name = Find(tables, "name");
    const Bytes* glyf = Find(tables, "glyf");
    const Bytes* loca = Find(tables, "loca");
    if (!head || !hhea || !maxp || !hmtx || !cmap || !name || !glyf || !loca || head->size() < 54 ||
        hhea->size() < 36 || maxp->size() < 6)
        return std::nullopt;
    FaceMetrics m;
    m.unitsPerEm = U16(*head, 18);
    m.ascender = S16(*hhea, 4);
    m.descender = S16(*hhea, 6);
    m.lineGap = S16(*hhea, 8);
    const std::size_t glyphCount = U16(*maxp, 4), longMetrics = U16(*hhea, 34);
    // Glyphs past the long entries store only a bearing and share the last long advance, so there
    // must be one long entry at least. For 5 glyphs with 3 long entries the table needs 12 + 4 =
    // 16 bytes.
    if (longMetrics == 0 || longMetrics > glyphCount ||
        hmtx->size() < 4 * longMetrics + 2 * (glyphCount - longMetrics))
        return std::nullopt;
    const bool longLoca = S16(*head, 50) == 1;
    // One offset more than there are glyphs: a glyph ends where the next begins, and the last
    // needs an end too.
    if (loca->size() < (longLoca ? 4 : 2) * (glyphCount + 1))
        return std::nullopt;
    for (std::size_t g = 0; g < glyphCount; ++g) {
        const bool isLong = g < longMetrics;
        // With 5 glyphs and 3 long entries, glyph 4 takes its advance from byte 8, the last long
        // entry, and its bearing from byte 14.
        m.advances.push_back(U16(*hmtx, 4 * (isLong ? g : longMetrics - 1)));
        m.leftBearings.push_back(
            S16(*hmtx, isLong ? 4 * g + 2 : 4 * longMetrics + 2 * (g - longMetrics)));
        // Short offsets are stored halved.
        const std::size_t at = longLoca ? U32(*loca, 4 * g) : 2u * U16(*loca, 2 * g);
        const std::size_t next = longLoca ? U32(*loca, 4 * g + 4) : 2u * U16(*loca, 2 * g + 2);
        // A glyph is either empty or has at least its 10-byte header: the contour count and the
        // four sides of its box, of which the left is read below.
        if (next > glyf->size() || at > next || (next > at && next - at < 10))
            return std::nullopt;
        m.lefts.push_back(next > at ? S16(*glyf, at + 2) : 0);
    }
    if (!ReadCmap(*cmap, m.glyphs))
        return std::nullopt;
    m.family = ReadFamily(*name);
    for (const Table& t : tables)
        m.tables.push_back(t.tag);
    return m;
}

// Builds a whole new table with four records in ascending order of id, as the format wants them:
// family, style, full name and PostScript name. The last may not hold spaces, so "My Face" in bold
// becomes "MyFace-Bold".
Bytes NameTable(const std::string& family, bool bold) {
    const std::string style = bold ? "Bold" : "Regular";
    std::string postScript = family + "-" + style;
    postScript.erase(std::remove(postScript.begin(), postScript.end(), ' '), postScript.end());
    const std::array<std::pair<int, std::string>, 4> names{
        {{1, family}, {2, style}, {4, family + " " + style}, {6, postScript}}};
    Bytes table;
    Append16(table, 0);
    Append16(table, static_cast<int>(names.size()));
    // Where the strings begin: behind the 6-byte header and four 12-byte records, at 54.
    Append16(table, static_cast<int>(6 + 12 * names.size()));
    Bytes strings;
    for (const auto& [id, text] : names) {
        Append16(table, 3);     // Windows
        Append16(table, 1);     // Unicode BMP
        Append16(table, 0x409); // English
        Append16(table, id);
        // Length in bytes, two for each character; the offset below is the size of the storage
        // before this string is added.
        Append16(table, static_cast<int>(2 * text.size()));
        Append16(table, static_cast<int>(strings.size()));
        for (char c : text)
            Append16(strings, static_cast<unsigned char>(c));
    }
    table.insert(table.end(), strings.begin(), strings.end());
    return table;
}

// Sums big-endian 32-bit words modulo 2^32. Missing bytes of the last word count as zero (01 02 03
// gives 0x01020300), so a table has the same sum with and without its padding.
std::uint32_t CheckSum(const Bytes& data) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < data.size() ? data[i + k] : 0);
        sum += word;
    }
    return sum;
}

// Needs a "head" table of at least 12 bytes, which Metrics has made sure of. The tables are taken
// by value because they are sorted and one field is cleared.
Bytes WriteFont(std::vector<Table> tables) {
    std::sort(tables.begin(), tables.end(),
              [](const Table& a, const Table& b) { return a.tag < b.tag; });
    const std::size_t count = tables.size();
    // The header's aids for a binary search by tag, which is also why the tables are sorted. For
    // 10 tables the power is 8 and log2 is 3, so the fields are 128, 3 and 160 - 128 = 32.
    int power = 1, log2 = 0;
    while (power * 2 <= static_cast<int>(count)) {
        power *= 2;
        ++log2;
    }
    Bytes font(12 + 16 * count, 0);
    Put32(font, 0, 0x00010000);
    Put16(font, 4, static_cast<int>(count));
    Put16(font, 6, 16 * power);
    Put16(font, 8, log2);
    Put16(font, 10, static_cast<int>(16 * count) - 16 * power);
    std::size_t headAt = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Table& t = tables[i];
        const std::size_t record = 12 + 16 * i;
        // The file-wide adjustment must be zero while both the table's sum and the file's are
        // taken.
        if (t.tag == "head")
            Put32(t.data, 8, 0);
        std::memcpy(&font[record], t.tag.data(), 4);
        Put32(font, record + 4, CheckSum(t.data));
        // The font's size at this point is where the table will start; the resize below keeps it a
        // multiple of four. The recorded length leaves the padding out.
        Put32(font, record + 8, static_cast<std::uint32_t>(font.size()));
        Put32(font, record + 12, static_cast<std::uint32_t>(t.data.size()));
        if (t.tag == "head")
            headAt = font.size();
        font.insert(font.end(), t.data.begin(), t.data.end());
        font.resize((font.size() + 3) / 4 * 4, 0);
    }
    // Last of all, when every other byte is final: the adjustment is a whole word of the file, so
    // filling it in brings the sum of the file to 0xB1B0AFBA.
    Put32(font, headAt + 8, 0xB1B0AFBAu - CheckSum(font));
    return font;
}

bool Dropped(const std::string& tag) {
    // Bitmap strikes, device metrics, kerning and glyph substitution would
    // set other glyphs or advances than the fitted ones; a signature would
    // no longer match.
    static const std::array<const char*, 12> kDropped{"EBDT", "EBLC", "EBSC", "BDF ",
                                                      "VDMX", "hdmx", "LTSH", "kern",
                                                      "GPOS", "GSUB", "GDEF", "DSIG"};
    return std::find(kDropped.begin(), kDropped.end(), tag) != kDropped.end();
}

} // namespace

std::optional<FaceMetrics> ReadFaceMetrics(Span ttf) {
    const auto tables = ReadTables(ttf);
    return tables ? Metrics(*tables) : std::nullopt;
}

// Everything that reads the old tables must come before the loop over them at the end, which
// overwrites the offset format and moves each table out.
std::vector<std::uint8_t> FitFace(Span ttf, const StrikeFit& fit) {
    auto tables = ReadTables(ttf);
    if (!tables || fit.pixelSize <= 0 || fit.emPixels <= 0)
        return {};
    const std::optional<FaceMetrics> face = Metrics(*tables);
    // 78 bytes reach to the end of the last OS/2 field written below.
    if (!face || !Find(*tables, "OS/2") || Find(*tables, "OS/2")->size() < 78)
        return {};

    // Units per pixel at the strike's size, whole so that every fitted
    // advance is a whole number of units; the em keeps its height in pixels.
    const int unitsPerPixel = std::max(1, (face->unitsPerEm + fit.emPixels / 2) / fit.emPixels);
    // The outlines are not scaled; the em around them grows instead. With 2048 units, emPixels 13
    // and pixelSize 16, a pixel is 2054 / 13 = 158 units and the new em 2528, in which the old em
    // stands about 13 pixels high.
    const int unitsPerEm = unitsPerPixel * fit.pixelSize;
    const std::size_t glyphCount = face->advances.size();
    const bool bold = fit.boldPixels > 0;
    const int widening = fit.boldPixels * unitsPerPixel;
    // Needed for a regular face too: with no widening it still frees composites from their parts'
    // metrics and writes long offsets.
    const std::optional<GlyphTables> glyphs =
        FitGlyphs(*Find(*tables, "glyf"), *Find(*tables, "loca"),
                  S16(*Find(*tables, "head"), 50) == 1, glyphCount, widening);
    if (!glyphs)
        return {};
    std::vector<int> advances = face->advances, bearings = face->leftBearings;
    for (const auto& [character, pixels] : fit.advances) {
        const auto glyph = face->glyphs.find(character);
        // The character map may name a glyph the face does not have. Glyphs that are skipped keep
        // their old advance and bearing.
        if (glyph == face->glyphs.end() || glyph->second >= glyphCount)
            continue;
        const std::size_t g = glyph->second;
        // A unit more than the whole pixels: the renderer's fixed point
        // scales a whole number of pixels to a hair below it now and then,
        // and cuts it to the 64th below; a unit is a third of a 64th.
        const int advance = pixels * unitsPerPixel + 1;
        // Centred, to the nearest whole pixel from where the outline's left
        // stands, as the strike's glyphs stand on whole pixels.
        const double centred =
            face->leftBearings[g] + (advance - face->advances[g] - widening) / 2.0;
        // With 158 units per pixel, 7 pixels, an old advance of 700 and left and bearing both 100,
        // the advance is 1107 and centred 303.5. That is 1.29 pixels from the outline's left,
        // rounded to 1, so the bearing becomes 258.
        bearings[g] = face->lefts[g] +
                      unitsPerPixel *
                          static_cast<int>(std::lround((centred - face->lefts[g]) / unitsPerPixel));
        // Computed from the face's own values, not from earlier results, so when two characters
        // share a glyph the higher one simply replaces the other's fit.
        advances[g] = advance;
    }

    std::vector<Table> out;
    for (Table& t : *tables) {
        if (Dropped(t.tag))
            continue;
        if (t.tag == "head") {
            Put16(t.data, 18, unitsPerEm);
            // Bold or regular, not italic; the glyphs' long offsets.
            Put16(t.data, 44, bold ? 1 : 0);
            Put16(t.data, 50, 1);
        } else if (t.tag == "glyf") {
            t.data = glyphs->glyf;
        } else if (t.tag == "loca") {
            t.data = glyphs->loca;
        } else if (t.tag == "hhea") {
            Put16(t.data, 4, fit.ascent * unitsPerPixel);
            Put16(t.data, 6, -fit.descent * unitsPerPixel);
            Put16(t.data, 8, 0);
            Put16(t.data, 10, *std::max_element(advances.begin(), advances.end()));
            // Every glyph gets a long entry in "hmtx" below, so this count must be the number of
            // glyphs.
            Put16(t.data, 34, static_cast<int>(glyphCount));
        } else if (t.tag == "hmtx") {
            t.data.clear();
            for (std::size_t g = 0; g < glyphCount; ++g) {
                Append16(t.data, advances[g]);
                Append16(t.data, bearings[g]);
            }
        } else if (t.tag == "OS/2") {
            Put16(t.data, 4, bold ? 700 : 400);
            // Bold or regular, and the typographic line metrics are the ones
            // to use.
            Put16(t.data, 62, (bold ? 0x20 : 0x40) | 0x80);
            Put16(t.data, 68, fit.ascent * unitsPerPixel);
            Put16(t.data, 70, -fit.descent * unitsPerPixel);
            Put16(t.data, 72, 0);
            Put16(t.data, 74, fit.ascent * unitsPerPixel);
            // A distance downwards, so positive here, whereas the two descenders above are
            // negative heights.
            Put16(t.data, 76, fit.descent * unitsPerPixel);
        } else if (t.tag == "name") {
            t.data = NameTable(fit.family, bold);
        }
        // Tables not named above pass through unchanged.
        out.push_back(std::move(t));
    }
    return WriteFont(std::move(out));
}

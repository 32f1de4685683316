/*
 * Draws each character of the strike into a small image, widens it by a pixel and writes the
 * result as BDF text. Glyph records are gathered first, because the header that goes before them
 * needs their count and the greatest width. All glyphs share one height and baseline, taken from
 * the font's ascent and descent.
 */
#include "BoldStrike.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

constexpr std::pair<char32_t, char32_t> kRanges[] = {
    {0x20, 0x7E}, {0xA0, 0x17F}, {0x2010, 0x2027}, {0x2030, 0x203A}, {0x20AC, 0x20AC}};

QByteArray Num(int value) {
    return QByteArray::number(value);
}

} // namespace

std::span<const std::pair<char32_t, char32_t>> StrikeRanges() {
    return kRanges;
}

QByteArray BoldStrike(const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(false);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontInfo info(font);
    // Qt silently substitutes another font or size when it finds no match, so what it chose is
    // compared with what was asked. The prefix test accepts a family name followed by a foundry in
    // brackets.
    if (!info.family().startsWith(family) || info.pixelSize() != pixelSize ||
        QFontDatabase::isSmoothlyScalable(family))
        return {};
    const QFontMetrics metrics(font);
    const int ascent = metrics.ascent();
    const int descent = metrics.descent();
    const int height = ascent + descent;

    QByteArray glyphs;
    int count = 0;
    int widest = 0;
    for (const auto& [first, last] : StrikeRanges()) {
        for (char32_t code = first; code <= last; ++code) {
            if (!metrics.inFontUcs4(code))
                continue;
            const QString text = QString::fromUcs4(&code, 1);
            const int advance = metrics.horizontalAdvance(text);
            // The extra column holds the shifted copy of the last one.
            const int width = advance + 1;
            widest = std::max(widest, width);
            QImage regular(width, height, QImage::Format_RGB32);
            regular.fill(Qt::white);
            {
                // The painter must end before the pixels are read, hence the block.
                QPainter p(&regular);
                p.setFont(font);
                p.setPen(Qt::black);
                p.drawText(0, ascent, text);
            }
            // The shifted read asks for x = -1 in the first column, which counts as blank.
            const auto inked = [&regular](int x, int y) {
                return x >= 0 && qGray(regular.pixel(x, y)) < 128;
            };
            // SWIDTH is in thousandths of the pixel size: width 9 at 16 pixels gives 562. The box
            // starts descent pixels below the baseline.
            glyphs += "STARTCHAR U+" + QByteArray::number(static_cast<uint>(code), 16) +
                      "\nENCODING " + QByteArray::number(static_cast<uint>(code)) + "\nSWIDTH " +
                      Num(width * 1000 / pixelSize) + " 0\nDWIDTH " + Num(width) + " 0\nBBX " +
                      Num(width) + " " + Num(height) + " 0 " + Num(-descent) + "\nBITMAP\n";
            for (int y = 0; y < height; ++y) {
                // Rows fill whole bytes, leftmost pixel in the highest bit: at width 9, columns 0
                // and 8 set give 8080.
                QByteArray row((width + 7) / 8, '\0');
                for (int x = 0; x < width; ++x)
                    if (inked(x, y) || inked(x - 1, y))
                        row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
                glyphs += row.toHex().toUpper() + "\n";
            }
            glyphs += "ENDCHAR\n";
            ++count;
        }
    }
    if (count == 0)
        return {};
    const QByteArray name = family.toLatin1();
    // The 8 must match the number of property lines up to ENDPROPERTIES, as CHARS must match the
    // glyph records.
    return "STARTFONT 2.1\nFONT -misc-" + name + "-Bold-R-Normal--" + Num(pixelSize) +
           "-0-96-96-P-0-ISO10646-1\nSIZE " + Num(pixelSize) + " 96 96\nFONTBOUNDINGBOX " +
           Num(widest) + " " + Num(height) + " 0 " + Num(-descent) +
           "\nSTARTPROPERTIES 8\nFAMILY_NAME \"" + name +
           "\"\nWEIGHT_NAME \"Bold\"\nSLANT \"R\"\nPIXEL_SIZE " + Num(pixelSize) +
           "\nFONT_ASCENT " + Num(ascent) + "\nFONT_DESCENT " + Num(descent) +
           "\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS " +
           Num(count) + "\n" + glyphs + "ENDFONT\n";
}

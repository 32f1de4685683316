#pragma once

#include <QByteArray>
#include <QString>

#include <span>
#include <utility>

// Windows draws a bitmap font in bold by widening every glyph by one pixel:
// each row is laid over itself shifted one pixel to the right, and the
// advance grows by one. Qt does not synthesise that for bitmap strikes, so
// this makes the bold strike itself: the regular strike of `family` at
// `pixelSize`, emboldened that way, as a BDF font for
// QFontDatabase::addApplicationFontFromData. Empty when the family has no
// such strike.
QByteArray BoldStrike(const QString& family, int pixelSize);

// The characters a strike is made for, as ranges: Latin-1, Latin
// Extended-A (Czech) and the common punctuation.
std::span<const std::pair<char32_t, char32_t>> StrikeRanges();

// The strikes' scalable stand-ins, which the windows use on screens whose
// device pixel ratio is not 1: at the strike's own size they lay text out
// as the strike does, character for character; at any scale they grow
// with it, which the strikes do not.
#include "BoldStrike.h"
#include "Fonts.h"
#include "LookCheck.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

struct Face {
    const char* name;
    QFont strike, standIn;
};

std::vector<Face> Faces() {
    return {
        {"MS Sans Serif", Fonts::StrikeSansSerif(11, false), Fonts::ScalableSansSerif(11, false)},
        {"MS Sans Serif bold", Fonts::StrikeSansSerif(11, true),
         Fonts::ScalableSansSerif(11, true)},
        {"Small Fonts", Fonts::StrikeSmall(9, false), Fonts::ScalableSmall(9, false)},
        {"Small Fonts bold", Fonts::StrikeSmall(9, true), Fonts::ScalableSmall(9, true)}};
}

// The ink of `text` drawn in `font` at `scale`, in device pixels.
Ink InkAt(const QFont& font, const QString& text, qreal scale) {
    const QFontMetrics metrics(font);
    QImage picture(QSize(metrics.horizontalAdvance(text) + 8, metrics.height() + 8) * scale,
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(4, 4 + metrics.ascent(), text);
    p.end();
    return FindInk(picture, picture.rect(), Qt::black, Qt::white);
}

TEST(ScalableFonts, StandInsHaveTheStrikesAdvancesAndLineMetrics) {
    ASSERT_TRUE(Fonts::MetricTwinsLoaded());
    for (const Face& f : Faces()) {
        SCOPED_TRACE(f.name);
        const QFontInfo info(f.standIn);
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(info.family()))
            << info.family().toStdString();
        EXPECT_EQ(info.bold(), f.strike.bold());
        const QFontMetrics strike(f.strike), standIn(f.standIn);
        EXPECT_EQ(standIn.ascent(), strike.ascent());
        EXPECT_EQ(standIn.descent(), strike.descent());
        EXPECT_EQ(standIn.height(), strike.height());
        // Every character both faces have: the outlines lack a few letters
        // of other languages than Czech, which come from another font.
        const QRawFont outlines = QRawFont::fromFont(f.standIn);
        for (QChar c : QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ°±µ×–"))
            EXPECT_TRUE(outlines.supportsCharacter(c)) << static_cast<int>(c.unicode());
        int characters = 0;
        for (const auto& [first, last] : StrikeRanges())
            for (char32_t c = first; c <= last; ++c) {
                if (!strike.inFontUcs4(c) || !outlines.supportsCharacter(c))
                    continue;
                const QString text = QString::fromUcs4(&c, 1);
                ASSERT_EQ(standIn.horizontalAdvance(text), strike.horizontalAdvance(text))
                    << std::hex << static_cast<unsigned>(c);
                ++characters;
            }
        EXPECT_GE(characters, 300);
        // And so whole texts, with no kerning between the letters.
        for (const char* utf8 : {"automaticky", " 0 až 2000m V", "přepíná mezi jednrázovým",
                                 "nastavení amplitud harmonických tónů"})
            EXPECT_EQ(standIn.horizontalAdvance(QString::fromUtf8(utf8)),
                      strike.horizontalAdvance(QString::fromUtf8(utf8)))
                << utf8;
    }
}

TEST(ScalableFonts, BoldStandInIsOnePixelWiderAsTheBoldStrikeIs) {
    // An upright stem, four times enlarged: one strike pixel is four.
    for (const auto& [regular, bold] :
         {std::pair{Fonts::ScalableSansSerif(11, false), Fonts::ScalableSansSerif(11, true)},
          std::pair{Fonts::ScalableSmall(9, false), Fonts::ScalableSmall(9, true)}}) {
        SCOPED_TRACE(regular.family().toStdString());
        const Ink thin = InkAt(regular, QStringLiteral("l"), 4);
        const Ink thick = InkAt(bold, QStringLiteral("l"), 4);
        EXPECT_NEAR(thick.box.width(), thin.box.width() + 4, 1);
        EXPECT_EQ(thick.box.height(), thin.box.height());
        EXPECT_EQ(thick.box.top(), thin.box.top());
    }
}

TEST(ScalableFonts, StandInsGrowWithTheScaleWhereStrikesDoNot) {
    const QString text = QStringLiteral("generátor 299mV");
    for (const Face& f : Faces()) {
        SCOPED_TRACE(f.name);
        const Ink one = InkAt(f.standIn, text, 1);
        for (qreal scale : {1.25, 1.5, 2.0}) {
            SCOPED_TRACE(scale);
            const Ink scaled = InkAt(f.standIn, text, scale);
            EXPECT_NEAR(scaled.box.height(), one.box.height() * scale, scale + 1);
            EXPECT_NEAR(scaled.box.width(), one.box.width() * scale, scale + 1);
            EXPECT_NEAR(scaled.columns, one.columns * scale, one.columns * scale * 0.2);
        }
        // A bitmap strike keeps its glyphs' size and spreads them apart.
        const Ink strike = InkAt(f.strike, text, 1), strikeAt2 = InkAt(f.strike, text, 2);
        EXPECT_EQ(strikeAt2.box.height(), strike.box.height());
        EXPECT_LT(strikeAt2.columns, strike.columns * 1.5);
    }
}

} // namespace

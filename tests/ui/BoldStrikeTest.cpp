// Bold made the way Windows makes it from a bitmap strike: every glyph laid
// over itself one pixel to the right, one pixel wider.
#include "BoldStrike.h"
#include "Fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The image is one font height tall with the baseline at the ascent, since drawText takes the
// baseline as its y.
QImage Draw(const QFont& font, const QString& text, int width) {
    const QFontMetrics metrics(font);
    QImage image(width, metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(0, metrics.ascent(), text);
    return image;
}

// A column outside the image counts as blank, because the overlay check asks for x - 1 at x = 0.
// Anything darker than mid grey is ink.
bool Inked(const QImage& image, int x, int y) {
    return x >= 0 && x < image.width() && qGray(image.pixel(x, y)) < 128;
}

TEST(BoldStrikeTest, BoldIsTheRegularStrikeWidenedByOnePixel) {
    // Without these fonts the measurements below would be of some other font, so the test stops
    // here.
    ASSERT_TRUE(Fonts::MetricTwinsLoaded());
    struct Case {
        QFont regular, bold;
    };
    const Case fonts[] = {{Fonts::SansSerif(11, false), Fonts::SansSerif(11, true)},
                          {Fonts::Small(9, false), Fonts::Small(9, true)}};
    for (const Case& f : fonts) {
        SCOPED_TRACE(f.regular.family().toStdString());
        EXPECT_TRUE(QFontInfo(f.bold).bold());
        EXPECT_EQ(QFontInfo(f.bold).pixelSize(), QFontInfo(f.regular).pixelSize());
        EXPECT_EQ(QFontMetrics(f.bold).height(), QFontMetrics(f.regular).height());
        for (const char* utf8 : {"m", "W", "ě", "ř", "%", "1", "generátor", " 0 až 2000m V"}) {
            const QString text = QString::fromUtf8(utf8);
            SCOPED_TRACE(utf8);
            const int regular = QFontMetrics(f.regular).horizontalAdvance(text);
            // Each character gains one pixel of advance: the nine letters of "generátor" come out
            // 9 pixels wider.
            ASSERT_EQ(QFontMetrics(f.bold).horizontalAdvance(text), regular + text.size());
            // Only single characters are compared by pixel. In longer text each bold glyph also
            // starts further right than its regular twin, by one pixel for every character before
            // it.
            if (text.size() != 1)
                continue;
            // Both images get the bold width, so the extra column on the right is compared too.
            const QImage thin = Draw(f.regular, text, regular + 1);
            const QImage thick = Draw(f.bold, text, regular + 1);
            for (int y = 0; y < thin.height(); ++y)
                for (int x = 0; x < thin.width(); ++x)
                    ASSERT_EQ(Inked(thick, x, y), Inked(thin, x, y) || Inked(thin, x - 1, y))
                        << x << "," << y;
        }
    }
}

// An empty result is the answer in all three cases: an outline family, a size without a strike and
// an unknown family.
TEST(BoldStrikeTest, OutlineFontsAndMissingSizesHaveNone) {
    EXPECT_TRUE(BoldStrike(QStringLiteral("DejaVu Sans"), 13).isEmpty());
    EXPECT_TRUE(BoldStrike(QStringLiteral("MS Sans Serif"), 12).isEmpty());
    EXPECT_TRUE(BoldStrike(QStringLiteral("No Such Family"), 13).isEmpty());
}

} // namespace

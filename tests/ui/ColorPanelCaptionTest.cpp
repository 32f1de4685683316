// Where a panel's caption stands: centred by its whole advance, trailing
// blanks included, as Windows centres it.
#include "ColorPanel.h"
#include "Fonts.h"
#include "LookCheck.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// How far right of its origin the ink of "amplitudy" begins.
int InkOffset(const QFont& font) {
    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("amplitudy"));
    }
    return FindText(image, image.rect(), QStringLiteral("amplitudy"), font, Qt::white, Qt::black)
        .left();
}

TEST(ColorPanelCaption, CentredCaptionCountsItsBlanks) {
    struct Case {
        const char* caption;
        Qt::Alignment alignment;
    };
    const Case cases[] = {{"amplitudy", Qt::AlignCenter},
                          {"   amplitudy harmonických v %  ", Qt::AlignCenter},
                          {"amplitudy     ", Qt::AlignCenter},
                          {"  amplitudy  ", Qt::AlignLeft}};
    const QColor teal(0, 128, 128);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ColorPanel panel;
        panel.resize(150, 17);
        panel.setFont(Fonts::SansSerif(11, false));
        panel.setColor(teal);
        panel.setCaptionColor(Qt::white);
        panel.setAlignment(c.alignment);
        const QString caption = QString::fromUtf8(c.caption);
        panel.setCaption(caption);
        const QFontMetrics metrics(panel.font());
        const int advance = metrics.horizontalAdvance(caption);
        const int inside = 148; // within the one-pixel raised bevel
        const int left = c.alignment & Qt::AlignHCenter ? 1 + (inside - advance) / 2 : 1;
        // The first word's glyphs start after the leading blanks.
        const int blanks =
            metrics.horizontalAdvance(caption.left(caption.indexOf(QStringLiteral("amp"))));
        const QImage picture = panel.grab().toImage();
        const QRect found = FindText(picture, picture.rect(), QStringLiteral("amplitudy"),
                                     panel.font(), Qt::white, teal);
        ASSERT_FALSE(found.isEmpty());
        EXPECT_EQ(found.left(), left + blanks + InkOffset(panel.font()));
    }
}

} // namespace

// Each program's window icon: its own SVG icon, drawn at the sizes a window
// manager asks for, the same picture as the installed icons that
// rsvg-convert makes of it.
#include "ProgramIcon.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The mean difference of two pictures' channels, 0 to 255.
double Difference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * x.width() * x.height());
}

QImage Installed(const char* program) {
    return QImage(
        QStringLiteral(SOUNDLAB_BIN_DIR "/data/icons/48/" SOUNDLAB_APP_ID_PREFIX ".%1.png")
            .arg(QLatin1String(program)));
}

} // namespace

TEST(ProgramIcon, IsTheProgramsOwnPictureAtEverySize) {
    const char* const programs[] = {"duoscope", "ovtone30", "ovtone4"};
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        const QIcon icon = ProgramIcon(program);
        ASSERT_FALSE(icon.isNull());
        for (int size : {16, 32, 48, 256})
            EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        const QImage drawn = icon.pixmap(48).toImage();
        ASSERT_EQ(drawn.size(), QSize(48, 48));
        for (const char* other : programs) {
            const QImage installed = Installed(other);
            ASSERT_EQ(installed.size(), QSize(48, 48)) << other;
            if (other == program)
                EXPECT_LT(Difference(drawn, installed), 2.0);
            else
                EXPECT_GT(Difference(drawn, installed), 10.0) << other;
        }
    }
    EXPECT_TRUE(ProgramIcon("nothing").isNull());
}

#include "Fonts.h"

#include "AccessibleNames.h"
#include "BoldStrike.h"
#include "ClassicStyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace Fonts {

namespace {

// Where Debian's fonts-wine puts them.
const char* const kFontDir = "/usr/share/wine/fonts/";

// A bitmap strike holds the internal leading above the Windows font height:
// the height 11 ("8 points") is the 13-pixel strike, 9 the 11-pixel one.
constexpr int kInternalLeading = 2;
constexpr int kSansSerifStrike = 13;
constexpr int kSmallStrike = 11;

struct Loaded {
    QString sansSerif;
    QString small;
    bool boldStrikes = false;
};

QString AddFont(const char* file) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontDir) +
                                                     QString::fromLatin1(file));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

bool AddBoldStrike(const QString& family, int pixelSize) {
    const QByteArray bdf = BoldStrike(family, pixelSize);
    return !bdf.isEmpty() && QFontDatabase::addApplicationFontFromData(bdf) >= 0;
}

const Loaded& Families() {
    static const Loaded loaded = [] {
        Loaded l{AddFont("ms_sans_serif.ttf"), AddFont("small_fonts.ttf")};
        l.boldStrikes = !l.sansSerif.isEmpty() && !l.small.isEmpty() &&
                        AddBoldStrike(l.sansSerif, kSansSerifStrike) &&
                        AddBoldStrike(l.small, kSmallStrike);
        return l;
    }();
    return loaded;
}

QFont Outline(int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont Strike(const QString& family, int pixelHeight, bool bold) {
    if (family.isEmpty() || (bold && !Families().boldStrikes))
        return Outline(pixelHeight, bold);
    QFont font(family);
    font.setPixelSize(pixelHeight + kInternalLeading);
    // Set either way, so that a bold parent's weight is not inherited.
    font.setBold(bold);
    return font;
}

} // namespace

bool Load() {
    return MetricTwinsLoaded();
}

bool MetricTwinsLoaded() {
    const Loaded& loaded = Families();
    return !loaded.sansSerif.isEmpty() && !loaded.small.isEmpty() && loaded.boldStrikes;
}

QFont SansSerif(int pixelHeight, bool bold) {
    return Strike(Families().sansSerif, pixelHeight, bold);
}

QFont Small(int pixelHeight, bool bold) {
    return Strike(Families().small, pixelHeight, bold);
}

QFont Menu() {
    return SansSerif(11, false);
}

} // namespace Fonts

void SetUpLook(QApplication& app) {
    InstallAccessibleInterfaces();
    Fonts::Load();
    QApplication::setStyle(new ClassicStyle);
    app.setFont(Fonts::SansSerif(11, false));
    // Menus are windows of their own: they take the class font.
    QApplication::setFont(Fonts::Menu(), "QMenu");
    QApplication::setFont(Fonts::Menu(), "QMenuBar");
}

void SetUpApplication(QApplication& app, const char* name) {
    QApplication::setApplicationName(QString::fromUtf8(name));
    SetUpLook(app);
}

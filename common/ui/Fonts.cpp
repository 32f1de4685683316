#include "Fonts.h"

#include "AccessibleInterfaces.h"
#include "BoldStrike.h"
#include "ClassicStyle.h"
#include "CzechQt.h"
#include "FittedFace.h"
#include "ProgramIcon.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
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

bool strikesFitScreens = true;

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

} // namespace

QFont Outline(int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

namespace {

QFont BitmapStrike(const QString& family, int pixelHeight, bool bold) {
    if (family.isEmpty() || (bold && !Families().boldStrikes))
        return Outline(pixelHeight, bold);
    QFont font(family);
    font.setPixelSize(pixelHeight + kInternalLeading);
    // Set either way, so that a bold parent's weight is not inherited.
    font.setBold(bold);
    return font;
}

// Tahoma was drawn after "MS Sans Serif" to its widths; its advances lie
// within a pixel of the strikes' already. Its bold is made from it as the
// strikes' is, one pixel wider: the package's bold Tahoma is no heavier.
const char* const kOutlineFace = "tahoma.ttf";

// The strike of `family`, regular or bold, as a scalable face of the family
// `standIn`; false when it cannot be made.
bool AddStandIn(const QString& family, int pixelHeight, bool bold, const char* standIn) {
    if (family.isEmpty() || (bold && !Families().boldStrikes))
        return false;
    QFile file(QString::fromLatin1(kFontDir) + QString::fromLatin1(kOutlineFace));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray outlines = file.readAll();
    const QFontMetrics strike(BitmapStrike(family, pixelHeight, bold));
    StrikeFit fit{standIn,     bold ? 1 : 0,    pixelHeight + kInternalLeading,
                  pixelHeight, strike.ascent(), strike.descent(),
                  {}};
    for (const auto& [first, last] : StrikeRanges())
        for (char32_t c = first; c <= last; ++c)
            if (strike.inFontUcs4(c))
                fit.advances[c] = strike.horizontalAdvance(QString::fromUcs4(&c, 1));
    const std::vector<std::uint8_t> face =
        FitFace({reinterpret_cast<const std::uint8_t*>(outlines.constData()),
                 static_cast<std::size_t>(outlines.size())},
                fit);
    return !face.empty() && QFontDatabase::addApplicationFontFromData(
                                QByteArray(reinterpret_cast<const char*>(face.data()),
                                           static_cast<qsizetype>(face.size()))) >= 0;
}

// A stand-in family with its regular and bold faces; empty when either is
// missing.
QString MakeStandIns(const QString& family, int pixelHeight, const char* standIn) {
    const bool made = AddStandIn(family, pixelHeight, false, standIn) &&
                      AddStandIn(family, pixelHeight, true, standIn);
    return made ? QString::fromLatin1(standIn) : QString();
}

const QString& ScalableSansSerifFamily() {
    static const QString family = MakeStandIns(Families().sansSerif, 11, "MS Sans Serif Scalable");
    return family;
}

const QString& ScalableSmallFamily() {
    static const QString family = MakeStandIns(Families().small, 9, "Small Fonts Scalable");
    return family;
}

QFont StandIn(const QString& family, int pixelHeight, bool bold) {
    if (family.isEmpty())
        return Outline(pixelHeight, bold);
    QFont font(family);
    font.setPixelSize(pixelHeight + kInternalLeading);
    font.setBold(bold);
    // The advances are the strike's as they stand in the face; hinting,
    // the renderer would fit the glyphs, and their advances, its own way.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

bool Load() {
    strikesFitScreens = qGuiApp == nullptr || qGuiApp->devicePixelRatio() == 1.0;
    return MetricTwinsLoaded();
}

bool StrikesFitScreens() {
    return strikesFitScreens;
}

bool MetricTwinsLoaded() {
    const Loaded& loaded = Families();
    return !loaded.sansSerif.isEmpty() && !loaded.small.isEmpty() && loaded.boldStrikes;
}

QFont SansSerif(int pixelHeight, bool bold) {
    return strikesFitScreens ? StrikeSansSerif(pixelHeight, bold)
                             : ScalableSansSerif(pixelHeight, bold);
}

QFont Small(int pixelHeight, bool bold) {
    return strikesFitScreens ? StrikeSmall(pixelHeight, bold) : ScalableSmall(pixelHeight, bold);
}

QFont StrikeSansSerif(int pixelHeight, bool bold) {
    return BitmapStrike(Families().sansSerif, pixelHeight, bold);
}

QFont StrikeSmall(int pixelHeight, bool bold) {
    return BitmapStrike(Families().small, pixelHeight, bold);
}

QFont ScalableSansSerif(int pixelHeight, bool bold) {
    return StandIn(ScalableSansSerifFamily(), pixelHeight, bold);
}

QFont ScalableSmall(int pixelHeight, bool bold) {
    return StandIn(ScalableSmallFamily(), pixelHeight, bold);
}

QFont Menu() {
    return SansSerif(11, false);
}

} // namespace Fonts

void SetUpLook(QApplication& app) {
    InstallAccessibleInterfaces();
    UseCzechQt();
    Fonts::Load();
    QApplication::setStyle(new ClassicStyle);
    app.setFont(Fonts::SansSerif(11, false));
    // Menus are windows of their own: they take the class font.
    QApplication::setFont(Fonts::Menu(), "QMenu");
    QApplication::setFont(Fonts::Menu(), "QMenuBar");
}

void SetUpApplication(QApplication& app, const char* name) {
    QApplication::setApplicationName(QString::fromUtf8(name));
    // The user's settings: ~/.config/soundlab/<program>.conf.
    QApplication::setOrganizationName(QStringLiteral("soundlab"));
    QApplication::setWindowIcon(ProgramIcon(name));
    SetUpLook(app);
}

/*
 * Switches Qt's own texts and the default locale to Czech, and builds a separate locale for
 * formatting numbers. UseCzechQt needs the application object to exist, because it becomes the
 * translator's parent. The default locale changes even when the translations cannot be loaded.
 */
#include "CzechQt.h"

#include "Diagnostics.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The command line's help stays in the English of the programs' options
// and manual pages.
class WindowsInCzech final : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        // A null string tells Qt that this translator has no text, so the English source is shown.
        if (qstrcmp(context, "QCommandLineParser") == 0)
            return {};
        return QTranslator::translate(context, source, disambiguation, n);
    }
};

} // namespace

bool UseCzechQt() {
    const QLocale czech(QLocale::Czech, QLocale::Czechia);
    QLocale::setDefault(czech);
    // Kept for the program's life: the application holds only a pointer.
    static QTranslator* translator = nullptr;
    // Set only after a successful load, so after a failure the next call tries, and reports,
    // again.
    if (translator != nullptr)
        return true;
    auto* loaded = new WindowsInCzech(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!loaded->load(czech, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete loaded;
        Diagnose(QStringLiteral("Qt's Czech translations are missing in %1; Qt's dialogs stay "
                                "English (Debian package qt6-translations-l10n)")
                     .arg(folder));
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
    return true;
}

QLocale CzechNumbersLocale() {
    QLocale numbers(QLocale::Slovenian, QLocale::Slovenia);
    // Writes 12345 without a mark between the thousands.
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    return numbers;
}

/*
 * Writes the window's results to files and to the clipboard. The methods ending in As ask for a
 * file name and hand it to the method that does the writing, which builds its text or picture from
 * engine_ or from a view and passes the outcome to ShowSaveProblem(). An updatedTo() of 0 means
 * that there is no spectrum yet, and an unmeasured harmonic table that no fundamental was found;
 * neither is written. Both kinds of table are given calibration_, since the engine's levels are in
 * sample counts.
 */
#include "SpectrumWindow.h"

#include "SaveDialog.h"
#include "SaveFile.h"
#include "SpectrogramView.h"
#include "SpectrumFiles.h"
#include "SpectrumTables.h"
#include "SpectrumView.h"
#include "WholeFile.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>

namespace duoscope {

namespace {

// The filter's text doubles as the key that picks the text style after the dialog, so the offer
// and the comparison must use the same constant.
const QString kCsvType = QStringLiteral("Tabulka CSV (*.csv)");
const QString kSpreadsheetType = QStringLiteral("CSV pro tabulkový procesor (*.csv)");

} // namespace

bool SpectrumWindow::saveSpectrum(const QString& path, const TextStyle& style) {
    if (engine_->updatedTo() == 0)
        return false;
    const std::string text =
        SpectrumCsv(engine_->levels(SpectrumChannel::Left), engine_->levels(SpectrumChannel::Right),
                    engine_->bins(), engine_->binHz(), calibration_, style);
    return ShowSaveProblem(this, windowTitle(), path,
                           WriteWholeFile(path, QByteArray::fromStdString(text)));
}

bool SpectrumWindow::saveHarmonics(const QString& path, const TextStyle& style) {
    if (!engine_->harmonics().measured)
        return false;
    const std::string text =
        HarmonicsText(engine_->harmonics(), engine_->settings().analysed, calibration_, style);
    return ShowSaveProblem(this, windowTitle(), path,
                           WriteWholeFile(path, QByteArray::fromStdString(text)));
}

void SpectrumWindow::copyHarmonics() {
    if (!engine_->harmonics().measured)
        return;
    // Numbers as the desktop's spreadsheet reads them.
    TextStyle style{'\t', '.'};
    // Only a decimal point of one ASCII character fits the style's single char: a comma gives 1,5,
    // while a longer or non-ASCII one leaves the full stop set above.
    const QString decimal = QLocale::system().decimalPoint();
    if (decimal.size() == 1 && decimal.at(0).unicode() < 0x80)
        style.decimal = decimal.at(0).toLatin1();
    QApplication::clipboard()->setText(QString::fromStdString(
        HarmonicsText(engine_->harmonics(), engine_->settings().analysed, calibration_, style)));
}

bool SpectrumWindow::savePlot(const QString& path) {
    // A copy, so that the fields set below do not touch the plot on screen. showSpectrum() fills
    // in neither the axes nor the cursor, so they are added here.
    SpectrumPicture p = plot_->picture();
    p.frequency = &plot_->frequencyAxis();
    p.level = &plot_->levelAxis();
    p.cursorHz = plot_->cursorHz();
    return ShowSaveProblem(this, windowTitle(), path, SaveSpectrumPicture(path, p, plot_->font()));
}

bool SpectrumWindow::saveSpectrogram(const QString& path) {
    return ShowSaveProblem(
        this, windowTitle(), path,
        SaveSpectrogramPicture(path, spectrogram_->picture(), spectrogram_->font()));
}

void SpectrumWindow::saveSpectrumAs() {
    if (engine_->updatedTo() == 0)
        return;
    QString chosen;
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit spektrum"), QStringLiteral("spektrum.csv"),
                    {kCsvType, kSpreadsheetType}, QStringLiteral("table"), &chosen);
    // An empty path writes nothing. The levels are read only now, after the dialog has returned,
    // so the file holds the spectrum of this moment, not of the click.
    if (!path.isEmpty())
        saveSpectrum(path, chosen == kSpreadsheetType ? kSpreadsheetText : kCsvText);
}

void SpectrumWindow::saveHarmonicsAs() {
    if (!engine_->harmonics().measured)
        return;
    QString chosen;
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit harmonické"), QStringLiteral("harmonicke.csv"),
                    {kCsvType, kSpreadsheetType}, QStringLiteral("table"), &chosen);
    // saveHarmonics() tests the table again, so one lost since the check above writes no file.
    if (!path.isEmpty())
        saveHarmonics(path, chosen == kSpreadsheetType ? kSpreadsheetText : kCsvText);
}

void SpectrumWindow::savePlotAs() {
    // The check stands here because savePlot() makes none itself.
    if (engine_->updatedTo() == 0)
        return;
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit graf"), QStringLiteral("spektrum.png"),
                    {QStringLiteral("Obrázek PNG (*.png)"), QStringLiteral("Obrázek SVG (*.svg)")},
                    QStringLiteral("plot"));
    if (!path.isEmpty())
        savePlot(path);
}

void SpectrumWindow::saveSpectrogramAs() {
    if (engine_->updatedTo() == 0)
        return;
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit spektrogram"), QStringLiteral("spektrogram.png"),
                    {QStringLiteral("Obrázek PNG (*.png)"), QStringLiteral("Obrázek SVG (*.svg)")},
                    QStringLiteral("plot"));
    if (!path.isEmpty())
        saveSpectrogram(path);
}

} // namespace duoscope

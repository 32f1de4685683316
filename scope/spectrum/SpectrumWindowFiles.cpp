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

namespace duoscope {

bool SpectrumWindow::saveSpectrum(const QString& path) {
    if (engine_->updatedTo() == 0)
        return false;
    const std::string text =
        SpectrumCsv(engine_->levels(SpectrumChannel::Left), engine_->levels(SpectrumChannel::Right),
                    engine_->bins(), engine_->binHz(), calibration_);
    return ShowSaveProblem(this, windowTitle(), path,
                           WriteWholeFile(path, QByteArray::fromStdString(text)));
}

bool SpectrumWindow::saveHarmonics(const QString& path) {
    if (!engine_->harmonics().measured)
        return false;
    const std::string text =
        HarmonicsText(engine_->harmonics(), engine_->settings().analysed, calibration_, ',');
    return ShowSaveProblem(this, windowTitle(), path,
                           WriteWholeFile(path, QByteArray::fromStdString(text)));
}

void SpectrumWindow::copyHarmonics() {
    if (!engine_->harmonics().measured)
        return;
    QApplication::clipboard()->setText(QString::fromStdString(
        HarmonicsText(engine_->harmonics(), engine_->settings().analysed, calibration_, '\t')));
}

bool SpectrumWindow::savePlot(const QString& path) {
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
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit spektrum"), QStringLiteral("spektrum.csv"),
                    {QStringLiteral("Tabulka CSV (*.csv)")}, QStringLiteral("table"));
    if (!path.isEmpty())
        saveSpectrum(path);
}

void SpectrumWindow::saveHarmonicsAs() {
    if (!engine_->harmonics().measured)
        return;
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit harmonické"), QStringLiteral("harmonicke.csv"),
                    {QStringLiteral("Tabulka CSV (*.csv)")}, QStringLiteral("table"));
    if (!path.isEmpty())
        saveHarmonics(path);
}

void SpectrumWindow::savePlotAs() {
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

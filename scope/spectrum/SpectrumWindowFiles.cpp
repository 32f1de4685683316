#include "SpectrumWindow.h"

#include "SaveDialog.h"
#include "SaveFile.h"
#include "SpectrogramView.h"
#include "SpectrumFiles.h"
#include "SpectrumTables.h"
#include "SpectrumView.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>

namespace duoscope {

void SpectrumWindow::complain(const QString& text) {
    QMessageBox::warning(this, windowTitle(), text);
}

bool SpectrumWindow::saveSpectrum(const QString& path) {
    if (engine_->updatedTo() == 0)
        return false;
    const std::string text =
        SpectrumCsv(engine_->levels(SpectrumChannel::Left), engine_->levels(SpectrumChannel::Right),
                    engine_->bins(), engine_->binHz(), calibration_);
    QString error;
    if (SaveFileWhole(path, QByteArray::fromStdString(text), &error))
        return true;
    complain(error);
    return false;
}

bool SpectrumWindow::saveHarmonics(const QString& path) {
    if (!engine_->harmonics().measured)
        return false;
    const std::string text =
        HarmonicsText(engine_->harmonics(), engine_->settings().analysed, calibration_, ',');
    QString error;
    if (SaveFileWhole(path, QByteArray::fromStdString(text), &error))
        return true;
    complain(error);
    return false;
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
    QString error;
    if (SaveSpectrumPicture(path, p, plot_->font(), &error))
        return true;
    complain(error);
    return false;
}

bool SpectrumWindow::saveSpectrogram(const QString& path) {
    QString error;
    if (SaveSpectrogramPicture(path, spectrogram_->picture(), spectrogram_->font(), &error))
        return true;
    complain(error);
    return false;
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

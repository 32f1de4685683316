#pragma once

#include "SpectrumEngine.h"
#include "SpectrumHost.h"
#include "SpectrumTables.h"
#include "UpdatePacing.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class StatusText;

namespace duoscope {

class SpectrogramView;
class SpectrumView;

// The window "Spektrum": the live spectrum of L, R or both, the highest
// peak's and the cursor's readouts, the table of harmonics of the analysed
// channel, the spectrogram, and the files and copies made of them. While
// it is shown it takes every input buffer (the input records without a
// break) and updates eleven times a second, from frames a buffer behind
// the newest, so that each update has frames of its own; the table of
// harmonics twice a second.
class SpectrumWindow final : public QWidget, private InputListener {
    Q_OBJECT
public:
    static constexpr int kTickMs = 90;

    explicit SpectrumWindow(SpectrumHost& host, QWidget* parent = nullptr);
    ~SpectrumWindow() override;

    SpectrumEngine& engine() { return *engine_; }
    SpectrumView* plot() const { return plot_; }
    SpectrogramView* spectrogram() const { return spectrogram_; }
    // One tick of the updates: public so that tests need not wait.
    void tick();
    int updates() const { return updates_; }

    // The texts a screen reader and a test read.
    QString statusText() const;
    QString peakText() const;
    QString cursorText() const;
    QString harmonicsText() const;

    bool saveSpectrum(const QString& path, const TextStyle& style = kCsvText);
    bool saveHarmonics(const QString& path, const TextStyle& style = kCsvText);
    bool savePlot(const QString& path);
    bool saveSpectrogram(const QString& path);
    void copyHarmonics();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // InputListener: the buffers go to the engine, their times to the pacing.
    void burstStarted() override;
    void bufferFilled(const std::int16_t* samples, int bytes) override;
    bool keepRecording() const override { return engine_->keepRecording(); }

    QWidget* buildSettings();
    QWidget* buildReadouts();
    QWidget* buildHarmonics();
    void addActions();
    void applySettings();
    void applyAxes();
    void showSpectrum();
    void showSpectrogram();
    void showPeakAndCursor();
    void showHarmonics();
    void showStatus(const QString& text);
    void announce();
    void enableFiles();
    bool channelShown(SpectrumChannel channel) const;
    double factor(SpectrumChannel channel) const;
    void saveSpectrumAs();
    void saveHarmonicsAs();
    void savePlotAs();
    void saveSpectrogramAs();

    SpectrumHost& host_;
    std::unique_ptr<SpectrumEngine> engine_;
    UpdatePacing pacing_;
    QElapsedTimer clock_;
    std::int64_t lastBuffer_ = 0; // ns on clock_
    QTimer ticks_;
    QElapsedTimer announced_;
    Calibration calibration_;
    int updates_ = 0;
    bool placed_ = false;

    QComboBox* channels_ = nullptr;
    QComboBox* analysed_ = nullptr;
    QComboBox* length_ = nullptr;
    QComboBox* window_ = nullptr;
    QComboBox* unit_ = nullptr;
    QComboBox* scale_ = nullptr;
    QComboBox* averaging_ = nullptr;
    QSpinBox* seconds_ = nullptr;
    QCheckBox* peakHold_ = nullptr;
    QCheckBox* freeze_ = nullptr;
    StatusText* status_ = nullptr;
    QString statusKind_; // the status's first words, which a change of announces
    QLabel* peak_ = nullptr;
    QLabel* cursor_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableWidget* table_ = nullptr;
    SpectrumView* plot_ = nullptr;
    SpectrogramView* spectrogram_ = nullptr;
    QPushButton* saveSpectrum_ = nullptr;
    QPushButton* saveHarmonics_ = nullptr;
    QPushButton* copyHarmonics_ = nullptr;
    QPushButton* savePlot_ = nullptr;
    QPushButton* saveSpectrogram_ = nullptr;
};

} // namespace duoscope

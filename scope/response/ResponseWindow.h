#pragma once

#include "BodePlot.h"
#include "KnownCircuit.h"
#include "ResponseRecord.h"
#include "ResponseRun.h"
#include "ResponseSummary.h"
#include "ResponseTable.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class StatusText;

namespace duoscope {

// The window "Frekvenční charakteristika": the settings of a run, its
// progress, the Bode plot, the results and the table of points, and the
// files and copies made of them. The run it drives belongs to the scope.
// After a run with overloaded points it offers to measure them again at a
// lower amplitude.
class ResponseWindow final : public QWidget {
    Q_OBJECT
public:
    explicit ResponseWindow(ResponseRun& run, QWidget* parent = nullptr);
    ~ResponseWindow() override;

    // Generator 1's amplitude as its readout shows it, for the next start.
    void setAmplitudeMillivolts(int millivolts);
    // The instrument's calibration, which the amplitude is given in; the
    // window says when it is a card's own.
    void setCalibration(const Calibration& calibration);
    // The connected circuit, asked now and at every start; an empty
    // function when no circuit is known.
    void setExactSource(std::function<KnownCircuit()> source);

    // The start button: checks the settings and starts, or stops a run.
    void startOrStop();
    // Checks the settings; a message box tells what is wrong.
    std::optional<ResponseSettings> readSettings();

    // The CSV file, or the table in `style`.
    bool saveTable(const QString& path, FileCalls& calls = SystemFileCalls());
    bool saveTable(const QString& path, const TableStyle& style,
                   FileCalls& calls = SystemFileCalls());
    bool savePlot(const QString& path, FileCalls& calls = SystemFileCalls());
    void copyTable();
    // The overloaded points again, at the amplitude that puts the loudest
    // at half of full scale.
    void remeasureOverloaded();

    BodePlot* plot() const { return plot_; }
    const ResponseSummary& summary() const { return summary_; }
    QString resultsText() const;
    QString progressText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildSettings();
    QWidget* buildResults();
    void addActions();
    void onPointStarted(int index);
    void onPointMeasured(int index, const ResponsePoint& point);
    void onFinished(RunEnd end);
    void showProgress();
    void showResults();
    void showPoints();
    void enableControls();
    void saveTableAs();
    void savePlotAs();
    void complain(const QString& text);

    ResponseRun& run_;
    void showExact(Reference reference);
    void showChosenExact();

    std::function<KnownCircuit()> exactSource_;
    ResponseSummary summary_;
    RunRecord record_;
    QTimer tick_;
    int measured_ = 0;

    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QComboBox* spacing_ = nullptr;
    QLineEdit* step_ = nullptr;
    QComboBox* settleMode_ = nullptr;
    QDoubleSpinBox* settle_ = nullptr;
    QSpinBox* periods_ = nullptr;
    QSpinBox* amplitude_ = nullptr;
    QComboBox* reference_ = nullptr;
    QPushButton* startStop_ = nullptr;
    QPushButton* remeasure_ = nullptr;
    QProgressBar* progress_ = nullptr;
    StatusText* progressText_ = nullptr;
    StatusText* results_ = nullptr;
    StatusText* calibrationState_ = nullptr;
    Calibration calibration_;
    BodePlot* plot_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* saveTable_ = nullptr;
    QPushButton* savePlot_ = nullptr;
    QPushButton* copyTable_ = nullptr;
    QWidget* settings_ = nullptr;
};

} // namespace duoscope

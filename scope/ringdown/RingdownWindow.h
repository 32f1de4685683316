#pragma once

#include "Circuit.h"
#include "FileCalls.h"
#include "RingdownRun.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class StatusText;

namespace duoscope {

class RingdownPlot;

// The window "Tlumené kmity": the excitation's settings, the measurement's
// progress, the plot of the averaged ring-down, the results with their
// uncertainties, and the files and copies made of them. The measurement
// it drives belongs to the scope.
class RingdownWindow final : public QWidget {
    Q_OBJECT
public:
    explicit RingdownWindow(RingdownRun& run, QWidget* parent = nullptr);
    ~RingdownWindow() override;

    // The virtual circuit now connected, asked at every start; an empty
    // function, or none, when there is no virtual one.
    void setCircuitSource(std::function<std::optional<Circuit>()> source);

    // The start button: checks the settings and starts, or stops.
    void startOrStop();
    std::optional<RingdownSettings> readSettings();
    // In step mode, the next step.
    void stepOnce();

    // Through the one writer; a message box says why a file was not written.
    bool saveRecord(const QString& path, FileCalls& calls = SystemFileCalls());
    bool saveResults(const QString& path, FileCalls& calls = SystemFileCalls());
    bool savePlot(const QString& path, FileCalls& calls = SystemFileCalls());
    void copyRecord();

    RingdownPlot* plot() const { return plot_; }
    QString resultsText() const;
    QString progressText() const;
    QString warningText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildSettings();
    QWidget* buildResults();
    void addActions();
    void refresh();
    void onFinished(RingdownEnd end);
    void showProgress();
    void showResults();
    void enableControls();
    void saveRecordAs();
    void saveResultsAs();
    void savePlotAs();
    void complain(const QString& text);
    bool haveRecord() const;

    RingdownRun& run_;
    std::function<std::optional<Circuit>()> circuitSource_;
    std::optional<Circuit> circuit_; // of the measurement shown
    RingdownSettings shown_;         // its settings
    bool measured_ = false;
    std::optional<RingdownEnd> ended_;
    QTimer tick_;
    int ticks_ = 0;

    QComboBox* excitation_ = nullptr;
    QDoubleSpinBox* squareHz_ = nullptr;
    QSpinBox* amplitude_ = nullptr;
    QComboBox* channel_ = nullptr;
    QSpinBox* edges_ = nullptr;
    QPushButton* startStop_ = nullptr;
    QPushButton* step_ = nullptr;
    StatusText* progress_ = nullptr;
    StatusText* warning_ = nullptr;
    StatusText* results_ = nullptr;
    RingdownPlot* plot_ = nullptr;
    QPushButton* saveRecord_ = nullptr;
    QPushButton* saveResults_ = nullptr;
    QPushButton* savePlot_ = nullptr;
    QPushButton* copyRecord_ = nullptr;
    QWidget* settings_ = nullptr;
};

} // namespace duoscope

#pragma once

#include "FileCalls.h"
#include "InputHistory.h"
#include "InputListener.h"
#include "XyAnalysis.h"
#include "XyFigure.h"
#include "XyLog.h"
#include "XyScale.h"
#include "XyTexts.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class StatusText;

namespace duoscope {

class XyHost;

// A readout's text as a label shows it: "y0" and "ymax" with their indices
// below the line (rich text).
QString Subscripts(QString text);

// The window "XY (Lissajousovy obrazce)": R across and L up (or the other
// way), from every buffer the input delivers while it is open; the live
// readings of both channels together beside the figure; a log of readings,
// a line per "zapsat", and the figure as a picture.
class XyWindow final : public QWidget, private InputListener {
    Q_OBJECT
public:
    // The figure is redrawn this often: 40 frames a second.
    static constexpr int kFrameMs = 25;
    // The readings are made anew this often, when new frames came.
    static constexpr int kReadingMs = 200;
    // A screen reader hears the readings at most this often.
    static constexpr int kAnnounceMs = 3000;
    // The trace: at most 200 ms of it, drawn in at most this many points.
    static constexpr int kMaxTraceFrames = 8820;
    static constexpr int kMaxTracePoints = 4000;
    static constexpr int kReadouts = 8;

    explicit XyWindow(XyHost& host, QWidget* parent = nullptr);
    ~XyWindow() override;

    // The last readings and whether there are any yet.
    const XyReadings& readings() const { return readings_; }
    bool hasReadings() const { return hasReadings_; }
    const XyTexts& texts() const { return texts_; }
    XyFigure* figure() const { return figure_; }
    bool listening() const { return listening_; }

    // One reading and one frame now, as their timers make them.
    void readNow();
    void drawNow();

    // The commands, also for the tests: "zapsat" into the log file (asked
    // for the first time), the picture into `path`, the log's rows onto
    // the clipboard.
    void record(FileCalls& calls = SystemFileCalls());
    bool savePicture(const QString& path, FileCalls& calls = SystemFileCalls());
    void copyTable();
    // Where "zapsat" writes; empty until one is chosen.
    const QString& logPath() const { return logPath_; }
    // A new log at `path` takes `style`; one that is there keeps its own.
    void setLogPath(const QString& path, const XyLogStyle& style = kXyLogFile);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // InputListener
    void burstStarted() override;
    void bufferFilled(const std::int16_t* samples, int bytes) override;
    bool keepRecording() const override { return listening_; }

    void listen(bool on);
    QWidget* buildOptions();
    QWidget* buildReadouts();
    QWidget* buildLog();
    void addActions();
    void optionsChanged();

    Across across() const;
    void showReadings();
    void announce();
    void chooseRanges();
    void chooseEllipse();
    int traceFrames() const;
    QString caption() const;
    bool chooseLogFile();
    void savePictureAs();
    void complain(const QString& text);

    XyHost& host_;
    std::unique_ptr<InputHistory> history_;
    std::unique_ptr<XyAnalyser> analyser_;
    std::vector<std::int16_t> block_;
    std::vector<std::int16_t> traceSamples_;
    std::vector<QPointF> tracePoints_;
    XyReadings readings_;
    XyTexts texts_;
    bool hasReadings_ = false;
    std::int64_t readTotal_ = -1;
    Calibration calibration_;
    AutoRange leftAuto_;
    AutoRange rightAuto_;
    XyView view_;

    bool listening_ = false;
    int lastBufferFrames_ = 0;
    QElapsedTimer sinceBuffer_;
    QTimer frameTimer_;
    QTimer readingTimer_;
    QElapsedTimer sinceAnnounced_;

    QString logPath_;
    XyLogStyle logStyle_ = kXyLogFile;
    std::vector<XyLogCells> logRows_;

    XyFigure* figure_ = nullptr;
    QComboBox* axes_ = nullptr;
    QComboBox* ranges_ = nullptr;
    QCheckBox* equal_ = nullptr;
    QCheckBox* predicted_ = nullptr;
    struct Readout {
        QString name; // its caption, as a screen reader says it
        std::string XyTexts::*text;
        QLabel* value;
    };
    std::array<Readout, kReadouts> readouts_{};
    StatusText* status_ = nullptr;
    QString announced_; // the status a screen reader was told last
    QTableWidget* table_ = nullptr;
    QLabel* logInfo_ = nullptr;
    QPushButton* record_ = nullptr;
    QPushButton* logFile_ = nullptr;
    QPushButton* savePicture_ = nullptr;
    QPushButton* copyTable_ = nullptr;
};

} // namespace duoscope

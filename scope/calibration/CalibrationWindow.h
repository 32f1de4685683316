#pragma once

#include "CardCalibration.h"
#include "InputListener.h"
#include "InputStep.h"
#include "OutputSource.h"
#include "RunTone.h"
#include "StatusText.h"

#include <QWizard>

#include <cstdint>
#include <optional>
#include <span>

class CardCalibrations;
class QLabel;
class QLineEdit;
class QPushButton;

namespace duoscope {

// What the procedure needs of the instrument: the output, for its tone.
class CalibrationHost {
public:
    virtual ~CalibrationHost() = default;
    // `source` plays in the generators' stead from the next output block
    // on; false, changing nothing, while another room holds the output.
    virtual bool takeOutput(OutputSource& source) = 0;
    // The generators as they played before.
    virtual void giveBackOutput(OutputSource& source) = 0;
};

// "Kalibrace zvukové karty": what holds now, and the guided procedure that
// measures the card's own calibration. Generator 1 plays its tone at half
// of full scale, a voltmeter's reading of the output gives the output's
// volts per count, then the output cabled to each input in turn gives the
// input's. "Dokončit" keeps the result for the card and puts it in force;
// "výchozí" goes back to the program's factors.
//
// The window is a room of the instrument: while its tone plays it holds the
// output (generator 1 alone, at kCalibrationHz), and it takes every buffer
// the input delivers, which records without a break while an input is
// measured.
class CalibrationWindow final : public QWizard, public InputListener, public OutputSource {
    Q_OBJECT
public:
    enum PageId { StartPage, OutputPage, RightPage, LeftPage, ResultPage };

    CalibrationWindow(CardCalibrations& calibrations, CalibrationHost& host,
                      QWidget* parent = nullptr);
    ~CalibrationWindow() override;

    // Opens at the start, showing what holds now.
    void open() override;
    // Every block the input delivers (interleaved frames).
    void blockDelivered(std::span<const std::int16_t> interleaved);

    // InputListener and OutputSource.
    void bufferFilled(const std::int16_t* samples, int bytes) override;
    bool keepRecording() const override;
    void fillOutput(std::int16_t* buffer, int& size, std::int64_t queuedFrames) override;

    // The voltmeter's reading (volts) and the input steps, as far as they got.
    std::optional<double> reading() const { return reading_; }
    const InputStep& step(InputChannel channel) const;
    // What "Dokončit" keeps, once both inputs are measured.
    std::optional<CardCalibration> result() const;

    void done(int result) override;

private:
    QWizardPage* BuildStartPage();
    QWizardPage* BuildOutputPage();
    QWizardPage* BuildInputPage(InputChannel channel);
    QWizardPage* BuildResultPage();
    void Entered(int id);
    void ShowInForce();
    void ReadingEdited();
    void ShowStep(InputChannel channel, StatusText::Tell tell);
    void SaveToFile(const CardCalibration& card);
    // The tone at `amplitude` counts, or none; false when the output is
    // another room's.
    bool Play(std::optional<std::int32_t> amplitude);

    CardCalibrations& calibrations_;
    CalibrationHost& host_;
    RunTone tone_;
    bool playing_ = false;
    std::optional<double> reading_;
    InputStep right_{InputChannel::Right};
    InputStep left_{InputChannel::Left};

    StatusText* inForce_ = nullptr;
    StatusText* inForceValues_ = nullptr;
    StatusText* device_ = nullptr;
    QPushButton* assumed_ = nullptr;
    QPushButton* saveInForce_ = nullptr;
    StatusText* outputBusy_ = nullptr;
    QLineEdit* readingEdit_ = nullptr;
    StatusText* readingProblem_ = nullptr;
    StatusText* rightStatus_ = nullptr;
    StatusText* leftStatus_ = nullptr;
    StatusText* resultValues_ = nullptr;
    StatusText* resultProblem_ = nullptr;
    QPushButton* saveResult_ = nullptr;
};

} // namespace duoscope

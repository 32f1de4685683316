#pragma once

#include "CardCalibration.h"
#include "InputStep.h"

#include <QWizard>

#include <cstdint>
#include <optional>
#include <span>

class CardCalibrations;
class QLabel;
class QLineEdit;
class QPushButton;

namespace duoscope {

// What the procedure needs of the instrument: generator 1 playing its tone.
class CalibrationTone {
public:
    virtual ~CalibrationTone() = default;
    // From the next block on generator 1 alone plays kCalibrationHz at
    // `amplitude` counts; none gives the generator back as it played before.
    virtual void playCalibrationTone(std::optional<std::int32_t> amplitude) = 0;
};

// "Kalibrace zvukové karty": what holds now, and the guided procedure that
// measures the card's own calibration. Generator 1 plays its tone at half
// of full scale, a voltmeter's reading of the output gives the output's
// volts per count, then the output cabled to each input in turn gives the
// input's. "Dokončit" keeps the result for the card and puts it in force;
// "výchozí" goes back to the program's factors.
class CalibrationWindow final : public QWizard {
    Q_OBJECT
public:
    enum PageId { StartPage, OutputPage, RightPage, LeftPage, ResultPage };

    CalibrationWindow(CardCalibrations& calibrations, CalibrationTone& tone,
                      QWidget* parent = nullptr);
    ~CalibrationWindow() override;

    // Opens at the start, showing what holds now.
    void open() override;
    // Every block the input delivers (interleaved frames).
    void blockDelivered(std::span<const std::int16_t> interleaved);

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
    void ShowStep(InputChannel channel);
    void SaveToFile(const CardCalibration& card);

    CardCalibrations& calibrations_;
    CalibrationTone& tone_;
    bool playing_ = false;
    std::optional<double> reading_;
    InputStep right_{InputChannel::Right};
    InputStep left_{InputChannel::Left};

    QLabel* inForce_ = nullptr;
    QLabel* inForceValues_ = nullptr;
    QLabel* device_ = nullptr;
    QPushButton* assumed_ = nullptr;
    QPushButton* saveInForce_ = nullptr;
    QLineEdit* readingEdit_ = nullptr;
    QLabel* readingProblem_ = nullptr;
    QLabel* rightStatus_ = nullptr;
    QLabel* leftStatus_ = nullptr;
    QLabel* resultValues_ = nullptr;
    QLabel* resultProblem_ = nullptr;
    QPushButton* saveResult_ = nullptr;
};

} // namespace duoscope

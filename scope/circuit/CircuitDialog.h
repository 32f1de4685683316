#pragma once

#include "BenchSettings.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class StatusText;

namespace duoscope {

// "parametry…" of the virtual circuit: the values of the circuit in use,
// the noise and the delay, checked as they are typed. While a value is
// wrong the dialog says what is wrong (to a screen reader too) and cannot
// be confirmed.
class CircuitDialog final : public QDialog {
    Q_OBJECT
public:
    CircuitDialog(const BenchSettings& settings, QWidget* parent = nullptr);

    // What the fields say; valid once the dialog has been accepted.
    const BenchSettings& settings() const { return settings_; }

    void accept() override;

private:
    // Reads every field into settings_; the first problem or nothing.
    std::optional<BenchProblem> Read();
    void Check();

    BenchSettings settings_;
    std::array<QLineEdit*, kParts> parts_{};
    QLineEdit* noise_ = nullptr;
    QLineEdit* delay_ = nullptr;
    StatusText* message_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::optional<BenchProblem> problem_;
};

// A problem in the dialog's words.
QString CzechProblemText(const BenchProblem& problem);

} // namespace duoscope

#pragma once

#include "CardCalibration.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

// Which calibration is in force for the card that the streams run on: a
// classroom's file when the command line gave one, else the card's own as
// the user's settings keep it for the pair of output and input devices,
// else none, and the program's factors hold.
class CardCalibrations final : public QObject {
    Q_OBJECT
public:
    using CardCalibration = duoscope::CardCalibration;

    explicit CardCalibrations(QObject* parent = nullptr);

    // The classroom's calibration, in force from now on whatever the card.
    void setFile(const QString& path, const CardCalibration& card);
    // The devices the output and the input run on; empty while unknown.
    void setDevices(const std::string& output, const std::string& input);
    bool devicesKnown() const { return !output_.empty() && !input_.empty(); }
    const std::string& outputDevice() const { return output_; }
    const std::string& inputDevice() const { return input_; }

    const std::optional<CardCalibration>& inForce() const { return inForce_; }
    // The file the calibration in force came from; empty for the card's own.
    const QString& file() const { return file_; }

    // A calibration just measured: kept for the card and in force. False,
    // keeping nothing, while the devices are unknown.
    bool keep(const CardCalibration& card);
    // The program's factors from now on; the card's kept calibration is
    // forgotten and the file's no longer holds.
    void forget();

    // What the settings keep for a pair of devices.
    static std::optional<CardCalibration> Kept(const std::string& output, const std::string& input);

signals:
    // The devices or the calibration in force changed.
    void changed();

private:
    void Set(std::optional<CardCalibration> card, QString file);

    std::string output_;
    std::string input_;
    QString file_;
    bool fileHolds_ = false;
    std::optional<CardCalibration> inForce_;
};

/*
 * Keeps the one calibration in force and tells listeners when it changes. A calibration from a
 * file outranks the settings: while fileHolds_ is set, setDevices only records the new names, and
 * keep or forget ends that. Changes to the calibration go through Set, and the settings hold the
 * same text that a calibration file does.
 */
#include "CardCalibrations.h"

#include "CalibrationFile.h"

#include <QSettings>
#include <QUrl>

#include <variant>

namespace {

// One key for each pair of devices: their names percent-encoded, so that no
// character of theirs means anything to the settings.
QString Key(const std::string& output, const std::string& input) {
    const auto encode = [](const std::string& name) {
        return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(name)));
    };
    // A plus inside a name is encoded as %2B, so the bare one parts the pair unambiguously: "a+b"
    // with "c" and "a" with "b+c" get different keys.
    return QStringLiteral("calibration/") + encode(output) + QLatin1Char('+') + encode(input);
}

} // namespace

CardCalibrations::CardCalibrations(QObject* parent) : QObject(parent) {}

void CardCalibrations::setFile(const QString& path, const CardCalibration& card) {
    fileHolds_ = true;
    Set(card, path);
}

void CardCalibrations::setDevices(const std::string& output, const std::string& input) {
    if (output == output_ && input == input_)
        return;
    output_ = output;
    input_ = input;
    // Set has already emitted if the calibration differs from this copy; comparing afterwards
    // keeps a device change to a single signal.
    const std::optional<CardCalibration> before = inForce_;
    if (!fileHolds_)
        Set(devicesKnown() ? Kept(output_, input_) : std::nullopt, {});
    // Told once, also when the calibration in force stays.
    if (inForce_ == before)
        emit changed();
}

bool CardCalibrations::keep(const CardCalibration& card) {
    if (!devicesKnown())
        return false;
    QSettings().setValue(Key(output_, input_),
                         QString::fromStdString(duoscope::CalibrationFileText(card)));
    fileHolds_ = false;
    Set(card, {});
    return true;
}

void CardCalibrations::forget() {
    // With a device unknown there is no key to remove, yet the calibration in force is still
    // dropped below.
    if (devicesKnown())
        QSettings().remove(Key(output_, input_));
    fileHolds_ = false;
    Set(std::nullopt, {});
}

std::optional<duoscope::CardCalibration> CardCalibrations::Kept(const std::string& output,
                                                                const std::string& input) {
    const QString text = QSettings().value(Key(output, input)).toString();
    if (text.isEmpty())
        return std::nullopt;
    // A kept text that no longer reads as a calibration holds none.
    const auto parsed = duoscope::ParseCalibrationFile(text.toStdString());
    if (const auto* card = std::get_if<CardCalibration>(&parsed))
        return *card;
    return std::nullopt;
}

void CardCalibrations::Set(std::optional<CardCalibration> card, QString file) {
    if (card == inForce_ && file == file_)
        return;
    inForce_ = std::move(card);
    file_ = std::move(file);
    emit changed();
}

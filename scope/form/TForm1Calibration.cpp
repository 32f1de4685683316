/*
 * Chooses the factors that scale the readouts: the card's own calibration when one is in force,
 * else those of the last reset. Device names go to CardCalibrations, whose changed signal runs
 * ApplyCalibration; that refreshes the menu's status line, then the state's RMS factors, the
 * generators' readouts and the response window. BuildCalibrationActions has to run first, because
 * the rest relies on the object and the menu item it creates.
 */
#include "TForm1.h"

#include "BurstRecorder.h"
#include "CardCalibrations.h"
#include "ResponseWindow.h"
#include "RingPlayer.h"
#include "ScreenMenu.h"
#include "ScrollKindBar.h"
#include "TextBox.h"

#include <QDate>
#include <QFileInfo>
#include <QMenu>

namespace duoscope {

void TForm1::BuildCalibrationActions() {
    cardCalibrations_ = new CardCalibrations(this);
    const auto devicesNamed = [this] {
        cardCalibrations_->setDevices(player_.deviceName(), recorder_.deviceName());
    };
    player_.setOnDeviceNamed(devicesNamed);
    recorder_.setOnDeviceNamed(devicesNamed);
    connect(cardCalibrations_, &CardCalibrations::changed, this, &TForm1::ApplyCalibration);

    QMenu* menu = screenMenu_->addGroup();
    QAction* open = menu->addAction(QStringLiteral("kalibrace…"));
    open->setObjectName(QStringLiteral("CalibrationAction"));
    connect(open, &QAction::triggered, this, &TForm1::ShowCalibrationWindow);
    // What holds, said where the window's own texts stay as they are.
    calibrationState_ = menu->addAction(QString());
    calibrationState_->setObjectName(QStringLiteral("CalibrationState"));
    calibrationState_->setEnabled(false);
    // Names the devices may already have are passed on now, without waiting for a callback. The
    // status item has to exist by this point: a change signalled from here ends in
    // ShowCalibrationState, which writes to it.
    devicesNamed();
    ShowCalibrationState();
}

CalibrationWindow* TForm1::calibrationWindow() {
    if (calibrationWindow_ == nullptr) {
        calibrationWindow_ =
            new CalibrationWindow(*cardCalibrations_, static_cast<CalibrationHost&>(*this), this);
        AddInputListener(*calibrationWindow_);
    }
    return calibrationWindow_;
}

void TForm1::ShowCalibrationWindow() {
    calibrationWindow()->open();
}

Calibration TForm1::FactorsInForce() const {
    if (const auto& card = cardCalibrations_->inForce())
        return ReadoutCalibration(*card);
    return resetFactors_;
}

void TForm1::ApplyCalibration() {
    const Calibration c = FactorsInForce();
    ShowCalibrationState();
    // The status line is refreshed before this exit, since another file or date can come with
    // equal factors. With the same factors the readouts' texts are left alone.
    if (c.leftFactor == applied_.leftFactor && c.rightFactor == applied_.rightFactor &&
        c.generatorFactor == applied_.generatorFactor && c.measured == applied_.measured)
        return;
    applied_ = c;
    ScopeState& s = *state_;
    s.LeftRmsFactor = c.leftFactor;
    s.RightRmsFactor = c.rightFactor;
    // The generators' readouts as their bars' handlers would write them now.
    Edit13->setText(QString::number(Gen1Readout(ScrollBar4->value())));
    Edit403->setText(QString::number(Gen2Readout(ScrollBar403->value())));
    if (responseWindow_ != nullptr)
        responseWindow_->setCalibration(calibration());
}

void TForm1::ShowCalibrationState() {
    const auto& card = cardCalibrations_->inForce();
    QString text = QStringLiteral("nekalibrováno: výchozí hodnoty");
    // A calibration loaded from a file is named by that file, even if it carries a date too.
    if (card && !cardCalibrations_->file().isEmpty()) {
        text = QStringLiteral("kalibrováno podle souboru %1")
                   .arg(QFileInfo(cardCalibrations_->file()).fileName());
    } else if (card) {
        // A stored date that does not parse as ISO gives an invalid QDate, and the text then
        // leaves the date out.
        const QDate date = QDate::fromString(QString::fromStdString(card->date), Qt::ISODate);
        text =
            date.isValid()
                ? QStringLiteral("kalibrováno %1").arg(date.toString(QStringLiteral("d. M. yyyy")))
                : QStringLiteral("kalibrováno");
    }
    calibrationState_->setText(text);
}

} // namespace duoscope

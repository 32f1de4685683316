/*
 * Adds the screen menu's actions and carries out those for the response, spectrum and XY windows,
 * the picture and the captured record. The windows are made on first use with the form as parent,
 * and later calls show the same ones again. The form also serves them: it lends its output to a
 * response run, passes on input, calibration and ranges, and notes the run's tone in the scope
 * state. Saving asks for a path, gathers the data, writes it through WriteWholeFile and passes the
 * outcome to ShowSaveProblem.
 */
#include "TForm1.h"

#include "Canvas.h"
#include "CopyShortcut.h"
#include "GeneratorReadout.h"
#include "ResponseWindow.h"
#include "RingPlayer.h"
#include "Rounding.h"
#include "SaveDialog.h"
#include "SaveFile.h"
#include "ScreenMenu.h"
#include "SignalRecord.h"
#include "SpectrumWindow.h"
#include "WholeFile.h"
#include "XyWindow.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

namespace duoscope {

namespace {

constexpr int kGen1StartReadoutMv = 514;

} // namespace

void TForm1::BuildScreenActions() {
    struct Item {
        const char* name;
        const char* text;
        QKeySequence keys;
        void (TForm1::*handler)();
    };
    // One row makes one action. The texts are decoded as UTF-8 for their Czech letters, while the
    // object names are plain Latin-1.
    const Item items[] = {
        {"FrequencyResponseAction", "frekvenční charakteristika…",
         QKeySequence(QStringLiteral("Ctrl+F")), &TForm1::ShowResponseWindow},
        {"RingdownAction", "tlumené kmity…", QKeySequence(QStringLiteral("Ctrl+Shift+T")),
         &TForm1::ShowRingdownWindow},
        {"SpectrumAction", "spektrum…", QKeySequence(QStringLiteral("Ctrl+H")),
         &TForm1::ShowSpectrumWindow},
        {"SavePictureAction", "uložit obrázek…", QKeySequence::Save, &TForm1::SavePictureAs},
        {"CopyPictureAction", "kopírovat obrázek", QKeySequence::Copy, &TForm1::CopyPicture},
        {"SaveRecordAction", "uložit záznam…", QKeySequence(QStringLiteral("Ctrl+R")),
         &TForm1::SaveRecordAs},
        {"XyAction", "XY (Lissajousovy obrazce)…", QKeySequence(QStringLiteral("Ctrl+L")),
         &TForm1::ShowXyWindow},
    };
    QMenu* menu = screenMenu_->addGroup();
    for (const Item& item : items) {
        auto* action = menu->addAction(QString::fromUtf8(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(item.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, item.handler);
        // Part of the window as well, so that the shortcut works with no
        // menu open.
        addAction(action);
    }
    LetCopyReachWindow(*this);
}

// Hands a new window the source stored so far, because setExactResponseSource may have been called
// before there was a window.
ResponseWindow* TForm1::responseWindow() {
    if (responseWindow_ == nullptr) {
        responseWindow_ = new ResponseWindow(*responseRun_, this);
        responseWindow_->setExactSource(exactSource_);
    }
    return responseWindow_;
}

void TForm1::setExactResponseSource(std::function<KnownCircuit()> source) {
    exactSource_ = std::move(source);
    if (responseWindow_ != nullptr)
        responseWindow_->setExactSource(exactSource_);
}

void TForm1::ShowResponseWindow() {
    ResponseWindow* window = responseWindow();
    // A run in progress keeps the calibration and amplitude it was started with; the window is
    // then only brought to the front.
    if (!responseRun_->running()) {
        // The run plays at generator 1's amplitude as it stands, if it sounds.
        const std::int32_t amplitude = state_->Gen1Amplitude;
        window->setCalibration(calibration());
        // A sounding generator gives at least 1 mV, even where its readout rounds to 0; a silent
        // one gives the fixed start value.
        window->setAmplitudeMillivolts(amplitude > 0 ? std::max(1, Gen1Readout(amplitude))
                                                     : kGen1StartReadoutMv);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

SpectrumWindow* TForm1::spectrumWindow() {
    if (spectrumWindow_ == nullptr)
        spectrumWindow_ = new SpectrumWindow(*this, this);
    return spectrumWindow_;
}

void TForm1::ShowSpectrumWindow() {
    SpectrumWindow* window = spectrumWindow();
    window->show();
    window->raise();
    window->activateWindow();
}

// Only taking the output can fail, and the result tells the run whether it may play; giving it
// back always returns true.
bool TForm1::playRunTone(bool on) {
    if (on)
        return TakeOutput(*responseRun_);
    GiveBackOutput(*responseRun_);
    return true;
}

void TForm1::toneChanged(double hz, std::int32_t amplitude) {
    // The scope's state says what plays, for the readouts and time base
    // that follow generator 1, in whole hertz as they show it.
    ScopeState& s = *state_;
    // A half goes to the even neighbour: 440.5 becomes 440 and 441.5 becomes 442.
    s.Gen1Freq = RoundHalfEven(hz);
    s.Gen1Amplitude = amplitude;
    // The run's tone is all that plays, so generator 2 and the swept output are marked as off.
    s.Gen2Freq = 0;
    s.Gen2Amplitude = 0;
    s.SweptOutput = 0;
}

std::optional<std::string> TForm1::otherPlayer() const {
    return player_.otherPlayer();
}

// Takes the two RMS factors from the state, which may have changed since the reset copied them
// there from applied_; the rest of applied_ holds as it is.
Calibration TForm1::calibration() const {
    Calibration c = applied_;
    c.leftFactor = state_->LeftRmsFactor;
    c.rightFactor = state_->RightRmsFactor;
    return c;
}

XyWindow* TForm1::xyWindow() {
    if (xyWindow_ == nullptr)
        xyWindow_ = new XyWindow(static_cast<XyHost&>(*this), this);
    return xyWindow_;
}

void TForm1::ShowXyWindow() {
    XyWindow* window = xyWindow();
    window->show();
    window->raise();
    window->activateWindow();
}

void TForm1::listenToInput(InputListener& listener, bool on) {
    if (on)
        AddInputListener(listener);
    else
        RemoveInputListener(listener);
}

VoltRange TForm1::leftRange() const {
    return state_->LeftRange;
}

VoltRange TForm1::rightRange() const {
    return state_->RightRange;
}

// Grabbing a widget renders its children too, so panels and readouts lying on the canvas are part
// of the picture.
QImage TForm1::ScreenPicture() const {
    return canvas_->grab().toImage();
}

std::vector<std::int16_t> TForm1::LastRecord() const {
    // Four bytes hold one pair of 16-bit samples, and dividing first drops an incomplete pair:
    // 4098 bytes give 1024 pairs, so 2048 samples. The clamp keeps the count within the buffer.
    const int count = std::clamp(lastBlockBytes_ / 4 * 2, 0, kArraySize);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(state_->CaptureBuf[static_cast<std::size_t>(i)]);
    return samples;
}

// The picture is taken before the file is opened and is written as PNG whatever the path's ending.
bool TForm1::SavePicture(const QString& path, FileCalls& calls) {
    const QImage picture = ScreenPicture();
    return ShowSaveProblem(
        this, windowTitle(), path,
        WriteWholeFile(
            path, [&picture](QIODevice& file) { return picture.save(&file, "PNG"); }, calls));
}

bool TForm1::SaveRecord(const QString& path, FileCalls& calls) {
    // This is a copy, so blocks that arrive while a message box is open do not alter what gets
    // saved.
    const std::vector<std::int16_t> record = LastRecord();
    if (record.empty()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Ze vstupu zatím nepřišel žádný záznam."));
        return false;
    }
    // Lower case makes "WAV" and "wav" count as the same ending; a path without an ending is
    // turned away below.
    const QString type = QFileInfo(path).suffix().toLower();
    if (type != QStringLiteral("csv") && type != QStringLiteral("wav")) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Záznam se ukládá jako zvuk (.wav) nebo jako "
                                            "tabulka (.csv)."));
        return false;
    }
    QByteArray bytes;
    if (type == QStringLiteral("csv")) {
        // Only the table is given the calibration; the sound file is made from the samples alone.
        bytes = QByteArray::fromStdString(SignalCsv(record, calibration()));
    } else {
        const std::vector<std::uint8_t> wave = SignalWaveFile(record);
        // QByteArray copies the bytes here, which it must, because wave ends with this block.
        bytes = QByteArray(reinterpret_cast<const char*>(wave.data()),
                           static_cast<qsizetype>(wave.size()));
    }
    return ShowSaveProblem(this, windowTitle(), path, WriteWholeFile(path, bytes, calls));
}

void TForm1::SavePictureAs() {
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit obrázek"), QStringLiteral("duoscope.png"),
                    {QStringLiteral("Obrázek PNG (*.png)")}, QStringLiteral("picture"));
    // An empty path means that no file was chosen, so nothing is written and no message appears.
    if (!path.isEmpty())
        SavePicture(path);
}

void TForm1::CopyPicture() {
    QApplication::clipboard()->setImage(ScreenPicture());
}

void TForm1::SaveRecordAs() {
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit záznam"), QStringLiteral("záznam.wav"),
                    {QStringLiteral("Zvuk WAV (*.wav)"), QStringLiteral("Tabulka CSV (*.csv)")},
                    QStringLiteral("record"));
    // SaveRecord sees only the path, so its ending decides between sound and table, not the filter
    // picked in the dialog.
    if (!path.isEmpty())
        SaveRecord(path);
}

} // namespace duoscope

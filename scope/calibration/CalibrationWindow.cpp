/*
 * Leads the user through measuring how many volts one sample step means at the output and at both
 * inputs of the sound card. The wizard takes the output from its host and plays a tone: the user
 * types what a voltmeter reads, then recorded blocks are fed to one input step after the other.
 * Entered() sets tone and texts for the page shown, blockDelivered() moves the current step on,
 * and result() joins reading and steps into a calibration, which done() keeps when the wizard is
 * accepted. The output must be given back on every way out, so Play() with no amplitude is called
 * on finishing, cancelling and destruction.
 */
#include "CalibrationWindow.h"

#include "Announce.h"
#include "CalibrationFile.h"
#include "CardCalibrations.h"
#include "CzechText.h"
#include "RoomyButton.h"
#include "SaveDialog.h"
#include "SaveFile.h"
#include "StatusText.h"
#include "VoltmeterReading.h"
#include "WholeFile.h"
#include "WindowPlacement.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWizardPage>

#include <functional>
#include <variant>

namespace duoscope {

namespace {

// The largest positive 16-bit sample, used to show a factor as the voltage of full scale.
constexpr int kFullScale = 32767;

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// "47,00 µV na krok, plný rozsah 1,540 V"
QString Factor(double voltsPerCount) {
    // Traced for 47e-6 V per count: times 1e6 it reads 47,00 µV, and times 32767 it is 1.54005 V,
    // shown as 1,540 V.
    return Text(CzechQuantity(voltsPerCount * 1e6, 2, "µV")) +
           QStringLiteral(" na krok, plný rozsah ") +
           Text(CzechQuantity(voltsPerCount * kFullScale, 3, "V"));
}

// Shows a calibration in the same three lines on the first and the last page, so that old and new
// values can be compared. The three texts go into one arg() call, which fills the places in a
// single pass.
QString Values(const CardCalibration& card) {
    return QStringLiteral("výstup: %1\nvstup R (modrý): %2\nvstup L (žlutý): %3")
        .arg(Factor(card.outputVoltsPerCount), Factor(card.rightVoltsPerCount),
             Factor(card.leftVoltsPerCount));
}

// "3. 1. 2027" from "2027-01-03"; the text itself when it is no date.
QString CzechDate(const std::string& iso) {
    // A text that is no ISO date gives an invalid QDate, not an error, so validity has to be asked
    // before formatting.
    const QDate date = QDate::fromString(Text(iso), Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("d. M. yyyy")) : Text(iso);
}

QString ChannelName(InputChannel channel) {
    return channel == InputChannel::Right ? QStringLiteral("R") : QStringLiteral("L");
}

QString OtherName(InputChannel channel) {
    return channel == InputChannel::Right ? QStringLiteral("L") : QStringLiteral("R");
}

// A label that wraps and that a screen reader reads as text.
QLabel* Words(const QString& text, const char* name = nullptr) {
    // The label has no parent yet; it gets one, and with it an owner, when it is added to a page's
    // layout.
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (name != nullptr)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A status or result that a screen reader reads as `what` says, and is
// told of when it changes.
StatusText* Status(const QString& what, const char* name) {
    auto* status = new StatusText(what);
    status->setObjectName(QString::fromLatin1(name));
    status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return status;
}

QPushButton* Button(const char* name, const QString& text) {
    auto* button = new RoomyButton(text);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A page whose "Další" waits for what `complete` says.
class StepPage final : public QWizardPage {
public:
    // Set by the functions that build the pages. They are asked anew at every call, so they should
    // read the window's present state and not a copy of it.
    std::function<bool()> complete;
    std::function<bool()> validate;
    // A page without a function counts as complete, so "Další" is open at once.
    bool isComplete() const override { return complete ? complete() : true; }
    bool validatePage() override { return validate ? validate() : true; }
    // The wizard does not watch the state that complete() reads: whoever changes it has to call
    // this, or the button keeps its old state.
    void changed() { emit completeChanged(); }
};

// A page and its layout, headed by its title in the page's own font, bold
// and larger, which the wizard's own titles are not on every screen.
StepPage* Page(const char* name, const QString& title, QVBoxLayout*& layout) {
    // The page owns the layout, which is handed back through the reference for the caller to fill
    // below the heading.
    auto* page = new StepPage;
    page->setObjectName(QString::fromLatin1(name));
    layout = new QVBoxLayout(page);
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("Heading"));
    QFont font = heading->font();
    font.setBold(true);
    // A font has its size either in pixels or in points, and pixelSize() is -1 in the latter case,
    // so the size that is set gets scaled by 1.25. Whole pixels round down: 13 becomes 65 / 4 =
    // 16.
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * 5 / 4);
    else
        font.setPointSizeF(font.pointSizeF() * 1.25);
    heading->setFont(font);
    layout->addWidget(heading);
    return page;
}

} // namespace

CalibrationWindow::CalibrationWindow(CardCalibrations& calibrations, CalibrationHost& host,
                                     QWidget* parent)
    : QWizard(parent), calibrations_(calibrations), host_(host) {
    setObjectName(QStringLiteral("CalibrationWindow"));
    setWindowTitle(QStringLiteral("Kalibrace zvukové karty"));
    // The generator is the procedure's until it ends: nothing else of the
    // program may play it meanwhile, the frequency response included.
    setWindowModality(Qt::ApplicationModal);
    setOption(QWizard::NoBackButtonOnStartPage);
    setButtonText(QWizard::BackButton, QStringLiteral("< &Zpět"));
    setButtonText(QWizard::NextButton, QStringLiteral("&Další >"));
    setButtonText(QWizard::FinishButton, QStringLiteral("Do&končit"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Zrušit"));
    // QWizard goes from page to page by rising id unless told otherwise, so the ids have to stand
    // in the order of the procedure: the inputs are worked out from the output's reading, and the
    // result needs all three.
    setPage(StartPage, BuildStartPage());
    setPage(OutputPage, BuildOutputPage());
    setPage(RightPage, BuildInputPage(InputChannel::Right));
    setPage(LeftPage, BuildInputPage(InputChannel::Left));
    setPage(ResultPage, BuildResultPage());
    connect(this, &QWizard::currentIdChanged, this, &CalibrationWindow::Entered);
    connect(&calibrations_, &CardCalibrations::changed, this, &CalibrationWindow::ShowInForce);
    // Has to follow the building of the pages, because it writes into labels and buttons that
    // BuildStartPage() creates.
    ShowInForce();
}

CalibrationWindow::~CalibrationWindow() {
    // The host was given a reference to this window as the source of samples, so it must be
    // released before the window is gone.
    Play(std::nullopt);
}

// Plays the tone at the amplitude, or gives the output back when there is none. Returns whether
// the window has what it asked for: false means that the host refused the output. Repeated calls
// are harmless, as playing_ keeps the output from being taken or given back twice.
bool CalibrationWindow::Play(std::optional<std::int32_t> amplitude) {
    if (!amplitude) {
        if (playing_)
            host_.giveBackOutput(*this);
        playing_ = false;
        return true;
    }
    // Set before the output is taken, so that the first block already has the right level. While
    // the tone is playing, this line alone changes the level.
    tone_.set(kCalibrationHz, *amplitude);
    if (!playing_)
        playing_ = host_.takeOutput(*this);
    return playing_;
}

// Called for the next block: size comes in as the room in bytes and goes out as the bytes written.
// Clearing the lowest bit keeps whole 16-bit samples, so 1001 bytes of room would become 1000,
// which are 500 samples.
void CalibrationWindow::fillOutput(std::int16_t* buffer, int& size, std::int64_t /*queued*/) {
    // Short blocks, so that a change of level is heard soon.
    size = std::min(size, RunTone::kBlockSamples * 2) & ~1;
    tone_.fill(buffer, size / 2);
}

void CalibrationWindow::bufferFilled(const std::int16_t* samples, int bytes) {
    // Bytes to samples: 4096 bytes are 2048 samples, an odd byte at the end is dropped and a
    // negative count is taken as empty. The span is a view of the caller's buffer and holds only
    // during this call.
    blockDelivered(std::span(samples, static_cast<std::size_t>(std::max(bytes, 0) / 2)));
}

// Recording is wanted just while an input page is on screen and its step is unfinished. The page
// is tested first, since the choice below would take any other page for the left channel.
bool CalibrationWindow::keepRecording() const {
    const int id = currentId();
    if (!isVisible() || (id != RightPage && id != LeftPage))
        return false;
    return !step(id == RightPage ? InputChannel::Right : InputChannel::Left).done();
}

QWizardPage* CalibrationWindow::BuildStartPage() {
    QVBoxLayout* layout = nullptr;
    StepPage* page = Page("StartPage", QStringLiteral("Kalibrace zvukové karty"), layout);
    inForce_ = Status(QStringLiteral("platná kalibrace"), "InForce");
    inForceValues_ = Status(QStringLiteral("hodnoty platné kalibrace"), "InForceValues");
    device_ = Status(QStringLiteral("zvuková karta"), "Device");
    assumed_ = Button("Assumed", QStringLiteral("&výchozí"));
    assumed_->setToolTip(
        QStringLiteral("zapomene kalibraci této karty; pak platí hodnoty programu"));
    saveInForce_ = Button("SaveInForce", QStringLiteral("&uložit do souboru…"));
    saveInForce_->setToolTip(QStringLiteral("platnou kalibraci jako soubor pro celou třídu "
                                            "(duoscope --calibration SOUBOR)"));
    // The button calls the store directly; the texts follow through the store's changed signal,
    // which the constructor connects to ShowInForce().
    connect(assumed_, &QPushButton::clicked, &calibrations_, &CardCalibrations::forget);
    connect(saveInForce_, &QPushButton::clicked, this, [this] {
        // Asked at the click and not when the page is built, because the calibration in force can
        // change or go while the window exists.
        if (calibrations_.inForce())
            SaveToFile(*calibrations_.inForce());
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(assumed_);
    buttons->addWidget(saveInForce_);
    buttons->addStretch(1);

    layout->addWidget(Words(QStringLiteral(
        "Kalibrace změří, kolik voltů odpovídá jednomu kroku vzorku na výstupu a na obou "
        "vstupech této karty; údaje napětí, záznamy a frekvenční charakteristika je pak "
        "použijí. Potřebujete střídavý voltmetr a kabel z výstupu do vstupu. Platí pro "
        "úrovně, které program nastavuje (výstup naplno).")));
    layout->addWidget(device_);
    layout->addSpacing(layout->spacing());
    layout->addWidget(inForce_);
    layout->addWidget(inForceValues_);
    layout->addLayout(buttons);
    layout->addStretch(1);
    // A calibration is kept for a particular card, so the procedure cannot begin before the output
    // and input are known. The connection below asks again when the store changes.
    page->complete = [this] { return calibrations_.devicesKnown(); };
    connect(&calibrations_, &CardCalibrations::changed, page, &StepPage::changed);
    return page;
}

QWizardPage* CalibrationWindow::BuildOutputPage() {
    QVBoxLayout* layout = nullptr;
    StepPage* page = Page("OutputPage", QStringLiteral("Krok 1 ze 3: výstup"), layout);
    readingEdit_ = new QLineEdit;
    readingEdit_->setObjectName(QStringLiteral("Reading"));
    readingEdit_->setPlaceholderText(QStringLiteral("např. 0,66 V"));
    readingEdit_->setAccessibleName(QStringLiteral("údaj voltmetru"));
    readingEdit_->setAccessibleDescription(
        QStringLiteral("efektivní hodnota ve voltech; také v milivoltech, např. 660 mV"));
    readingProblem_ = Status(QStringLiteral("chyba v údaji voltmetru"), "ReadingProblem");
    readingProblem_->hide();
    outputBusy_ = Status(QStringLiteral("výstup"), "OutputBusy");
    outputBusy_->setStatus(QStringLiteral("Výstup teď patří jinému měření (frekvenční "
                                          "charakteristice nebo tlumeným kmitům): zastavte je "
                                          "a otevřete kalibraci znovu."));
    outputBusy_->hide();
    auto* label = new QLabel(QStringLiteral("údaj &voltmetru:"));
    label->setBuddy(readingEdit_);
    auto* form = new QFormLayout;
    form->addRow(label, readingEdit_);

    layout->addWidget(Words(QStringLiteral(
        "Generátor 1 nyní hraje 100 Hz s amplitudou poloviny plného rozsahu, jen levým kanálem "
        "výstupu. Změřte střídavým voltmetrem napětí mezi hrotem a pláštěm výstupního "
        "konektoru a zapište jeho údaj (efektivní hodnotu).")));
    layout->addWidget(outputBusy_);
    layout->addLayout(form);
    layout->addWidget(readingProblem_);
    layout->addStretch(1);
    // The order of these two connections matters: Qt calls slots in the order they were connected,
    // so ReadingEdited() has updated reading_ by the time the page asks whether it is complete.
    // The other way round, the button would lag one keystroke behind.
    connect(readingEdit_, &QLineEdit::textChanged, this, &CalibrationWindow::ReadingEdited);
    connect(readingEdit_, &QLineEdit::textChanged, page, &StepPage::changed);
    // A reading counts only while the tone is ours: a voltage measured with something else playing
    // would say nothing about kCalibrationAmplitude.
    page->complete = [this] { return reading_.has_value() && playing_; };
    return page;
}

// One builder for both inputs. The instructions differ because the tone is in the output's left
// channel alone: a straight cable brings it to R by the plug's tip, while for L it has to be led
// to the ring.
QWizardPage* CalibrationWindow::BuildInputPage(InputChannel channel) {
    const bool right = channel == InputChannel::Right;
    QVBoxLayout* layout = nullptr;
    StepPage* page = Page(right ? "RightPage" : "LeftPage",
                          right ? QStringLiteral("Krok 2 ze 3: vstup R")
                                : QStringLiteral("Krok 3 ze 3: vstup L"),
                          layout);
    StatusText* status = Status(right ? QStringLiteral("stav měření vstupu R")
                                      : QStringLiteral("stav měření vstupu L"),
                                right ? "RightStatus" : "LeftStatus");
    (right ? rightStatus_ : leftStatus_) = status;
    layout->addWidget(Words(
        right ? QStringLiteral("Propojte kabelem výstup s linkovým vstupem tak, aby signál šel do "
                               "levého kanálu vstupu (hrot konektoru), tedy do kanálu R, "
                               "modrého. Program měří sám; až ohlásí výsledek, pokračujte dál.")
              : QStringLiteral("Výstup hraje jen levým kanálem: zapojte jej do pravého kanálu "
                               "vstupu (kroužek konektoru), tedy do kanálu L, žlutého, třeba "
                               "rozbočovacím kabelem. Program měří sám; až ohlásí výsledek, "
                               "pokračujte dál.")));
    layout->addWidget(status);
    layout->addStretch(1);
    // The channel is captured by value, as the parameter is gone when the function runs; the step
    // is looked up at each call.
    page->complete = [this, channel] { return step(channel).done(); };
    return page;
}

QWizardPage* CalibrationWindow::BuildResultPage() {
    QVBoxLayout* layout = nullptr;
    StepPage* page = Page("ResultPage", QStringLiteral("Výsledek"), layout);
    resultValues_ = Status(QStringLiteral("naměřené hodnoty"), "ResultValues");
    resultProblem_ = Status(QStringLiteral("chyba měření"), "ResultProblem");
    saveResult_ = Button("SaveResult", QStringLiteral("&uložit do souboru…"));
    saveResult_->setToolTip(QStringLiteral("změřenou kalibraci jako soubor pro celou třídu "
                                           "(duoscope --calibration SOUBOR)"));
    connect(saveResult_, &QPushButton::clicked, this, [this] {
        // Worked out again at the click, so the file gets what the pages hold then.
        if (const auto card = result())
            SaveToFile(*card);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveResult_);
    buttons->addStretch(1);
    layout->addWidget(Words(QStringLiteral(
        "Naměřené hodnoty. Dokončit je uloží pro tuto kartu a od té chvíle podle nich ukazují "
        "údaje napětí, záznamy i frekvenční charakteristika.")));
    layout->addWidget(resultValues_);
    layout->addWidget(resultProblem_);
    layout->addLayout(buttons);
    layout->addStretch(1);
    // Opens "Dokončit" only with a plausible result, so that done() has something to keep when the
    // wizard is accepted.
    page->complete = [this] { return result().has_value(); };
    return page;
}

// Begins at the start page even if the window was left halfway, and refreshes the texts there
// before it is placed and shown.
void CalibrationWindow::open() {
    restart();
    ShowInForce();
    PlaceOnScreen(*this, QSize(620, 460), QStringLiteral("calibration"));
    QWizard::open();
}

const InputStep& CalibrationWindow::step(InputChannel channel) const {
    return channel == InputChannel::Right ? right_ : left_;
}

// Nothing until the reading and both steps are there, and nothing when the values together are not
// plausible. It is computed from the present state at every call, with today's date.
std::optional<CardCalibration> CalibrationWindow::result() const {
    if (!reading_ || !right_.done() || !left_.done())
        return std::nullopt;
    CardCalibration card;
    // The output's factor comes first because both inputs are derived from it: an error in the
    // voltmeter's reading therefore carries over into all three.
    card.outputVoltsPerCount = OutputVoltsPerCount(*reading_, kCalibrationAmplitude);
    card.rightVoltsPerCount = right_.voltsPerCount(card.outputVoltsPerCount);
    card.leftVoltsPerCount = left_.voltsPerCount(card.outputVoltsPerCount);
    card.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    // Judged before rounding, on the values as measured.
    if (!Plausible(card))
        return std::nullopt;
    return Rounded(card);
}

// Runs on every change of page, backwards too, and sets the tone and texts that the page needs.
void CalibrationWindow::Entered(int id) {
    switch (id) {
    case OutputPage: {
        // The full calibration level has to be set again when the user comes back from an input
        // page, whose step may have lowered it: the typed reading is converted with
        // kCalibrationAmplitude.
        const bool ours = Play(kCalibrationAmplitude);
        outputBusy_->setVisible(!ours);
        if (!ours)
            Announce(*this, outputBusy_->text());
        readingEdit_->setEnabled(ours);
        readingEdit_->setFocus();
        // Completeness of this page also depends on playing_, which has just changed without any
        // typing.
        static_cast<StepPage*>(currentPage())->changed();
        break;
    }
    case RightPage:
    case LeftPage: {
        InputStep& s = id == RightPage ? right_ : left_;
        // Coming to an input page measures it anew. The restart precedes Play(), so that the level
        // asked for belongs to the new measurement and not to the last one.
        s.restart();
        Play(s.amplitude());
        ShowStep(s.channel(), StatusText::Tell::Quietly);
        break;
    }
    case ResultPage: {
        // Measuring is over, so the output is released before the result is shown and not just
        // when the window closes.
        Play(std::nullopt);
        const std::optional<CardCalibration> card = result();
        resultValues_->setStatus(card ? Values(*card) : QString());
        resultProblem_->setStatus(
            card ? QString()
                 : QStringLiteral("Naměřené hodnoty neodpovídají žádné zvukové kartě: zkontrolujte "
                                  "údaj voltmetru a zapojení a změřte znovu."),
            StatusText::Tell::Announce);
        resultProblem_->setVisible(!card);
        saveResult_->setEnabled(card.has_value());
        break;
    }
    default:
        // The start page, and the id -1 that QWizard gives when it has no current page: nothing is
        // to sound.
        Play(std::nullopt);
        break;
    }
}

// Tells three cases apart: no calibration, one from a file, and the one kept for this card. In the
// first the values shown are the program's assumed ones, and there is nothing to forget or save,
// so both buttons are off.
void CalibrationWindow::ShowInForce() {
    const std::optional<CardCalibration>& card = calibrations_.inForce();
    if (!card)
        inForce_->setStatus(QStringLiteral("Nekalibrováno: platí výchozí hodnoty programu."));
    else if (!calibrations_.file().isEmpty())
        inForce_->setStatus(QStringLiteral("Kalibrováno podle souboru %1 (změřeno %2).")
                                .arg(calibrations_.file(), CzechDate(card->date)));
    else
        inForce_->setStatus(QStringLiteral("Kalibrováno: platí kalibrace této karty změřená %1.")
                                .arg(CzechDate(card->date)));
    inForceValues_->setStatus(Values(card ? *card : AssumedCalibration()));
    assumed_->setEnabled(card.has_value());
    saveInForce_->setEnabled(card.has_value());
    device_->setStatus(
        calibrations_.devicesKnown()
            ? QStringLiteral("Zvuková karta: výstup „%1“, vstup „%2“.")
                  .arg(Text(calibrations_.outputDevice()), Text(calibrations_.inputDevice()))
            : QStringLiteral("Zvukový server zatím neohlásil výstup a vstup: "
                             "kalibrovat půjde, až se ozve."));
}

void CalibrationWindow::ReadingEdited() {
    // Kept in a variable because the view passed on points into these bytes; a temporary would be
    // gone before a problem could be looked at safely.
    const QByteArray typed = readingEdit_->text().toUtf8();
    const auto read = ReadVoltmeter(std::string_view(typed.constData(), typed.size()));
    // Cleared first, so that text which cannot be read never leaves the previous reading in force.
    reading_.reset();
    if (const double* volts = std::get_if<double>(&read))
        reading_ = *volts;
    QString problem;
    // An empty field is no reading but no mistake either, so it shows no problem. Without a
    // reading the variant holds no double, which is what lets std::get take the problem from it
    // without throwing.
    if (!reading_ && !readingEdit_->text().trimmed().isEmpty())
        problem = std::get<ReadingProblem>(read) == ReadingProblem::OutOfRange
                      ? QStringLiteral("Údaj musí být v rozsahu %1 až %2.")
                            .arg(Text(CzechQuantity(kLeastReadingVolts, 3, "V")),
                                 Text(CzechQuantity(kMostReadingVolts, 0, "V")))
                      : QStringLiteral("Zapište napětí číslem, např. 0,66 nebo 660 mV.");
    readingProblem_->setStatus(problem, StatusText::Tell::Announce);
    readingProblem_->setVisible(!problem.isEmpty());
}

// Feeds a recorded block to the step of the page on screen. Blocks that come on other pages, while
// hidden or after the step is done are dropped.
void CalibrationWindow::blockDelivered(std::span<const std::int16_t> interleaved) {
    const int id = currentId();
    if (!isVisible() || (id != RightPage && id != LeftPage))
        return;
    InputStep& s = id == RightPage ? right_ : left_;
    if (s.done())
        return;
    // Level and problem are noted before feed(), which may change both; comparing them afterwards
    // shows whether tone and texts need an update.
    const std::int32_t level = s.amplitude();
    const InputProblem problem = s.problem();
    s.feed(interleaved);
    // The step has asked for another level, so the tone follows while it goes on playing.
    if (s.amplitude() != level)
        Play(s.amplitude());
    // The texts change with what the step says, not with every block.
    if (s.amplitude() != level || s.problem() != problem || s.done())
        ShowStep(s.channel(), StatusText::Tell::Announce);
    // Reached once in a measurement, since a finished step returns above; it opens "Další".
    if (s.done())
        static_cast<StepPage*>(currentPage())->changed();
}

void CalibrationWindow::ShowStep(InputChannel channel, StatusText::Tell tell) {
    const InputStep& s = step(channel);
    const QString name = ChannelName(channel);
    QString text;
    if (s.done()) {
        // The output's factor belongs to the level at which the voltmeter was read, so
        // kCalibrationAmplitude is right here even if the step ended at a lower one. The 0 merely
        // keeps a missing reading from being dereferenced.
        const double output = OutputVoltsPerCount(reading_.value_or(0), kCalibrationAmplitude);
        text = QStringLiteral("Změřeno: na kanálu %1 připadá na krok %2.")
                   .arg(name, Text(CzechQuantity(s.voltsPerCount(output) * 1e6, 2, "µV")));
    } else {
        switch (s.problem()) {
        // These two share a case since measuring goes on in both, and the note about a lowered
        // level may stand before either text.
        case InputProblem::None:
        case InputProblem::Unsteady:
            text = s.problem() == InputProblem::Unsteady
                       ? QStringLiteral("Signál kolísá: nechte kabel v klidu. Měřím…")
                       : QStringLiteral("Měřím…");
            // The calibration level is half of full scale, hence the 2: a step at half that level
            // gives 2 * k / (k / 2) = 4 and reads "1/4".
            if (s.amplitude() < kCalibrationAmplitude)
                text = QStringLiteral("Vstup byl přebuzen: generátor hraje %1 plného rozsahu. ")
                           .arg(QStringLiteral("1/%1").arg(2 * kCalibrationAmplitude /
                                                           s.amplitude())) +
                       text;
            break;
        case InputProblem::NoSignal:
            text = QStringLiteral("Na kanál %1 nepřichází signál generátoru: zkontrolujte kabel.")
                       .arg(name);
            break;
        // The first name is the channel where the tone arrives, the second the one being measured.
        case InputProblem::OtherChannel:
            text = QStringLiteral("Signál generátoru přichází do kanálu %1, ne do %2: přepojte "
                                  "kabel.")
                       .arg(OtherName(channel), name);
            break;
        case InputProblem::NotTheTone:
            text = QStringLiteral("Kanál %1 nese víc než signál generátoru (šum, brum nebo jiný "
                                  "zdroj): odpojte jiné zdroje.")
                       .arg(name);
            break;
        case InputProblem::Clipped:
            text = QStringLiteral("Vstup je přebuzen i při nejnižší úrovni generátoru: snižte "
                                  "citlivost vstupu v nastavení zvuku.");
            break;
        }
    }
    // A screen reader hears a change, not every block.
    (channel == InputChannel::Right ? rightStatus_ : leftStatus_)->setStatus(text, tell);
}

void CalibrationWindow::SaveToFile(const CardCalibration& card) {
    const QString path =
        AskSavePath(this, QStringLiteral("Uložit kalibraci"), QStringLiteral("kalibrace.txt"),
                    {QStringLiteral("Kalibrace (*.txt)")}, QStringLiteral("calibration"));
    // No path means that the dialog was left without choosing a file, so nothing is written or
    // reported.
    if (path.isEmpty())
        return;
    ShowSaveProblem(this, windowTitle(), path,
                    WriteWholeFile(path, QByteArray::fromStdString(CalibrationFileText(card))));
}

// Accepting and cancelling both end here, so the output is given back either way. The calibration
// is kept before the base class closes the dialog, and only on acceptance; the parameter hides the
// method of the same name, hence this->result().
void CalibrationWindow::done(int result) {
    Play(std::nullopt);
    if (result == QDialog::Accepted)
        if (const auto card = this->result())
            calibrations_.keep(*card);
    QWizard::done(result);
}

} // namespace duoscope

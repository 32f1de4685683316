/*
 * Shows the bench's settings as text fields and turns what is typed back into settings. Each
 * change of a field runs Check(), which has Read() parse the fields, keeps the first problem and
 * puts it into words. Read() works on a copy and stores it only when every value passes, so
 * settings_ holds the last complete valid set. accept() checks once more and closes the dialog
 * only when there is no problem; otherwise it moves the focus to the field at fault.
 */
#include "CircuitDialog.h"

#include "Announce.h"
#include "CzechText.h"
#include "SiValue.h"
#include "StatusText.h"
#include "Utf8.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace duoscope {

namespace {

// A value as the dialog shows it: with a decimal comma.
QString Si(double value, std::string_view unit) {
    return Utf8(FormatSi(value, unit)).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString Range(const PartInfo& info) {
    return Si(info.min, info.unit) + QStringLiteral(" až ") + Si(info.max, info.unit);
}

// How a value of each quantity may be typed.
QString Example(std::string_view name) {
    if (name == "R")
        return QStringLiteral("4,7k nebo 4,7 kΩ");
    if (name == "L")
        return QStringLiteral("100m nebo 100 mH");
    if (name == "C")
        return QStringLiteral("330n nebo 330 nF");
    // Any other name gets the noise's example; the delay's texts carry their own.
    return QStringLiteral("5 nebo 5 mV");
}

// A Czech keyboard types a decimal comma, and a Czech text a minus sign.
std::string Typed(const QLineEdit* field) {
    // text() returns a copy, so the parsers get the dot and the ASCII minus while the field keeps
    // what the user typed.
    return field->text()
        .replace(QLatin1Char(','), QLatin1Char('.'))
        .replace(QChar(0x2212), QLatin1Char('-'))
        .toStdString();
}

} // namespace

QString CzechProblemText(const BenchProblem& p) {
    const QString name = Utf8(p.name);
    const bool noise = p.name == kNoiseName;
    const bool delay = p.name == kDelayName;
    const QString what = noise ? QStringLiteral("Šum") : name;
    // These two kinds of delay problem are answered before the switch, whose sentences speak of
    // parts and SI prefixes. Any other kind goes on into the switch.
    if (delay && p.kind == BenchProblem::NotAValue)
        return QStringLiteral("Zpoždění: „%1“ není hodnota. Zadejte milisekundy (např. 1,5) "
                              "nebo hodnotu s jednotkou (např. 250 µs).")
            .arg(Utf8(p.text));
    if (delay && p.kind == BenchProblem::OutOfRange)
        return QStringLiteral("Zpoždění může být nejvýše %1 na jednu či druhou stranu.")
            .arg(Utf8(CzechQuantity(kDelayMaxMilliseconds, 0, "ms")));
    switch (p.kind) {
    case BenchProblem::NotAValue:
        return QStringLiteral("%1: „%2“ není hodnota. Zadejte číslo, případně s předponou "
                              "p, n, µ, m, k, M a jednotkou (např. %3).")
            .arg(what, Utf8(p.text), Example(p.name));
    case BenchProblem::NotPositive:
        return noise ? QStringLiteral("Šum nemůže být záporný.")
                     : QStringLiteral("%1 musí být kladné číslo.").arg(name);
    case BenchProblem::OutOfRange:
        if (noise)
            return QStringLiteral("Šum může být nejvýše %1.")
                .arg(Si(kNoiseMaxMillivolts * 1e-3, "V"));
        // Finds the part by its one-letter name to quote its range. A name that matches no part
        // leaves the switch for the general text at the end.
        for (Part part : {Part::R, Part::L, Part::C})
            if (p.name.size() == 1 && InfoOf(part).symbol == p.name[0])
                return QStringLiteral("%1 musí být v rozsahu %2.").arg(name, Range(InfoOf(part)));
        break;
    case BenchProblem::ResonanceTooHigh:
        // Here the problem's text holds the resonant frequency, not something typed, so only its
        // decimal point is changed.
        return QStringLiteral("Rezonanční frekvence %1 leží nad %2, kam zvuková karta nesahá. "
                              "Zvětšete L nebo C.")
            .arg(Utf8(p.text).replace(QLatin1Char('.'), QLatin1Char(',')),
                 Si(kMaxResonanceHz, "Hz"));
    default:
        break;
    }
    return QStringLiteral("Chybná hodnota.");
}

CircuitDialog::CircuitDialog(const BenchSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("CircuitDialog"));
    setWindowTitle(QStringLiteral("parametry virtuálního obvodu"));
    const CircuitInfo& info = InfoOf(settings.circuit.kind);

    auto* form = new QFormLayout;
    // With the generators wired apart the label names them, but the rows below still follow the
    // circuit's kind.
    auto* circuit = new QLabel(settings.wiring == Wiring::Generators ? Utf8(kGeneratorsCzechName)
                                                                     : Utf8(info.czechName));
    circuit->setObjectName(QStringLiteral("CircuitName"));
    form->addRow(QStringLiteral("obvod:"), circuit);
    for (Part part : {Part::R, Part::L, Part::C}) {
        // A part the circuit lacks gets no row and its slot in parts_ stays null, which tells
        // Read() to leave that value as it was.
        if (!info.has[static_cast<std::size_t>(part)])
            continue;
        const PartInfo& p = InfoOf(part);
        const QString symbol(QLatin1Char(p.symbol));
        auto* field = new QLineEdit(Si(settings.circuit.values[part], p.unit));
        field->setObjectName(QStringLiteral("Circuit") + symbol);
        field->setAccessibleName(QStringLiteral("%1 %2").arg(Utf8(p.czech), symbol));
        // The symbol is a single char with no terminator behind it, so the view is given its
        // length of 1.
        field->setToolTip(
            QStringLiteral("%1; např. %2").arg(Range(p), Example(std::string_view(&p.symbol, 1))));
        form->addRow(QStringLiteral("%1 (%2):").arg(symbol, Utf8(p.czech)), field);
        parts_[static_cast<std::size_t>(part)] = field;
        // Connected after the text is in, as for the noise and the delay: a change before the
        // constructor's end would run Check() while noise_, delay_ or message_ is still null.
        connect(field, &QLineEdit::textChanged, this, &CircuitDialog::Check);
    }
    noise_ = new QLineEdit(Si(settings.noiseMillivolts * 1e-3, "V"));
    // An exact zero is written out in millivolts in place of what Si() makes of it.
    if (settings.noiseMillivolts == 0.0)
        noise_->setText(QStringLiteral("0 mV"));
    noise_->setObjectName(QStringLiteral("CircuitNoise"));
    noise_->setAccessibleName(QStringLiteral("šum na obou vstupech"));
    noise_->setToolTip(QStringLiteral("efektivní hodnota v milivoltech, jak ji ukazují údaje "
                                      "napětí po spuštění; 0 bez šumu; nejvýše %1; např. %2")
                           .arg(Si(kNoiseMaxMillivolts * 1e-3, "V"), Example(kNoiseName)));
    form->addRow(QStringLiteral("šum (efektivní hodnota):"), noise_);
    connect(noise_, &QLineEdit::textChanged, this, &CircuitDialog::Check);

    delay_ = new QLineEdit(Utf8(CzechQuantity(settings.delayMilliseconds, 3, "ms")));
    delay_->setObjectName(QStringLiteral("CircuitDelay"));
    delay_->setAccessibleName(QStringLiteral("zpoždění L za R"));
    delay_->setToolTip(QStringLiteral("o kolik později přichází signál na L než na R, v ms, "
                                      "po celých vzorcích (22,7 µs); záporné: R později než L; "
                                      "nejvýše %1; např. 1,5 nebo 250 µs")
                           .arg(Utf8(CzechQuantity(kDelayMaxMilliseconds, 0, "ms"))));
    form->addRow(QStringLiteral("zpoždění L za R:"), delay_);
    connect(delay_, &QLineEdit::textChanged, this, &CircuitDialog::Check);

    message_ = new StatusText(QStringLiteral("chyba v hodnotách"));
    message_->setObjectName(QStringLiteral("CircuitMessage"));
    QPalette red = message_->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    message_->setPalette(red);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("OK"));
    ok_->setObjectName(QStringLiteral("CircuitOk"));
    ok_->setAccessibleDescription(QStringLiteral("použít hodnoty"));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setText(QStringLiteral("Zrušit"));
    cancel->setObjectName(QStringLiteral("CircuitCancel"));
    cancel->setAccessibleDescription(QStringLiteral("ponechat obvod, jak byl"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CircuitDialog::accept);
    // Cancel does not undo settings_, which may already hold valid values typed meanwhile. The
    // caller must therefore take settings() only after acceptance.
    connect(buttons, &QDialogButtonBox::rejected, this, &CircuitDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(message_);
    layout->addWidget(buttons);
    // Comes last because it uses all the fields and message_; it also sets problem_ for the values
    // the dialog opens with.
    Check();
}

std::optional<BenchProblem> CircuitDialog::Read() {
    // Starting from settings_ keeps what has no field: the wiring, the circuit's kind and the
    // values of parts it lacks.
    BenchSettings read = settings_;
    // With several wrong values the order here decides which is reported: R, L, C, the noise, the
    // delay, then the resonance.
    for (Part part : {Part::R, Part::L, Part::C}) {
        const QLineEdit* field = parts_[static_cast<std::size_t>(part)];
        if (field == nullptr)
            continue;
        const auto value = ReadPartValue(part, Typed(field));
        if (const auto* problem = std::get_if<BenchProblem>(&value))
            return *problem;
        read.circuit.values[part] = std::get<double>(value);
    }
    const auto noise = ReadNoiseValue(Typed(noise_));
    if (const auto* problem = std::get_if<BenchProblem>(&noise))
        return *problem;
    read.noiseMillivolts = std::get<double>(noise);
    const auto delay = ReadDelayValue(Typed(delay_));
    if (const auto* problem = std::get_if<BenchProblem>(&delay))
        return *problem;
    read.delayMilliseconds = std::get<double>(delay);
    // Needs the part values together, so it runs once each has been read. Values that pass one by
    // one can still fail here, and then nothing is stored.
    if (const auto problem = CheckResonance(read.circuit))
        return problem;
    settings_ = read;
    return std::nullopt;
}

void CircuitDialog::Check() {
    // Kept as a member because accept() finds the wrong field from its name.
    problem_ = Read();
    // Said as it changes, not at each key that leaves it as it was.
    message_->setStatus(problem_ ? CzechProblemText(*problem_) : QString(),
                        problem_ ? StatusText::Tell::Announce : StatusText::Tell::Quietly);
}

void CircuitDialog::accept() {
    // OK stays a Tab stop: pressed while a value is wrong, it says so again
    // and goes to the value.
    Check();
    if (!problem_) {
        QDialog::accept();
        return;
    }
    Announce(*this, message_->text());
    // The problem's name leads to its field. If it matches none, or a part without a row, the
    // pointer is null and the focus stays where it is.
    QLineEdit* wrong = problem_->name == kNoiseName   ? noise_
                       : problem_->name == kDelayName ? delay_
                                                      : nullptr;
    for (Part part : {Part::R, Part::L, Part::C})
        if (problem_->name.size() == 1 && InfoOf(part).symbol == problem_->name[0])
            wrong = parts_[static_cast<std::size_t>(part)];
    if (wrong != nullptr)
        wrong->setFocus(Qt::OtherFocusReason);
}

} // namespace duoscope

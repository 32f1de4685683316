#include "CircuitDialog.h"

#include "CzechText.h"
#include "SiValue.h"
#include "Utf8.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace duoscope {

namespace {

QString Range(const PartInfo& info) {
    return Utf8(FormatSi(info.min, info.unit)) + QStringLiteral(" až ") +
           Utf8(FormatSi(info.max, info.unit));
}

// A Czech keyboard types a decimal comma, and a Czech text a minus sign.
std::string Typed(const QLineEdit* field) {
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
                              "p, n, µ, m, k, M a jednotkou (např. 330n nebo 330 nF).")
            .arg(what, Utf8(p.text));
    case BenchProblem::NotPositive:
        return noise ? QStringLiteral("Šum nemůže být záporný.")
                     : QStringLiteral("%1 musí být kladné číslo.").arg(name);
    case BenchProblem::OutOfRange:
        if (noise)
            return QStringLiteral("Šum může být nejvýše %1.")
                .arg(Utf8(FormatSi(kNoiseMaxMillivolts * 1e-3, "V")));
        for (Part part : {Part::R, Part::L, Part::C})
            if (p.name.size() == 1 && InfoOf(part).symbol == p.name[0])
                return QStringLiteral("%1 musí ležet v rozsahu %2.").arg(name, Range(InfoOf(part)));
        break;
    case BenchProblem::ResonanceTooHigh:
        return QStringLiteral("Rezonanční frekvence %1 leží nad %2, kam zvuková karta nesahá. "
                              "Zvětšete L nebo C.")
            .arg(Utf8(p.text), Utf8(FormatSi(kMaxResonanceHz, "Hz")));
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
    auto* circuit = new QLabel(settings.wiring == Wiring::Generators ? Utf8(kGeneratorsCzechName)
                                                                     : Utf8(info.czechName));
    circuit->setObjectName(QStringLiteral("CircuitName"));
    form->addRow(QStringLiteral("obvod:"), circuit);
    for (Part part : {Part::R, Part::L, Part::C}) {
        if (!info.has[static_cast<std::size_t>(part)])
            continue;
        const PartInfo& p = InfoOf(part);
        const QString symbol(QLatin1Char(p.symbol));
        auto* field = new QLineEdit(Utf8(FormatSi(settings.circuit.values[part], p.unit)));
        field->setObjectName(QStringLiteral("Circuit") + symbol);
        field->setAccessibleName(QStringLiteral("%1 %2").arg(Utf8(p.czech), symbol));
        field->setToolTip(Range(p));
        form->addRow(QStringLiteral("%1 (%2):").arg(symbol, Utf8(p.czech)), field);
        parts_[static_cast<std::size_t>(part)] = field;
        connect(field, &QLineEdit::textChanged, this, &CircuitDialog::Check);
    }
    noise_ = new QLineEdit(Utf8(FormatSi(settings.noiseMillivolts * 1e-3, "V")));
    if (settings.noiseMillivolts == 0.0)
        noise_->setText(QStringLiteral("0 mV"));
    noise_->setObjectName(QStringLiteral("CircuitNoise"));
    noise_->setAccessibleName(QStringLiteral("šum na obou vstupech"));
    noise_->setToolTip(QStringLiteral("efektivní hodnota v mV, jak ji ukazují měřené napětí "
                                      "po spuštění; 0 bez šumu; nejvýše %1")
                           .arg(Utf8(FormatSi(kNoiseMaxMillivolts * 1e-3, "V"))));
    form->addRow(QStringLiteral("šum (efektivní hodnota):"), noise_);
    connect(noise_, &QLineEdit::textChanged, this, &CircuitDialog::Check);

    delay_ = new QLineEdit(Utf8(CzechQuantity(settings.delayMilliseconds, 3, "ms")));
    delay_->setObjectName(QStringLiteral("CircuitDelay"));
    delay_->setAccessibleName(QStringLiteral("zpoždění L za R"));
    delay_->setToolTip(QStringLiteral("o kolik později přichází signál na L než na R, v ms, "
                                      "po celých vzorcích (22,7 µs); záporné: R později než L; "
                                      "nejvýše %1")
                           .arg(Utf8(CzechQuantity(kDelayMaxMilliseconds, 0, "ms"))));
    form->addRow(QStringLiteral("zpoždění L za R:"), delay_);
    connect(delay_, &QLineEdit::textChanged, this, &CircuitDialog::Check);

    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("CircuitMessage"));
    message_->setWordWrap(true);
    QPalette red = message_->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    message_->setPalette(red);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("OK"));
    ok_->setObjectName(QStringLiteral("CircuitOk"));
    ok_->setAccessibleName(QStringLiteral("použít hodnoty"));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setText(QStringLiteral("Zrušit"));
    cancel->setObjectName(QStringLiteral("CircuitCancel"));
    cancel->setAccessibleName(QStringLiteral("ponechat obvod, jak byl"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CircuitDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CircuitDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(message_);
    layout->addWidget(buttons);
    Check();
}

std::optional<BenchProblem> CircuitDialog::Read() {
    BenchSettings read = settings_;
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
    if (const auto problem = CheckResonance(read.circuit))
        return problem;
    settings_ = read;
    return std::nullopt;
}

void CircuitDialog::Check() {
    const std::optional<BenchProblem> problem = Read();
    message_->setText(problem ? CzechProblemText(*problem) : QString());
    ok_->setEnabled(!problem);
}

void CircuitDialog::accept() {
    Check();
    if (ok_->isEnabled())
        QDialog::accept();
}

} // namespace duoscope

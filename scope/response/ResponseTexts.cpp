#include "ResponseTexts.h"

#include "DecimalText.h"

#include <optional>
#include <string>

namespace duoscope {

QString NumberText(double value, int decimals) {
    std::string text;
    AppendFixed(text, value, decimals);
    if (text.empty())
        return QStringLiteral("–");
    // A minus sign, not a hyphen.
    return QString::fromStdString(text).replace(QLatin1Char('-'), QChar(0x2212));
}

QString HzText(double hz) {
    return QString::number(hz, 'f', hz < 100 ? 2 : hz < 1000 ? 1 : 0);
}

QStringList SummaryLines(const ResponseSummary& s) {
    if (s.empty)
        return {QStringLiteral("zatím žádný změřený bod")};
    QStringList lines;
    lines
        << QStringLiteral("maximum: %1 dB při %2 Hz").arg(NumberText(s.maxGainDb, 2)).arg(s.maxHz);
    const auto at = [](const std::optional<double>& hz) {
        return hz ? HzText(*hz) + QStringLiteral(" Hz") : QStringLiteral("není v rozsahu");
    };
    switch (s.shape) {
    case ResponseShape::LowPass:
        lines << QStringLiteral("dolní propust, mezní frekvence (−3 dB): %1").arg(at(s.cornerHz));
        break;
    case ResponseShape::HighPass:
        lines << QStringLiteral("horní propust, mezní frekvence (−3 dB): %1").arg(at(s.cornerHz));
        break;
    default:
        lines << QStringLiteral("−3 dB pod maximem: %1").arg(at(s.lowerHz));
        lines << QStringLiteral("−3 dB nad maximem: %1").arg(at(s.upperHz));
        break;
    }
    if (s.bandwidthHz)
        lines << QStringLiteral("šířka pásma: %1 Hz").arg(HzText(*s.bandwidthHz));
    if (s.q)
        lines << QStringLiteral("činitel jakosti Q = f₀/šířka pásma: %1").arg(NumberText(*s.q, 2));
    return lines;
}

QString SharedOutputLine(const std::string& other, bool during) {
    const QString who = QString::fromStdString(other);
    return during ? QStringLiteral("na týž zvukový výstup začal hrát i %1; měření bylo zastaveno, "
                                   "nic nebylo zapsáno")
                        .arg(who)
                  : QStringLiteral("na týž zvukový výstup hraje i %1; nic se neměřilo").arg(who);
}

QString SharedOutputMessage(const std::string& other, bool during) {
    const QString who = QString::fromStdString(other);
    return during ? QStringLiteral("Na týž zvukový výstup začal hrát i %1. Měření bylo "
                                   "zastaveno, aby jeho zvuk nezkreslil výsledek; body změřené "
                                   "předtím platí.")
                        .arg(who)
                  : QStringLiteral("Na týž zvukový výstup hraje i %1. Jeho zvuk by se přičetl "
                                   "k měřenému a výsledek by byl chybný. Zastavte jeho tón nebo "
                                   "jej zavřete a spusťte měření znovu.")
                        .arg(who);
}

} // namespace duoscope

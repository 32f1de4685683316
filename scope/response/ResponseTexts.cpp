#include "ResponseTexts.h"

#include "CzechText.h"
#include "Utf8.h"

#include <optional>

namespace duoscope {

QString NumberText(double value, int decimals) {
    return Utf8(CzechDecimal(value, decimals));
}

QString HzText(double hz) {
    return NumberText(hz, hz < 100 ? 2 : hz < 1000 ? 1 : 0);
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
        lines << QStringLiteral("dolní mezní frekvence (−3 dB): %1").arg(at(s.lowerHz));
        lines << QStringLiteral("horní mezní frekvence (−3 dB): %1").arg(at(s.upperHz));
        break;
    }
    if (s.bandwidthHz)
        lines << QStringLiteral("šířka pásma: %1 Hz").arg(HzText(*s.bandwidthHz));
    if (s.q)
        lines << QStringLiteral("činitel jakosti Q = f₀/šířka pásma: %1").arg(NumberText(*s.q, 2));
    return lines;
}

} // namespace duoscope

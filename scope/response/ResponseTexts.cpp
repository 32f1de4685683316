/*
 * Turns a response's summary into Czech lines of text, and words the two cases of another program
 * playing on the same output. Measured values pass through one formatter that fits their decimals
 * to their uncertainty, and the limits of the band through another that also words a limit that
 * was not found. The functions keep no state, so a summary can be worded again whenever it
 * changes.
 */
#include "ResponseTexts.h"

#include "CzechText.h"
#include "Utf8.h"

#include <algorithm>
#include <cmath>

namespace duoscope {

QString NumberText(double value, int decimals) {
    return Utf8(CzechDecimal(value, decimals));
}

// Fewer decimals as the frequency grows: 50 Hz gets two, 500 Hz one, 5000 Hz none.
QString HzText(double hz) {
    return NumberText(hz, hz < 100 ? 2 : hz < 1000 ? 1 : 0);
}

QString FigureText(const Figure& f, int least, const char* unit) {
    int decimals = least;
    // The uncertainty keeps about two significant digits and the value gets as many decimals:
    // 0.034 has floor(log10) = -2, so 1 + 2 = 3 decimals, while 25 gives 0 and is raised to
    // `least`. Zero or a non-finite uncertainty has no usable logarithm and stays at `least`,
    // which must not exceed 6, the upper bound of the clamp.
    if (f.uncertainty > 0 && std::isfinite(f.uncertainty))
        decimals =
            std::clamp(1 - static_cast<int>(std::floor(std::log10(f.uncertainty))), least, 6);
    QString text =
        NumberText(f.value, decimals) + QStringLiteral(" ± ") + NumberText(f.uncertainty, decimals);
    // An empty unit, as Q has, leaves no trailing space; the pointer itself must not be null.
    if (*unit != '\0')
        text += QLatin1Char(' ') + QString::fromUtf8(unit);
    return text;
}

namespace {

// Czech needs three forms of the noun: 1 bod, 3 body, 5 bodů.
QString Count(int count) {
    return Utf8(CzechCount(count, "bod", "body", "bodů"));
}

QString CrossingText(const LevelCrossing& c, bool complete) {
    switch (c.where) {
    case LevelCrossing::Inside:
        return FigureText(c.hz, 1, "Hz");
    case LevelCrossing::BelowRange:
        return QStringLiteral("leží pod měřeným rozsahem");
    case LevelCrossing::AboveRange:
        // While points are still to come, a crossing above the range is only not found yet.
        return complete ? QStringLiteral("leží nad měřeným rozsahem")
                        : QStringLiteral("zatím nenalezen");
    case LevelCrossing::Unknown:
        break;
    }
    return QStringLiteral("nelze určit: maximum leží na okraji rozsahu");
}

} // namespace

QStringList SummaryLines(const ResponseSummary& s) {
    if (s.empty)
        return {QStringLiteral("zatím žádný změřený bod")};
    QStringList lines;
    // At an end of the range the maximum is a measured point's own.
    const double hz = s.maxHz.value;
    // Only a maximum inside the range has its frequency given with an uncertainty. At an end, 20
    // Hz is written without decimals and 20.5 Hz with three.
    QString max = s.maxPlace == MaxPlace::Inside
                      ? QStringLiteral("maximum: %1 při %2")
                            .arg(FigureText(s.maxGainDb, 2, "dB"), FigureText(s.maxHz, 1, "Hz"))
                      : QStringLiteral("maximum: %1 při %2")
                            .arg(FigureText(s.maxGainDb, 2, "dB"),
                                 QString::fromStdString(
                                     CzechQuantity(hz, hz == std::floor(hz) ? 0 : 3, "Hz")));
    if (s.maxPlace == MaxPlace::LowEnd)
        max += QStringLiteral(", na dolním okraji rozsahu");
    else if (s.maxPlace == MaxPlace::HighEnd)
        max += QStringLiteral(", na horním okraji rozsahu");
    lines << max;
    if (s.passbandDb && s.passbandBeyond)
        lines << QStringLiteral("propustné pásmo za okrajem rozsahu (z průběhu): %1")
                     .arg(FigureText(*s.passbandDb, 2, "dB"));
    // A low or high pass has one corner, worded as for a complete run, so "not found yet" can come
    // only from the default case, which gives both limits.
    switch (s.shape) {
    case ResponseShape::LowPass:
        lines << QStringLiteral("dolní propust, mezní frekvence (−3 dB): %1")
                     .arg(CrossingText(s.corner(), true));
        break;
    case ResponseShape::HighPass:
        lines << QStringLiteral("horní propust, mezní frekvence (−3 dB): %1")
                     .arg(CrossingText(s.corner(), true));
        break;
    default:
        lines << QStringLiteral("dolní mezní frekvence (−3 dB): %1")
                     .arg(CrossingText(s.lower, s.complete));
        lines << QStringLiteral("horní mezní frekvence (−3 dB): %1")
                     .arg(CrossingText(s.upper, s.complete));
        break;
    }
    if (s.bandwidthHz)
        lines << QStringLiteral("šířka pásma: %1").arg(FigureText(*s.bandwidthHz, 1, "Hz"));
    if (s.q)
        lines << QStringLiteral("činitel jakosti Q = f₀/šířka pásma: %1")
                     .arg(FigureText(*s.q, 2, ""));
    // These counts get a line only when they are above zero.
    if (s.overloadedPoints > 0)
        lines << QStringLiteral("přebuzený vstup: snižte amplitudu (%1)")
                     .arg(Count(s.overloadedPoints));
    if (s.unsettledPoints > 0)
        lines << QStringLiteral("neustálené: %1").arg(Count(s.unsettledPoints));
    if (s.addedPoints > 0)
        lines << QStringLiteral("přidané: %1").arg(Count(s.addedPoints));
    return lines;
}

// A fragment without a capital or a full stop, unlike the sentences of SharedOutputMessage.
// `during` tells a run that was cut short from one that never began.
QString SharedOutputLine(const std::string& other, bool during) {
    const QString who = QString::fromStdString(other);
    return during ? QStringLiteral("na týž zvukový výstup začal hrát i %1; měření bylo zastaveno, "
                                   "nic nebylo zapsáno")
                        .arg(who)
                  : QStringLiteral("na týž zvukový výstup hraje i %1; nic se neměřilo").arg(who);
}

// Here the points measured before the interruption are said to stand, as ResponseRun keeps them
// when it ends with RunEnd::Shared.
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

/*
 * Turns measured levels, frequencies and harmonics into the Czech strings shown by the window.
 * Small formatters for one value replace what is not finite by a dash, and the longer texts for
 * the peak, the cursor and the harmonics are put together from them. No state is kept, so the
 * functions can be called in any order.
 */
#include "SpectrumTexts.h"

#include "CzechText.h"
#include "MusicalNote.h"
#include "SpectrumTables.h"

#include <cmath>

namespace duoscope {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

const QString kNothing = QStringLiteral("\u2013");

} // namespace

QString MillivoltText(double mv) {
    if (!std::isfinite(mv))
        return kNothing;
    const double a = std::fabs(mv);
    // Keeps four significant digits from 1 up to 1000 mV: 311.1 gets one decimal, 31.11 two and
    // 3.111 three. Below 1 mV it stays at four decimals, so 0.0123 shows fewer digits. The size is
    // taken without the sign.
    const int decimals = a >= 100 ? 1 : a >= 10 ? 2 : a >= 1 ? 3 : 4;
    return Q(CzechGrouped(mv, decimals)) + QStringLiteral(" mV");
}

QString DbvText(double mv) {
    const double dbv = Dbv(mv);
    return std::isfinite(dbv) ? Q(CzechQuantity(dbv, 2, "dBV")) : kNothing;
}

QString LevelText(double mv, LevelAxis::Unit unit) {
    return unit == LevelAxis::Unit::Millivolts ? MillivoltText(mv) : DbvText(mv);
}

QString HertzText(double hz, int decimals) {
    return std::isfinite(hz) ? Q(CzechGrouped(hz, decimals)) + QStringLiteral(" Hz") : kNothing;
}

QString ChannelName(SpectrumChannel channel) {
    return channel == SpectrumChannel::Left ? QStringLiteral("L") : QStringLiteral("R");
}

QString PeakText(const SpectrumPeak& peak, SpectrumChannel channel, double factor) {
    if (!peak.found)
        return ChannelName(channel) + QStringLiteral(": žádná špička od 20 Hz do 20 kHz");
    const double mv = Millivolts(peak.rms, factor);
    QString text = ChannelName(channel) + QStringLiteral(": ") + HertzText(peak.hz, 2) +
                   QStringLiteral(", ") + MillivoltText(mv) + QStringLiteral(" (") + DbvText(mv) +
                   QLatin1Char(')');
    const std::string note = NoteText(peak.hz);
    // A frequency without a note name ends after the level, with no dangling comma.
    if (!note.empty())
        text += QStringLiteral(", ") + Q(note);
    return text;
}

QString CursorText(double hz, double leftMv, double rightMv, bool left, bool right,
                   LevelAxis::Unit unit) {
    if (!std::isfinite(hz))
        return QStringLiteral("klikněte do grafu, nebo v něm použijte šipky");
    // Two decimals below 1 kHz and one from there on: 440,00 Hz but 1 234,5 Hz.
    QString text = HertzText(hz, hz < 1000 ? 2 : 1) + QLatin1Char(':');
    if (left)
        text += QStringLiteral(" L ") + LevelText(leftMv, unit);
    if (left && right)
        text += QLatin1Char(',');
    if (right)
        text += QStringLiteral(" R ") + LevelText(rightMv, unit);
    return text;
}

QString HarmonicsSummary(const HarmonicTable& t, SpectrumChannel channel) {
    if (!t.measured)
        return QStringLiteral("V kanálu %1 není periodický tón.").arg(ChannelName(channel));
    QString text = QStringLiteral("f1 = ") + HertzText(t.f1, 2);
    // A NaN here means the fundamental is missing, so there is nothing to relate the distortion to
    // and only f1 is given.
    if (std::isnan(t.thd))
        return text + QStringLiteral(", základní harmonická chybí: podíly a fáze nelze určit");
    // The ratio is one of amplitudes, hence the factor 20: 0.1 reads as 10 % and −20 dB. Zero has
    // no logarithm, so its decibels become a dash while the percentage stays.
    const auto ratio = [](double r) {
        return Q(CzechQuantity(100 * r, 2, "%")) + QStringLiteral(" (") +
               (r > 0.0 ? Q(CzechQuantity(20 * std::log10(r), 2, "dB")) : kNothing) +
               QLatin1Char(')');
    };
    return text + QStringLiteral(", THD ") + ratio(t.thd) + QStringLiteral(", THD+N ") +
           ratio(t.thdPlusNoise);
}

QStringList HarmonicCells(const HarmonicRow& row, double factor) {
    const auto number = [](double v, int decimals) {
        return std::isfinite(v) ? Q(CzechGrouped(v, decimals)) : kNothing;
    };
    const double mv = Millivolts(row.rms, factor);
    const double a = std::fabs(mv);
    return {QString::number(row.n),
            number(row.hz, 2),
            number(mv, a >= 100  ? 2
                       : a >= 10 ? 3
                                 : 4),
            number(100 * row.share, 2),
            number(row.share > 0.0 ? 20 * std::log10(row.share) : NAN, 2),
            number(row.phaseDeg, 1)};
}

QString WaitingText(double haveSeconds, double needSeconds) {
    return QStringLiteral("čeká se na záznam: ") + Q(CzechQuantity(haveSeconds, 1, "s")) +
           QStringLiteral(" z ") + Q(CzechQuantity(needSeconds, 1, "s"));
}

} // namespace duoscope

#pragma once

#include "HarmonicAnalysis.h"
#include "InputHistory.h"
#include "LevelAxis.h"
#include "SpectrumChannel.h"
#include "SpectrumPeak.h"

#include <QString>
#include <QStringList>

namespace duoscope {

// The window's texts, in Czech with Czech numbers.

// "311,1 mV": more decimals for smaller levels, four significant digits.
QString MillivoltText(double mv);
// "−10,14 dBV"; "–" for nothing.
QString DbvText(double mv);
// A level in the unit the plot shows.
QString LevelText(double mv, LevelAxis::Unit unit);
// "440,00 Hz", "13 200,00 Hz".
QString HertzText(double hz, int decimals);
QString ChannelName(SpectrumChannel channel);

// "L: 440,00 Hz, 311,1 mV (−10,14 dBV), A4 ±0 centů".
QString PeakText(const SpectrumPeak& peak, SpectrumChannel channel, double factor);
// "1 234,5 Hz: L −12,34 dBV, R −80,00 dBV".
QString CursorText(double hz, double leftMv, double rightMv, bool left, bool right,
                   LevelAxis::Unit unit);
// "f1 = 220,00 Hz, THD 12,34 % (−18,17 dB), THD+N 12,40 % (−18,13 dB)", or
// why there is no table.
QString HarmonicsSummary(const HarmonicTable& table, SpectrumChannel channel);
// The table's cells, a row per harmonic: n, f [Hz], U [mV], podíl [%],
// podíl [dB], fáze [°]; "–" where a value cannot be told.
QStringList HarmonicCells(const HarmonicRow& row, double factor);
// "čeká se na záznam: 0,4 s z 1,5 s".
QString WaitingText(double haveSeconds, double needSeconds);

} // namespace duoscope

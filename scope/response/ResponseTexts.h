#pragma once

#include "ResponseSummary.h"

#include <QString>
#include <QStringList>

namespace duoscope {

// `value` with `decimals` decimals, a decimal comma and a minus sign:
// "−3,01"; "–" when it is not a number.
QString NumberText(double value, int decimals);

// Hertz to four figures or so: "152,35", "482,1", "1654".
QString HzText(double hz);

// A result with its uncertainty, to two figures of it (at least `least`
// decimals, at most six, as the file has them), in Czech:
// "503,29 ± 0,05 Hz".
QString FigureText(const Figure& figure, int least, const char* unit);

// What the results say, a line each: the maximum, the corner or the lower
// and upper cut-off frequencies (or where they lie), the bandwidth and Q,
// and what to mind (overloaded or unsettled points).
QStringList SummaryLines(const ResponseSummary& summary);

} // namespace duoscope

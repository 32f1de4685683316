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

// What the results say, a line each: the maximum, the corner or the lower
// and upper cut-off frequencies, the bandwidth and Q.
QStringList SummaryLines(const ResponseSummary& summary);

} // namespace duoscope

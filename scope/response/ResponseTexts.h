#pragma once

#include "ResponseSummary.h"

#include <QString>
#include <QStringList>

#include <string>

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

// Another program of ours plays on the same output (`other`: "ovtone30
// (proces 4242)"), found before the run or, `during`, when it began to
// play during it: the command's line, and the window's message.
QString SharedOutputLine(const std::string& other, bool during);
QString SharedOutputMessage(const std::string& other, bool during);

} // namespace duoscope

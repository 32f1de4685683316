/*
 * Turns typed text into volts through the SI parser, then holds the value to the range the
 * procedure takes.
 */
#include "VoltmeterReading.h"

#include "SiValue.h"

#include <string>

namespace duoscope {

std::variant<double, ReadingProblem> ReadVoltmeter(std::string_view text) {
    // A Czech decimal comma, or a dot.
    std::string typed(text);
    if (const std::size_t comma = typed.find(','); comma != std::string::npos)
        typed[comma] = '.';
    const std::optional<SiQuantity> q = ReadSiQuantity(typed, {"V"});
    if (!q)
        return ReadingProblem::NotAVoltage;
    // Written as a negated test so that a NaN is refused too.
    if (!(q->value >= kLeastReadingVolts && q->value <= kMostReadingVolts))
        return ReadingProblem::OutOfRange;
    return q->value;
}

} // namespace duoscope

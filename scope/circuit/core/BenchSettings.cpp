/*
 * Turns the typed text of the bench into numbers and settings, or into a BenchProblem whose kind,
 * name and text the caller puts into words. ParseBenchSettings cuts its text at the commas, hands
 * each value to the reader for its name and writes the result over the defaults of the chosen
 * circuit. The first problem met ends the parse, so no half-filled settings come out. The
 * resonance depends on two parts at once and is checked last, when both are final.
 */
#include "BenchSettings.h"

#include "Rounding.h"
#include "SiValue.h"

#include <array>
#include <cmath>

namespace {

std::string PartName(Part part) {
    return std::string(1, InfoOf(part).symbol);
}

BenchProblem Problem(BenchProblem::Kind kind, std::string name, std::string_view text = {}) {
    return {kind, std::move(name), std::string(text)};
}

} // namespace

// The ohm is accepted as the Greek letter, as the separate ohm sign U+2126 and as the word,
// because keyboards and copied text differ; L and C take just the unit in their PartInfo.
std::variant<double, BenchProblem> ReadPartValue(Part part, std::string_view text) {
    const PartInfo& info = InfoOf(part);
    const auto q = part == Part::R ? ReadSiQuantity(text, {"Ω", "\u2126", "ohm"})
                                   : ReadSiQuantity(text, {info.unit});
    if (!q)
        return Problem(BenchProblem::NotAValue, PartName(part), text);
    // Written as a negated comparison so that a NaN is refused too.
    if (!(q->value > 0.0))
        return Problem(BenchProblem::NotPositive, PartName(part), text);
    // A little leeway, so that the limits as FormatSi writes them are in.
    if (q->value < info.min * (1 - 1e-12) || q->value > info.max * (1 + 1e-12))
        return Problem(BenchProblem::OutOfRange, PartName(part), text);
    return q->value;
}

std::variant<double, BenchProblem> ReadNoiseValue(std::string_view text) {
    const auto q = ReadSiQuantity(text, {"V"});
    // "5m" would be five thousandths of a millivolt: say it with the unit.
    if (!q || (q->prefixed && !q->withUnit))
        return Problem(BenchProblem::NotAValue, std::string(kNoiseName), text);
    // Both spellings end in millivolts: "5" stays 5, and "0.005 V" is read as 0.005 and becomes 5.
    const double millivolts = q->withUnit ? q->value * 1e3 : q->value;
    // Zero passes, unlike for a part: it turns the noise off.
    if (millivolts < 0.0)
        return Problem(BenchProblem::NotPositive, std::string(kNoiseName), text);
    if (millivolts > kNoiseMaxMillivolts * (1 + 1e-12))
        return Problem(BenchProblem::OutOfRange, std::string(kNoiseName), text);
    return millivolts;
}

std::variant<double, BenchProblem> ReadDelayValue(std::string_view text) {
    const auto q = ReadSiQuantity(text, {"s"});
    // As with the noise, a prefix without its unit is refused, since a plain number already counts
    // in milliseconds.
    if (!q || (q->prefixed && !q->withUnit))
        return Problem(BenchProblem::NotAValue, std::string(kDelayName), text);
    const double milliseconds = q->withUnit ? q->value * 1e3 : q->value;
    // The sign only chooses which input lags, so the limit applies to the magnitude: -20 is as
    // good as 20.
    if (std::fabs(milliseconds) > kDelayMaxMilliseconds * (1 + 1e-12))
        return Problem(BenchProblem::OutOfRange, std::string(kDelayName), text);
    return milliseconds;
}

// 44.1 samples pass in a millisecond: 1.5 ms is 66.15 and gives 66, the limit of 20 ms gives 882,
// and a negative delay gives a negative count.
int DelayFrames(double milliseconds) {
    return RoundHalfEven(milliseconds * 44.1);
}

// Circuits other than the series ones have a resonance of 0 and pass. With L = 1e-6 and C = 1e-6
// it lies near 159 kHz and is refused.
std::optional<BenchProblem> CheckResonance(const Circuit& circuit) {
    const double hz = ResonanceHz(circuit);
    if (hz <= kMaxResonanceHz)
        return std::nullopt;
    return Problem(BenchProblem::ResonanceTooHigh, {}, FormatSi(hz, "Hz"));
}

std::variant<BenchSettings, BenchProblem> ParseBenchSettings(std::string_view text) {
    const std::size_t comma = text.find(',');
    const std::string_view name = text.substr(0, comma);
    if (name.empty())
        return Problem(BenchProblem::NoCircuit, {});
    const bool generators = name == kGeneratorsName;
    // The generators' wiring borrows the wire, which has no parts, so any R, L or C after it is
    // refused below while noise and delay still work.
    const auto kind = generators ? std::optional(CircuitKind::Wire) : CircuitNamed(name);
    if (!kind)
        return Problem(BenchProblem::UnknownCircuit, std::string(name));
    BenchSettings settings{DefaultCircuit(*kind), 0.0};
    if (generators)
        settings.wiring = Wiring::Generators;
    const CircuitInfo& info = InfoOf(*kind);

    // The first three slots follow the order of Part, so a slot below kParts casts back to its
    // part.
    std::array<bool, kParts + 2> given{}; // R, L, C, noise, delay
    std::string_view rest =
        comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    // Kept apart from rest being empty, so that a trailing comma still yields one empty entry,
    // refused as NoValue.
    bool more = comma != std::string_view::npos;
    while (more) {
        const std::size_t next = rest.find(',');
        const std::string_view entry = rest.substr(0, next);
        more = next != std::string_view::npos;
        rest = more ? rest.substr(next + 1) : std::string_view{};

        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos)
            return Problem(BenchProblem::NoValue, std::string(entry));
        const std::string_view key = entry.substr(0, equals);
        const std::string_view value = entry.substr(equals + 1);
        std::size_t slot = kParts;
        std::variant<double, BenchProblem> read;
        if (key == kNoiseName) {
            read = ReadNoiseValue(value);
        } else if (key == kDelayName) {
            slot = kParts + 1;
            read = ReadDelayValue(value);
        } else if (key.size() == 1 && (key == "R" || key == "L" || key == "C" || key == "r" ||
                                       key == "l" || key == "c")) {
            // Clearing bit 0x20 makes an ASCII letter upper case: 'r' is 0x72 and becomes 0x52,
            // 'R'.
            const char symbol = static_cast<char>(key[0] & ~0x20);
            const Part part = symbol == 'R' ? Part::R : symbol == 'L' ? Part::L : Part::C;
            slot = static_cast<std::size_t>(part);
            if (!info.has[slot])
                return Problem(BenchProblem::NotInCircuit, PartName(part),
                               generators ? kGeneratorsName : std::string_view{});
            read = ReadPartValue(part, value);
        } else {
            return Problem(BenchProblem::UnknownName, std::string(key));
        }
        // Looked up by slot, so "r=1,R=2" counts as twice. It comes before the value's own
        // problem: a second R that is also unreadable is reported as Twice.
        if (given[slot])
            return Problem(BenchProblem::Twice, std::string(key));
        given[slot] = true;
        if (const auto* problem = std::get_if<BenchProblem>(&read))
            return *problem;
        const double v = std::get<double>(read);
        if (slot == kParts)
            settings.noiseMillivolts = v;
        else if (slot == kParts + 1)
            settings.delayMilliseconds = v;
        else
            settings.circuit.values[static_cast<Part>(slot)] = v;
    }
    // Checking inside the loop would make the order of entries matter: L = 1e-6 against the
    // default C gives 159 kHz, yet with C = 1e-3 after it the circuit resonates near 5 kHz and is
    // allowed.
    if (const auto problem = CheckResonance(settings.circuit))
        return *problem;
    return settings;
}

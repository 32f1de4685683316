/*
 * Holds the fixed tables of circuits and parts and the textbook formulas that go with them. The
 * lookups index the tables directly by enumerator, and the range check joins the two: a circuit's
 * entry says which parts count, the part's entry gives their limits. Everything here is constant
 * data or a pure function of its arguments.
 */
#include "Circuit.h"

#include <cmath>
#include <numbers>

namespace {

constexpr CircuitValues kRcDefaults{.R = 1e3, .L = 0.0, .C = 330e-9};  // 482 Hz
constexpr CircuitValues kRlcDefaults{.R = 100.0, .L = 0.1, .C = 1e-6}; // 503 Hz, Q 3.2

// Entries must stay in the order of CircuitKind, because InfoOf indexes without comparing the
// kind.
const std::array<CircuitInfo, kCircuitKinds> kCircuits{{
    {CircuitKind::Wire, "wire", "přímé spojení", "the generator itself", {false, false, false}, {}},
    {CircuitKind::RcLowPass,
     "rc-lowpass",
     "RC dolní propust",
     "the voltage across C",
     {true, false, true},
     kRcDefaults},
    {CircuitKind::RcHighPass,
     "rc-highpass",
     "RC horní propust",
     "the voltage across R",
     {true, false, true},
     kRcDefaults},
    {CircuitKind::RlcR,
     "rlc-r",
     "sériový RLC obvod, napětí na R",
     "the voltage across R",
     {true, true, true},
     kRlcDefaults},
    {CircuitKind::RlcC,
     "rlc-c",
     "sériový RLC obvod, napětí na C",
     "the voltage across C",
     {true, true, true},
     kRlcDefaults},
}};

// Wide enough for any circuit of a school lab, and narrow enough that every
// combination stays well inside what doubles compute exactly.
const std::array<PartInfo, kParts> kPartTable{{
    {Part::R, 'R', "Ω", "odpor", "resistance", 1.0, 10e6},
    {Part::L, 'L', "H", "indukčnost", "inductance", 1e-6, 100.0},
    {Part::C, 'C', "F", "kapacita", "capacitance", 1e-12, 0.1},
}};

} // namespace

const std::array<CircuitInfo, kCircuitKinds>& CircuitTable() {
    return kCircuits;
}

const CircuitInfo& InfoOf(CircuitKind kind) {
    return kCircuits[static_cast<std::size_t>(kind)];
}

// The match is exact, upper and lower case included.
std::optional<CircuitKind> CircuitNamed(std::string_view commandName) {
    for (const CircuitInfo& info : kCircuits)
        if (info.commandName == commandName)
            return info.kind;
    return std::nullopt;
}

Circuit DefaultCircuit(CircuitKind kind) {
    return {kind, InfoOf(kind).defaults};
}

const PartInfo& InfoOf(Part part) {
    return kPartTable[static_cast<std::size_t>(part)];
}

// The early 0 also keeps the formula from dividing by zero for circuits whose L is 0.
double ResonanceHz(const Circuit& circuit) {
    if (circuit.kind != CircuitKind::RlcR && circuit.kind != CircuitKind::RlcC)
        return 0.0;
    return 1.0 / (2.0 * std::numbers::pi * std::sqrt(circuit.values.L * circuit.values.C));
}

bool InRange(const Circuit& circuit) {
    const CircuitInfo& info = InfoOf(circuit.kind);
    for (const PartInfo& part : kPartTable) {
        const double v = circuit.values[part.part];
        // Parts the circuit lacks are skipped, or the L of 0 in an RC circuit would fail its
        // minimum. The negated test refuses NaN as well.
        if (info.has[static_cast<std::size_t>(part.part)] && !(v >= part.min && v <= part.max))
            return false;
    }
    return ResonanceHz(circuit) <= kMaxResonanceHz;
}

// Evaluates the transfer function at s = jω. For the default RC low-pass at 482 Hz, ωRC is 1 and
// the result 1 / (1 + j): magnitude 0.707, phase -45°. At a series circuit's resonance s²LC is -1
// and cancels the 1, so the voltage across R equals the input, and that across C is Q times as
// large, 3.2 with the defaults.
std::complex<double> AnalogResponse(const Circuit& circuit, double hz) {
    const std::complex<double> s(0.0, 2.0 * std::numbers::pi * hz);
    const CircuitValues& v = circuit.values;
    switch (circuit.kind) {
    case CircuitKind::Wire:
        return 1.0;
    case CircuitKind::RcLowPass:
        return 1.0 / (1.0 + s * v.R * v.C);
    case CircuitKind::RcHighPass:
        return s * v.R * v.C / (1.0 + s * v.R * v.C);
    case CircuitKind::RlcR:
        return s * v.R * v.C / (s * s * v.L * v.C + s * v.R * v.C + 1.0);
    case CircuitKind::RlcC:
        return 1.0 / (s * s * v.L * v.C + s * v.R * v.C + 1.0);
    }
    return 1.0;
}

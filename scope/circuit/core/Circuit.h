#pragma once

#include <array>
#include <complex>
#include <optional>
#include <string_view>

// The classic circuits of a lesson on oscillations that the loopback can put
// between the generator and the left input, with their textbook response.
enum class CircuitKind { Wire, RcLowPass, RcHighPass, RlcR, RlcC };
inline constexpr int kCircuitKinds = 5;

// The components a circuit is made of, by symbol.
enum class Part { R, L, C };
inline constexpr int kParts = 3;

// Ohms, henries, farads; a part the circuit does not have is 0.
struct CircuitValues {
    double R = 0.0;
    double L = 0.0;
    double C = 0.0;

    double& operator[](Part part) { return part == Part::R ? R : part == Part::L ? L : C; }
    double operator[](Part part) const { return part == Part::R ? R : part == Part::L ? L : C; }
    bool operator==(const CircuitValues&) const = default;
};

struct Circuit {
    CircuitKind kind = CircuitKind::Wire;
    CircuitValues values;
    bool operator==(const Circuit&) const = default;
};

struct CircuitInfo {
    CircuitKind kind;
    std::string_view commandName; // on the command line: rc-lowpass
    std::string_view czechName;   // in the window
    std::string_view output;      // what the left input gets, in English
    std::array<bool, kParts> has; // R, L, C
    CircuitValues defaults;
};

// In the order of CircuitKind, the wire first.
const std::array<CircuitInfo, kCircuitKinds>& CircuitTable();
const CircuitInfo& InfoOf(CircuitKind kind);
std::optional<CircuitKind> CircuitNamed(std::string_view commandName);
Circuit DefaultCircuit(CircuitKind kind);

struct PartInfo {
    Part part;
    char symbol;            // R, L, C
    std::string_view unit;  // Ω, H, F
    std::string_view czech; // "odpor", for labels and messages
    std::string_view english;
    double min, max; // the allowed values, both included
};
const PartInfo& InfoOf(Part part);

// A series circuit must resonate where a sound card can show it; above, the
// images of the band would fall on a sharp resonance, which no sampled
// model follows.
inline constexpr double kMaxResonanceHz = 20000.0;
// 1/(2π√(LC)) for a series RLC circuit, 0 for the others.
double ResonanceHz(const Circuit& circuit);

// Noise on both inputs, in millivolts RMS: 0 is off.
inline constexpr double kNoiseMaxMillivolts = 100.0;

// Whether every part the circuit has lies in its allowed range, and the
// resonance in its; the model is stable, finite and accurate there.
bool InRange(const Circuit& circuit);

// The analog circuit's response at `hz`, as on the blackboard: for the RC
// low-pass 1 / (1 + jωRC), and so on.
std::complex<double> AnalogResponse(const Circuit& circuit, double hz);

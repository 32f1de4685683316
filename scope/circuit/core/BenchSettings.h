#pragma once

#include "Circuit.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

// How the loopback joins the generators to the inputs.
enum class Wiring {
    Circuit,    // R gets the output, L the circuit's answer to it
    Generators, // R gets generator 1 alone, L generator 2 alone
};

// What the loopback puts between the generator and the inputs: a circuit
// before the left input (or the generators apart), white noise on both,
// and a delay of one input behind the other.
struct BenchSettings {
    Circuit circuit;
    double noiseMillivolts = 0.0; // RMS; 0 is off
    Wiring wiring = Wiring::Circuit;
    // L after R; a negative delay puts R after L. In whole samples.
    double delayMilliseconds = 0.0;
    bool operator==(const BenchSettings&) const = default;
};

// What is wrong with a value or a setting, for the caller to say in its
// own words and language.
struct BenchProblem {
    enum Kind {
        NoCircuit,        // nothing before the first comma
        UnknownCircuit,   // name: the name given
        NoValue,          // name: the entry without "=VALUE"
        UnknownName,      // name: the parameter's name
        NotInCircuit,     // name: R, L or C that the circuit does not have;
                          // text: "generators" when the wiring has none
        Twice,            // name: given twice
        NotAValue,        // name, text
        NotPositive,      // name, text: zero or less (negative for the noise)
        OutOfRange,       // name, text
        ResonanceTooHigh, // text: the resonance, "159 kHz"
    };
    Kind kind;
    std::string name;
    std::string text;
    bool operator==(const BenchProblem&) const = default;
};

// The noise's, the delay's and the generators' wiring's names on the
// command line.
inline constexpr std::string_view kNoiseName = "noise";
inline constexpr std::string_view kDelayName = "delay";
inline constexpr std::string_view kGeneratorsName = "generators";

// The delay's limits either way: 20 ms is sound's way over 6.9 m.
inline constexpr double kDelayMaxMilliseconds = 20.0;

// The Czech name of the generators' wiring, on the screen's menu.
inline constexpr std::string_view kGeneratorsCzechName = "generátor 1 do R, generátor 2 do L";

// A part's value as typed, "330n" or "330 nF": in farads, or the problem.
std::variant<double, BenchProblem> ReadPartValue(Part part, std::string_view text);

// The noise as typed: a plain number is in millivolts ("5"); with its unit
// it may take a prefix ("5 mV", "500 µV", "0.005 V").
std::variant<double, BenchProblem> ReadNoiseValue(std::string_view text);

// The delay as typed: a plain number is in milliseconds ("1.5"); with its
// unit it may take a prefix ("1.5 ms", "250 µs"). Negative puts R after L.
std::variant<double, BenchProblem> ReadDelayValue(std::string_view text);

// Whole samples of 44,100 per second for a delay in milliseconds.
int DelayFrames(double milliseconds);

// A circuit whose parts are each in range, as a whole: a series circuit's
// resonance may not lie above kMaxResonanceHz.
std::optional<BenchProblem> CheckResonance(const Circuit& circuit);

// The value of --loopback: CIRCUIT[,NAME=VALUE...], for instance
// "rlc-c,R=100,L=0.1,C=1u,noise=5", or "generators[,noise=...][,delay=...]".
// Parts not given keep their defaults.
std::variant<BenchSettings, BenchProblem> ParseBenchSettings(std::string_view text);

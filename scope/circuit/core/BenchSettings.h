#pragma once

#include "Circuit.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

// What the loopback puts between the generator and the inputs: a circuit
// before the left input, and white noise on both.
struct BenchSettings {
    Circuit circuit;
    double noiseMillivolts = 0.0; // RMS; 0 is off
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
        NotInCircuit,     // name: R, L or C that the circuit does not have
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

// The noise's name on the command line.
inline constexpr std::string_view kNoiseName = "noise";

// A part's value as typed, "330n" or "330 nF": in farads, or the problem.
std::variant<double, BenchProblem> ReadPartValue(Part part, std::string_view text);

// The noise as typed: a plain number is in millivolts ("5"); with its unit
// it may take a prefix ("5 mV", "500 µV", "0.005 V").
std::variant<double, BenchProblem> ReadNoiseValue(std::string_view text);

// A circuit whose parts are each in range, as a whole: a series circuit's
// resonance may not lie above kMaxResonanceHz.
std::optional<BenchProblem> CheckResonance(const Circuit& circuit);

// The value of --loopback: CIRCUIT[,NAME=VALUE...], for instance
// "rlc-c,R=100,L=0.1,C=1u,noise=5". Parts not given keep their defaults.
std::variant<BenchSettings, BenchProblem> ParseBenchSettings(std::string_view text);

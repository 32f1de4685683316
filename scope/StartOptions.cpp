#include "StartOptions.h"

#include "CalibrationFile.h"
#include "SiValue.h"

namespace duoscope {

namespace {

constexpr std::string_view kLoopback = "--loopback";
constexpr std::string_view kCalibration = "--calibration";

std::string Limits(const PartInfo& info) {
    return FormatSi(info.min, info.unit) + " to " + FormatSi(info.max, info.unit);
}

std::string NoSpace(std::string text) {
    std::erase(text, ' ');
    return text;
}

} // namespace

bool IsLoopbackArgument(std::string_view argument) {
    return argument == kLoopback || argument.starts_with("--loopback=");
}

std::vector<std::string> ArgumentsLeft(const std::vector<std::string>& arguments) {
    std::vector<std::string> left;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == kCalibration)
            ++i; // and its value
        else if (!IsLoopbackArgument(a) && !a.starts_with(std::string(kCalibration) + "="))
            left.push_back(a);
    }
    return left;
}

StartOptions ReadStartOptions(const std::vector<std::string>& arguments) {
    StartOptions options;
    const auto fail = [&options](std::string error) {
        if (options.error.empty())
            options.error = std::move(error);
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == kCalibration || a.starts_with(std::string(kCalibration) + "=")) {
            if (!options.calibrationFile.empty())
                fail("--calibration is given more than once");
            std::string path = a == kCalibration ? (i + 1 < arguments.size() ? arguments[++i] : "")
                                                 : a.substr(kCalibration.size() + 1);
            if (path.empty()) {
                fail("--calibration needs a file: --calibration FILE");
                continue;
            }
            const auto read = ReadCalibrationFile(path);
            if (const auto* card = std::get_if<CardCalibration>(&read))
                options.calibration = *card;
            else
                fail("--calibration " + path + ": " + std::get<std::string>(read));
            options.calibrationFile = std::move(path);
        } else if (a == "-h" || a == "--help" || a == "-?") {
            options.help = true;
        } else if (IsLoopbackArgument(a)) {
            if (options.loopback && options.error.empty())
                options.error = "--loopback is given more than once";
            if (a == kLoopback) {
                options.loopback = BenchSettings{};
                continue;
            }
            const auto parsed =
                ParseBenchSettings(std::string_view(a).substr(kLoopback.size() + 1));
            if (const auto* settings = std::get_if<BenchSettings>(&parsed))
                options.loopback = *settings;
            else if (options.error.empty())
                options.error = ProblemText(std::get<BenchProblem>(parsed));
        }
    }
    return options;
}

std::string ProblemText(const BenchProblem& p) {
    const std::string value = "'" + p.text + "'";
    switch (p.kind) {
    case BenchProblem::NoCircuit:
        return "--loopback= needs a circuit first, for instance --loopback=rc-lowpass";
    case BenchProblem::UnknownCircuit: {
        std::string names;
        for (const CircuitInfo& info : CircuitTable())
            names += (names.empty() ? "" : ", ") + std::string(info.commandName);
        return "unknown circuit '" + p.name + "'; the circuits are " + names;
    }
    case BenchProblem::NoValue:
        return "'" + p.name + "' needs a value: NAME=VALUE";
    case BenchProblem::UnknownName:
        return "unknown value '" + p.name + "'; a circuit takes R, L, C (as it has them) and noise";
    case BenchProblem::NotInCircuit:
        return "this circuit has no " + p.name;
    case BenchProblem::Twice:
        return p.name + " is given twice";
    case BenchProblem::NotAValue:
        if (p.name == kNoiseName)
            return "noise " + value +
                   " is not a value: give millivolts (5) or a value with its unit (5mV, 500uV)";
        return p.name + " " + value +
               " is not a value: give a number, with a prefix p n u µ m k M if you like (330n)";
    case BenchProblem::NotPositive:
        if (p.name == kNoiseName)
            return "noise " + value + " is negative";
        return p.name + " " + value + " must be positive";
    case BenchProblem::OutOfRange:
        if (p.name == kNoiseName)
            return "noise " + value + " lies above " + FormatSi(kNoiseMaxMillivolts * 1e-3, "V");
        for (Part part : {Part::R, Part::L, Part::C})
            if (p.name.size() == 1 && InfoOf(part).symbol == p.name[0])
                return p.name + " " + value + " lies outside " + Limits(InfoOf(part));
        break;
    case BenchProblem::ResonanceTooHigh:
        return "the circuit resonates at " + p.text + ", above the " +
               FormatSi(kMaxResonanceHz, "Hz") + " a sound card can show: raise L or C";
    }
    return "bad --loopback value";
}

std::string CalibrationHelp() {
    return "  --calibration <file>\n"
           "      A sound card's calibration saved from \"kalibrace…\" (right click on\n"
           "      the screen), for a classroom of like cards: it holds for this run,\n"
           "      whatever the card, instead of the one kept for the card.\n";
}

std::string LoopbackHelp() {
    std::string help =
        "  --loopback[=CIRCUIT[,NAME=VALUE...]]\n"
        "      The generator's output reaches the inputs inside the program: no cable,\n"
        "      line input or sound server is needed, and no mixer level changes. The\n"
        "      right input (R, aqua) gets the generator, the left input (L, yellow)\n"
        "      the output of CIRCUIT driven by it (right click on the screen:\n"
        "      \"virtuální obvod\"):\n";
    for (const CircuitInfo& info : CircuitTable()) {
        std::string line = "        " + std::string(info.commandName);
        line.resize(22, ' ');
        line += std::string(info.czechName) + ": " + std::string(info.output);
        std::string defaults;
        for (Part part : {Part::R, Part::L, Part::C})
            if (info.has[static_cast<std::size_t>(part)])
                defaults += std::string(defaults.empty() ? "" : " ") + InfoOf(part).symbol + "=" +
                            NoSpace(FormatSi(info.defaults[part], InfoOf(part).unit));
        if (info.kind == CircuitKind::Wire)
            help += line + ", the default\n";
        else
            help += line + "\n" + std::string(22, ' ') + "(" + defaults + ")\n";
    }
    help += "      Values in ohms, henries and farads, with the prefixes p n u µ m k M\n"
            "      and their unit if you like: R " +
            Limits(InfoOf(Part::R)) + ", L " + Limits(InfoOf(Part::L)) + ",\n      C " +
            Limits(InfoOf(Part::C)) + "; a series circuit resonates at most at " +
            FormatSi(kMaxResonanceHz, "Hz") +
            ".\n"
            "      noise=MV adds white noise of MV millivolts RMS (0 to " +
            NoSpace(FormatSi(kNoiseMaxMillivolts, "")) +
            ") to both inputs,\n"
            "      as the level readouts read it with their start-up calibration; 0 (the\n"
            "      default) is none. Example: --loopback=rlc-c,R=100,L=0.1,C=1u,noise=5\n";
    return help;
}

} // namespace duoscope

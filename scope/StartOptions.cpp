/*
 * Describes duoscope's command line as a table of option rows and turns two of its options, the
 * virtual circuit and the calibration file, into settings. A row's check function answers with a
 * problem text, empty when the value is good, so a line is judged with the same parsers that
 * LoopbackOf() and CalibrationOf() run later to get the values. ProblemText() words what the
 * circuit parser found, and LoopbackHelp() writes the circuits' help from the same tables of
 * circuits and limits, so that messages and help agree.
 */
#include "StartOptions.h"

#include "CalibrationFile.h"
#include "ResponseArguments.h"
#include "RingdownArguments.h"
#include "SiValue.h"
#include "SpectrumArguments.h"

namespace duoscope {

namespace {

// The names of the two options whose values are looked up again after the line is read; rows,
// lookups and the calibration's messages share these constants.
constexpr std::string_view kLoopback = "--loopback";
constexpr std::string_view kCalibration = "--calibration";

// Shared by the row's check and CalibrationOf(), so both word a failure alike: the option, the
// path, then the reader's own problem, as in "--calibration class.txt: ...".
std::variant<CardCalibration, std::string> ReadCalibrationOption(std::string_view path) {
    const auto read = ReadCalibrationFile(std::string(path));
    if (const auto* problem = std::get_if<std::string>(&read))
        return std::string(kCalibration) + " " + std::string(path) + ": " + *problem;
    return read;
}

// The range of a part as "MIN to MAX", quoted both by the out-of-range message and by the help.
std::string Limits(const PartInfo& info) {
    return FormatSi(info.min, info.unit) + " to " + FormatSi(info.max, info.unit);
}

// Joins a number to its unit, "100 Ω" to "100Ω", because on the command line a blank would end the
// argument. It drops the plain blank character and no other kind of space.
std::string NoSpace(std::string text) {
    std::erase(text, ' ');
    return text;
}

} // namespace

// Three outcomes: no option gives nothing, the bare option gives the default settings, and a value
// gives what it parses to.
std::optional<BenchSettings> LoopbackOf(const CommandLine& line) {
    if (!line.has(kLoopback))
        return std::nullopt;
    const std::string value = line.value(kLoopback);
    // Handled before the parser, which expects a circuit's name first; a bare --loopback has none
    // and is still valid.
    if (value.empty())
        return BenchSettings{};
    const auto parsed = ParseBenchSettings(value);
    if (const auto* settings = std::get_if<BenchSettings>(&parsed))
        return *settings;
    // A value that does not parse ends as if the option were absent. The problem itself is told by
    // the row's check in DuoscopeLine(), so this function is meant for a line that has passed it.
    return std::nullopt;
}

std::optional<std::variant<CardCalibration, std::string>> CalibrationOf(const CommandLine& line) {
    if (!line.has(kCalibration))
        return std::nullopt;
    // The row's check reads the file too but keeps just the problem text, so the file is read
    // again here. One that vanished or changed in between comes back as a problem, which is why
    // the caller still has to look at both alternatives.
    return ReadCalibrationOption(line.value(kCalibration));
}

// Builds a fresh line at every call: the program's own rows first, then the screenshot row and
// Qt's rows, which are appended afterwards.
ProgramLine DuoscopeLine() {
    // Rows refer to each other by name: needs, excludes and partOf hold option names, several of
    // them joined by "|". Renaming an option therefore means changing those strings as well. An
    // exclusion between two of the measurements is written once, in the later row: --ringdown
    // excludes --frequency-response, and --spectrum excludes both.
    ProgramLine line{
        "duoscope",
        "Usage: duoscope [options]\n"
        "Two-channel oscilloscope and sine generator on the sound card.\n",
        {
            HelpRow(),
            VersionRow(),
            {.name = std::string(kLoopback),
             .value = OptionValue::Optional,
             .valueName = "CIRCUIT[,NAME=VALUE...]",
             .help = LoopbackHelp(),
             .check =
                 [](std::string_view value) {
                     // The parser returns either settings or a BenchProblem; the settings are
                     // dropped here, as the check has only to say whether the value will do.
                     const auto parsed = ParseBenchSettings(value);
                     const auto* problem = std::get_if<BenchProblem>(&parsed);
                     return problem != nullptr ? ProblemText(*problem) : std::string();
                 }},
            {.name = std::string(kCalibration),
             .value = OptionValue::Required,
             .valueName = "FILE",
             .help = "A sound card's calibration saved from \"kalibrace…\" (right click on the "
                     "screen), for a classroom of like cards: it holds for this run, whatever "
                     "the card, instead of the one kept for the card. The readouts, records and "
                     "measurements take their volts from it.",
             .check =
                 [](std::string_view path) {
                     // Reads the whole file, not just its name, so a missing or malformed
                     // calibration is already told when the line is checked. The text names the
                     // option and the path, so nothing is added to it.
                     const auto read = ReadCalibrationOption(path);
                     const auto* problem = std::get_if<std::string>(&read);
                     return problem != nullptr ? *problem : std::string();
                 }},
            {.name = "--frequency-response",
             .value = OptionValue::Required,
             .valueName = "FROM:TO[:POINTS_PER_DECADE]",
             .help = "Measures the frequency response without a window: generator 1 plays each "
                     "frequency from FROM to TO hertz, POINTS_PER_DECADE to a decade (5, 10, 20 "
                     "or 50; 10 when left out), and L is compared with R. Points are added near "
                     "the maximum and the -3 dB points, at most 12. Progress goes to standard "
                     "error, then the results. Needs --output; no display is needed.",
             .check = ResponseArgumentProblem,
             .needs = "--output",
             .use = OptionUse::Alone},
            {.name = "--ringdown",
             .help = "Measures damped oscillations without a window: generator 1 plays a square "
                     "wave, L after each rising edge is averaged over 20 edges and fitted; fd, "
                     "tau, delta, f0 and Q go to standard error. Needs --output; the results go "
                     "beside it, into NAME-vysledky.csv; no display is needed.",
             .needs = "--output",
             .excludes = "--frequency-response",
             .use = OptionUse::Alone},
            {.name = "--spectrum",
             .value = OptionValue::Required,
             .valueName = "SECONDS",
             .help = "Measures the input's spectrum for SECONDS (0.5 to 3600) without a window: "
                     "both channels averaged over all of it into --output, the table of "
                     "harmonics of L into --harmonics and on standard error, the spectrum's "
                     "plot into --plot. Plays nothing (with --loopback the generator plays as "
                     "in the window) and changes no mixer level. Needs --output; no display is "
                     "needed.",
             .check = SpectrumSecondsProblem,
             .needs = "--output",
             .excludes = "--frequency-response|--ringdown",
             .use = OptionUse::Alone},
            {.name = "--harmonics",
             .value = OptionValue::Required,
             .valueName = "FILE.csv",
             .help = "With --spectrum: the table of harmonics as CSV: n, f [Hz], UL [mV], share "
                     "[%], share [dB], phase [°], then THD and THD+N.",
             .check = HarmonicsFileProblem,
             .partOf = "--spectrum"},
            {.name = "--square",
             .value = OptionValue::Required,
             .valueName = "HZ",
             .help = "With --ringdown: the square wave's frequency, 1 to 100 Hz (10).",
             .check = SquareHzProblem,
             .partOf = "--ringdown"},
            {.name = "--amplitude",
             .value = OptionValue::Required,
             .valueName = "MV",
             .help = "Generator 1's amplitude in millivolts as its readout shows it, above 0 up "
                     "to 1872 (full scale): 514 when left out for --frequency-response (lower it "
                     "when the results say that an input was overloaded), 100 for --ringdown.",
             .check = AmplitudeProblem,
             .partOf = "--frequency-response|--ringdown"},
            {.name = "--output",
             .value = OptionValue::Required,
             .valueName = "FILE.csv",
             .help = "The measured points as CSV: f [Hz], UL [mV], UR [mV], gain [dB] and its "
                     "standard uncertainty, phase [°] and its, and a note (added, overloaded, "
                     "unsettled, repeated); then the results and the settings as lines that "
                     "begin with #. With --ringdown the averaged ring-down: t [ms], U [mV], "
                     "fit [mV]. With --spectrum the spectrum: f [Hz], UL [mV], UR [mV], UL "
                     "[dBV], UR [dBV].",
             .check = TableFileProblem,
             .partOf = "--frequency-response|--ringdown|--spectrum"},
            {.name = "--plot",
             .value = OptionValue::Required,
             .valueName = "FILE.svg|FILE.png",
             .help = "The Bode plot as SVG or PNG, with the results marked; with --ringdown "
                     "the ring-down's plot, with --spectrum the spectrum's.",
             .check = PlotFileProblem,
             .partOf = "--frequency-response|--ringdown|--spectrum"},
            {.name = "--settle",
             .value = OptionValue::Required,
             .valueName = "S|auto",
             .help = "auto (the default): each point is measured until two windows one after "
                     "the other agree within 0.01 dB and 0.05°, at most 4 s, else it is marked "
                     "unsettled. S: the circuit settles for S seconds (0 to 10) at each point.",
             .check = SettleProblem,
             .partOf = "--frequency-response"},
            {.name = "--periods",
             .value = OptionValue::Required,
             .valueName = "N",
             .help = "Periods measured in each window, 1 to 1000, and at least 0.1 s of them; "
                     "10 when left out.",
             .check = PeriodsProblem,
             .partOf = "--frequency-response"},
            {.name = "--reference",
             .value = OptionValue::Required,
             .valueName = "R|L",
             .help = "The channel the other is compared with: R (the default, the generator "
                     "itself) or L.",
             .check = ReferenceProblem,
             .partOf = "--frequency-response"},
            {.name = "--points-per-decade",
             .value = OptionValue::Required,
             .valueName = "N",
             .help = "Points to a decade, 5, 10, 20 or 50, as the third field of "
                     "--frequency-response gives them (not both).",
             .check = PointsPerDecadeProblem,
             .partOf = "--frequency-response",
             .excludes = "--step"},
            {.name = "--step",
             .value = OptionValue::Required,
             .valueName = "HZ",
             .help = "Linear spacing instead: FROM, FROM + HZ, ... up to TO, in whole hertz "
                     "(1 to 20000), as the stepped run plays them.",
             .check = StepProblem,
             .partOf = "--frequency-response"},
        },
        {"--output", "--harmonics", "--plot", "--screenshot"}};
    // This row comes from outside, so what it may not be combined with is set here: the three
    // measurements named are duoscope's own and run without a window. The assignment replaces any
    // exclusions the row arrived with.
    OptionRow screenshot = ScreenshotRow();
    screenshot.excludes = "--frequency-response|--ringdown|--spectrum";
    line.options.push_back(std::move(screenshot));
    // The rows are moved out of what QtRows() returns, which leaves those strings empty; this
    // relies on getting a list of its own and not one shared with other callers.
    for (OptionRow& row : QtRows())
        line.options.push_back(std::move(row));
    return line;
}

// What the fields of the problem mean depends on its kind. For most kinds, name is the part of the
// value that was named and text what was typed for it, but for NotInCircuit text is the subject of
// the sentence, and for ResonanceTooHigh it is the resonance, ready to print. A new kind needs a
// case here, else it gets the general text at the end.
std::string ProblemText(const BenchProblem& p) {
    const std::string value = "'" + p.text + "'";
    switch (p.kind) {
    case BenchProblem::NoCircuit:
        return "--loopback= needs a circuit first, for instance --loopback=rc-lowpass";
    case BenchProblem::UnknownCircuit: {
        std::string names;
        // Lists the circuits by the names the command line takes, with a comma before all but the
        // first. The setting with the generators apart is added by itself after the loop.
        for (const CircuitInfo& info : CircuitTable())
            names += (names.empty() ? "" : ", ") + std::string(info.commandName);
        return "unknown circuit '" + p.name + "'; the circuits are " + names + ", and " +
               std::string(kGeneratorsName) + " wires the generators apart";
    }
    case BenchProblem::NoValue:
        return "'" + p.name + "' needs a value: NAME=VALUE";
    case BenchProblem::UnknownName:
        return "unknown value '" + p.name +
               "'; a circuit takes R, L, C (as it has them), noise and delay";
    case BenchProblem::NotInCircuit:
        // With a text the sentence names what lacks the part and which values remain; without one
        // it speaks of "this circuit".
        if (!p.text.empty())
            return p.text + " has no " + p.name + "; it takes noise and delay";
        return "this circuit has no " + p.name;
    case BenchProblem::Twice:
        return p.name + " is given twice";
    case BenchProblem::NotAValue:
        // Noise and delay come before the general text because a bare number has a unit of its own
        // there, millivolts or milliseconds, while a part's bare number is in its base unit.
        if (p.name == kNoiseName)
            return "noise " + value +
                   " is not a value: give millivolts (5) or a value with its unit (5mV, 500uV)";
        if (p.name == kDelayName)
            return "delay " + value +
                   " is not a value: give milliseconds (1.5) or a value with its unit (250us)";
        return p.name + " " + value +
               " is not a value: give a number, with a prefix p n u µ m k M if you like (330n)";
    case BenchProblem::NotPositive:
        // Noise of 0 is allowed and means none, so noise gets here only by being negative; a
        // part's value of 0 is an error as well, hence "must be positive".
        if (p.name == kNoiseName)
            return "noise " + value + " is negative";
        return p.name + " " + value + " must be positive";
    case BenchProblem::OutOfRange:
        // The limit is held in millivolts and FormatSi() is given volts, so a limit of 100 would
        // be passed as 0.1 with the unit V. The delay's limit is converted from milliseconds in
        // the same way.
        if (p.name == kNoiseName)
            return "noise " + value + " lies above " + FormatSi(kNoiseMaxMillivolts * 1e-3, "V");
        // A delay may be negative, which makes R the later channel, so its limit holds on both
        // sides of zero.
        if (p.name == kDelayName)
            return "delay " + value + " lies beyond " +
                   FormatSi(kDelayMaxMilliseconds * 1e-3, "s") + " either way";
        // Finds the part by its one-letter symbol: the name "L" selects Part::L and its range is
        // quoted. The length is tested first, so that an empty or longer name matches no part and
        // goes on to the general text.
        for (Part part : {Part::R, Part::L, Part::C})
            if (p.name.size() == 1 && InfoOf(part).symbol == p.name[0])
                return p.name + " " + value + " lies outside " + Limits(InfoOf(part));
        break;
    case BenchProblem::ResonanceTooHigh:
        // Raising either part helps because the resonance is 1 / (2π√(LC)): 0.1 H with 1 µF gives
        // about 503 Hz, and four times the capacitance halves that.
        return "the circuit resonates at " + p.text + ", above the " +
               FormatSi(kMaxResonanceHz, "Hz") + " a sound card can show: raise L or C";
    }
    // The general text, for an OutOfRange whose name is neither noise, delay nor a part's symbol,
    // and for a kind that the switch does not list.
    return "bad --loopback value";
}

// Puts the help together from fixed text and from the tables, so a circuit added to CircuitTable()
// or a changed limit shows up without an edit here. The line breaks in the fixed text are set by
// hand; longer wording needs them moved.
std::string LoopbackHelp() {
    std::string help = "The generator's output reaches the inputs inside the program: no cable,\n"
                       "line input or sound server is needed, and no mixer level changes. The\n"
                       "right input (R, aqua) gets the generator, the left input (L, yellow)\n"
                       "the output of CIRCUIT driven by it (right click on the screen:\n"
                       "\"virtuální obvod\"):\n";
    for (const CircuitInfo& info : CircuitTable()) {
        std::string line = "  " + std::string(info.commandName);
        // Pads the indented name to a column of 16 characters: "  rc-lowpass" has 12 and gets 4
        // blanks. resize() also cuts, so a command name must stay within 13 characters to keep its
        // end and a blank after it.
        line.resize(16, ' ');
        line += std::string(info.czechName) + ": " + std::string(info.output);
        std::string defaults;
        // Collects the defaults of just those parts the circuit has, as "R=... C=..." in the order
        // R, L, C. The blanks inside the values are removed, so the pairs read as they would be
        // typed and the blank between them stays the only separator.
        for (Part part : {Part::R, Part::L, Part::C})
            if (info.has[static_cast<std::size_t>(part)])
                defaults += std::string(defaults.empty() ? "" : " ") + InfoOf(part).symbol + "=" +
                            NoSpace(FormatSi(info.defaults[part], InfoOf(part).unit));
        // The wire has no parts, so a line of defaults would be an empty pair of brackets; it is
        // marked as the default circuit instead. Other circuits get their defaults on a second
        // line, indented to the same column of 16.
        if (info.kind == CircuitKind::Wire)
            help += line + ", the default\n";
        else
            help += line + "\n" + std::string(16, ' ') + "(" + defaults + ")\n";
    }
    // The limits of noise and delay are printed here in millivolts and milliseconds with an empty
    // unit, since the text around them names the unit; ProblemText() converts the same constants
    // to volts and seconds.
    help += "Values in ohms, henries and farads, with the prefixes p n u µ m k M\n"
            "and their unit if you like: R " +
            Limits(InfoOf(Part::R)) + ", L " + Limits(InfoOf(Part::L)) + ",\nC " +
            Limits(InfoOf(Part::C)) + "; a series circuit resonates at most at " +
            FormatSi(kMaxResonanceHz, "Hz") +
            ".\n"
            "noise=MV adds white noise of MV millivolts RMS (0 to " +
            NoSpace(FormatSi(kNoiseMaxMillivolts, "")) +
            ") to both inputs,\n"
            "as the level readouts read it with their start-up calibration; 0 (the\n"
            "default) is none. Example: --loopback=rlc-c,R=100,L=0.1,C=1u,noise=5\n"
            "delay=MS makes L arrive MS milliseconds after R (negative: R after L),\n"
            "in whole samples, at most " +
            NoSpace(FormatSi(kDelayMaxMilliseconds, "")) +
            " ms either way: --loopback=wire,delay=1ms\n"
            "generators, in a circuit's stead, takes the generators apart: R gets\n"
            "generator 1 alone, L generator 2 alone\n(\"" +
            std::string(kGeneratorsCzechName) +
            "\"), for Lissajous figures of two\nfrequencies; what the output plays is their "
            "sum, as always:\n--loopback=generators[,noise=MV][,delay=MS]";
    return help;
}

} // namespace duoscope

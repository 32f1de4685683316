/*
 * Reads the command line's texts for a response run in two stages. The functions ending in Problem
 * each judge one option alone and return a message that names it, or an empty string.
 * ApplyResponseOptions then writes the values into the plan and the settings, and reports only
 * conflicts between options, so the single checks have to come first. Limits of the plan are left
 * to CheckPlan, which keeps them in one place.
 */
#include "ResponseArguments.h"

#include "GeneratorAmplitude.h"
#include "IntText.h"
#include "NumberText.h"
#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace duoscope {

namespace {

std::optional<int> WholeNumber(std::string_view field) {
    // Only digits: ParseIntText also takes blanks and a sign.
    if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return ParseIntText(field);
}

// The file name's suffix in small letters: "svg" of "dir/Plot.SVG".
std::string Suffix(std::string_view path) {
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is the name. Cutting
    // the folders off first keeps a dot in "run.1/plot" from passing for a suffix.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    std::string suffix(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1));
    for (char& c : suffix)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return suffix;
}

// A decimal number, "0.25" or "0,25", and nothing else.
std::optional<double> Decimal(std::string_view field) {
    std::string text(field);
    std::replace(text.begin(), text.end(), ',', '.');
    // No sign or exponent gets through, so the result is never negative and SettleProblem needs to
    // test only the upper limit. Texts such as "1.2.3" pass this line and are left to
    // ParseFiniteNumber.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
        return std::nullopt;
    return ParseFiniteNumber(text);
}

std::string Quoted(std::string_view text) {
    return ", ne \"" + std::string(text) + "\"";
}

} // namespace

std::variant<PlanSettings, std::string> ParseResponseArgument(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t at = 0;;) {
        const std::size_t colon = text.find(':', at);
        // Empty fields are kept: "20:" gives "20" and "", and WholeNumber refuses the second. For
        // the last field the count is larger than what remains, and substr stops at the end.
        fields.push_back(text.substr(at, colon - at));
        if (colon == std::string_view::npos)
            break;
        at = colon + 1;
    }
    const std::string usage = "očekává se OD:DO[:BODŮ_NA_DEKÁDU] v celých hertzích, "
                              "například 20:20000:10, ne \"" +
                              std::string(text) + "\"";
    if (fields.size() < 2 || fields.size() > 3)
        return usage;
    PlanSettings s;
    s.spacing = Spacing::Logarithmic;
    const auto from = WholeNumber(fields[0]);
    const auto to = WholeNumber(fields[1]);
    const auto perDecade = fields.size() == 3 ? WholeNumber(fields[2]) : std::optional<int>(10);
    if (!from || !to || !perDecade)
        return usage;
    s.fromHz = *from;
    s.toHz = *to;
    s.pointsPerDecade = *perDecade;
    // Here the fields are numbers but the plan may still be impossible: "500:100" reads well and
    // gets the message that from must be below to.
    if (const auto error = CheckPlan(s))
        return std::string(PlanErrorText(*error));
    return s;
}

std::string ResponseArgumentProblem(std::string_view text) {
    const auto parsed = ParseResponseArgument(text);
    if (const auto* message = std::get_if<std::string>(&parsed))
        return "--frequency-response: " + *message;
    return {};
}

std::string SettleProblem(std::string_view text) {
    if (text == "auto")
        return {};
    const auto seconds = Decimal(text);
    if (seconds && *seconds <= kMaxSettleSeconds)
        return {};
    return "--settle: doba ustálení v sekundách od 0 do 10, nebo auto" + Quoted(text);
}

std::string PeriodsProblem(std::string_view text) {
    const auto n = WholeNumber(text);
    // The sign is already refused by WholeNumber, so the lower limit is there for "0".
    if (n && *n >= 1 && *n <= kMaxPeriods)
        return {};
    return "--periods: počet měřených period, celé číslo od 1 do 1000" + Quoted(text);
}

std::string ReferenceProblem(std::string_view text) {
    if (text == "R" || text == "L")
        return {};
    return "--reference: referenční kanál R nebo L" + Quoted(text);
}

std::string PointsPerDecadeProblem(std::string_view text) {
    PlanSettings plan;
    // Unreadable text becomes 0, which is not an allowed density, so it fails like a wrong number.
    // The default range passes CheckPlan, so a fault can come only from this field.
    plan.pointsPerDecade = WholeNumber(text).value_or(0);
    if (!CheckPlan(plan))
        return {};
    return "--points-per-decade: počet bodů na dekádu je 5, 10, 20 nebo 50" + Quoted(text);
}

std::string StepProblem(std::string_view text) {
    PlanSettings plan;
    plan.spacing = Spacing::Linear;
    // 0 lies below the smallest step, so unreadable text is refused by the same check.
    plan.stepHz = WholeNumber(text).value_or(0);
    if (!CheckPlan(plan))
        return {};
    return "--step: krok v celých hertzích od 1 do 20000" + Quoted(text);
}

// A conflict returns before the plan, the settings or the amplitude is touched. A text that cannot
// be read is not reported here: the value it would have set stays as the caller passed it.
std::string ApplyResponseOptions(const ResponseOptions& o, std::string_view response,
                                 PlanSettings& plan, ResponseSettings& settings,
                                 double& amplitudeMillivolts) {
    // Two colons mean that the range carries its own points per decade, as in "20:20000:10".
    const bool perDecadeInRange = std::count(response.begin(), response.end(), ':') == 2;
    if (!o.pointsPerDecade.empty()) {
        if (perDecadeInRange)
            return "--points-per-decade: body na dekádu už udává --frequency-response "
                   "OD:DO:BODŮ_NA_DEKÁDU";
        plan.pointsPerDecade = WholeNumber(o.pointsPerDecade).value_or(plan.pointsPerDecade);
    }
    if (!o.step.empty()) {
        if (perDecadeInRange)
            return "--step: lineární krok nejde s body na dekádu v --frequency-response";
        plan.spacing = Spacing::Linear;
        plan.stepHz = WholeNumber(o.step).value_or(plan.stepHz);
    }
    if (const auto mv = ReadAmplitudeMv(o.amplitude))
        amplitudeMillivolts = *mv;
    // Set even when no amplitude option was given, so that the counts match the millivolts the
    // caller passed in.
    settings.amplitude = AmplitudeCounts(amplitudeMillivolts);
    // With "auto" the fixed time in settleSeconds stays as it was. An empty option matches neither
    // branch and changes nothing.
    if (o.settle == "auto") {
        settings.autoSettle = true;
    } else if (const auto seconds = Decimal(o.settle)) {
        settings.autoSettle = false;
        settings.settleSeconds = *seconds;
    }
    if (const auto n = WholeNumber(o.periods))
        settings.periods = *n;
    // Any text but "L" selects the right channel, so this relies on ReferenceProblem having
    // refused the others.
    if (!o.reference.empty())
        settings.reference = o.reference == "L" ? Reference::Left : Reference::Right;
    return {};
}

std::string TableFileProblem(std::string_view path) {
    // Only the name is judged, in either letter case, and no file is opened. A name without a dot
    // has an empty suffix and is refused.
    if (Suffix(path) == "csv")
        return {};
    return "--output: tabulka se ukládá jako .csv, ne \"" + std::string(path) + "\"";
}

std::string PlotFileProblem(std::string_view path) {
    const std::string suffix = Suffix(path);
    if (suffix == "svg" || suffix == "png")
        return {};
    return "--plot: graf se ukládá jako .svg nebo .png, ne \"" + std::string(path) + "\"";
}

} // namespace duoscope

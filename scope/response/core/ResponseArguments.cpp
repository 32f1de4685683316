#include "ResponseArguments.h"

#include "IntText.h"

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
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    std::string suffix(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1));
    for (char& c : suffix)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return suffix;
}

} // namespace

std::variant<PlanSettings, std::string> ParseResponseArgument(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t at = 0;;) {
        const std::size_t colon = text.find(':', at);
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

std::string TableFileProblem(std::string_view path) {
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

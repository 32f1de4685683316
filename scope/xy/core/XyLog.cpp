#include "XyLog.h"

#include "DecimalText.h"

#include <algorithm>

namespace duoscope {

namespace {

void Field(std::string& out, double value, int decimals, bool known = true) {
    out += ',';
    if (known)
        AppendFixed(out, value, decimals);
}

// A field with commas or quotes in quotes, its quotes doubled.
void TextField(std::string& out, std::string_view text) {
    out += ',';
    if (text.find_first_of(",\"\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '\n')
            c = ' ';
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string XyLogLine(const XyReadings& r, std::string_view time, std::string_view note) {
    std::string out(time);
    Field(out, r.left.hz, 2, r.left.periodic());
    Field(out, r.right.hz, 2, r.right.periodic());
    Field(out, r.left.rmsMillivolts, 3, r.left.periodic());
    Field(out, r.right.rmsMillivolts, 3, r.right.periodic());
    Field(out, r.amplitudeRatio, 4, r.bothPeriodic);
    Field(out, r.ratioDb, 2, r.bothPeriodic);
    Field(out, r.phaseDegrees, 2, r.sameFrequency);
    Field(out, r.figureDegrees, 1, r.sameFrequency && r.figureRead);
    out += ',';
    if (r.bothPeriodic && r.onFraction)
        out += std::to_string(r.fraction.p) + ":" + std::to_string(r.fraction.q);
    Field(out, r.delayMilliseconds, 3, r.delay.found);
    TextField(out, note);
    out += '\n';
    return out;
}

std::optional<std::string> AppendToXyLog(std::optional<std::string_view> existing,
                                         std::string_view line) {
    std::string out;
    if (!existing || existing->empty()) {
        out = kXyLogHeader;
    } else {
        if (!existing->starts_with(kXyLogHeader))
            return std::nullopt;
        out = *existing;
        if (out.back() != '\n')
            out += '\n';
    }
    out += line;
    return out;
}

std::optional<int> XyLogLines(std::string_view log) {
    if (!log.starts_with(kXyLogHeader))
        return std::nullopt;
    const std::string_view rest = log.substr(kXyLogHeader.size());
    return static_cast<int>(std::count(rest.begin(), rest.end(), '\n')) +
           (rest.empty() || rest.back() == '\n' ? 0 : 1);
}

} // namespace duoscope

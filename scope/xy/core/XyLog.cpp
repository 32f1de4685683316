#include "XyLog.h"

#include "DecimalText.h"

#include <algorithm>

namespace duoscope {

namespace {

std::string Fixed(double value, int decimals, bool known = true) {
    std::string out;
    if (known)
        AppendFixed(out, value, decimals);
    return out;
}

void Quoted(std::string& out, std::string_view text) {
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

const std::string& XyLogHeader() {
    static const std::string header = [] {
        std::string out;
        for (const char* column : kXyLogColumns) {
            if (!out.empty())
                out += ',';
            out += column;
        }
        return out + '\n';
    }();
    return header;
}

XyLogCells XyLogRow(const XyReadings& r, std::string_view time, std::string_view note) {
    XyLogCells cells;
    cells[0] = time;
    cells[1] = Fixed(r.left.hz, 2, r.left.periodic());
    cells[2] = Fixed(r.right.hz, 2, r.right.periodic());
    cells[3] = Fixed(r.left.rmsMillivolts, 3, r.left.periodic());
    cells[4] = Fixed(r.right.rmsMillivolts, 3, r.right.periodic());
    cells[5] = Fixed(r.amplitudeRatio, 4, r.bothPeriodic);
    cells[6] = Fixed(r.ratioDb, 2, r.bothPeriodic);
    cells[7] = Fixed(r.phaseDegrees, 2, r.sameFrequency);
    cells[8] = Fixed(r.figureDegrees, 1, r.sameFrequency && r.figureRead);
    if (r.bothPeriodic && r.onFraction)
        cells[9] = std::to_string(r.fraction.p) + ":" + std::to_string(r.fraction.q);
    cells[10] = Fixed(r.delayMilliseconds, 3, r.delay.found);
    cells[11] = note;
    return cells;
}

std::string XyLogLine(const XyLogCells& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ',';
        Quoted(out, cells[i]);
    }
    out += '\n';
    return out;
}

std::string XyLogTabs(const std::vector<XyLogCells>& rows) {
    std::string out;
    const auto line = [&out](const auto& cells) {
        bool first = true;
        for (const auto& cell : cells) {
            if (!first)
                out += '\t';
            first = false;
            for (char c : std::string_view(cell))
                out += c == '\t' || c == '\n' ? ' ' : c;
        }
        out += '\n';
    };
    line(kXyLogColumns);
    for (const XyLogCells& row : rows)
        line(row);
    return out;
}

std::optional<std::string> AppendToXyLog(std::optional<std::string_view> existing,
                                         std::string_view line) {
    std::string out;
    if (!existing || existing->empty()) {
        out = XyLogHeader();
    } else {
        if (!existing->starts_with(XyLogHeader()))
            return std::nullopt;
        out = *existing;
        if (out.back() != '\n')
            out += '\n';
    }
    out += line;
    return out;
}

std::optional<int> XyLogLines(std::string_view log) {
    if (!log.starts_with(XyLogHeader()))
        return std::nullopt;
    const std::string_view rest = log.substr(XyLogHeader().size());
    return static_cast<int>(std::count(rest.begin(), rest.end(), '\n')) +
           (rest.empty() || rest.back() == '\n' ? 0 : 1);
}

} // namespace duoscope

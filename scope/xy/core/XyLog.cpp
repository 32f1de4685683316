/*
 * Turns XY readings into rows of text cells and keeps those rows as a CSV log. A row holds dot
 * decimals, and the log line, the tab-joined text and the on-screen table each convert a copy of
 * it. A log is known by its exact header alone, which also settles the style of an appended row
 * and where the counting of lines starts.
 */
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

// The cells that hold numbers: all but the time, the fraction and the note.
bool Numeric(std::size_t column) {
    // The indexes follow kXyLogColumns: a column inserted there shifts this test, XyLogRow and
    // XyLogShown together.
    return column >= 1 && column <= 10 && column != 9;
}

std::string WithDecimal(std::string cell, char decimal) {
    for (char& c : cell)
        if (c == '.')
            c = decimal;
    return cell;
}

void Quoted(std::string& out, std::string_view text, char separator) {
    if (text.find_first_of(std::string{separator, '"', '\n'}) == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        // Even inside quotes a line break becomes a space, because XyLogLines counts rows by their
        // '\n'.
        if (c == '\n')
            c = ' ';
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

// XyLogStyleOf compares logs with these very bytes, so renaming a column makes existing logs
// unrecognised.
std::string XyLogHeader(const XyLogStyle& style) {
    std::string out;
    for (const char* column : kXyLogColumns) {
        if (!out.empty())
            out += style.separator;
        out += column;
    }
    return out + '\n';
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
    // A ratio that is merely near a fraction leaves the cell empty; only one on the fraction is
    // written, as in "3:2".
    if (r.bothPeriodic && r.onFraction)
        cells[9] = std::to_string(r.fraction.p) + ":" + std::to_string(r.fraction.q);
    cells[10] = Fixed(r.delayMilliseconds, 3, r.delay.found);
    cells[11] = note;
    return cells;
}

XyLogCells XyLogShown(const XyLogCells& cells) {
    XyLogCells shown = cells;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!Numeric(i))
            continue;
        std::string cell = WithDecimal(shown[i], ',');
        if (!cell.empty() && cell[0] == '-')
            cell.replace(0, 1, "\u2212");
        shown[i] = cell;
    }
    // Relies on a fraction cell that isn't empty holding a colon: "3:2" becomes "3 : 2", while
    // without one replace would throw.
    if (!shown[9].empty())
        shown[9].replace(shown[9].find(':'), 1, " : ");
    return shown;
}

std::string XyLogLine(const XyLogCells& cells, const XyLogStyle& style) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += style.separator;
        // Decimals are converted before quoting, so a decimal equal to the separator would put the
        // number in quotes.
        Quoted(out, Numeric(i) ? WithDecimal(cells[i], style.decimal) : cells[i], style.separator);
    }
    out += '\n';
    return out;
}

std::string XyLogTabs(const std::vector<XyLogCells>& rows, char decimal) {
    std::string out;
    // Generic because the header's cells are C strings and a row's are std::string. Nothing is
    // quoted here; tabs and line breaks inside a cell turn into spaces, which keeps the columns
    // aligned.
    const auto line = [&out](const auto& cells, char point) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                out += '\t';
            std::string cell{std::string_view(cells[i])};
            if (Numeric(i))
                cell = WithDecimal(cell, point);
            for (char c : cell)
                out += c == '\t' || c == '\n' ? ' ' : c;
        }
        out += '\n';
    };
    line(kXyLogColumns, '.');
    for (const XyLogCells& row : rows)
        line(row, decimal);
    return out;
}

std::optional<XyLogStyle> XyLogStyleOf(std::string_view log) {
    // The header's closing '\n' is part of the match, so a header without it is not taken for a
    // log.
    for (const XyLogStyle& style : {kXyLogFile, kXyLogSpreadsheet})
        if (log.starts_with(XyLogHeader(style)))
            return style;
    return std::nullopt;
}

std::optional<std::string> AppendToXyLog(std::optional<std::string_view> existing,
                                         const XyLogCells& row, const XyLogStyle& style) {
    std::string out;
    XyLogStyle own = style;
    // An empty file counts as a new one and gets a header.
    if (!existing || existing->empty()) {
        out = XyLogHeader(style);
    } else {
        const auto found = XyLogStyleOf(*existing);
        if (!found)
            return std::nullopt;
        // The header found overrides the `style` argument, so one log never mixes separators.
        own = *found;
        out = *existing;
        // Completes a last line that lacks its end, or the new row would run on from it.
        if (out.back() != '\n')
            out += '\n';
    }
    out += XyLogLine(row, own);
    return out;
}

std::optional<int> XyLogLines(std::string_view log) {
    const auto style = XyLogStyleOf(log);
    if (!style)
        return std::nullopt;
    const std::string_view rest = log.substr(XyLogHeader(*style).size());
    // A last line without '\n' still counts: "a\nb" gives 1 + 1 = 2, and a bare header gives 0.
    return static_cast<int>(std::count(rest.begin(), rest.end(), '\n')) +
           (rest.empty() || rest.back() == '\n' ? 0 : 1);
}

} // namespace duoscope

/*
 * Turns response points into text cells, and those into a table. ResponseRowCells makes the plain
 * row; ResponseShownCells rewrites that row for the window, while ResponseTableText joins plain
 * rows and puts in the style's decimal sign as it copies them. Cells are filled by index, so their
 * order here must match both lists of column names in the header.
 */
#include "ResponseTable.h"

#include "DecimalText.h"

#include <cmath>

namespace duoscope {

ResponseRow ResponseRowCells(const ResponsePoint& p) {
    ResponseRow cells;
    // A whole frequency gets no decimals: 1000 gives "1000", 1234.5 gives "1234.500".
    AppendFixed(cells[0], p.hz, p.hz == std::floor(p.hz) ? 0 : 3);
    AppendFixed(cells[1], p.leftMv, 3);
    AppendFixed(cells[2], p.rightMv, 3);
    AppendFixed(cells[3], p.gainDb, 3);
    // The gain decides, not the uncertainty itself: without a finite gain this cell stays empty.
    if (std::isfinite(p.gainDb))
        AppendFixed(cells[4], p.gainUncertaintyDb, 4);
    AppendFixed(cells[5], p.phaseDeg, 2);
    if (std::isfinite(p.phaseDeg))
        AppendFixed(cells[6], p.phaseUncertaintyDeg, 3);
    for (const auto& [on, word] : {std::pair{p.added, kAddedNote},
                                   {p.overloaded, kOverloadedNote},
                                   {p.unsettled, kUnsettledNote},
                                   {p.repeated, kRepeatedNote}})
        if (on)
            cells[7] += (cells[7].empty() ? "" : " ") + std::string(word);
    return cells;
}

ResponseRow ResponseShownCells(const ResponsePoint& p) {
    ResponseRow cells = ResponseRowCells(p);
    for (std::string& cell : cells) {
        std::string shown;
        for (char c : cell) {
            // "-3.010" becomes "−3,010"; the minus sign takes several bytes in UTF-8, hence the
            // second string.
            if (c == '-')
                shown += "\u2212";
            else
                shown += c == '.' ? ',' : c;
        }
        cell = std::move(shown);
    }
    return cells;
}

std::string ResponseTableText(std::span<const ResponsePoint> points, const TableStyle& style) {
    std::string out;
    bool first = true;
    const std::span<const char* const> columns =
        style.shownColumns ? std::span<const char* const>(kResponseShownColumns)
                           : std::span<const char* const>(kResponseColumns);
    for (const char* column : columns) {
        if (!first)
            out += style.separator;
        out += column;
        first = false;
    }
    out += '\n';
    for (const ResponsePoint& p : points) {
        first = true;
        for (const std::string& cell : ResponseRowCells(p)) {
            if (!first)
                out += style.separator;
            // Fields are not quoted, so the separator must differ from the decimal sign.
            for (char c : cell)
                out += c == '.' ? style.decimal : c;
            first = false;
        }
        out += '\n';
    }
    return out;
}

std::string ResponseTableText(std::span<const ResponsePoint> points, char separator) {
    TableStyle style;
    style.separator = separator;
    return ResponseTableText(points, style);
}

} // namespace duoscope

#include "ResponseTable.h"

#include "DecimalText.h"

namespace duoscope {

ResponseRow ResponseRowCells(const ResponsePoint& p) {
    ResponseRow cells;
    cells[0] = std::to_string(p.hz);
    AppendFixed(cells[1], p.leftMv, 3);
    AppendFixed(cells[2], p.rightMv, 3);
    AppendFixed(cells[3], p.gainDb, 3);
    AppendFixed(cells[4], p.phaseDeg, 2);
    return cells;
}

ResponseRow ResponseShownCells(const ResponsePoint& p) {
    ResponseRow cells = ResponseRowCells(p);
    for (std::string& cell : cells) {
        std::string shown;
        for (char c : cell) {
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

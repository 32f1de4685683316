#include "ResponseTable.h"

#include "DecimalText.h"

#include <cmath>

namespace duoscope {

std::array<std::string, std::size(kResponseColumns)> ResponseRowCells(const ResponsePoint& p) {
    std::array<std::string, std::size(kResponseColumns)> cells;
    if (p.hz == std::floor(p.hz))
        AppendFixed(cells[0], p.hz, 0);
    else
        AppendFixed(cells[0], p.hz, 3);
    AppendFixed(cells[1], p.leftMv, 3);
    AppendFixed(cells[2], p.rightMv, 3);
    AppendFixed(cells[3], p.gainDb, 3);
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

std::string ResponseTableText(std::span<const ResponsePoint> points, char separator) {
    std::string out;
    bool first = true;
    for (const char* column : kResponseColumns) {
        if (!first)
            out += separator;
        out += column;
        first = false;
    }
    out += '\n';
    for (const ResponsePoint& p : points) {
        first = true;
        for (const std::string& cell : ResponseRowCells(p)) {
            if (!first)
                out += separator;
            out += cell;
            first = false;
        }
        out += '\n';
    }
    return out;
}

} // namespace duoscope

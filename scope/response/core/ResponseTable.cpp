#include "ResponseTable.h"

#include "DecimalText.h"

namespace duoscope {

std::array<std::string, std::size(kResponseColumns)> ResponseRowCells(const ResponsePoint& p) {
    std::array<std::string, std::size(kResponseColumns)> cells;
    cells[0] = std::to_string(p.hz);
    AppendFixed(cells[1], p.leftMv, 3);
    AppendFixed(cells[2], p.rightMv, 3);
    AppendFixed(cells[3], p.gainDb, 3);
    AppendFixed(cells[4], p.phaseDeg, 2);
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

#include "ResponseTable.h"

#include <array>
#include <charconv>
#include <cmath>

namespace duoscope {

void AppendFixed(std::string& out, double value, int decimals) {
    if (!std::isfinite(value))
        return;
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                 std::chars_format::fixed, decimals);
    std::string_view text(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
    // "-0.000" says less than "0.000".
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string_view::npos)
        text.remove_prefix(1);
    out.append(text);
}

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

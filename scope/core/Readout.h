#pragma once

#include <cstddef>
#include <string_view>

namespace duoscope {

// A readout's text, kept in place so that a frame allocates nothing; the
// window copies it into its edit box.
struct Readout {
    char text[16] = {};
};

// Appends `tail` after the first `used` characters, cutting what does not
// fit; returns the new length.
inline std::size_t AppendText(Readout& out, std::size_t used, std::string_view tail) {
    for (char c : tail) {
        if (used + 1 >= sizeof out.text)
            break;
        out.text[used++] = c;
    }
    out.text[used] = '\0';
    return used;
}

} // namespace duoscope

/*
 * Formats readout numbers through one snprintf call; the string version runs it on a 64-byte stack
 * buffer, so text is cut at 63 characters.
 */
#include "ReadoutText.h"

#include <cstdio>

std::size_t FormatFixedTo(char* out, std::size_t size, double value, int width, int decimals) {
    if (size == 0)
        return 0;
    int n = std::snprintf(out, size, "%*.*f", width, decimals, value);
    if (n < 0) {
        out[0] = '\0';
        return 0;
    }
    // snprintf returns the length it wanted, so a cut text counts as size - 1.
    return static_cast<std::size_t>(n) < size ? static_cast<std::size_t>(n) : size - 1;
}

std::string FormatFixed(double value, int width, int decimals) {
    char buf[64];
    std::size_t n = FormatFixedTo(buf, sizeof buf, value, width, decimals);
    return std::string(buf, n);
}

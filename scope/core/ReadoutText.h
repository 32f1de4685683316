#pragma once

#include <cstddef>
#include <string>

// A readout number: right-aligned in at least `width` characters with
// `decimals` fixed decimals, as printf's "%*.*f" writes it.
std::string FormatFixed(double value, int width, int decimals);

// The same into a caller's buffer, for paths that must not allocate.
// Returns the number of characters written (without the terminating zero).
std::size_t FormatFixedTo(char* out, std::size_t size, double value, int width, int decimals);

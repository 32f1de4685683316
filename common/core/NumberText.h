#pragma once

#include <optional>
#include <string_view>

// A number given on the command line or in a file: the whole text one
// decimal number, read in the C locale whatever the user's, and finite.
std::optional<double> ParseFiniteNumber(std::string_view text);

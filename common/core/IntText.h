#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whole numbers typed into a control: optional leading blanks, an optional
// sign and decimal digits. Anything else, an empty text or a value outside
// 32 bits is not a number.
std::optional<std::int32_t> ParseIntText(std::string_view text);

// The platform's conversion error for a text that is not a whole number.
std::string NotValidIntegerMessage(std::string_view text);

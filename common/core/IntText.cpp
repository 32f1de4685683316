/*
 * Reads typed text into a 32-bit integer in one pass from left to right, and builds the message
 * for text that is refused.
 */
#include "IntText.h"

std::optional<std::int32_t> ParseIntText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Blanks alone or a lone sign leave no digits.
    if (i == text.size())
        return std::nullopt;
    // Accumulate as a negative number so that -2147483648 fits.
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 - (c - '0');
        // Checked after each digit, so the 64-bit total cannot overflow however long the text is.
        if (value < -2147483648LL)
            return std::nullopt;
    }
    if (!negative) {
        value = -value;
        // An unsigned 2147483648 passes the check in the loop and is caught here.
        if (value > 2147483647LL)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::string NotValidIntegerMessage(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    return message;
}

/*
 * Fixes how the text helpers read and print numbers: strict parsing of a 32-bit integer, the
 * message for refused text, and fixed-decimal output padded on the left.
 */
#include "IntText.h"
#include "ReadoutText.h"

#include <gtest/gtest.h>

TEST(IntText, AcceptsBlanksSignAndDigitsOnly) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"514", 514},
        {"   42", 42},
        {"+7", 7},
        {"-7", -7},
        {"  -0012", -12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+ 5", std::nullopt},
        {"4.0", std::nullopt},
        {"12 ", std::nullopt},
        {"1e3", std::nullopt},
        {"$FF", std::nullopt},
        {"0x10", std::nullopt},
        {"\t5", std::nullopt},
    };
    // Comparing optionals tells a parsed 0 from a refusal, and the quotes in the failure text make
    // blanks visible.
    for (const auto& c : cases)
        EXPECT_EQ(ParseIntText(c.text), c.value) << '"' << c.text << '"';
}

TEST(IntText, MessageQuotesTheTextAsTyped) {
    EXPECT_EQ(NotValidIntegerMessage(" 4.0"), "' 4.0' is not a valid integer value");
    EXPECT_EQ(NotValidIntegerMessage(""), "'' is not a valid integer value");
}

// The width is a minimum: 1234.5 in width 3 still prints four digits. Exact ties go to the even
// digit, so -2.25 becomes -2.2.
TEST(ReadoutText, RightAlignedWithFixedDecimals) {
    const struct {
        double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {0.0, 5, 1, "  0.0"},   {99.96, 5, 1, "100.0"},  {1.0, 4, 2, "1.00"},
        {10.0, 3, 0, " 10"},    {100.0, 3, 0, "100"},    {0.5, 3, 1, "0.5"},
        {1234.5, 3, 0, "1234"}, {-2.25, 6, 1, "  -2.2"}, {2.5, 1, 0, "2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text) << c.value;
}

TEST(ReadoutText, NeverWritesPastTheBuffer) {
    char buf[4] = {'x', 'x', 'x', 'x'};
    // Four bytes hold three digits and the terminator. The result counts what was stored, 3, not
    // the six digits of the full text.
    EXPECT_EQ(FormatFixedTo(buf, sizeof buf, 123456.0, 1, 0), 3u);
    EXPECT_STREQ(buf, "123");
}

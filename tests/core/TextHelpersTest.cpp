/*
 * Runs the number readers and formatters over tables of input and expected text. ParseIntText()
 * goes from text to a value or nullopt, and its message quotes the refused text. FormatFixed() and
 * its buffer form pad to a width with a decimal point, while the Czech formatters use a comma, a
 * true minus sign and plural forms. The tables hold mostly edge cases: limits, ties, signs that
 * round away and values that are not finite.
 */
#include "CzechText.h"
#include "IntText.h"
#include "ReadoutText.h"

#include <gtest/gtest.h>

#include <cmath>

// Spaces may lead, then comes at most one sign, then digits up to the very end. A tab, a blank
// after the sign or a trailing blank is refused, and so is a value one past either 32-bit limit.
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
    for (const auto& c : cases)
        EXPECT_EQ(ParseIntText(c.text), c.value) << '"' << c.text << '"';
}

TEST(IntText, MessageQuotesTheTextAsTyped) {
    EXPECT_EQ(NotValidIntegerMessage(" 4.0"), "' 4.0' is not a valid integer value");
    EXPECT_EQ(NotValidIntegerMessage(""), "'' is not a valid integer value");
}

// Width is a minimum: 1234.5 in 3 places still gives all of "1234". Exact halves go to the even
// digit, so 2.5 becomes "2" and -2.25 becomes "-2.2".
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

// Four bytes hold three digits and the terminating zero; the returned 3 counts only the characters
// kept, not the six the number has.
TEST(ReadoutText, NeverWritesPastTheBuffer) {
    char buf[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(FormatFixedTo(buf, sizeof buf, 123456.0, 1, 0), 3u);
    EXPECT_STREQ(buf, "123");
}

// A value that rounds to zero loses its minus, and NaN or infinity becomes a dash.
TEST(CzechText, DecimalCommaMinusSignAndPlurals) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } numbers[] = {
        {437.71, 1, "437,7"},     {-3.0103, 2, "\u22123,01"}, {-0.0001, 3, "0,000"},
        {12.0, 0, "12"},          {1e6, 2, "1000000,00"},     {std::nan(""), 2, "\u2013"},
        {-INFINITY, 1, "\u2013"},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(CzechDecimal(c.value, c.decimals), c.text) << c.value;
    // Grouping starts at five digits, so 4410 stays whole. Digits are counted after rounding:
    // 99999.5 becomes 100000 first and is then split.
    const struct {
        double value;
        int decimals;
        const char* text;
    } grouped[] = {
        {13200.0, 2, "13\u00A0200,00"},     {4410.0, 0, "4410"},
        {-65536.0, 0, "\u221265\u00A0536"}, {1234567.891, 1, "1\u00A0234\u00A0567,9"},
        {99999.5, 0, "100\u00A0000"},       {std::nan(""), 2, "\u2013"},
    };
    for (const auto& c : grouped)
        EXPECT_EQ(CzechGrouped(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(CzechQuantity(9, 0, "%"), "9 %");
    EXPECT_EQ(CzechQuantity(-33.891, 2, "dB"), "\u221233,89 dB");

    // The form follows the whole count, not its last digit: 21 and 22 take the same form as 5.
    const struct {
        long long count;
        const char* text;
    } counts[] = {{0, "0 bodů"}, {1, "1 bod"},    {2, "2 body"},   {4, "4 body"},
                  {5, "5 bodů"}, {11, "11 bodů"}, {21, "21 bodů"}, {22, "22 bodů"}};
    for (const auto& c : counts)
        EXPECT_EQ(CzechCount(c.count, "bod", "body", "bodů"), c.text) << c.count;
}

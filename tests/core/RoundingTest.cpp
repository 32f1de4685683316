/*
 * Pins down RoundHalfEven: ties go to the even neighbour, values beyond int stop at the nearer
 * limit, and NaN gives 0.
 */
#include "Rounding.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {-0.5, 0},
                 {-1.5, -2},
                 {-2.5, -2},
                 {2.4999, 2},
                 {2.5001, 3},
                 {-2.5001, -3},
                 {1e12, 2147483647},
                 {-1e12, -2147483647 - 1}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    // The even neighbour, 2147483648, does not fit an int, so the limit is expected.
    EXPECT_EQ(RoundHalfEven(2147483647.5), 2147483647);
    EXPECT_EQ(RoundHalfEven(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
    EXPECT_EQ(RoundHalfEven(3.5L), 4);
    EXPECT_EQ(RoundHalfEven(-3.5L), -4);
}

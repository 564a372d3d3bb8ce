/*
 * Checks the encoder's quantisation and zigzag tables. kZigZag must list each position as 8 *
 * column + row. Divisors must follow QualityFactor from quality 1 to 100, and quality 0 must give
 * the standard tables. Dividing any coefficient by any divisor in double must round exactly as the
 * extended-precision quotient does.
 */
#include "jkav/tables.h"

#include <gtest/gtest.h>

#include <cmath>

#include "jkav/fast_round.h"

namespace kav::jkav {
namespace {

TEST(JkavTables, ZigZagIsTheStandardSequenceWithUAsColumn) {
    // The standard's order as row * 8 + column.
    const int natural[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                             12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                             35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                             58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
    for (int n = 0; n < 64; ++n) {
        const int row = natural[n] / 8, column = natural[n] % 8;
        // The table is the transpose of the standard order: n = 2 has natural 8, which is row 1,
        // column 0, so kZigZag[2] must be 1, not 8.
        EXPECT_EQ(kZigZag[n], 8 * column + row) << n;
    }
    const std::pair<int, int> first[] = {{0, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 1},
                                         {2, 0}, {3, 0}, {2, 1}, {1, 2}, {0, 3}};
    // Each pair is (column, row), so {1, 0} at n = 1 gives the same 8 as the loop above.
    for (int n = 0; n < 10; ++n) EXPECT_EQ(kZigZag[n], 8 * first[n].first + first[n].second);
}

TEST(JkavTables, QualityFactorFollowsTheFormula) {
    EXPECT_NEAR(QualityFactor(1), 99.00128, 1e-5);
    EXPECT_NEAR(QualityFactor(50), 12.99669, 1e-5);
    // At quality 100 every divisor comes out as 1, within float error.
    for (const auto& table : {MakeQuantTables(100).Luminance, MakeQuantTables(100).Chrominance})
        for (const float divisor : table) EXPECT_NEAR(divisor, 1.0, 3e-7);
    const QuantTables lowest = MakeQuantTables(1);
    EXPECT_FLOAT_EQ(lowest.Luminance[0], 100.00128f);
    // At quality 1 the checked divisors are QualityFactor(1) times 1, 15 and 99, plus one.
    EXPECT_FLOAT_EQ(lowest.Luminance[8 * 7 + 7], 15 * 99.00128f + 1);
    EXPECT_FLOAT_EQ(lowest.Chrominance[8 * 7 + 7], 99 * 99.00128f + 1);
}

TEST(JkavTables, QualityZeroUsesTheStandardTablesWithRowsAsU) {
    const QuantTables tables = MakeQuantTables(0);
    const float row0[8] = {16, 11, 10, 16, 24, 40, 51, 61};
    const float row1[8] = {12, 12, 14, 19, 26, 58, 60, 55};
    for (int v = 0; v < 8; ++v) {
        EXPECT_EQ(tables.Luminance[v], row0[v]);
        EXPECT_EQ(tables.Luminance[8 + v], row1[v]);
    }
    EXPECT_EQ(tables.Chrominance[0], 17);
    EXPECT_EQ(tables.Chrominance[8 * 7 + 7], 99);
}

// The encoder divides in double; Round of the extended quotient is the definition.
TEST(JkavTables, DoubleQuotientsRoundLikeExtendedOnesForEveryDivisor) {
    // Exhaustive: 101 qualities, 128 divisors each and 4201 coefficients. ASSERT stops at the
    // first mismatch, and std::llrint rounds halves to even in the default rounding mode.
    for (int quality = 0; quality <= 100; ++quality) {
        const QuantTables tables = MakeQuantTables(quality);
        for (const auto* table : {&tables.Luminance, &tables.Chrominance})
            for (const float divisor : *table)
                for (int coefficient = -2100; coefficient <= 2100; ++coefficient)
                    ASSERT_EQ(RoundHalfEvenFast(double(coefficient) / double(divisor)),
                              double(std::llrint(coefficient / static_cast<long double>(divisor))))
                        << quality << ' ' << divisor << ' ' << coefficient;
    }
}

}  // namespace
}  // namespace kav::jkav

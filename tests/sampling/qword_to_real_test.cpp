/*
 * Checks that QwordToReal joins two 32-bit halves into one signed 64-bit value, with the high half
 * carrying the sign and the low half read as unsigned, and that a null pointer gives 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sampling/counters.h"

namespace {

struct QwordCase {
    const char *name;
    ULONG low, high;
    long double expected;
};

class QwordToRealTest : public ::testing::TestWithParam<QwordCase> {};

TEST_P(QwordToRealTest, ConvertsExactly) {
    const QwordCase &c = GetParam();
    // Worked for NegativeWithLowTopBit: high is -1, so -4294967296 + 2147483647 = -2147483649.
    const QWORD q{c.low, c.high};
    EXPECT_EQ(QwordToReal(&q), c.expected);
}

const long double two32 = 4294967296.0L;
// The comparison is exact, so two63 - 1 needs a long double with at least 63 significant bits; a
// 53-bit one would round it to two63.
const long double two63 = std::ldexp(1.0L, 63);

INSTANTIATE_TEST_SUITE_P(
    Values, QwordToRealTest,
    ::testing::Values(QwordCase{"Zero", 0, 0, 0.0L}, QwordCase{"LowAllOnesIsUnsigned", 0xFFFFFFFFu, 0, two32 - 1},
                      QwordCase{"LowTopBit", 0x80000000u, 0, 2147483648.0L},
                      QwordCase{"MinusOne", 0xFFFFFFFFu, 0xFFFFFFFFu, -1.0L},
                      QwordCase{"MinusTwo32", 0, 0xFFFFFFFFu, -two32},
                      QwordCase{"MostNegative", 0, 0x80000000u, -two63},
                      QwordCase{"MostPositive", 0xFFFFFFFFu, 0x7FFFFFFFu, two63 - 1},
                      QwordCase{"HighAndLowTopBit", 0x80000001u, 1, two32 + 2147483649.0L},
                      QwordCase{"NegativeWithLowTopBit", 0x7FFFFFFFu, 0xFFFFFFFFu, -2147483649.0L}),
    [](const ::testing::TestParamInfo<QwordCase> &p) { return std::string(p.param.name); });

TEST(QwordToRealNull, IsZero) { EXPECT_EQ(QwordToReal(nullptr), 0.0L); }

}  // namespace

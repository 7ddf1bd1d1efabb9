// SPDX-License-Identifier: MIT
// Hostile texts for the number readers: huge tokens, NaN and infinities, exponents
// beyond any double, runs of signs. Each gives a defined value and position.
#include <geoconv/textutil/NumberScan.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ScanCase {
    std::string text;
    bool ok;
    double value;
    std::size_t end;
};

std::vector<ScanCase> HugeCases()
{
    const std::string million(1000000, '9');
    return {
        {million, true, kInf, million.size()},                         // 10^1000000 - 1
        {"0." + std::string(1000000, '0') + "1", true, 0.0, 1000003},  // below the smallest double
        {std::string(100000, ' ') + "2.5", true, 2.5, 100003},
        {"1" + std::string(400, '0') + "e-400", true, 1.0, 406},
        {"1e99999999999999999999", true, kInf, 22},
        {"1e-99999999999999999999", true, 0.0, 23},
        {"-1e99999999999999999999", true, -kInf, 23},
        {std::string(100000, '-'), false, 0, 0},
    };
}

TEST(HostileNumberScan, HugeTokensGiveALimitedValue)
{
    for (const auto& c : HugeCases()) {
        std::size_t pos = 0;
        double v = -7;
        ASSERT_EQ(geoconv::ScanDouble(c.text, pos, v), c.ok) << c.text.substr(0, 40);
        if (!c.ok) continue;
        EXPECT_EQ(v, c.value) << c.text.substr(0, 40);
        EXPECT_EQ(pos, c.end) << c.text.substr(0, 40);
    }
}

TEST(HostileNumberScan, NanAndInfinityInEveryReader)
{
    const char* const texts[] = {"nan", "NAN", "nan(123)", "-nan", "inf", "-INF", "infinity", "+Infinity"};
    for (const char* t : texts) {
        std::size_t pos = 0;
        double v = 0;
        ASSERT_TRUE(geoconv::ScanDouble(t, pos, v)) << t;
        EXPECT_EQ(pos, std::string(t).size()) << t;
        EXPECT_TRUE(std::isnan(v) || std::isinf(v)) << t;
        EXPECT_EQ(std::signbit(v), t[0] == '-') << t;
        // Integers read nothing from them.
        std::int32_t i = 5;
        pos = 0;
        EXPECT_FALSE(geoconv::ScanInt32(t, pos, i)) << t;
        EXPECT_EQ(i, 5);
    }
    double values[4] = {1, 1, 1, 1};
    EXPECT_EQ(geoconv::ScanCommaDoubles("nan,inf,-inf,nan", values, 4), 4);
    EXPECT_TRUE(std::isnan(values[0]));
    EXPECT_EQ(values[1], kInf);
    EXPECT_EQ(values[2], -kInf);
    EXPECT_EQ(geoconv::ScanDoubles("inf -inf nan 1 2 3 4 5 6", values, 4), 4);
}

TEST(HostileNumberScan, IntegersOfAMillionDigitsSaturate)
{
    const std::string digits(1000000, '7');
    std::size_t pos = 0;
    std::int32_t i = 0;
    ASSERT_TRUE(geoconv::ScanInt32(digits, pos, i));
    EXPECT_EQ(i, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(pos, digits.size());
    pos = 0;
    ASSERT_TRUE(geoconv::ScanInt32("-" + digits, pos, i));
    EXPECT_EQ(i, std::numeric_limits<std::int32_t>::min());
    std::uint32_t u = 0;
    pos = 0;
    ASSERT_TRUE(geoconv::ScanUInt32(digits, pos, u));
    EXPECT_EQ(u, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(geoconv::AtoL(digits), std::numeric_limits<std::int32_t>::max());
}

// Found by fuzz_number_scan: after its sign a number read a second sign, so "+-5" gave
// -5 and "--5" gave 5 where C's "%lf" reads nothing.
TEST(HostileNumberScan, ASecondSignIsNoNumber)
{
    const char* const texts[] = {"+-5", "--5", "-+5", "++5", "- -5"};
    for (const char* t : texts) {
        std::size_t pos = 0;
        double v = 42;
        EXPECT_FALSE(geoconv::ScanDouble(t, pos, v)) << t;
        EXPECT_EQ(v, 42) << t;
        EXPECT_EQ(pos, 0u) << t;
    }
    double values[4] = {0, 0, 0, 0};
    EXPECT_EQ(geoconv::ScanCommaDoubles("1,--2", values, 4), 1);
    EXPECT_EQ(geoconv::AtoF("--5"), 0.0);
}

// Found by fuzz_number_scan: a hexadecimal number too large for a double read as 0
// instead of infinity (the overflow test counted decimal digits).
TEST(HostileNumberScan, HexadecimalOverflowIsInfinite)
{
    const char* const texts[] = {"0x1p99999", "0X6p1540100",
                                 "0x"
                                 "ffffffffffffffffffffffffffffffffffffffff"
                                 "p2000"};
    for (const char* t : texts) {
        std::size_t pos = 0;
        double v = 0;
        ASSERT_TRUE(geoconv::ScanDouble(t, pos, v)) << t;
        EXPECT_EQ(v, kInf) << t;
        EXPECT_EQ(pos, std::string(t).size()) << t;
    }
    std::size_t pos = 0;
    double v = 1;
    ASSERT_TRUE(geoconv::ScanDouble("-0x1p-99999", pos, v));
    EXPECT_EQ(v, 0.0);
}

// Found by fuzz_number_scan: a second sign in the binary exponent of a hexadecimal
// number was taken as part of it ("0x5P+-50" read as 5 * 2^-50, where C reads 5 and
// stops at the "P").
TEST(HostileNumberScan, HexadecimalExponentTakesOneSign)
{
    struct Case {
        const char* text;
        double value;
        std::size_t end;
    };
    const Case cases[] = {{"0x5P+-50", 5, 3}, {"0x5p-+2", 5, 3}, {"0x1p--1", 1, 3}, {"0x1p+2", 4, 6}};
    for (const auto& c : cases) {
        std::size_t pos = 0;
        double v = 0;
        ASSERT_TRUE(geoconv::ScanDouble(c.text, pos, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
    }
}

}  // namespace

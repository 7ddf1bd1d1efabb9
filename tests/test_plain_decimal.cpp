// SPDX-License-Identifier: MIT
// The exact fast paths of plain decimals against the general reader and formatter:
// whenever a fast routine answers, its answer must be the general one, bit for bit and
// character for character.
#include "textutil/detail/PlainDecimal.h"
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/NumberScan.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

namespace pd = geoconv::plain_decimal;

std::uint64_t Bits(double v)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

std::string GeneralText(double value, int digits)
{
    char text[kNumberTextCapacity];
    const std::size_t n = geoconv::FormatNumberText(text, sizeof text, value, digits);
    return std::string(text, n);
}

// The fast text, or "declined" when the fast path leaves the value to the formatter.
// The area is filled first, so that a text relying on characters it did not write shows.
std::string FastText(double value, int digits)
{
    char text[pd::kTextRoom];
    std::memset(text, '#', sizeof text);
    const char* end = pd::WriteNumberText(text, value, digits);
    if (end == nullptr) return "declined";
    EXPECT_LE(end - text, 22);
    return std::string(text, static_cast<std::size_t>(end - text));
}

struct TextCase {
    double value;
    int digits;
};

// clang-format off
const TextCase kTextCases[] = {
    // Halfway cases: exact binary halves round to even, the others by their true value.
    {0.5, 0}, {1.5, 0}, {2.5, 0}, {-2.5, 0}, {0.125, 2}, {0.375, 2}, {-0.625, 2},
    {2.675, 2}, {1.005, 2}, {0.05, 1}, {0.15, 1}, {0.25, 1}, {1e-10, 9}, {5e-10, 9},
    {4.9999999999e-10, 9}, {5.0000000001e-10, 9}, {1.5e-19, 19}, {0.5e-19, 19},
    // Exact halves of the last decimal, j / 2^(digits + 1) for odd j, whose digits take
    // shifts on both sides of 64 bits.
    {0x1p-11, 10}, {0x3p-11, 10}, {0x1p-12, 11}, {0x3p-12, 11}, {0x1p-20, 19}, {0x7p-20, 19}, {0x1p-1, 0},
    // Carries through every decimal into the integer part.
    {9.9999999999, 9}, {-9.9999999999, 9}, {999999.9999999999, 9}, {0.99999999995, 10},
    // Zero, negative zero and negatives that print as zero.
    {0.0, 0}, {0.0, 9}, {-0.0, 0}, {-0.0, 9}, {-1e-300, 9}, {-1e-12, 9}, {-4e-10, 9},
    {5e-324, 9}, {-5e-324, 0}, {1e-310, 19},
    // Large values up to and beyond 64 bits of digits.
    {9007199254740992.0, 0}, {9007199254740993.0, 3}, {1e19, 0}, {18446744073709549568.0, 0},
    {18446744073709551616.0, 0}, {1e19, 1}, {2e18, 1}, {123456789012.345678, 8},
    {4503599627370497.5, 1}, {1e300, 2}, {-1.7976931348623157e308, 0},
    // Digit counts at powers of ten, the integer part at least one digit.
    {9.0, 0}, {10.0, 0}, {99999999.0, 0}, {1e8, 0}, {99999999999999984.0, 0}, {1e17, 0}, {0.09, 2},
    {0.99, 2}, {9.99, 2}, {99.5, 0}, {0.0001, 4}, {1234.0, 15}, {999999999999999.9, 3},
    // Many decimals: the binary value shows.
    {0.1, 19}, {0.1, 17}, {1.0 / 3, 19}, {-2.0 / 3, 18}, {0.1, 20}, {0.1, 40},
    // Coordinates as the file conversion prints them.
    {20712096.339560788, 9}, {2660333.195173908, 9}, {-3859510.0, 9}, {114.5, 0}, {37.25, 3},
    // Not finite, and a count of decimals below zero.
    {std::numeric_limits<double>::quiet_NaN(), 9}, {std::numeric_limits<double>::infinity(), 9},
    {-std::numeric_limits<double>::infinity(), 2}, {1.5, -1},
};
// clang-format on

TEST(PlainDecimal, NumberTextOfHardCasesIsTheGeneralText)
{
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(testing::Message() << c.value << " digits " << c.digits);
        const std::string fast = FastText(c.value, c.digits);
        if (fast != "declined") {
            EXPECT_EQ(fast, GeneralText(c.value, c.digits));
        }
    }
}

#if defined(__SIZEOF_INT128__)
TEST(PlainDecimal, OrdinaryValuesTakeTheFastPath)
{
    const TextCase cases[] = {{20712096.339560788, 9}, {-0.0, 9}, {0.1, 19}, {1e18, 0}, {2.5, 0}, {1e-300, 6}};
    for (const TextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " digits " << c.digits);
        EXPECT_EQ(FastText(c.value, c.digits), GeneralText(c.value, c.digits));
    }
}
#endif

TEST(PlainDecimal, NumberTextOverRandomValues)
{
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<int> exponent(-70, 70), digitCount(0, 19), sign(0, 1);
    std::uniform_real_distribution<double> unit(1, 2);
    std::uniform_int_distribution<long long> integer(-99999999, 99999999);
    for (int i = 0; i < 100000; ++i) {
        const int digits = digitCount(rng);
        double v = 0;
        switch (i % 3) {
        case 0:  // any magnitude
            v = (sign(rng) != 0 ? -1 : 1) * std::ldexp(unit(rng), exponent(rng));
            break;
        case 1:  // a decimal with digits decimals and its neighbours: halfway cases
            v = std::nextafter(static_cast<double>(integer(rng)) / std::pow(10.0, digits)
                                   + 0.5 / std::pow(10.0, digits),
                               sign(rng) != 0 ? 0.0 : 1e300);
            break;
        default:  // short decimals, printed with more decimals than they have
            v = static_cast<double>(integer(rng)) / std::pow(10.0, i % 9);
            break;
        }
        const std::string fast = FastText(v, digits);
        if (fast != "declined") {
            ASSERT_EQ(fast, GeneralText(v, digits)) << v << " digits " << digits;
        }
    }
}

struct ReadCase {
    const char* text;
    int length;  // characters read; -1 when the fast reader declines
};

// clang-format off
const ReadCase kReadCases[] = {
    {"12.345", 6}, {"-12.345", 7}, {"+5.", 3}, {".5", 2}, {"-.5", 3}, {"5", 1}, {"-0.0", 4}, {"007.50", 6},
    {"1.2.3", 3}, {"1e5", 1}, {"12\xfa" "3456789", 2}, {"1.5\xff\xff\xff\xff\xff\xff\xff", 3}, {"1.5,2.5", 3}, {"2.5 ", 3}, {"0x10", 1},
    // Eight decimals at once, and a read that must stop inside the eight.
    {"12.12345678", 11}, {"12.123456789", 12}, {"12.1234567", 10}, {"12.1234567 89", 10}, {"0.1234x6789", 6},
    {"1.12345678123456", 16}, {"0.123456789012345678", -1}, {"12345678.12345678", 17},
    // The mantissa's limits: 2^53 and 19 digits, leading zeros counted.
    {"9007199254740992", 16}, {"9007199254740993", -1}, {"900719925474099.3", -1}, {"1234567890123456789", -1},
    {"0.000000000000000001", 20}, {"0.0000000000000000001", -1}, {"-9007199254740.992", 18},
    // Not plain decimals.
    {"", -1}, {"-", -1}, {".", -1}, {"+.", -1}, {"--1", -1}, {"inf", -1}, {",1", -1}, {" 1", -1},
};
// clang-format on

TEST(PlainDecimal, ReadsWhatTheGeneralReaderReads)
{
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        double fast = 1234.5;
        const char* end = pd::ReadPlainDecimal(text.data(), text.data() + text.size(), fast);
        if (c.length < 0) {
            EXPECT_EQ(end, nullptr);
            EXPECT_EQ(fast, 1234.5);
            continue;
        }
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end - text.data(), c.length);
        // The general reader on the characters read gives the same double and reads them all.
        const std::string read = text.substr(0, static_cast<std::size_t>(c.length));
        std::size_t pos = 0;
        double general = 0;
        ASSERT_TRUE(geoconv::ScanDouble(read, pos, general));
        EXPECT_EQ(pos, read.size());
        EXPECT_EQ(Bits(fast), Bits(general));
    }
}

TEST(PlainDecimal, ReadsRandomDecimalsAsTheGeneralReader)
{
    std::mt19937_64 rng(5);
    std::uniform_int_distribution<int> count(0, 12), decimals(0, 24), digit(0, 9), choice(0, 3);
    for (int i = 0; i < 100000; ++i) {
        std::string text;
        if (choice(rng) == 0) text += choice(rng) < 2 ? '-' : '+';
        const int intDigits = count(rng), fracDigits = decimals(rng);
        for (int k = 0; k < intDigits; ++k) text += static_cast<char>('0' + digit(rng));
        if (fracDigits > 0 || choice(rng) == 0) text += '.';
        for (int k = 0; k < fracDigits; ++k) text += static_cast<char>('0' + digit(rng));
        // Whatever follows stays unread.
        const std::string tail = choice(rng) == 0 ? ",7" : (choice(rng) == 0 ? " 12345678" : "");
        const std::string whole = text + tail;
        double fast = 0;
        const char* end = pd::ReadPlainDecimal(whole.data(), whole.data() + whole.size(), fast);
        std::size_t pos = 0;
        double general = 0;
        const bool read = geoconv::ScanDouble(text, pos, general);
        if (end == nullptr) {
            // Declined only for lacking digits or for more than 15 digits or 22 decimals.
            EXPECT_TRUE(!read || intDigits + fracDigits > 15 || fracDigits > 22) << whole;
            continue;
        }
        ASSERT_TRUE(read) << whole;
        EXPECT_EQ(end - whole.data(), static_cast<std::ptrdiff_t>(text.size())) << whole;
        ASSERT_EQ(Bits(fast), Bits(general)) << whole;
    }
}

TEST(PlainDecimal, EightDigitsBothWays)
{
    const std::uint32_t values[] = {0, 1, 9, 10, 99, 100, 9999, 10000, 12345678, 87654321, 99999999, 10000000, 9999999};
    for (const std::uint32_t v : values) {
        char text[9] = {};
        pd::WriteEightDigits(text, v);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%08u", static_cast<unsigned>(v));
        EXPECT_STREQ(text, expected);
        ASSERT_TRUE(pd::AllDigits(pd::Load8(text)));
        EXPECT_EQ(pd::EightDigitsValue(pd::Load8(text)), v);
    }
    // Any one character that is not a digit, at any place, is seen; the count of digits
    // before it holds whatever follows (here characters that carry when added to).
    for (int place = 0; place < 8; ++place) {
        for (int c = 0; c < 256; ++c) {
            char text[8];
            std::memcpy(text, "98765432", 8);
            text[place] = static_cast<char>(c);
            const bool digit = c >= '0' && c <= '9';
            EXPECT_EQ(pd::AllDigits(pd::Load8(text)), digit) << place << " " << c;
            for (int k = place + 1; k < 8; ++k) text[k] = '\xff';
            const int count = pd::LeadingDigits(pd::Load8(text));
            ASSERT_EQ(count, digit ? place + 1 : place) << place << " " << c;
            if (count > 0) {
                EXPECT_EQ(pd::LeadingDigitsValue(pd::Load8(text), count),
                          static_cast<std::uint32_t>(std::stoul(std::string(text, static_cast<std::size_t>(count)))))
                    << place << " " << c;
            }
        }
    }
}

}  // namespace

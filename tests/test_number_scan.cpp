// SPDX-License-Identifier: MIT
// Locale-free number reading as C's formatted input reads numbers.
#include <geoconv/textutil/NumberScan.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// One reading from position 0. end is the index just past the number; value and end count only
// where ok is true, the zeros of refused rows being fillers.
struct DoubleCase {
    const char* text;
    bool ok;
    double value;
    std::size_t end;
};
// Leading blanks count towards end: two blanks and the seven characters of -2.25e1 give 9. A
// number out of range is still read, as infinity or zero. 100000E304 is 1e309, above the largest
// double, and 0x0.001p-1070 is 2^-1082, below the smallest one.
const DoubleCase kDoubleCases[] = {
    {"1.5", true, 1.5, 3},
    {"  -2.25e1x", true, -22.5, 9},
    {"+7", true, 7, 2},
    {".5", true, 0.5, 2},
    {"0x10", true, 16, 4},
    {"1e400", true, std::numeric_limits<double>::infinity(), 5},
    {"-1e400", true, -std::numeric_limits<double>::infinity(), 6},
    {"1e-400", true, 0.0, 6},
    // Out of range by the leading digit's place: digits before the point, zeros after it.
    {"0.00001e-325", true, 0.0, 12},
    {"100000E304", true, std::numeric_limits<double>::infinity(), 10},
    {"0000.5e-330", true, 0.0, 11},
    {"0x0.001p-1070", true, 0.0, 13},
    {"0X100P1020", true, std::numeric_limits<double>::infinity(), 10},
    {"abc", false, 0, 0},
    {"-", false, 0, 0},
    {".", false, 0, 0},
    {"", false, 0, 0},
    {"   ", false, 0, 0},
};

TEST(NumberScan, ReadsDoublesAsPercentLf)
{
    for (const auto& c : kDoubleCases) {
        std::size_t pos = 0;
        // The -99 is no expected value, so a refused text that still writes its output is noticed.
        // The position must stay at 0 as well.
        double v = -99;
        EXPECT_EQ(geoconv::ScanDouble(c.text, pos, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
            EXPECT_EQ(pos, c.end) << c.text;
        } else {
            EXPECT_EQ(v, -99) << c.text;
            EXPECT_EQ(pos, 0u) << c.text;
        }
    }
    // NaN stands outside the table because it compares unequal even to itself, so EXPECT_EQ on the
    // value would fail.
    std::size_t pos = 0;
    double v = 0;
    ASSERT_TRUE(geoconv::ScanDouble("nan", pos, v));
    EXPECT_TRUE(std::isnan(v));
}

TEST(NumberScan, IntegersSaturateAndUnsignedWrapsAMinus)
{
    std::size_t pos = 0;
    std::int32_t i = 0;
    ASSERT_TRUE(geoconv::ScanInt32("99999999999", pos, i));
    EXPECT_EQ(i, std::numeric_limits<std::int32_t>::max());
    // The position is both input and output, so it goes back to 0 before each new text; otherwise
    // the scan would start where the last one stopped.
    pos = 0;
    ASSERT_TRUE(geoconv::ScanInt32(" -12x", pos, i));
    EXPECT_EQ(i, -12);
    // The blank, the minus and two digits make 4; the x stays unread.
    EXPECT_EQ(pos, 4u);
    std::uint32_t u = 0;
    pos = 0;
    ASSERT_TRUE(geoconv::ScanUInt32("-1", pos, u));
    // Minus one wraps modulo 2^32, to 4294967296 - 1.
    EXPECT_EQ(u, 4294967295u);
    EXPECT_EQ(geoconv::AtoL("12abc"), 12);
    // No number gives 0.0, which a caller cannot tell from a real zero by the result alone.
    EXPECT_EQ(geoconv::AtoF("x12"), 0.0);
}

TEST(NumberScan, CommaAndBlankSeparatedLists)
{
    double v[4] = {0, 0, 0, 0};
    // The limit of 4 protects the array: the fifth number is neither stored nor counted.
    EXPECT_EQ(geoconv::ScanCommaDoubles("1.5,2.25,3,4,5", v, 4), 4);
    EXPECT_EQ(v[3], 4);
    EXPECT_EQ(geoconv::ScanCommaDoubles("1.5;2", v, 4), 1);
    // The 2 counts although letters follow it directly; ScanValueNumbers below is stricter.
    EXPECT_EQ(geoconv::ScanCommaDoubles("1,2abc", v, 4), 2);
    double w[7] = {0, 0, 0, 0, 0, 0, 0};
    // Reading ends at the C, so the 5 behind it is not reached and w[3] keeps its zero.
    EXPECT_EQ(geoconv::ScanDoubles("1 2\t3 C 5", w, 7), 3);
    EXPECT_EQ(w[2], 3);
    EXPECT_EQ(w[3], 0);
}

// The parameter file's rule: the whole value one number, white space around it aside.
// What the leading-number reader took from the refused texts is in the comments.
TEST(NumberScan, ParameterValuesAreOneWholeNumber)
{
    using namespace std::string_literals;
    const double kInf = std::numeric_limits<double>::infinity();
    // clang-format off
    struct Case { std::string text; bool ok; double value; };
    // Infinity passes, also by overflow, but NaN does not. The text is a std::string so that an
    // embedded NUL stays part of it. That literal is written in two pieces because \0137 in one
    // piece would be read as the octal escape \013 followed by 7.
    const Case cases[] = {
        {"6378137", true, 6378137},
        {" \t6378137 \r\n", true, 6378137},
        {"+6.378137e6", true, 6378137},
        {"-0.5", true, -0.5},
        {".257", true, 0.257},
        {"6378137.", true, 6378137},
        {"0x615299", true, 6378137},
        {"inf", true, kInf},
        {"-Infinity", true, -kInf},
        {"1e999", true, kInf},
        {"6,378,137", false, 0},                   // 6
        {"6378 137", false, 0},                    // 6378
        {"6378\0" "137"s, false, 0},                // 6378
        {"298,257", false, 0},                     // 298
        {"6378137m", false, 0},
        {"6378137 ; a", false, 0},
        {"1e", false, 0},
        {"0x", false, 0},
        {"nan", false, 0},
        {"-nan", false, 0},
        {"abc", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"--1", false, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(geoconv::ScanValueNumber(c.text, v), c.ok) << c.text;
        // A refused text must leave v at -99.
        EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
    }
}

// The result is the count of numbers, or -1 when the whole text is refused; an empty or blank text
// is a valid list of 0.
TEST(NumberScan, DatumValuesAreUpToSevenWholeNumbers)
{
    struct Case {
        const char* text;
        int count;
    };
    // Blanks must stand between the numbers, so 1-2 3 is refused although a sign could start a
    // second number.
    const Case cases[] = {
        {"111.00697 -94.97846 -74.97962", 3},
        {" 1\t2  3 4 5 6 7 ", 7},
        {"", 0},
        {"  ", 0},
        {"1 2 3 4 5 6 7 8", -1},                // the eighth was dropped
        {"111,00697 -94.97846 -74.97962", -1},  // 111, 0, 0
        {"1 2 x 4", -1},                        // 1, 2
        {"1-2 3", -1},                          // 1, -2, 3
        {"1 2 3 m", -1},
        {"1 nan 3", -1},
    };
    for (const auto& c : cases) {
        double v[7] = {-1, -1, -1, -1, -1, -1, -1};
        EXPECT_EQ(geoconv::ScanValueNumbers(c.text, v, 7), c.count) << c.text;
        // After a refusal all seven places must still hold -1, even if good numbers came first.
        // After a count of 3, places 3 to 6 must.
        for (int i = c.count < 0 ? 0 : c.count; i < 7; ++i) EXPECT_EQ(v[i], -1) << c.text << " " << i;
    }
    // The table checks only counts, so the stored numbers and their order are checked here.
    double v[3] = {};
    ASSERT_EQ(geoconv::ScanValueNumbers("-8 160e0 +176", v, 3), 3);
    EXPECT_EQ(v[0], -8);
    EXPECT_EQ(v[1], 160);
    EXPECT_EQ(v[2], 176);
}

// Where a comma list stops tells a whole tuple from one with text after it, which the
// file conversion reports.
TEST(NumberScan, CommaListsTellWhereTheirNumbersEnd)
{
    // clang-format off
    struct Case { const char* text; int count; std::size_t end; };
    // end lies after the last number taken, not after a comma that follows it: 36.5,117, gives 8.
    // With five numbers and room for four, it is 12, just before the last comma.
    const Case cases[] = {
        {"36.5,117", 2, 8},        {"36.5,117,1,2,3", 4, 12}, {"36.5,117abc", 2, 8},
        {"36.5,117;5", 2, 8},      {"36.5,117,", 2, 8},       {"1e3,-inf,0x10", 3, 13},
        {"abc", 0, 0},             {"", 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        double v[4] = {0, 0, 0, 0};
        // Starting at 99 shows that end is set to 0 even when no number is found.
        std::size_t end = 99;
        EXPECT_EQ(geoconv::ScanCommaDoubles(c.text, v, 4, end), c.count) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
}

}  // namespace

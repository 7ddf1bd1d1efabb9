// Locale-free number reading as C's formatted input reads numbers.
#include <geoconv/textutil/NumberScan.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct DoubleCase { const char* text; bool ok; double value; std::size_t end; };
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
    pos = 0;
    ASSERT_TRUE(geoconv::ScanInt32(" -12x", pos, i));
    EXPECT_EQ(i, -12);
    EXPECT_EQ(pos, 4u);
    std::uint32_t u = 0;
    pos = 0;
    ASSERT_TRUE(geoconv::ScanUInt32("-1", pos, u));
    EXPECT_EQ(u, 4294967295u);
    EXPECT_EQ(geoconv::AtoL("12abc"), 12);
    EXPECT_EQ(geoconv::AtoF("x12"), 0.0);
}

TEST(NumberScan, CommaAndBlankSeparatedLists)
{
    double v[4] = {0, 0, 0, 0};
    EXPECT_EQ(geoconv::ScanCommaDoubles("1.5,2.25,3,4,5", v, 4), 4);
    EXPECT_EQ(v[3], 4);
    EXPECT_EQ(geoconv::ScanCommaDoubles("1.5;2", v, 4), 1);
    EXPECT_EQ(geoconv::ScanCommaDoubles("1,2abc", v, 4), 2);
    double w[7] = {0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(geoconv::ScanDoubles("1 2\t3 C 5", w, 7), 3);
    EXPECT_EQ(w[2], 3);
    EXPECT_EQ(w[3], 0);
}

// Where a comma list stops tells a whole tuple from one with text after it, which the
// file conversion reports.
TEST(NumberScan, CommaListsTellWhereTheirNumbersEnd)
{
    struct Case { const char* text; int count; std::size_t end; };
    const Case cases[] = {
        {"36.5,117", 2, 8},        {"36.5,117,1,2,3", 4, 12}, {"36.5,117abc", 2, 8},
        {"36.5,117;5", 2, 8},      {"36.5,117,", 2, 8},       {"1e3,-inf,0x10", 3, 13},
        {"abc", 0, 0},             {"", 0, 0},
    };
    for (const Case& c : cases) {
        double v[4] = {0, 0, 0, 0};
        std::size_t end = 99;
        EXPECT_EQ(geoconv::ScanCommaDoubles(c.text, v, 4, end), c.count) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
}

}  // namespace

// SPDX-License-Identifier: MIT
// Packed DMS values, the DMS text and the number text.
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/NumberScan.h>

#include "CommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string NumberText(double value, int digits)
{
    char text[kNumberTextCapacity];
    dfFloatToString(text, value, digits);
    return text;
}

std::string DMSText(double degrees, int digits)
{
    char text[kNumberTextCapacity];
    DegreeToDMS(degrees, text, digits);
    return text;
}

// C's "%.*f" of the value plus 5e-121, trailing zeros and point removed when digits > 0:
// the number text as the C library's own fixed-point printing gives it.
std::string PrintfNumberText(double value, int digits)
{
    char text[2048];
    std::snprintf(text, sizeof text, "%.*f", digits, value + 5e-121);
    std::string s = text;
    if (digits != 0) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

// 10 degrees 59 minutes 59.999 seconds: seconds that round up to 60 at 2 or 0 decimals.
const double kJustBelow11 = 10 + 59.0 / 60 + 59.999 / 3600;

// clang-format off
struct PackCase { double degrees; double dms; };
const PackCase kPackCases[] = {
    {30.5, 303000},
    {-30.5, -303000},
    {0, 0},
    {120.5 + 5.5 / 3600, 1203005.5},
    {1.25, 11500},
};
// clang-format on

TEST(AngleFormat, DegreesAndPackedDMS)
{
    for (const auto& c : kPackCases) {
        EXPECT_NEAR(DegreeToDMS(c.degrees), c.dms, 1e-8) << c.degrees;
        EXPECT_NEAR(DMSToDegree(c.dms), c.degrees, 1e-12) << c.dms;
    }
    // Exact for halves: no rounding anywhere.
    EXPECT_EQ(DegreeToDMS(30.5), 303000.0);
    EXPECT_EQ(DMSToDegree(303000.0), 30.5);
    EXPECT_EQ(DMSToDegree(-303000.0), -30.5);
}

TEST(AngleFormat, SixtyMinutesOrSecondsJustAdd)
{
    EXPECT_DOUBLE_EQ(DMSToDegree(1203060), DMSToDegree(1203100));
    EXPECT_DOUBLE_EQ(DMSToDegree(1203060), 120 + 30.0 / 60 + 60.0 / 3600);
    EXPECT_DOUBLE_EQ(DMSToDegree(1206000), 121.0);
}

TEST(AngleFormat, PackedValueKeepsSecondsJustBelowSixty)
{
    const double dms = DegreeToDMS(kJustBelow11);
    EXPECT_LT(dms, 105960.0);
    EXPECT_NEAR(dms, 105959.999, 1e-6);
}

TEST(AngleFormat, PackedDMSRoundTripsOverAGrid)
{
    for (double a = -180; a <= 180; a += 0.0137) {
        EXPECT_NEAR(DMSToDegree(DegreeToDMS(a)), a, 1e-11) << a;
    }
}

struct DmsTextCase {
    double degrees;
    int digits;
    const char* text;
};
const DmsTextCase kDmsTextCases[] = {
    {30.5, 2, "303000.00"},
    {5.5, 2, "053000.00"},
    {60.5, 3, "603000.000"},
    {12.5, 0, "123000"},
    {kJustBelow11, 2, "105960.00"},
    {kJustBelow11, 0, "105960"},
    {kJustBelow11, 4, "105959.9990"},
    {39.9, 2, "395360.00"},  // the double nearest 39.9 lies just below it
    {120.5 + 5.5 / 3600, 1, "1203005.5"},
    {0, 2, "000000.00"},
    {-0.0, 2, "000000.00"},
    {1.0 / 3600, 3, "000001.000"},
    // A negative angle: one minus sign before the fields of its magnitude.
    {-30.5, 2, "-303000.00"},
    {-5.5, 0, "-053000"},
    // No DMS form: the number text.
    {std::numeric_limits<double>::quiet_NaN(), 2, "nan"},
    {std::numeric_limits<double>::infinity(), 2, "inf"},
    {-std::numeric_limits<double>::infinity(), 2, "-inf"},
    {1e12, 2, "1000000000000"},
};

TEST(AngleFormat, DMSText)
{
    for (const auto& c : kDmsTextCases) {
        EXPECT_EQ(DMSText(c.degrees, c.digits), c.text) << c.degrees << " digits " << c.digits;
    }
}

TEST(AngleFormat, DMSTextReadsBackAsTheSameAngle)
{
    for (double a = -89.99; a < 90; a += 0.7301) {
        const std::string text = DMSText(a, 6);
        EXPECT_NEAR(DMSToDegree(geoconv::AtoF(text)), a, 1e-9) << text;
    }
    // Sixty seconds read back as one more minute.
    EXPECT_NEAR(DMSToDegree(geoconv::AtoF(DMSText(kJustBelow11, 2))), 11.0, 1e-12);
}

TEST(AngleFormat, DMSTextWithManyDecimalsStaysInItsArea)
{
    const std::string text = DMSText(-2147483000.5, 100000);
    EXPECT_LT(text.size(), kNumberTextCapacity);
    EXPECT_EQ(text.substr(0, 17), "-21474830003000.0");
    EXPECT_EQ(text.size(), 1 + 10 + 2 + 3 + 200u);  // at most 200 decimals of the seconds
}

struct NumberCase {
    double value;
    int digits;
    std::string text;
};
const NumberCase kNumberCases[] = {
    {12.5, 3, "12.5"},
    {100, 3, "100"},
    {0, 3, "0"},
    {-0.0, 3, "0"},
    {-2.25, 3, "-2.25"},
    {4.56, 1, "4.6"},
    {-0.01, 1, "-0"},
    {120, 0, "120"},
    {3.75, 0, "4"},
    // Beyond the examples: ties round to even as C does, nothing is removed at 0 decimals.
    {0.125, 2, "0.12"},
    {2.5, 0, "2"},
    {100, 0, "100"},
    {-1e-200, 3, "0"},  // nearer zero than 5e-121 less its guard: positive
    {117, 8, "117"},
    {1170000, 8, "1170000"},
    {12.5, 8, "12.5"},
    {-5, -3, "-5"},  // a negative count counts as 0
    // Values with no fixed-point text of the area's size, and non-finite values.
    {std::numeric_limits<double>::quiet_NaN(), 3, "nan"},
    {std::numeric_limits<double>::infinity(), 3, "inf"},
    {-std::numeric_limits<double>::infinity(), 3, "-inf"},
    {1e300, 8, "1e+300"},
    {1e22, 0, "10000000000000000000000"},
    {-1.5e260, 0, "-1.5e+260"},
    {-0.0, 300, "0e+00"},
    {1e-300, 300, "1e-300"},
};

TEST(NumberText, Examples)
{
    for (const auto& c : kNumberCases) {
        EXPECT_EQ(NumberText(c.value, c.digits), c.text) << c.value << " digits " << c.digits;
    }
}

TEST(NumberText, EqualsCPrintfOverRandomValues)
{
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    std::mt19937_64 rng(20261222);
    std::uniform_real_distribution<double> uniform(-1e6, 1e6);
    std::uniform_int_distribution<int> exponent(-60, 60);
    std::uniform_int_distribution<int> halves(-4000000, 4000000);

    std::vector<double> values;
    for (int i = 0; i < 4000; ++i) {
        values.push_back(uniform(rng));
        values.push_back(uniform(rng) * std::pow(10.0, exponent(rng)));
        values.push_back(std::ldexp(halves(rng), -exponent(rng) / 4 - 1));  // exact ties
    }
    for (double v : {0.5, 1.5, 2.5, 0.05, 0.15, 0.25, 0.35, 1e-7, 9.9999999995, 999999.9999999995, -0.0, -0.4, -0.5,
                     -0.6, 1e15, 1e22, 123456789012345678.0, 5e-324})
        values.push_back(v);

    for (double v : values) {
        for (int digits = 0; digits <= 15; ++digits) {
            ASSERT_EQ(NumberText(v, digits), PrintfNumberText(v, digits)) << std::hexfloat << v << " digits " << digits;
        }
    }
}

TEST(NumberText, LongTextsStayInTheArea)
{
    // Every digits count and magnitude: the text fits and reads back close to the value.
    for (double v : {1e250, -3.3e200, 1.7976931348623157e308, 1e-300, 12.345}) {
        for (int digits : {0, 8, 15, 60, 200, 253, 254, 400, 100000}) {
            char text[kNumberTextCapacity + 16];
            std::memset(text, 'X', sizeof text);
            dfFloatToString(text, v, digits);
            const std::size_t len = std::strlen(text);
            ASSERT_LT(len, kNumberTextCapacity) << v << " " << digits;
            EXPECT_EQ(text[kNumberTextCapacity], 'X');
            const double back = geoconv::AtoF(text);
            // Fixed point with 121 decimals or more shows the 5e-121 guard.
            EXPECT_NEAR(back, v, std::fabs(v) * 1e-15 + std::pow(10.0, -std::min(digits, 200)) + 5e-121) << text;
        }
    }
}

TEST(NumberText, FormatNumberTextCutsToASmallBuffer)
{
    char text[5];
    EXPECT_EQ(geoconv::FormatNumberText(text, sizeof text, 123456.5, 3), 4u);
    EXPECT_STREQ(text, "1234");
    EXPECT_EQ(geoconv::FormatNumberText(text, 0, 1.0, 3), 0u);
}

TEST(NumberText, ThreadsPrintAtOnce)
{
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 20000; ++i) {
                const double v = t * 1000.0 + i * 0.125;
                const int digits = i % 9;
                if (NumberText(v, digits) != PrintfNumberText(v, digits)) ++failures[t];
                if (DMSText(30.5 + t, 2) != std::to_string(30 + t) + "3000.00") ++failures[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

TEST(NumberText, IndependentOfACommaDecimalLocale)
{
    locale_t comma = CommaLocale();
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    const locale_t previous = uselocale(comma);
    char check[16];
    std::snprintf(check, sizeof check, "%.1f", 1.5);
    const bool active = std::strcmp(check, "1,5") == 0;

    const std::string number = NumberText(-2.25, 3);
    const std::string dms = DMSText(30.5 + 1.5 / 3600, 2);
    const double read = geoconv::AtoF("1.5");

    uselocale(previous);
    freelocale(comma);
    ASSERT_TRUE(active) << "the locale does not print a comma: " << check;
    EXPECT_EQ(number, "-2.25");
    EXPECT_EQ(dms, "303001.50");
    EXPECT_EQ(read, 1.5);
}

}  // namespace

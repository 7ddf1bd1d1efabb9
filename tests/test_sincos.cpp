// SPDX-License-Identifier: MIT
// Sine and cosine from the 1/128-radian table turned by the rest, and the turn of a known
// sine and cosine by a small angle, against the standard functions.
#include "geodesy/detail/SinCos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr double kUlp = std::numeric_limits<double>::epsilon();

// Within a few units in the last place of the standard result (absolute near zero).
void ExpectClose(double got, double want, double x, const char* what)
{
    EXPECT_NEAR(got, want, 4 * kUlp * std::fmax(std::fabs(want), 0.125)) << what << " of " << x;
}

TEST(SinCos, AgreesWithTheStandardFunctionsOverTheTable)
{
    std::mt19937_64 rng(64);
    std::uniform_real_distribution<double> angle(-9, 9);
    for (int i = 0; i < 200000; ++i) {
        const double x = angle(rng);
        double s = 0, c = 0;
        geoconv::SinCos(x, s, c);
        ExpectClose(s, std::sin(x), x, "sin");
        ExpectClose(c, std::cos(x), x, "cos");
    }
}

// Table steps and their halfway points (the largest rest, rounded either way), the end of the table, small
// angles with their full relative precision, signed zero; beyond the table and NaN the
// standard functions themselves.
TEST(SinCos, EdgesOfTheTable)
{
    const double cases[] = {0.0,
                            1.0 / 128,
                            1.0 / 256,
                            3.0 / 256,
                            -1.0 / 256,
                            1.5707963267948966,
                            -1.5707963267948966,
                            3.141592653589793,
                            1021.5 / 128,
                            1022.5 / 128,
                            1023.0 / 128,
                            7.999,
                            8.0,
                            1e3,
                            -1e6,
                            1e300};
    for (double x : cases) {
        double s = 0, c = 0;
        geoconv::SinCos(x, s, c);
        ExpectClose(s, std::sin(x), x, "sin");
        ExpectClose(c, std::cos(x), x, "cos");
    }
    for (double x : {1e-300, 1e-9, -3e-6}) {
        double s = 0, c = 0;
        geoconv::SinCos(x, s, c);
        EXPECT_NEAR(s, std::sin(x), 2 * kUlp * std::fabs(x)) << x;
        EXPECT_NEAR(c, std::cos(x), kUlp) << x;
    }
    double s = 1, c = 0;
    geoconv::SinCos(-0.0, s, c);
    EXPECT_EQ(s, 0.0);
    EXPECT_TRUE(std::signbit(s));
    EXPECT_EQ(c, 1.0);
    geoconv::SinCos(std::numeric_limits<double>::quiet_NaN(), s, c);
    EXPECT_TRUE(std::isnan(s));
    EXPECT_TRUE(std::isnan(c));
    geoconv::SinCos(std::numeric_limits<double>::infinity(), s, c);
    EXPECT_TRUE(std::isnan(s));
    EXPECT_TRUE(std::isnan(c));
}

// Turns by angles up to the largest allowed, on both sides of the shorter series' bounds,
// from several starting angles; and eight turns in a row stay within a few units.
TEST(SinCos, TurnBySmallAngles)
{
    const double starts[] = {0.0, 0.3, 1.2, 1.5707963267948966, -2.5, 3.1};
    const double turns[] = {0.0,  1e-12,    -1.9e-5, 2.1e-5,   -9.9e-5, 1.01e-4,           -1e-4,
                            1e-3, -5.19e-3, 5.2e-3,  -5.21e-3, -7.5e-3, geoconv::kMaxTurn, -geoconv::kMaxTurn};
    for (double x : starts) {
        for (double d : turns) {
            double s = std::sin(x), c = std::cos(x);
            geoconv::Turn(s, c, d);
            // x + d in long double: the reference's own angle is not rounded to a double.
            const long double y = static_cast<long double>(x) + d;
            ExpectClose(s, static_cast<double>(std::sin(y)), x + d, "turned sin");
            ExpectClose(c, static_cast<double>(std::cos(y)), x + d, "turned cos");
            if (std::fabs(d) <= geoconv::kMaxTurn / 2) {
                double s2 = std::sin(x), c2 = std::cos(x);
                geoconv::TurnTwice(s2, c2, d / 2);
                ExpectClose(s2, static_cast<double>(std::sin(y)), x + d, "sin turned twice half");
                ExpectClose(c2, static_cast<double>(std::cos(y)), x + d, "cos turned twice half");
            }
        }
        double s = std::sin(x), c = std::cos(x);
        long double y = x;
        for (int k = 0; k < 8; ++k) {
            const double d = (k % 2 ? -1 : 1) * geoconv::kMaxTurn * (k + 1) / 8;
            geoconv::Turn(s, c, d);
            y += d;
        }
        EXPECT_NEAR(s, static_cast<double>(std::sin(y)), 8 * kUlp) << x;
        EXPECT_NEAR(c, static_cast<double>(std::cos(y)), 8 * kUlp) << x;
    }
}

}  // namespace

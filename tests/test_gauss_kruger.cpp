// SPDX-License-Identifier: MIT
// The Gauss-Krueger kernel: forward and inverse series, the degree form, symmetry,
// round trips over a zone, and hostile input.
#include <geoconv/geodesy/ProjectionGaussKruger.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// Forward on the default kernel (a = 6378137, f = 1/298.257) against GeographicLib's
// exact transverse Mercator with scale 1 (x its northing, y its easting), to the
// series' own error of 0.2 mm.
TEST(GaussKruger, ForwardMatchesExactTransverseMercator)
{
    struct Case {
        double B;  // degrees
        double l;  // degrees from the central meridian
        double x;  // metres
        double y;
    };
    // clang-format off
    const Case cases[] = {
        {30, 3, 3323905.451991, 289525.463604},  {0, 3, 0.0, 334112.201801},
        {45, -2, 4986890.909334, -157693.718415}, {-60, 1.5, -6655021.671787, 83695.225130},
        {80, 3, 8886639.596488, 58155.477466},    {1, 0.5, 110578.626012, 55652.035574},
    };
    // clang-format on
    const CProjectionGaussKruger gk;
    for (const auto& c : cases) {
        double x = c.B / kRho, y = c.l / kRho;
        gk.GaussXY(x, y);
        EXPECT_NEAR(x, c.x, 2e-4) << c.B << " " << c.l;
        EXPECT_NEAR(y, c.y, 2e-4) << c.B << " " << c.l;
    }
}

TEST(GaussKruger, OriginMapsToOrigin)
{
    const CProjectionGaussKruger gk;
    double x = 0, y = 0;
    gk.GaussXY(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    gk.GaussBL(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// B = 30, l = 3 degrees forward and back. Measured: -1.6e-9 degrees in B and 2.8e-9 in l,
// most of it the y^7 term that the sixth-order inverse series leaves out (about 4e-11 rad
// here); bound 4e-9 degrees.
TEST(GaussKruger, RoundTripAtThirtyDegrees)
{
    const CProjectionGaussKruger gk;
    double B = 30 / kRho, l = 3 / kRho;
    gk.GaussXY(B, l);
    gk.GaussBL(B, l);
    EXPECT_NEAR(B * kRho, 30, 4e-9);
    EXPECT_NEAR(l * kRho, 3, 4e-9);
}

TEST(GaussKruger, DegreeFormEqualsRadianForm)
{
    const CProjectionGaussKruger gk;
    double B = 30, L = 120;
    gk.GaussXY(B, L, 117);
    double x = 30 / kRho, y = 3 / kRho;
    gk.GaussXY(x, y);
    EXPECT_EQ(B, x);
    EXPECT_EQ(L, y);
}

TEST(GaussKruger, NegativeLongitudeMirrorsEasting)
{
    const CProjectionGaussKruger gk;
    const double latitudes[] = {-70, -30, 0, 15, 45, 80};
    for (double lat : latitudes) {
        double x1 = lat / kRho, y1 = 2.5 / kRho;
        double x2 = lat / kRho, y2 = -2.5 / kRho;
        gk.GaussXY(x1, y1);
        gk.GaussXY(x2, y2);
        EXPECT_EQ(x1, x2) << lat;
        EXPECT_EQ(y1, -y2) << lat;
    }
}

// Forward then inverse over -80..80 degrees of latitude and |l| <= 3 degrees, on the
// default kernel, Krasovsky and WGS-84. Measured worst: 1.01e-8 degrees, on each of the
// three (the truncated series near 80 degrees and the footpoint tolerance of 1e-10 rad,
// 5.7e-9 degrees); bound 2e-8 degrees.
TEST(GaussKruger, RoundTripOverZone)
{
    const CProjectionGaussKruger kernels[] = {
        CProjectionGaussKruger(),
        CProjectionGaussKruger(6378245.0, 1 / 298.3),
        CProjectionGaussKruger(6378137.0, 1 / 298.257223563),
    };
    for (const auto& gk : kernels) {
        double worst = 0;
        for (int i = -160; i <= 160; ++i) {
            for (int j = -12; j <= 12; ++j) {
                const double lat = i * 0.5, lon = j * 0.25;
                double B = lat / kRho, l = lon / kRho;
                gk.GaussXY(B, l);
                gk.GaussBL(B, l);
                worst = std::max({worst, std::fabs(B * kRho - lat), std::fabs(l * kRho - lon)});
            }
        }
        EXPECT_LE(worst, 2e-8) << gk.m_dSemiMajor;
    }
}

// Nothing guards the poles: forward at 90 degrees gives the arc to the pole and y near 0.
TEST(GaussKruger, ForwardAtThePole)
{
    const CProjectionGaussKruger gk;
    double x = 90 / kRho, y = 3 / kRho;
    gk.GaussXY(x, y);
    EXPECT_NEAR(x, 10001965.716733989, 1e-3);  // quadrant of the meridian, by quadrature
    EXPECT_NEAR(y, 0, 1e-6);
    x = -90 / kRho, y = 3 / kRho;
    gk.GaussXY(x, y);
    EXPECT_NEAR(x, -10001965.716733989, 1e-3);
}

// Not-a-number and huge plane coordinates end the footpoint iteration (at once, at the
// tolerance or by its cap) with whatever the formulas give; the sanitizer build sees
// that no fault comes of them.
TEST(GaussKruger, InverseEndsOnHostileInput)
{
    const CProjectionGaussKruger gk;
    // clang-format off
    const double points[][2] = {
        {kNaN, 0}, {0, kNaN}, {1e300, 1}, {-1e300, 1e300}, {1510127508136827.2, 500000},
        {std::numeric_limits<double>::infinity(), 0}, {1e7, 1e7},
    };
    // clang-format on
    for (const auto& p : points) {
        double x = p[0], y = p[1];
        gk.GaussBL(x, y);
    }
    double x = kNaN, y = 0;
    gk.GaussBL(x, y);
    EXPECT_TRUE(std::isnan(x));
    double B = kNaN, l = 0.01;
    gk.GaussXY(B, l);
    EXPECT_TRUE(std::isnan(B) && std::isnan(l));
}

// SPDX-License-Identifier: MIT
// The Lambert conformal conic kernel (and the inert Albers and Mercator kernels): the
// cone, forward against an independent conic, round trips, the latitude iteration with
// its count and cap, degenerate cones.
#include <geoconv/geodesy/ProjectionAlbers.h>
#include <geoconv/geodesy/ProjectionLambert.h>
#include <geoconv/geodesy/ProjectionMercator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The cone of the worked examples on the default ellipsoid (a = 6378245, f = 1/298.3).
CProjectionLambert Cone25x47()
{
    CProjectionLambert lcc;
    lcc.Create(25 / kRho, 47 / kRho, 0);
    return lcc;
}

}  // namespace

TEST(Lambert, ConeFieldsAreZeroBeforeCreate)
{
    const CProjectionLambert lcc;
    EXPECT_EQ(lcc.m_dConeConstant, 0);
    EXPECT_EQ(lcc.m_dRadiusFactor, 0);
    EXPECT_EQ(lcc.m_dOriginRadius, 0);
    EXPECT_EQ(lcc.m_dSemiMajor, 6378245.0);
    EXPECT_EQ(lcc.m_dFlattening, 1 / 298.3);
}

// The isometric latitude of the equator is 0, so rho0 = aF to the last digit.
TEST(Lambert, CreatesConeFromTwoParallels)
{
    CProjectionLambert lcc;
    lcc.Create(25 / kRho, 47 / kRho, 0);
    EXPECT_GT(lcc.m_dConeConstant, 0);
    EXPECT_LT(lcc.m_dConeConstant, 1);
    EXPECT_DOUBLE_EQ(lcc.m_dOriginRadius, lcc.m_dRadiusFactor);
    EXPECT_NEAR(lcc.EquateLatitude(0), 0, 1e-15);
    // Scale 1 on both standard parallels: n rho(phi) = m(phi).
    for (double phi : {25 / kRho, 47 / kRho}) {
        EXPECT_NEAR(lcc.m_dConeConstant * lcc.Radius(phi) / lcc.EquateRadius(phi), 1, 1e-14);
    }
}

// Forward against GeographicLib's LambertConformalConic with the same parallels and
// scale 1 on them; x is its northing less that of the equator.
TEST(Lambert, ForwardMatchesConformalConic)
{
    struct Case {
        double B;  // degrees
        double L;  // degrees from the central meridian
        double x;  // metres
        double y;
    };
    // clang-format off
    const Case cases[] = {
        {36, 5, 4183665.377671866, 442368.861540977},
        {25, 0, 2967427.233862280, 0.0},
        {47, -10, 5417945.498717668, -759222.254301212},
        {0, 3, 6112.909101978, 394700.700458646},
        {60, 20, 7001776.332007006, 1203159.557813304},
    };
    // clang-format on
    const CProjectionLambert lcc = Cone25x47();
    for (const auto& c : cases) {
        double x = c.B / kRho, y = c.L / kRho;
        lcc.GetXY(x, y);
        EXPECT_NEAR(x, c.x, 1e-6) << c.B << " " << c.L;
        EXPECT_NEAR(y, c.y, 1e-6) << c.B << " " << c.L;
    }
}

TEST(Lambert, OriginMapsToZero)
{
    const CProjectionLambert lcc = Cone25x47();
    double x = 0, y = 0;
    lcc.GetXY(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// B = 36, L = 5 forward and back; the latitude iteration from pi/4 needs a few tens of
// corrections (measured: 20).
TEST(Lambert, RoundTripAtThirtySix)
{
    const CProjectionLambert lcc = Cone25x47();
    double B = 36 / kRho, L = 5 / kRho;
    lcc.GetXY(B, L);
    lcc.GetBL(B, L);
    EXPECT_NEAR(B * kRho, 36, 1e-8);
    EXPECT_NEAR(L * kRho, 5, 1e-8);

    double b = kQuarterPi;
    const int count = lcc.GetB(lcc.EquateLatitude(36 / kRho), b);
    EXPECT_GT(count, 0);
    EXPECT_LE(count, 40);
    EXPECT_NEAR(b * kRho, 36, 1e-8);
}

// Over the cone's useful range (0 to 80 degrees, |L| <= 20 degrees) on Krasovsky and
// WGS-84. Measured worst: 5.7e-9 degrees (the tolerance 1e-10 rad); bound 1e-8.
TEST(Lambert, RoundTripOverCone)
{
    const double flattenings[] = {1 / 298.3, 1 / 298.257223563};
    for (double f : flattenings) {
        CProjectionLambert lcc;
        lcc.Initial(6378137.0, f);
        lcc.Create(25 / kRho, 47 / kRho, 0);
        double worst = 0;
        for (int i = 0; i <= 80; ++i) {
            for (int j = -20; j <= 20; j += 2) {
                double B = i / kRho, L = j / kRho;
                lcc.GetXY(B, L);
                lcc.GetBL(B, L);
                worst = std::max({worst, std::fabs(B * kRho - i), std::fabs(L * kRho - j)});
            }
        }
        EXPECT_LE(worst, 1e-8) << f;
    }
}

TEST(Lambert, LatitudeIterationAtItsSolutionMakesNoCorrection)
{
    const CProjectionLambert lcc = Cone25x47();
    for (double deg : {0.0, 25.0, 36.0, 60.0, -30.0}) {
        const double B0 = deg / kRho;
        double B = B0;
        EXPECT_EQ(lcc.GetB(lcc.EquateLatitude(B0), B), 0) << deg;
        EXPECT_EQ(B, B0) << deg;
    }
}

// The count is 0 when a not-a-number ends the iteration at once, 1000 at the cap (an
// ellipsoid of flattening 0.9 makes the over-relaxed iteration oscillate), and B then
// holds the thousandth corrected value.
TEST(Lambert, LatitudeIterationStopsAtOnceOrAtItsCap)
{
    const CProjectionLambert lcc = Cone25x47();
    double B = 0.5;
    EXPECT_EQ(lcc.GetB(kNaN, B), 0);
    EXPECT_EQ(B, 0.5);
    B = kNaN;
    EXPECT_EQ(lcc.GetB(1.0, B), 0);
    EXPECT_TRUE(std::isnan(B));

    struct Case {
        double psi;
        double start;
    };
    const Case hostile[] = {{1e300, kQuarterPi}, {-1e300, kQuarterPi}, {0.5, 1e10}, {700, 0}};
    for (const auto& c : hostile) {
        B = c.start;
        const int count = lcc.GetB(c.psi, B);
        EXPECT_GE(count, 0) << c.psi;
        EXPECT_LE(count, 1000) << c.psi;
    }

    CProjectionLambert flat;
    flat.Initial(6378137.0, 0.9);
    B = kQuarterPi;
    EXPECT_EQ(flat.GetB(0, B), 1000);
    EXPECT_TRUE(std::isfinite(B));
}

// Equal standard parallels give n = 0/0 and every later result is not a number;
// southern parallels give n < 0 and a negative aF, whose logarithm in the inverse is not
// a number. The latitude iteration then ends at once and the inverse latitude is its
// starting value pi/4. Neither crashes or hangs.
TEST(Lambert, DegenerateConesGiveNotANumber)
{
    CProjectionLambert lcc;
    lcc.Create(30 / kRho, 30 / kRho, 0);
    EXPECT_TRUE(std::isnan(lcc.m_dConeConstant));
    double x = 36 / kRho, y = 5 / kRho;
    lcc.GetXY(x, y);
    EXPECT_TRUE(std::isnan(x) && std::isnan(y));
    x = 1000, y = 1000;
    lcc.GetBL(x, y);
    EXPECT_EQ(x, kQuarterPi);  // the iteration ends at once on the not-a-number
    EXPECT_TRUE(std::isnan(y));

    lcc.Create(-25 / kRho, -47 / kRho, 0);
    EXPECT_LT(lcc.m_dConeConstant, 0);
    EXPECT_LT(lcc.m_dRadiusFactor, 0);
    x = -1000000, y = 1000;
    lcc.GetBL(x, y);
    EXPECT_EQ(x, kQuarterPi);  // the starting latitude: the isometric latitude is no number
}

TEST(Lambert, CopiesConeWithEllipsoid)
{
    CProjectionLambert lcc;
    lcc.Initial(6378137.0, 1 / 298.257223563);
    lcc.Create(30 / kRho, 60 / kRho, 10 / kRho);
    const CProjectionLambert copy(lcc);
    CProjectionLambert assigned;
    assigned = lcc;
    for (const CProjectionLambert* c : {&copy, static_cast<const CProjectionLambert*>(&assigned)}) {
        EXPECT_EQ(c->m_dConeConstant, lcc.m_dConeConstant);
        EXPECT_EQ(c->m_dRadiusFactor, lcc.m_dRadiusFactor);
        EXPECT_EQ(c->m_dOriginRadius, lcc.m_dOriginRadius);
        EXPECT_EQ(c->m_dSemiMajor, 6378137.0);
        EXPECT_EQ(c->m_dE2, lcc.m_dE2);
    }
}

// The Albers and Mercator kernels are declared only: their conversions change nothing.
TEST(Lambert, AlbersAndMercatorLeaveArgumentsUnchanged)
{
    const CProjectionAlbers albers;
    const CProjectionMercator mercator;
    const double values[][2] = {{0.5, 0.25}, {-1e300, 7}, {0, -0.0}};
    for (const auto& v : values) {
        double a = v[0], b = v[1];
        albers.GetXY(a, b);
        albers.GetBL(a, b);
        mercator.GetXY(a, b);
        mercator.GetBL(a, b);
        EXPECT_EQ(a, v[0]);
        EXPECT_EQ(b, v[1]);
        EXPECT_EQ(std::signbit(b), std::signbit(v[1]));
    }
    double a = kNaN, b = kNaN;
    albers.GetXY(a, b);
    mercator.GetBL(a, b);
    EXPECT_TRUE(std::isnan(a) && std::isnan(b));
}

// SPDX-License-Identifier: MIT
// Albers Equal Area (EPSG 9822): Snyder's worked example on the sphere, the equal-area
// property itself, the cones it refuses, the domain's edges, cones opening towards the
// south, and the lanes of the batch against the width-1 kernel, bit for bit. PROJ's aea
// over grids is in tests/oracle_albers_equal_area.cpp. GN7-2 prints no example for the
// method.
#if defined(__x86_64__)
#define GEOCONV_LANE_TARGET 1
#endif
#include "geodesy/detail/AlbersEqualAreaKernel.h"
#if defined(__x86_64__)
#include "LanesAgainstWidthOne.h"
#endif

#include <geoconv/geodesy/ProjectionAlbersEqualArea.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kGrs80F = 1 / 298.257222101;

geoconv::MethodParameters Cone(double a, double f, double phiF, double phi1, double phi2)
{
    geoconv::MethodParameters p;
    p.a = a;
    p.f = f;
    p.latitudeOfOrigin = phiF / kRho;
    p.standardParallel1 = phi1 / kRho;
    p.standardParallel2 = phi2 / kRho;
    p.falseEasting = 500000;
    p.falseNorthing = 1000000;
    return p;
}

}  // namespace

// Snyder, Map Projections: A Working Manual (USGS Professional Paper 1395, 1987), the
// numerical example of the Albers on a sphere of radius 1: parallels 29.5 and 45.5,
// origin 23 N 96 W, the point 35 N 75 W -> x = 0.2952720, y = 0.2416774 (PROJ 9.1's cs2cs:
// 0.295272007, 0.241677449).
TEST(AlbersEqualArea, WorkedExampleOnTheSphere)
{
    geoconv::MethodParameters p = Cone(1, 0, 23, 29.5, 45.5);
    p.falseEasting = p.falseNorthing = 0;
    const CProjectionAlbersEqualArea albers(p);
    ASSERT_TRUE(albers.IsUsable());
    EXPECT_NEAR(albers.Constants().n, 0.6028370, 5e-8);
    EXPECT_NEAR(albers.Constants().C, 1.3512213, 5e-8);
    EXPECT_NEAR(albers.Constants().rho0, 1.5562263, 5e-8);
    double north = 35 / kRho, east = 21 / kRho;
    ASSERT_EQ(albers.Forward(north, east), 1);
    EXPECT_NEAR(east, 0.2952720, 5e-8);
    EXPECT_NEAR(north, 0.2416774, 5e-8);
    ASSERT_EQ(albers.Inverse(north, east), 1);
    EXPECT_NEAR(north * kRho, 35, 1e-12);
    EXPECT_NEAR(east * kRho, 21, 1e-12);
}

// Equal area: a cell of the graticule between two parallels and dlambda wide has the
// area a^2 (q(phi2) - q(phi1)) dlambda / 2 on the ellipsoid (Snyder's q, eq. 3-12, written
// here with the logarithm), and its image, an annular sector about the apex, has the
// area (angle / 2) |rho1^2 - rho2^2| measured on the plane points.
TEST(AlbersEqualArea, PlaneAreaIsTheEllipsoidsArea)
{
    const geoconv::MethodParameters p = Cone(6378137, kGrs80F, 40, 43, 62);
    const CProjectionAlbersEqualArea albers(p);
    const double e = std::sqrt(kGrs80F * (2 - kGrs80F));
    auto q = [e](double phi) {  // Snyder's q, eq. 3-12
        const double s = std::sin(phi);
        return (1 - e * e) * (s / (1 - e * e * s * s) - std::log((1 - e * s) / (1 + e * s)) / (2 * e));
    };
    for (double lat = -80; lat < 80; lat += 20) {
        const double phiLow = lat / kRho, phiHigh = (lat + 10) / kRho, dlambda = 10 / kRho;
        const double ellipsoid = p.a * p.a * (q(phiHigh) - q(phiLow)) * dlambda / 2;
        double n1 = phiLow, e1 = 0, n2 = phiHigh, e2 = 0, n3 = phiLow, e3 = dlambda;
        ASSERT_EQ(albers.Forward(n1, e1), 1);
        ASSERT_EQ(albers.Forward(n2, e2), 1);
        ASSERT_EQ(albers.Forward(n3, e3), 1);
        // The radii of the two parallels about the apex, and the sector's angle.
        const double apexN = p.falseNorthing + albers.Constants().rho0;
        const double rhoLow = std::fabs(apexN - n1), rhoHigh = std::fabs(apexN - n2);
        const double angle = std::atan2(std::fabs(e3 - p.falseEasting), apexN - n3 > 0 ? apexN - n3 : n3 - apexN);
        const double plane = angle / 2 * std::fabs(rhoLow * rhoLow - rhoHigh * rhoHigh);
        EXPECT_NEAR(plane / ellipsoid, 1, 1e-12) << lat;
    }
}

// Each refused set names its parameter; every call then returns 0 with NaN results.
TEST(AlbersEqualArea, RefusesConesItCannotDraw)
{
    auto with = [](geoconv::MethodParameters p, double geoconv::MethodParameters::*field, double value) {
        p.*field = value;
        return p;
    };
    using MP = geoconv::MethodParameters;
    struct Refusal {
        geoconv::MethodParameters p;
        const char* text;
    };
    const char* const kOpposite =
        "the standard parallels lie on opposite sides of the equator at equal distance (no cone)";
    const char* const kParallelAtPole = "a standard parallel lies at or beyond a pole";
    const char* const kShape = "the ellipsoid is no usable shape (a must be positive and 0 <= f < 1)";
    const char* const kNotFinite = "a parameter of the cone is no finite number";
    const Refusal refusals[] = {
        {Cone(6378137, kGrs80F, 0, 30, -30), kOpposite},
        {Cone(6371000, 0, 0, 0, 0), kOpposite},
        {Cone(6378137, kGrs80F, 60, 90, 45), kParallelAtPole},
        {Cone(6378137, kGrs80F, -60, -45, -90), kParallelAtPole},
        {Cone(6378137, kGrs80F, 60, 120, 45), kParallelAtPole},
        {Cone(6378137, kGrs80F, 91, 33, 45), "the latitude of the false origin lies beyond a pole"},
        {with(Cone(6378137, kGrs80F, 23, 33, 45), &MP::a, -1), kShape},
        {with(Cone(6378137, kGrs80F, 23, 33, 45), &MP::f, kNaN), kShape},
        {with(Cone(6378137, kGrs80F, 23, 33, 45), &MP::falseNorthing, kInf), kNotFinite},
        {with(Cone(6378137, kGrs80F, 23, 33, 45), &MP::latitudeOfOrigin, kNaN), kNotFinite},
    };
    for (const auto& r : refusals) {
        const CProjectionAlbersEqualArea albers(r.p);
        EXPECT_FALSE(albers.IsUsable()) << r.text;
        ASSERT_NE(albers.Refusal(), nullptr) << r.text;
        EXPECT_EQ(std::string(albers.Refusal()), r.text);
        double n = 0.5, e = 0.1;
        EXPECT_EQ(albers.Forward(n, e), 0) << r.text;
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << r.text;
        n = 100000, e = 200000;
        EXPECT_EQ(albers.Inverse(n, e), 0) << r.text;
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << r.text;
    }
    // Still cones: the false origin at either pole, equal parallels, parallels about the
    // equator, a sphere.
    for (const auto& p :
         {Cone(6378137, kGrs80F, 90, 33, 45), Cone(6378137, kGrs80F, -90, 33, 45), Cone(6378137, kGrs80F, 30, 50, 50),
          Cone(6378137, kGrs80F, 0, -10, 30), Cone(6371000, 0, -40, -30, -60)}) {
        const CProjectionAlbersEqualArea albers(p);
        EXPECT_TRUE(albers.IsUsable()) << albers.Refusal();
    }
}

// Outside the domain (beyond a pole, inside the near pole's arc or outside the far
// pole's, at an infinity or a NaN) both results are NaN and the call returns 0.
TEST(AlbersEqualArea, PointsOutsideTheDomainGiveNaN)
{
    const CProjectionAlbersEqualArea northern(Cone(6378137, kGrs80F, 23, 33, 45));
    const CProjectionAlbersEqualArea southern(Cone(6378137, kGrs80F, -23, -33, -45));
    for (const auto* albers : {&northern, &southern}) {
        const double apexN = 1000000 + albers->Constants().rho0;
        const double towardsApex = albers->Constants().n > 0 ? 1 : -1;
        // The images of the poles on the meridian, and points 1 m beyond each.
        double nearN = albers->Constants().n > 0 ? kHalfPi : -kHalfPi, nearE = 0;
        double farN = -nearN, farE = 0;
        ASSERT_EQ(albers->Forward(nearN, nearE), 1);
        ASSERT_EQ(albers->Forward(farN, farE), 1);
        struct Point {
            bool forward;
            double n, e;
        };
        const Point outside[] = {
            {true, 1.6, 0},
            {true, -1.6, 0},
            {true, kNaN, 0},
            {true, 0.5, kInf},
            {false, nearN + towardsApex * 1.0, 500000},  // between the near pole's arc and the apex
            {false, farN - towardsApex * 1.0, 500000},   // beyond the far pole's arc
            {false, apexN, 500000},                      // the apex itself
            {false, kNaN, 500000},
            {false, 1000000, -kInf},
        };
        for (const auto& p : outside) {
            double n = p.n, e = p.e;
            const int ret = p.forward ? albers->Forward(n, e) : albers->Inverse(n, e);
            EXPECT_EQ(ret, 0) << p.forward << " " << p.n << " " << p.e;
            EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << p.n << " " << p.e << " gave " << n << " " << e;
        }
        // The poles' own images invert to the poles, within what one unit in the last
        // place of the plane point is there (the meridian's scale is 0 on a pole's arc:
        // 2 nm of the plane are up to 3e-8 rad of latitude).
        ASSERT_EQ(albers->Inverse(nearN, nearE), 1);
        EXPECT_NEAR(nearN, albers->Constants().n > 0 ? kHalfPi : -kHalfPi, 1e-7);
        ASSERT_EQ(albers->Inverse(farN, farE), 1);
        EXPECT_NEAR(farN, albers->Constants().n > 0 ? -kHalfPi : kHalfPi, 1e-7);
    }
}

// A cone opening towards the south inverts, and its axes point east and north.
TEST(AlbersEqualArea, SouthernConesInvertAndKeepTheirAxes)
{
    const geoconv::MethodParameters cones[] = {Cone(6378137, kGrs80F, -32, -36, -18),
                                               Cone(6378206.4, 1 - 6356583.8 / 6378206.4, 0, 10, -40),
                                               Cone(6371000, 0, -50, -45, -45)};
    for (const auto& p : cones) {
        const CProjectionAlbersEqualArea albers(p);
        ASSERT_TRUE(albers.IsUsable());
        EXPECT_LT(albers.Constants().n, 0);
        for (double lat = -89; lat <= 89; lat += 11.125) {
            for (double dlon = -179; dlon <= 179; dlon += 31) {
                double n = lat / kRho, e = dlon / kRho;
                ASSERT_EQ(albers.Forward(n, e), 1) << lat << " " << dlon;
                ASSERT_EQ(albers.Inverse(n, e), 1) << lat << " " << dlon;
                EXPECT_NEAR(n * kRho, lat, 1e-11) << lat << " " << dlon;
                EXPECT_NEAR(e * kRho, dlon, 1e-11) << lat << " " << dlon;
            }
        }
        double n = p.latitudeOfOrigin, e = 1 / kRho;
        ASSERT_EQ(albers.Forward(n, e), 1);
        EXPECT_GT(e, p.falseEasting);
        double nNorth = p.latitudeOfOrigin + 1 / kRho, eNorth = 0;
        ASSERT_EQ(albers.Forward(nNorth, eNorth), 1);
        EXPECT_GT(nNorth, p.falseNorthing);
    }
}

#if defined(__x86_64__)

// The SSE2 packs give every lane the bits of the width-1 kernel, in the domain, at its
// edges and outside it, forward and inverse; so does the library's own width-1 call.
TEST(AlbersEqualArea, LanesGiveTheBitsOfOneLane)
{
    const CProjectionAlbersEqualArea cones[] = {CProjectionAlbersEqualArea(Cone(6378137, kGrs80F, 23, 29.5, 45.5)),
                                                CProjectionAlbersEqualArea(Cone(6378137, kGrs80F, -32, -36, -18)),
                                                CProjectionAlbersEqualArea(Cone(6371000, 0, 30, 50, 50))};
    LanePoints ground;
    for (double d = -90; d <= 90; d += 2.5)
        for (double l = -180; l <= 180; l += 22.5) ground.Add(d / kRho, l / kRho);
    for (double odd : {kNaN, kInf, 1.7, -kHalfPi, kHalfPi}) {
        ground.Add(odd, 0.1);
        ground.Add(0.5, odd);
    }
    ground.PadToWholePacks(0.25, -0.25);
    for (const auto& albers : cones) {
        const geoconv::AlbersEqualAreaConstants& k = albers.Constants();
        LanePoints plane = ground;  // the forward's points, scaled about the origin
        for (std::size_t i = 0; i < plane.north.size(); ++i) {
            geoconv::lanes_sse2::AlbersEqualAreaForward(k, plane.north[i], plane.east[i]);
            plane.north[i] = plane.north[i] * 1.01;
            plane.east[i] = plane.east[i] * 0.99;
        }
        ExpectLanesEqualWidthOne(
            "forward", ground, [&k](auto& n, auto& e) { geoconv::lanes_sse2::AlbersEqualAreaForward(k, n, e); },
            [&albers](double& n, double& e) { albers.Forward(n, e); });
        ExpectLanesEqualWidthOne(
            "inverse", plane, [&k](auto& n, auto& e) { geoconv::lanes_sse2::AlbersEqualAreaInverse(k, n, e); },
            [&albers](double& n, double& e) { albers.Inverse(n, e); });
    }
}

#endif

// SPDX-License-Identifier: MIT
// The Cassini-Soldner projection (EPSG 9806) and its hyperbolic form (9833): the worked
// examples of IOGP Guidance Note 7-2, the parameter sets they refuse and why, points
// outside the domain, the inverse as the forward's exact inverse, and the SSE2 lanes
// against the width-1 calls bit for bit. Their accuracy against PROJ and the exact
// projection is tests/oracle_cassini_soldner.cpp.
#if defined(__x86_64__)
#define GEOCONV_LANE_TARGET 1
#endif
#include "geodesy/detail/HyperbolicCassiniSoldnerKernel.h"
#if defined(__x86_64__)
#include "LanesAgainstWidthOne.h"
#endif

#include <geoconv/geodesy/ProjectionCassiniSoldner.h>
#include <geoconv/geodesy/ProjectionHyperbolicCassiniSoldner.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kClarkeLink = 0.201166195164;  // metres

double Dms(double d, double m, double s) { return (d + m / 60 + s / 3600) / kRho; }

// Trinidad 1903 / Trinidad Grid (EPSG 30200): Clarke 1858 (a = 20926348 ft, b = 20855233 ft
// of Clarke's foot, in metres as PROJ has them), origin 10 deg 26' 30" N 61 deg 20' W,
// FE 430000 links, FN 325000 links.
geoconv::MethodParameters TrinidadGrid()
{
    geoconv::MethodParameters p;
    p.a = 6378293.64520876;
    p.f = (6378293.64520876 - 6356617.98767984) / 6378293.64520876;
    p.latitudeOfOrigin = Dms(10, 26, 30);
    p.falseEasting = 430000 * kClarkeLink;
    p.falseNorthing = 325000 * kClarkeLink;
    return p;
}
constexpr double kTrinidadLon0 = -(61 + 20.0 / 60) / kRho;

// Vanua Levu 1915 / Vanua Levu Grid (EPSG 3139): Clarke 1880 (a = 6378306.3696 m,
// b = 6356571.996 m), origin 16 deg 15' S 179 deg 20' E, FE 1251331.8 links, FN 1662888.5
// links, of the link of 0.66 feet (0.201168 m).
constexpr double kLink = 0.201168;  // metres
geoconv::MethodParameters VanuaLevuGrid()
{
    geoconv::MethodParameters p;
    p.a = 6378306.3696;
    p.f = (6378306.3696 - 6356571.996) / 6378306.3696;
    p.latitudeOfOrigin = -Dms(16, 15, 0);
    p.falseEasting = 1251331.8 * kLink;
    p.falseNorthing = 1662888.5 * kLink;
    return p;
}
constexpr double kVanuaLevuLon0 = (179 + 20.0 / 60) / kRho;

}  // namespace

// Guidance Note 7-2's example: 10 deg N 62 deg W is E 66644.94 links, N 82536.22 links
// (cs2cs, EPSG:4302 to EPSG:30200: 66644.9404, 82536.2187); the origin is the false
// origin's point; and back.
TEST(CassiniSoldner, ReproducesTheTrinidadGridExample)
{
    const CProjectionCassiniSoldner cass(TrinidadGrid());
    ASSERT_TRUE(cass.IsUsable());
    double north = 10 / kRho, east = -62 / kRho - kTrinidadLon0;
    ASSERT_EQ(cass.Forward(north, east), 1);
    EXPECT_NEAR(east / kClarkeLink, 66644.94, 0.005);
    EXPECT_NEAR(north / kClarkeLink, 82536.22, 0.005);
    EXPECT_NEAR(east / kClarkeLink, 66644.9404, 5e-4);  // 0.1 mm
    EXPECT_NEAR(north / kClarkeLink, 82536.2187, 5e-4);
    ASSERT_EQ(cass.Inverse(north, east), 1);
    EXPECT_NEAR(north, 10 / kRho, 1e-14);
    EXPECT_NEAR(east, -62 / kRho - kTrinidadLon0, 1e-14);
    double n0 = Dms(10, 26, 30), e0 = 0;
    ASSERT_EQ(cass.Forward(n0, e0), 1);
    EXPECT_NEAR(n0 / kClarkeLink, 325000, 1e-6);
    EXPECT_NEAR(e0 / kClarkeLink, 430000, 1e-6);
}

// The note's example of the hyperbolic form: 16.841456514 degrees S 179.99433651 degrees E
// is E 16015.289 chains, N 13369.6601 chains (1601528.9 and 1336966.01 links; cs2cs,
// EPSG:4748 to EPSG:3139: 1601528.8919, 1336966.0133 links); and back. The plain form puts the same point 1.16 m further south
// (cs2cs with cass without +hyperbolic: 268953.6177 m against 268954.7790 m).
TEST(HyperbolicCassiniSoldner, ReproducesTheVanuaLevuGridExample)
{
    const CProjectionHyperbolicCassiniSoldner cass(VanuaLevuGrid());
    ASSERT_TRUE(cass.IsUsable());
    const double phi = -16.841456514 / kRho, dlambda = 179.99433651 / kRho - kVanuaLevuLon0;
    double north = phi, east = dlambda;
    ASSERT_EQ(cass.Forward(north, east), 1);
    EXPECT_NEAR(east / kLink, 1601528.9, 0.05);  // half the printed digit
    EXPECT_NEAR(north / kLink, 1336966.01, 0.005);
    EXPECT_NEAR(east / kLink, 1601528.8919, 5e-4);
    EXPECT_NEAR(north / kLink, 1336966.0133, 5e-4);
    const CProjectionCassiniSoldner plain(VanuaLevuGrid());
    double plainNorth = phi, plainEast = dlambda;
    ASSERT_EQ(plain.Forward(plainNorth, plainEast), 1);
    EXPECT_EQ(plainEast, east);
    EXPECT_NEAR(north - plainNorth, 268954.77897 - 268953.61765, 1e-4);
    ASSERT_EQ(cass.Inverse(north, east), 1);
    EXPECT_NEAR(north, phi, 1e-14);
    EXPECT_NEAR(east, dlambda, 1e-14);
}

// The inverse is the forward's exact inverse, although the note's inverse series alone
// is not (0.16 m apart 5 degrees off the meridian at 80 degrees of latitude): a round trip
// over both forms returns the point within 1e-13 rad.
TEST(CassiniSoldner, InverseReturnsTheForwardsPoint)
{
    const CProjectionCassiniSoldner cass(TrinidadGrid());
    const CProjectionHyperbolicCassiniSoldner hyperbolic(VanuaLevuGrid());
    double worst = 0;
    for (int i = -40; i <= 40; ++i)
        for (int j = -10; j <= 10; ++j) {
            const double phi = i * 2 / kRho, lambda = j * 0.5 / kRho;
            double n = phi, e = lambda, hn = phi, he = lambda;
            ASSERT_EQ(cass.Forward(n, e), 1);
            ASSERT_EQ(cass.Inverse(n, e), 1) << i << " " << j;
            worst = std::max({worst, std::fabs(n - phi), std::fabs(e - lambda)});
            if (std::fabs(i * 2 + 16) > 10) continue;  // the hyperbolic form near its origin
            ASSERT_EQ(hyperbolic.Forward(hn, he), 1);
            ASSERT_EQ(hyperbolic.Inverse(hn, he), 1) << i << " " << j;
            worst = std::max({worst, std::fabs(hn - phi), std::fabs(he - lambda)});
        }
    EXPECT_LT(worst, 1e-13);
}

// Each parameter that makes the projection unusable is named; such an object gives NaN
// and 0. The hyperbolic form also refuses a sphere, which the plain form serves.
TEST(CassiniSoldner, RefusesUnusableParameters)
{
    struct RefusalCase {
        const char* what;
        void (*change)(geoconv::MethodParameters&);
        const char* refusal;
        const char* hyperbolicRefusal;
    };
    const char* const shape =
        "the ellipsoid has no usable shape: the semi-major axis must be positive and finite, the flattening at least 0 "
        "and below 1";
    // clang-format off
    const RefusalCase cases[] = {
        {"zero axis", [](auto& p) { p.a = 0; }, shape, shape},
        {"NaN axis", [](auto& p) { p.a = kNaN; }, shape, shape},
        {"negative flattening", [](auto& p) { p.f = -0.003; }, shape, shape},
        {"flattening 1/100", [](auto& p) { p.f = 0.01; }, "the flattening exceeds 1/150, beyond the reach of the series",
         "the flattening exceeds 1/150, beyond the reach of the series"},
        {"origin beyond the pole", [](auto& p) { p.latitudeOfOrigin = -1.6; },
         "the latitude of natural origin lies beyond the poles", "the latitude of natural origin lies beyond the poles"},
        {"NaN meridian", [](auto& p) { p.centralMeridian = kNaN; }, "the longitude of natural origin is not a finite number",
         "the longitude of natural origin is not a finite number"},
        {"infinite false easting", [](auto& p) { p.falseEasting = -HUGE_VAL; },
         "the false easting or northing is not a finite number", "the false easting or northing is not a finite number"},
        {"sphere", [](auto& p) { p.f = 0; }, nullptr, "the hyperbolic form is defined on an ellipsoid: the flattening is 0"},
    };
    // clang-format on
    for (const auto& c : cases) {
        geoconv::MethodParameters p = TrinidadGrid();
        c.change(p);
        const CProjectionCassiniSoldner cass(p);
        const CProjectionHyperbolicCassiniSoldner hyperbolic(p);
        EXPECT_EQ(cass.IsUsable(), c.refusal == nullptr) << c.what;
        if (c.refusal != nullptr)
            EXPECT_STREQ(cass.Refusal(), c.refusal) << c.what;
        else
            EXPECT_EQ(cass.Refusal(), nullptr) << c.what;
        EXPECT_FALSE(hyperbolic.IsUsable()) << c.what;
        EXPECT_STREQ(hyperbolic.Refusal(), c.hyperbolicRefusal) << c.what;
        double n = 0.2, e = 0.01, x = 80000, y = 20000;
        EXPECT_EQ(hyperbolic.Forward(n, e), 0) << c.what;
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << c.what;
        EXPECT_EQ(hyperbolic.Inverse(x, y), 0) << c.what;
        EXPECT_TRUE(std::isnan(x) && std::isnan(y)) << c.what;
        if (c.refusal == nullptr) continue;
        n = 0.2, e = 0.01, x = 80000, y = 20000;
        EXPECT_EQ(cass.Forward(n, e), 0) << c.what;
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << c.what;
        EXPECT_EQ(cass.Inverse(x, y), 0) << c.what;
        EXPECT_TRUE(std::isnan(x) && std::isnan(y)) << c.what;
    }
}

// Outside the domain (a longitude difference of 90 degrees or more, a latitude beyond a
// pole, a northing beyond the pole's, an easting so far out that the refinement does not
// end, NaN and infinities) both results are NaN and the calls return 0.
TEST(CassiniSoldner, PointsOutsideTheDomainGiveNaN)
{
    const CProjectionCassiniSoldner cass(TrinidadGrid());
    const CProjectionHyperbolicCassiniSoldner hyperbolic(VanuaLevuGrid());
    const double forward[][2] = {{0.1, 90 / kRho}, {0.1, -2.0}, {1.58, 0}, {kNaN, 0}, {0, HUGE_VAL}};
    for (const auto& c : forward) {
        double n = c[0], e = c[1], hn = c[0], he = c[1];
        EXPECT_EQ(cass.Forward(n, e), 0) << c[0] << " " << c[1];
        EXPECT_TRUE(std::isnan(n) && std::isnan(e));
        EXPECT_EQ(hyperbolic.Forward(hn, he), 0) << c[0] << " " << c[1];
        EXPECT_TRUE(std::isnan(hn) && std::isnan(he));
    }
    const double inverse[][2] = {{1.1e7, 0}, {-1.1e7, 0}, {1e5, 3e7}, {kNaN, 1e5}, {1e5, -HUGE_VAL}};
    for (const auto& c : inverse) {
        double n = c[0], e = c[1], hn = c[0], he = c[1];
        EXPECT_EQ(cass.Inverse(n, e), 0) << c[0] << " " << c[1];
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << c[0] << " " << c[1];
        EXPECT_EQ(hyperbolic.Inverse(hn, he), 0) << c[0] << " " << c[1];
        EXPECT_TRUE(std::isnan(hn) && std::isnan(he)) << c[0] << " " << c[1];
    }
    // The pole itself projects and inverts.
    double n = 90 / kRho, e = 0;
    ASSERT_EQ(cass.Forward(n, e), 1);
    ASSERT_EQ(cass.Inverse(n, e), 1);
    EXPECT_NEAR(n, 90 / kRho, 1e-12);
}

#if defined(__x86_64__)

namespace {

// The forward grid over the domain and beyond; the inverse grid of plane points, among
// them those whose refinement takes one, several or too many corrections; both with NaN
// and infinities.
void Grids(LanePoints& forward, LanePoints& inverse)
{
    const double special[] = {0.0, -0.0, kNaN, HUGE_VAL, -HUGE_VAL, 1e300};
    for (int i = -19; i <= 19; ++i)
        for (int j = -20; j <= 20; ++j) forward.Add(i * 4.75 / kRho, j * 4.5 / kRho);
    for (int i = -21; i <= 21; ++i)
        for (int j = -20; j <= 20; ++j) inverse.Add(i * 5e5, j * j * j * 1e3);
    for (double a : special)
        for (double b : special) {
            forward.Add(a, b);
            inverse.Add(a, b);
        }
    forward.PadToWholePacks(0.1, 0.1);
    inverse.PadToWholePacks(0.1, 0.1);
}

}  // namespace

TEST(CassiniSoldner, LanesEqualWidthOneBitForBit)
{
    LanePoints forward, inverse;
    Grids(forward, inverse);
    geoconv::MethodParameters sphere = TrinidadGrid();
    sphere.f = 0;
    for (const geoconv::MethodParameters& p : {TrinidadGrid(), sphere}) {
        const CProjectionCassiniSoldner cass(p);
        const geoconv::CassiniSoldnerConstants& k = cass.Constants();
        ExpectLanesEqualWidthOne(
            "forward", forward, [&k](auto& a, auto& b) { geoconv::lanes_sse2::CassiniSoldnerForward(k, a, b); },
            [&cass](double& a, double& b) { cass.Forward(a, b); });
        ExpectLanesEqualWidthOne(
            "inverse", inverse, [&k](auto& a, auto& b) { geoconv::lanes_sse2::CassiniSoldnerInverse(k, a, b); },
            [&cass](double& a, double& b) { cass.Inverse(a, b); });
    }
}

TEST(HyperbolicCassiniSoldner, LanesEqualWidthOneBitForBit)
{
    LanePoints forward, inverse;
    Grids(forward, inverse);
    const CProjectionHyperbolicCassiniSoldner cass(VanuaLevuGrid());
    const geoconv::HyperbolicCassiniSoldnerConstants& k = cass.Constants();
    ExpectLanesEqualWidthOne(
        "forward", forward, [&k](auto& a, auto& b) { geoconv::lanes_sse2::HyperbolicCassiniSoldnerForward(k, a, b); },
        [&cass](double& a, double& b) { cass.Forward(a, b); });
    ExpectLanesEqualWidthOne(
        "inverse", inverse, [&k](auto& a, auto& b) { geoconv::lanes_sse2::HyperbolicCassiniSoldnerInverse(k, a, b); },
        [&cass](double& a, double& b) { cass.Inverse(a, b); });
}

#endif

// SPDX-License-Identifier: MIT
// The Krovak oblique conformal conic, south- and north-orientated: Guidance Note 7-2's
// worked example, EPSG's rule for the false origin, the parameters that make the method
// unusable, the domain (the apex of the cone, the pseudo-longitude of +-90 degrees),
// conformality and round trips for the ellipsoids and cones PROJ cannot check, and the
// SSE2 lanes against the width-1 kernel bit for bit. PROJ's krovak over grids:
// tests/oracle_krovak.cpp.
#include <geoconv/geodesy/ProjectionKrovak.h>
#include <geoconv/geodesy/ProjectionKrovakNorthOrientated.h>

#define GEOCONV_LANE_TARGET 1
#include "geodesy/detail/KrovakKernel.h"
#if defined(__x86_64__)
#include "LanesAgainstWidthOne.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

double Dms(double d, double m, double s) { return d + m / 60 + s / 3600; }

// S-JTSK / Krovak with Greenwich longitudes: Bessel 1841, phiC 49 deg 30' N, lambda0
// 24 deg 50' E (42 deg 30' east of Ferro), alphaC 30 deg 17' 17.3031", phiP 78 deg 30' N,
// kP 0.9999, no false origin.
geoconv::MethodParameters Sjtsk()
{
    geoconv::MethodParameters p;
    p.a = 6377397.155;
    p.f = 1 / 299.1528128;
    p.latitudeOfOrigin = Dms(49, 30, 0) / kRho;
    p.centralMeridian = Dms(24, 50, 0) / kRho;
    p.azimuth = Dms(30, 17, 17.3031) / kRho;
    p.standardParallel1 = Dms(78, 30, 0) / kRho;
    p.scaleFactor = 0.9999;
    return p;
}

const double kExampleLat = Dms(50, 12, 32.442);  // 50 deg 12' 32.442" N
const double kExampleLon = Dms(16, 50, 59.179);  // 16 deg 50' 59.179" E of Greenwich

}  // namespace

// Guidance Note 7-2's example point, 50 deg 12' 32.442" N 16 deg 50' 59.179" E: its
// Krovak Modified example prints the Krovak southing and westing of it to the millimetre,
// Xp = 1,050,538.631 and Yp = 568,990.995 (cs2cs of PROJ 9.1: 1,050,538.6308 and
// 568,990.9954); the north-orientated method gives their negatives. (The Krovak example
// itself prints 1,050,538.63 and 568,991.00, and older editions 568,990.997, 1.6 mm from
// PROJ.)
TEST(Krovak, GuidanceNoteExample)
{
    const CProjectionKrovak south(Sjtsk());
    const CProjectionKrovakNorthOrientated north(Sjtsk());
    const double lambda = (kExampleLon - Dms(24, 50, 0)) / kRho;
    double x = kExampleLat / kRho, y = lambda;
    ASSERT_EQ(south.Forward(x, y), 1);
    EXPECT_NEAR(x, 1050538.631, 1e-3);
    EXPECT_NEAR(y, 568990.995, 1e-3);
    double n = kExampleLat / kRho, e = lambda;
    ASSERT_EQ(north.Forward(n, e), 1);
    EXPECT_NEAR(n, -1050538.631, 1e-3);
    EXPECT_NEAR(e, -568990.995, 1e-3);
    // Back from the printed values: within their millimetre (1e-8 degrees).
    double phi = 1050538.631, lam = 568990.995;
    ASSERT_EQ(south.Inverse(phi, lam), 1);
    EXPECT_NEAR(phi * kRho, kExampleLat, 2e-8);
    EXPECT_NEAR(lam * kRho, kExampleLon - Dms(24, 50, 0), 2e-8);
    phi = -1050538.631, lam = -568990.995;
    ASSERT_EQ(north.Inverse(phi, lam), 1);
    EXPECT_NEAR(phi * kRho, kExampleLat, 2e-8);
    EXPECT_NEAR(lam * kRho, kExampleLon - Dms(24, 50, 0), 2e-8);
}

// EPSG adds FE to the westing and FN to the southing, and the north-orientated method
// turns both with the rest: easting = -(Yp + FE), northing = -(Xp + FN). (PROJ 9.1 takes
// +x_0 and +y_0 the other way round.)
TEST(Krovak, FalseOriginFollowsEpsg)
{
    const double FE = 1234.5, FN = -6789.25;
    geoconv::MethodParameters shifted = Sjtsk();
    shifted.falseEasting = FE;
    shifted.falseNorthing = FN;
    const double points[][2] = {{0.87, -0.14}, {0.84, -0.3}, {0.9, 0.05}};
    for (const auto& pt : points) {
        double x0 = pt[0], y0 = pt[1], x1 = pt[0], y1 = pt[1];
        CProjectionKrovak(Sjtsk()).Forward(x0, y0);
        CProjectionKrovak(shifted).Forward(x1, y1);
        EXPECT_NEAR(x1, x0 + FN, 1e-9);
        EXPECT_NEAR(y1, y0 + FE, 1e-9);
        double n1 = pt[0], e1 = pt[1];
        const CProjectionKrovakNorthOrientated north(shifted);
        north.Forward(n1, e1);
        EXPECT_EQ(n1, -x1);
        EXPECT_EQ(e1, -y1);
        north.Inverse(n1, e1);
        EXPECT_NEAR(n1, pt[0], 1e-14);
        EXPECT_NEAR(e1, pt[1], 1e-14);
    }
}

TEST(Krovak, RefusesUnusableParameters)
{
    struct Case {
        const char* what;
        void (*spoil)(geoconv::MethodParameters&);
        const char* refusal;
    };
    const char* shape = "the ellipsoid is no usable shape (a positive and finite, 0 <= f < 1)";
    const char* finite = "a parameter of the projection is not a finite number";
    const char* pole = "the latitude of the projection centre lies at a pole or beyond";
    const char* parallel = "the pseudo standard parallel is not between the equator and the pole of the cone";
    const char* scale = "the scale factor on the pseudo standard parallel is not positive";
    const Case cases[] = {
        {"a < 0", [](geoconv::MethodParameters& p) { p.a = -6377397.155; }, shape},
        {"f NaN", [](geoconv::MethodParameters& p) { p.f = kNaN; }, shape},
        {"alphaC NaN", [](geoconv::MethodParameters& p) { p.azimuth = kNaN; }, finite},
        {"lambda0 infinite", [](geoconv::MethodParameters& p) { p.centralMeridian = kInf; }, finite},
        {"FN infinite", [](geoconv::MethodParameters& p) { p.falseNorthing = -kInf; }, finite},
        {"phiC = -90", [](geoconv::MethodParameters& p) { p.latitudeOfOrigin = -kHalfPi; }, pole},
        {"phiP = 0", [](geoconv::MethodParameters& p) { p.standardParallel1 = 0; }, parallel},
        {"phiP = 90", [](geoconv::MethodParameters& p) { p.standardParallel1 = kHalfPi; }, parallel},
        {"phiP < 0", [](geoconv::MethodParameters& p) { p.standardParallel1 = -1.37; }, parallel},
        {"kP = 0", [](geoconv::MethodParameters& p) { p.scaleFactor = 0; }, scale},
    };
    for (const auto& c : cases) {
        geoconv::MethodParameters p = Sjtsk();
        c.spoil(p);
        const CProjectionKrovak south(p);
        const CProjectionKrovakNorthOrientated north(p);
        EXPECT_FALSE(south.IsUsable()) << c.what;
        EXPECT_FALSE(north.IsUsable()) << c.what;
        ASSERT_NE(south.Refusal(), nullptr) << c.what;
        ASSERT_NE(north.Refusal(), nullptr) << c.what;
        EXPECT_EQ(std::string(south.Refusal()), c.refusal) << c.what;
        EXPECT_EQ(std::string(north.Refusal()), c.refusal) << c.what;
        double x = 0.87, y = -0.14;
        EXPECT_EQ(south.Forward(x, y), 0) << c.what;
        EXPECT_TRUE(std::isnan(x) && std::isnan(y)) << c.what;
        x = -1.0e6, y = -0.6e6;
        EXPECT_EQ(north.Inverse(x, y), 0) << c.what;
        EXPECT_TRUE(std::isnan(x) && std::isnan(y)) << c.what;
    }
    const CProjectionKrovak usable(Sjtsk());
    EXPECT_TRUE(usable.IsUsable());
    EXPECT_EQ(usable.Refusal(), nullptr);
}

// The apex of the cone (59 deg 45' 27" N on lambda0) is the plane's origin and comes back;
// north of it on lambda0 the pseudo-longitude is 180 degrees, beyond the formulas' reach,
// as are 100 degrees of longitude and a plane point behind the apex.
TEST(Krovak, DomainAndApex)
{
    const CProjectionKrovak krovak(Sjtsk());
    double phi = 0, lambda = 0;
    ASSERT_EQ(krovak.Inverse(phi, lambda), 1);
    EXPECT_NEAR(phi * kRho, Dms(59, 45, 27.355), 1e-4);
    EXPECT_NEAR(lambda, 0, 1e-15);
    double x = phi, y = lambda;
    ASSERT_EQ(krovak.Forward(x, y), 1);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, 0, 1e-6);
    const double forwardCases[][2] = {{70 / kRho, 0}, {65 / kRho, 0.1}, {0.87, 100 / kRho}, {0.87, -100 / kRho},
                                      {1.6, 0},       {kNaN, 0},        {0.87, kNaN}};
    for (const auto& c : forwardCases) {
        double n = c[0], e = c[1];
        EXPECT_EQ(krovak.Forward(n, e), 0) << c[0] << " " << c[1];
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << c[0] << " " << c[1];
    }
    const double inverseCases[][2] = {{-5e5, 0}, {-5e5, 1e5}, {kNaN, 5e5}, {1e6, kInf}};
    for (const auto& c : inverseCases) {
        double n = c[0], e = c[1];
        EXPECT_EQ(krovak.Inverse(n, e), 0) << c[0] << " " << c[1];
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << c[0] << " " << c[1];
    }
}

// Cones PROJ cannot build (it fixes Bessel, alphaC and phiP): the projection is conformal
// (the scales along the meridian and the parallel agree and the two directions stay
// square, by central differences of 1e-5 rad) and returns its points. Measured: 1.3e-10
// (the differences' own error) and 1.6e-15 rad; the exponent e/2 in place of eB/2 in
// the forward's conformal latitude makes them 1e-6 to 3e-6.
TEST(Krovak, ConformalAndRoundTripOnOtherCones)
{
    struct Case {
        const char* what;
        double a, f, phiC, alphaC, phiP, kP;  // degrees
    };
    const Case cases[] = {
        {"S-JTSK", 6377397.155, 1 / 299.1528128, 49.5, 30.2881397527778, 78.5, 0.9999},
        {"GRS 1980, a steeper cone", 6378137, 1 / 298.257222101, 45, 25, 75, 0.9995},
        {"WGS 84, a flatter cone", 6378137, 1 / 298.257223563, 55, 20, 82, 1},
        {"sphere", 6371000, 0, 50, 20, 70, 1},
    };
    for (const auto& c : cases) {
        geoconv::MethodParameters p;
        p.a = c.a;
        p.f = c.f;
        p.latitudeOfOrigin = c.phiC / kRho;
        p.azimuth = c.alphaC / kRho;
        p.standardParallel1 = c.phiP / kRho;
        p.scaleFactor = c.kP;
        p.falseEasting = 1000;
        p.falseNorthing = 2000;
        const CProjectionKrovak krovak(p);
        ASSERT_TRUE(krovak.IsUsable()) << c.what;
        const double e2 = c.f * (2 - c.f);
        double worstShape = 0, worstRoundTrip = 0;
        for (int i = -5; i <= 5; ++i) {
            for (int j = -8; j <= 8; j += 2) {
                const double phi = (c.phiC + i) / kRho, lambda = j / kRho, h = 1e-5;
                auto at = [&](double dphi, double dlambda, double& x, double& y) {
                    x = phi + dphi;
                    y = lambda + dlambda;
                    ASSERT_EQ(krovak.Forward(x, y), 1) << c.what;
                };
                double xn, yn, xs, ys, xe, ye, xw, yw;
                at(h, 0, xn, yn);
                at(-h, 0, xs, ys);
                at(0, h, xe, ye);
                at(0, -h, xw, yw);
                const double w = std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
                const double M = c.a * (1 - e2) / (w * w * w), N = c.a / w;
                const double dxPhi = (xn - xs) / (2 * h * M), dyPhi = (yn - ys) / (2 * h * M);
                const double dxLam = (xe - xw) / (2 * h * N * std::cos(phi));
                const double dyLam = (ye - yw) / (2 * h * N * std::cos(phi));
                const double kMeridian = std::hypot(dxPhi, dyPhi), kParallel = std::hypot(dxLam, dyLam);
                worstShape = std::max({worstShape, std::fabs(kMeridian / kParallel - 1),
                                       std::fabs(dxPhi * dxLam + dyPhi * dyLam) / (kMeridian * kParallel)});
                double x = phi, y = lambda;
                krovak.Forward(x, y);
                ASSERT_EQ(krovak.Inverse(x, y), 1) << c.what;
                worstRoundTrip = std::max({worstRoundTrip, std::fabs(x - phi), std::fabs(y - lambda)});
            }
        }
        EXPECT_LT(worstShape, 1e-8) << c.what;
        EXPECT_LT(worstRoundTrip, 1e-13) << c.what;  // radians, 0.6 um
    }
}

#if defined(__x86_64__)

// Each lane of an SSE2 pack gives the bits of the width-1 kernel (the library's
// instantiation, through the classes) for its value, in both orientations; the grid
// reaches beyond the domain, the apex and NaN.
TEST(Krovak, LanesEqualWidthOne)
{
    geoconv::MethodParameters shifted = Sjtsk();
    shifted.falseEasting = 5000;
    shifted.falseNorthing = -3000;
    const CProjectionKrovak south(shifted);
    const CProjectionKrovakNorthOrientated north(Sjtsk());
    double apexPhi = 0, apexLambda = 0;
    CProjectionKrovak(Sjtsk()).Inverse(apexPhi, apexLambda);
    LanePoints ground;
    for (int i = -30; i <= 30; ++i)
        for (int j = -24; j <= 24; ++j) ground.Add((50 + i * 1.25) / kRho, j * 4.5 / kRho);
    const double extra[][2] = {{apexPhi, 0}, {kHalfPi, 0}, {-kHalfPi, 0.1}, {kNaN, 0}, {0.8, kNaN}};
    for (const auto& x : extra) ground.Add(x[0], x[1]);
    ground.PadToWholePacks(0.87, -0.14);
    const geoconv::KrovakConstants& ks = south.Constants();
    const geoconv::KrovakConstants& kn = north.Constants();
    // The inverse of the packs' plane points, in each orientation.
    const LanePoints southPlane = ExpectLanesEqualWidthOne(
        "south-orientated forward", ground, [&ks](auto& n, auto& e) { geoconv::lanes_sse2::KrovakForward(ks, n, e); },
        [&south](double& n, double& e) { south.Forward(n, e); }, LaneNaN::anyNaN);
    ExpectLanesEqualWidthOne(
        "south-orientated inverse", southPlane,
        [&ks](auto& n, auto& e) { geoconv::lanes_sse2::KrovakInverse(ks, n, e); },
        [&south](double& n, double& e) { south.Inverse(n, e); }, LaneNaN::anyNaN);
    const LanePoints northPlane = ExpectLanesEqualWidthOne(
        "north-orientated forward", ground,
        [&kn](auto& n, auto& e) { geoconv::lanes_sse2::KrovakNorthOrientatedForward(kn, n, e); },
        [&north](double& n, double& e) { north.Forward(n, e); }, LaneNaN::anyNaN);
    ExpectLanesEqualWidthOne(
        "north-orientated inverse", northPlane,
        [&kn](auto& n, auto& e) { geoconv::lanes_sse2::KrovakNorthOrientatedInverse(kn, n, e); },
        [&north](double& n, double& e) { north.Inverse(n, e); }, LaneNaN::anyNaN);
}

#endif

// SPDX-License-Identifier: MIT
// The general transverse Mercator (EPSG 9807) and its south-orientated form (9808): the
// worked examples of IOGP Guidance Note 7-2, the parameter sets they refuse and why,
// points outside the domain, and the SSE2 lanes against the width-1 calls bit for bit.
// Their accuracy against PROJ and the exact projection is
// tests/oracle_transverse_mercator_origin.cpp.
#if defined(__x86_64__)
#define GEOCONV_LANE_TARGET 1
#endif
#include "geodesy/detail/TransverseMercatorSouthKernel.h"
#if defined(__x86_64__)
#include "LanesAgainstWidthOne.h"
#endif

#include <geoconv/geodesy/ProjectionTransverseMercator.h>
#include <geoconv/geodesy/ProjectionTransverseMercatorOrigin.h>
#include <geoconv/geodesy/ProjectionTransverseMercatorSouth.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Dms(double d, double m, double s) { return (d + m / 60 + s / 3600) / kRho; }

geoconv::MethodParameters Parameters(double a, double invF, double lat0, double k0, double FE, double FN)
{
    geoconv::MethodParameters p;
    p.a = a;
    p.f = 1 / invF;
    p.latitudeOfOrigin = lat0;
    p.scaleFactor = k0;
    p.falseEasting = FE;
    p.falseNorthing = FN;
    return p;
}

// OSGB 1936 / British National Grid (EPSG 27700): Airy 1830, 49 N 2 W, k0 0.9996012717,
// FE 400 km, FN -100 km.
geoconv::MethodParameters NationalGrid()
{
    return Parameters(6377563.396, 299.3249646, 49 / kRho, 0.9996012717, 400000, -100000);
}

// Hartebeesthoek94 / Lo29 (EPSG 2053): WGS 84, central meridian 29 E, k0 1, no false origin.
geoconv::MethodParameters Lo29() { return Parameters(6378137, 298.257223563, 0, 1, 0, 0); }

}  // namespace

// Guidance Note 7-2's example of the method, 50 deg 30' N 0 deg 30' E on the British
// National Grid. The note prints E 577274.99 m, N 69740.50 m, but its own eta' and xi'
// (0.0278542603, 0.8793956171) give 577274.984 and 69740.492: the printed point is 6 and
// 8 mm off its intermediate values, beyond its rounding. The expected values are
// cs2cs's (PROJ 9.1, EPSG:4277 to EPSG:27700): 577274.9838, 69740.4923, to 0.1 mm.
TEST(TransverseMercatorOrigin, ReproducesTheBritishNationalGridExample)
{
    const CProjectionTransverseMercatorOrigin tm(NationalGrid());
    ASSERT_TRUE(tm.IsUsable());
    const double lon0 = -2 / kRho;
    double north = Dms(50, 30, 0), east = Dms(0, 30, 0) - lon0;
    ASSERT_EQ(tm.Forward(north, east), 1);
    EXPECT_NEAR(east, 577274.9838, 1e-4);
    EXPECT_NEAR(north, 69740.4923, 1e-4);
    EXPECT_NEAR(east, 577274.99, 0.01);  // the note's printed point, within a centimetre
    EXPECT_NEAR(north, 69740.50, 0.01);
    ASSERT_EQ(tm.Inverse(north, east), 1);
    EXPECT_NEAR(north, Dms(50, 30, 0), 1e-9 / kRho);
    EXPECT_NEAR(east + lon0, Dms(0, 30, 0), 1e-9 / kRho);
    // The natural origin itself is the false origin's point.
    double n0 = 49 / kRho, e0 = 0;
    ASSERT_EQ(tm.Forward(n0, e0), 1);
    EXPECT_NEAR(n0, -100000, 1e-9);
    EXPECT_NEAR(e0, 400000, 1e-9);
}

// The note's example of the south-orientated form, Hartebeesthoek94 / Lo29: 25.732028354
// degrees S 28.282632944 degrees E is W 71984.49 m, S 2847342.74 m (cs2cs, EPSG:4148 to
// EPSG:2053: 71984.4909, 2847342.7376, within the printed rounding). The general form
// of the same point is the same pair with the other signs.
TEST(TransverseMercatorSouth, ReproducesTheLo29Example)
{
    const CProjectionTransverseMercatorSouth tm(Lo29());
    ASSERT_TRUE(tm.IsUsable());
    const double phi = -25.732028354 / kRho, dlambda = (28.282632944 - 29) / kRho;
    double south = phi, west = dlambda;
    ASSERT_EQ(tm.Forward(south, west), 1);
    EXPECT_NEAR(west, 71984.4909, 1e-4);
    EXPECT_NEAR(south, 2847342.7376, 1e-4);
    EXPECT_NEAR(west, 71984.49, 0.005);
    EXPECT_NEAR(south, 2847342.74, 0.005);
    const CProjectionTransverseMercatorOrigin general(Lo29());
    double north = phi, east = dlambda;
    ASSERT_EQ(general.Forward(north, east), 1);
    EXPECT_EQ(north, -south);
    EXPECT_EQ(east, -west);
    ASSERT_EQ(tm.Inverse(south, west), 1);
    EXPECT_NEAR(south, phi, 1e-9 / kRho);
    EXPECT_NEAR(west, dlambda, 1e-9 / kRho);
}

// With a false origin the south-orientated axes are W = FE - E' and S = FN - N'.
TEST(TransverseMercatorSouth, FalseOriginIsSubtractedFrom)
{
    const geoconv::MethodParameters p = Parameters(6378137, 298.257222101, -20 / kRho, 0.9995, 300000, 2000000);
    const CProjectionTransverseMercatorSouth south(p);
    geoconv::MethodParameters plain = p;
    plain.falseEasting = plain.falseNorthing = 0;
    const CProjectionTransverseMercatorOrigin general(plain);
    for (double lat : {-40.0, -20.0, 0.0, 15.0})
        for (double dlon : {-4.0, 0.0, 2.5}) {
            double s = lat / kRho, w = dlon / kRho, n = s, e = w;
            ASSERT_EQ(south.Forward(s, w), 1);
            ASSERT_EQ(general.Forward(n, e), 1);
            EXPECT_NEAR(s, 2000000 - n, 1e-9) << lat << " " << dlon;
            EXPECT_NEAR(w, 300000 - e, 1e-9) << lat << " " << dlon;
        }
}

// Each parameter that makes the method unusable is named; such an object gives NaN and 0.
TEST(TransverseMercatorOrigin, RefusesUnusableParameters)
{
    struct RefusalCase {
        const char* what;
        geoconv::MethodParameters p;
        const char* refusal;
    };
    const geoconv::MethodParameters good = NationalGrid();
    auto with = [&good](auto change) {
        geoconv::MethodParameters p = good;
        change(p);
        return p;
    };
    // clang-format off
    const RefusalCase cases[] = {
        {"negative axis", with([](auto& p) { p.a = -6378137; }),
         "the ellipsoid has no usable shape: the semi-major axis must be positive and finite, the flattening at least 0 "
         "and below 1"},
        {"infinite axis", with([](auto& p) { p.a = HUGE_VAL; }), nullptr},
        {"flattening 1", with([](auto& p) { p.f = 1; }), nullptr},
        {"NaN flattening", with([](auto& p) { p.f = kNaN; }), nullptr},
        {"flattening 1/100", with([](auto& p) { p.f = 0.01; }),
         "the flattening exceeds 1/150, beyond the reach of the series"},
        {"zero scale", with([](auto& p) { p.scaleFactor = 0; }),
         "the scale factor at the natural origin is not a positive finite number"},
        {"negative scale", with([](auto& p) { p.scaleFactor = -0.9996; }), nullptr},
        {"NaN scale", with([](auto& p) { p.scaleFactor = kNaN; }), nullptr},
        {"origin beyond the pole", with([](auto& p) { p.latitudeOfOrigin = 91 / kRho; }),
         "the latitude of natural origin lies beyond the poles"},
        {"NaN origin", with([](auto& p) { p.latitudeOfOrigin = kNaN; }), nullptr},
        {"infinite meridian", with([](auto& p) { p.centralMeridian = -HUGE_VAL; }),
         "the longitude of natural origin is not a finite number"},
        {"NaN false easting", with([](auto& p) { p.falseEasting = kNaN; }),
         "the false easting or northing is not a finite number"},
        {"infinite false northing", with([](auto& p) { p.falseNorthing = HUGE_VAL; }), nullptr},
    };
    // clang-format on
    const char* previous = nullptr;
    for (const auto& c : cases) {
        const char* expected = c.refusal != nullptr ? c.refusal : previous;
        previous = expected;
        const CProjectionTransverseMercatorOrigin tm(c.p);
        const CProjectionTransverseMercatorSouth south(c.p);
        EXPECT_FALSE(tm.IsUsable()) << c.what;
        ASSERT_NE(tm.Refusal(), nullptr) << c.what;
        EXPECT_STREQ(tm.Refusal(), expected) << c.what;
        EXPECT_STREQ(south.Refusal(), expected) << c.what;
        double n = 50 / kRho, e = 0.01, sn = n, se = e;
        EXPECT_EQ(tm.Forward(n, e), 0) << c.what;
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << c.what;
        EXPECT_EQ(south.Forward(sn, se), 0) << c.what;
        EXPECT_TRUE(std::isnan(sn) && std::isnan(se)) << c.what;
        double x = 100000, y = 400000;
        EXPECT_EQ(tm.Inverse(x, y), 0) << c.what;
        EXPECT_TRUE(std::isnan(x) && std::isnan(y)) << c.what;
    }
    // A sphere, an origin on a pole and a scale above 1 are usable.
    EXPECT_TRUE(CProjectionTransverseMercatorOrigin(with([](auto& p) { p.f = 0; })).IsUsable());
    EXPECT_TRUE(CProjectionTransverseMercatorOrigin(with([](auto& p) { p.latitudeOfOrigin = -90 / kRho; })).IsUsable());
    EXPECT_TRUE(CProjectionTransverseMercatorOrigin(with([](auto& p) { p.scaleFactor = 1.5; })).IsUsable());
}

// Outside the domain (a longitude difference of 90 degrees or more, a latitude beyond a
// pole, points beyond the series' millimetre reach, where it would give kilometres of
// error, a northing beyond the pole's, NaN and infinities) both results are NaN and the
// calls return 0; the poles themselves project and invert.
TEST(TransverseMercatorOrigin, PointsOutsideTheDomainGiveNaN)
{
    const CProjectionTransverseMercatorOrigin tm(NationalGrid());
    const CProjectionTransverseMercatorSouth south(NationalGrid());
    struct PointCase {
        double a, b;  // radians forward, metres inverse
    };
    const PointCase forward[] = {{0, 90 / kRho}, {0.5, -95 / kRho}, {91 / kRho, 0}, {-HUGE_VAL, 0},        {kNaN, 0},
                                 {0.2, kNaN},    {0.2, HUGE_VAL},   {0, 80 / kRho}, {5 / kRho, -85 / kRho}};
    for (const auto& c : forward) {
        double n = c.a, e = c.b, sn = c.a, se = c.b;
        EXPECT_EQ(tm.Forward(n, e), 0) << c.a << " " << c.b;
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << c.a << " " << c.b;
        EXPECT_EQ(south.Forward(sn, se), 0) << c.a << " " << c.b;
        EXPECT_TRUE(std::isnan(sn) && std::isnan(se)) << c.a << " " << c.b;
    }
    // The pole's northing from the false origin.
    double poleN = 90 / kRho, poleE = 0.3;
    ASSERT_EQ(tm.Forward(poleN, poleE), 1);
    EXPECT_NEAR(poleE, 400000, 1e-6);
    const PointCase inverse[] = {
        {poleN + 1, 400000},  {-2e7, 400000}, {0, HUGE_VAL}, {kNaN, 0}, {0, kNaN}, {0, 400000 + 12.3e6 * 0.9996012717},
        {5e6, 400000 - 2.5e7}};
    for (const auto& c : inverse) {
        double n = c.a, e = c.b;
        EXPECT_EQ(tm.Inverse(n, e), 0) << c.a << " " << c.b;
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << c.a << " " << c.b;
    }
    double n = poleN, e = 400000;
    ASSERT_EQ(tm.Inverse(n, e), 1);
    EXPECT_NEAR(n, 90 / kRho, 1e-12);
    // A pole rounded to a tenth of a millimetre beyond still inverts to the pole.
    n = poleN + 1e-4;
    e = 400000;
    ASSERT_EQ(tm.Inverse(n, e), 1);
    EXPECT_NEAR(n, 90 / kRho, 1e-8);
}

// The domain is the series' millimetre reach to the bit: with the origin on the equator,
// scale 1 and no false origin, the forward serves exactly the points
// CProjectionTransverseMercator::WithinMillimetre admits, the inverse exactly those of
// WithinMillimetreInverse, on a grid that crosses both edges.
TEST(TransverseMercatorOrigin, DomainIsTheMillimetreReach)
{
    const CProjectionTransverseMercatorOrigin tm(Parameters(6378137, 298.257223563, 0, 1, 0, 0));
    const CProjectionTransverseMercator series(6378137, 1 / 298.257223563);
    int inside = 0, outside = 0;
    for (double lat = -30; lat <= 30; lat += 0.5)
        for (double lon = 60; lon <= 90; lon += 0.05) {
            double n = lat / kRho, e = lon / kRho;
            const bool within = series.WithinMillimetre(n, e);
            EXPECT_EQ(tm.Forward(n, e), within ? 1 : 0) << lat << " " << lon;
            ++(within ? inside : outside);
        }
    for (double x = -1.1e7; x <= 1.1e7; x += 2.5e5)
        for (double y = 1.1e7; y <= 1.3e7; y += 1e4) {
            double n = x, e = y;
            const bool within = series.WithinMillimetreInverse(x, y);
            EXPECT_EQ(tm.Inverse(n, e), within ? 1 : 0) << x << " " << y;
            ++(within ? inside : outside);
        }
    EXPECT_GT(inside, 0);
    EXPECT_GT(outside, 0);
}

#if defined(__x86_64__)

namespace {

// A grid over the domain and beyond it: the ordinary points, those whose series leaves
// the tables (a longitude difference near 90 degrees on the equator, eastings beyond
// 25,000 km), the poles, and points outside the domain, NaN and infinities among them.
LanePoints Grid(bool forward)
{
    LanePoints grid;
    const double special[] = {0.0, -0.0, kNaN, HUGE_VAL, -HUGE_VAL, 1e300};
    if (forward) {
        for (int i = -19; i <= 19; ++i)
            for (int j = -20; j <= 20; ++j) grid.Add(i * 4.75 / kRho, j * 4.5 / kRho);
        for (double lambda : {89.9999 / kRho, -89.99999999 / kRho, 90 / kRho, 120 / kRho})
            for (double phi : {0.0, 1e-9, 90 / kRho, -90 / kRho}) grid.Add(phi, lambda);
    } else {
        for (int i = -21; i <= 21; ++i)
            for (int j = -20; j <= 20; ++j) grid.Add(i * 5e5, j * 1.5e6);
    }
    for (double a : special)
        for (double b : special) grid.Add(a, b);
    return grid;
}

}  // namespace

TEST(TransverseMercatorOrigin, LanesEqualWidthOneBitForBit)
{
    for (const geoconv::MethodParameters& p : {NationalGrid(), Lo29()}) {
        const CProjectionTransverseMercatorOrigin tm(p);
        const geoconv::TransverseMercatorOriginConstants& k = tm.Constants();
        ExpectLanesEqualWidthOne(
            "forward", Grid(true),
            [&k](auto& a, auto& b) { geoconv::lanes_sse2::TransverseMercatorOriginForward(k, a, b); },
            [&tm](double& a, double& b) { tm.Forward(a, b); });
        ExpectLanesEqualWidthOne(
            "inverse", Grid(false),
            [&k](auto& a, auto& b) { geoconv::lanes_sse2::TransverseMercatorOriginInverse(k, a, b); },
            [&tm](double& a, double& b) { tm.Inverse(a, b); });
    }
}

TEST(TransverseMercatorSouth, LanesEqualWidthOneBitForBit)
{
    const CProjectionTransverseMercatorSouth tm(Lo29());
    const geoconv::TransverseMercatorSouthConstants& k = tm.Constants();
    ExpectLanesEqualWidthOne(
        "forward", Grid(true), [&k](auto& a, auto& b) { geoconv::lanes_sse2::TransverseMercatorSouthForward(k, a, b); },
        [&tm](double& a, double& b) { tm.Forward(a, b); });
    ExpectLanesEqualWidthOne(
        "inverse", Grid(false),
        [&k](auto& a, auto& b) { geoconv::lanes_sse2::TransverseMercatorSouthInverse(k, a, b); },
        [&tm](double& a, double& b) { tm.Inverse(a, b); });
}

#endif

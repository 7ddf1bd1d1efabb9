// SPDX-License-Identifier: MIT
// The Hotine oblique Mercator, variants A and B: Guidance Note 7-2's worked example, the
// projection centre of variant B in every quadrant of the azimuth, the parameters that
// make the method unusable, points outside the domain and the poles, and the SSE2 lanes
// against the width-1 kernel bit for bit. PROJ's omerc over grids: tests/oracle_hotine_
// oblique_mercator.cpp.
#include <geoconv/geodesy/ProjectionHotineObliqueMercatorA.h>
#include <geoconv/geodesy/ProjectionHotineObliqueMercatorB.h>

#define GEOCONV_LANE_TARGET 1
#include "geodesy/detail/HotineObliqueMercatorKernel.h"
#if defined(__x86_64__)
#include "LanesAgainstWidthOne.h"
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

double Dms(double d, double m, double s) { return d + m / 60 + s / 3600; }

// Timbalai 1948 / RSO Borneo (m) of Guidance Note 7-2's example: Everest 1830 (1967
// definition), the centre 4 N 115 E, alphaC 53 deg 18' 56.9537", gammaC 53 deg 07'
// 48.3685", kC 0.99984, EC 590476.87, NC 442857.65.
geoconv::MethodParameters Borneo(double gammaC, double east, double north)
{
    geoconv::MethodParameters p;
    p.a = 6377298.556;
    p.f = 1 / 300.8017;
    p.latitudeOfOrigin = 4 / kRho;
    p.centralMeridian = 115 / kRho;
    p.azimuth = Dms(53, 18, 56.9537) / kRho;
    p.rectifiedGridAngle = gammaC;
    p.scaleFactor = 0.99984;
    p.falseEasting = east;
    p.falseNorthing = north;
    return p;
}

const double kExampleLat = Dms(5, 23, 14.1129);    // 5 deg 23' 14.1129" N
const double kExampleLon = Dms(115, 48, 19.8196);  // 115 deg 48' 19.8196" E

}  // namespace

// Guidance Note 7-2 prints the rectified coordinates of its example to the millimetre:
// v = -69,702.787 and u = 163,238.163 from the centre (variant B), u' = 901,334.257 from
// the natural origin (the reverse, as variant A's u); cs2cs of PROJ 9.1 agrees to 0.1 mm.
// With gammaC = 0 and no false origin the kernel's N and E are u and v. Its E and N
// (679,245.73 and 596,562.78) are printed to the centimetre only, 2.5 mm from PROJ, and
// are left out. The reverse: 5 deg 23' 14.113" N, 115 deg 48' 19.820" E, to the
// milliarcsecond.
TEST(HotineObliqueMercator, GuidanceNoteExample)
{
    struct Case {
        bool variantB;
        double u, v;
    };
    const Case cases[] = {{true, 163238.163, -69702.787}, {false, 901334.257, -69702.787}};
    for (const auto& c : cases) {
        const geoconv::MethodParameters p = Borneo(0, 0, 0);
        const CProjectionHotineObliqueMercatorA a(p);
        const CProjectionHotineObliqueMercatorB b(p);
        auto forward = [&](double& n, double& e) { return c.variantB ? b.Forward(n, e) : a.Forward(n, e); };
        auto inverse = [&](double& n, double& e) { return c.variantB ? b.Inverse(n, e) : a.Inverse(n, e); };
        double north = kExampleLat / kRho, east = (kExampleLon - 115) / kRho;
        ASSERT_EQ(forward(north, east), 1);
        EXPECT_NEAR(north, c.u, 1e-3) << c.variantB;
        EXPECT_NEAR(east, c.v, 1e-3) << c.variantB;
        double phi = c.u, lambda = c.v;
        ASSERT_EQ(inverse(phi, lambda), 1);
        EXPECT_NEAR(phi * kRho, Dms(5, 23, 14.113), 0.0005 / 3600) << c.variantB;
        EXPECT_NEAR(lambda * kRho + 115, Dms(115, 48, 19.820), 0.0005 / 3600) << c.variantB;
    }
}

// Variant B puts its (EC, NC) at the projection centre, for every azimuth of the initial
// line. The guidance note's uC = (A / B) atan2(sqrt(D^2 - 1), cos alphaC) would put it
// off the centre for azimuths between 90 and 270 degrees (7,900 km off at 120 degrees
// and 35 N); PROJ keeps it at the centre as this kernel does.
TEST(HotineObliqueMercator, VariantBCentreIsAtItsFalseOrigin)
{
    struct Case {
        double phiC, alphaC, gammaC;  // degrees
    };
    const Case cases[] = {{35, 30, 30},    {35, 120, 120}, {35, 200, 190},  {35, 330, 330},
                          {35, 90, 90},    {-40, 60, 50},  {-40, 150, 140}, {-40, 250, 250},
                          {-40, 300, 300}, {60, 179, 179}, {0.5, 100, 100}};
    for (const auto& c : cases) {
        geoconv::MethodParameters p;
        p.latitudeOfOrigin = c.phiC / kRho;
        p.centralMeridian = 0.3;
        p.azimuth = c.alphaC / kRho;
        p.rectifiedGridAngle = c.gammaC / kRho;
        p.scaleFactor = 0.9996;
        p.falseEasting = 500000;
        p.falseNorthing = 2000000;
        const CProjectionHotineObliqueMercatorB omerc(p);
        double north = p.latitudeOfOrigin, east = 0;
        ASSERT_EQ(omerc.Forward(north, east), 1);
        EXPECT_NEAR(north, 2000000, 1e-6) << c.phiC << " " << c.alphaC;
        EXPECT_NEAR(east, 500000, 1e-6) << c.phiC << " " << c.alphaC;
        double phi = 2000000, lambda = 500000;
        ASSERT_EQ(omerc.Inverse(phi, lambda), 1);
        EXPECT_NEAR(phi, p.latitudeOfOrigin, 1e-13) << c.phiC << " " << c.alphaC;
        EXPECT_NEAR(lambda, 0, 1e-13) << c.phiC << " " << c.alphaC;
    }
}

// Centres a few metres off the equator: D = 1 + O(phiC^2) there, and D^2 - 1 taken from
// D itself keeps little of its value (none below phiC = 1e-8 rad), which moves the grid
// by up to centimetres. Expected: Guidance Note 7-2's formulas evaluated with 40 digits
// (mpmath) on WGS 84, lambdaC = 0, alphaC = gammaC = 60 degrees, kC = 1, no false origin,
// at phi = 0.05 rad and lambda - lambdaC = 0.08 rad.
TEST(HotineObliqueMercator, CentresNearTheEquator)
{
    struct Case {
        double phiC;  // radians
        bool variantB;
        double N, E;
    };
    const Case cases[] = {
        {1e-7, false, 317090.45726538359586, 509845.53562423303184},
        {1e-7, true, 317089.82372145086659, 509844.43829395271773},
        {-2e-8, false, 317090.45482545693248, 509844.22045851632671},
        {-2e-8, true, 317090.58153424347833, 509844.43992457238953},
        {3e-6, false, 317090.51623034649881, 509877.31879796986392},
        {3e-6, true, 317071.50991236478816, 509844.39888956073112},
    };
    for (const auto& c : cases) {
        geoconv::MethodParameters p;
        p.latitudeOfOrigin = c.phiC;
        p.azimuth = 60 / kRho;
        p.rectifiedGridAngle = 60 / kRho;
        const CProjectionHotineObliqueMercatorA a(p);
        const CProjectionHotineObliqueMercatorB b(p);
        double north = 0.05, east = 0.08;
        ASSERT_EQ(c.variantB ? b.Forward(north, east) : a.Forward(north, east), 1);
        EXPECT_NEAR(north, c.N, 1e-6) << c.phiC << " " << c.variantB;
        EXPECT_NEAR(east, c.E, 1e-6) << c.phiC << " " << c.variantB;
    }
}

TEST(HotineObliqueMercator, RefusesUnusableParameters)
{
    struct Case {
        const char* what;
        void (*spoil)(geoconv::MethodParameters&);
        const char* refusal;
    };
    const char* shape = "the ellipsoid is no usable shape (a positive and finite, 0 <= f < 1)";
    const char* finite = "a parameter of the projection is not a finite number";
    const char* pole = "the latitude of the projection centre lies at a pole or beyond";
    const char* scale = "the scale factor on the initial line is not positive";
    const Case cases[] = {
        {"a = 0", [](geoconv::MethodParameters& p) { p.a = 0; }, shape},
        {"a infinite", [](geoconv::MethodParameters& p) { p.a = kInf; }, shape},
        {"f = 1", [](geoconv::MethodParameters& p) { p.f = 1; }, shape},
        {"f < 0", [](geoconv::MethodParameters& p) { p.f = -0.01; }, shape},
        {"phiC NaN", [](geoconv::MethodParameters& p) { p.latitudeOfOrigin = kNaN; }, finite},
        {"alphaC infinite", [](geoconv::MethodParameters& p) { p.azimuth = kInf; }, finite},
        {"gammaC NaN", [](geoconv::MethodParameters& p) { p.rectifiedGridAngle = kNaN; }, finite},
        {"EC NaN", [](geoconv::MethodParameters& p) { p.falseEasting = kNaN; }, finite},
        {"phiC = 90", [](geoconv::MethodParameters& p) { p.latitudeOfOrigin = kHalfPi; }, pole},
        {"phiC = -100", [](geoconv::MethodParameters& p) { p.latitudeOfOrigin = -100 / kRho; }, pole},
        {"kC = 0", [](geoconv::MethodParameters& p) { p.scaleFactor = 0; }, scale},
        {"kC < 0", [](geoconv::MethodParameters& p) { p.scaleFactor = -0.9996; }, scale},
    };
    for (const auto& c : cases) {
        geoconv::MethodParameters p = Borneo(0.9, 590476.87, 442857.65);
        c.spoil(p);
        const CProjectionHotineObliqueMercatorA a(p);
        const CProjectionHotineObliqueMercatorB b(p);
        EXPECT_FALSE(a.IsUsable()) << c.what;
        EXPECT_FALSE(b.IsUsable()) << c.what;
        ASSERT_NE(a.Refusal(), nullptr) << c.what;
        ASSERT_NE(b.Refusal(), nullptr) << c.what;
        EXPECT_EQ(std::string(a.Refusal()), c.refusal) << c.what;
        EXPECT_EQ(std::string(b.Refusal()), c.refusal) << c.what;
        double north = 0.1, east = 0.01;
        EXPECT_EQ(b.Forward(north, east), 0) << c.what;
        EXPECT_TRUE(std::isnan(north) && std::isnan(east)) << c.what;
        north = 442857.65, east = 590476.87;
        EXPECT_EQ(a.Inverse(north, east), 0) << c.what;
        EXPECT_TRUE(std::isnan(north) && std::isnan(east)) << c.what;
    }
    const CProjectionHotineObliqueMercatorB usable(Borneo(0.9, 590476.87, 442857.65));
    EXPECT_TRUE(usable.IsUsable());
    EXPECT_EQ(usable.Refusal(), nullptr);
}

// On a sphere with the initial line along the meridian of the centre at the equator, the
// points on the equator 90 degrees away are the poles of the oblique aspect (infinite
// v); latitudes beyond 90 degrees and NaN are no points; planes so far out that exp(-B v'
// / A) leaves the doubles give none back.
TEST(HotineObliqueMercator, OutsideTheDomainGivesNaN)
{
    geoconv::MethodParameters p;
    p.a = 6371000;
    p.f = 0;
    const CProjectionHotineObliqueMercatorA omerc(p);
    const double forwardCases[][2] = {{0, kHalfPi}, {0, -kHalfPi}, {1.6, 0}, {-1.6, 0.2}, {kNaN, 0}, {0.3, kNaN}};
    for (const auto& c : forwardCases) {
        double north = c[0], east = c[1];
        EXPECT_EQ(omerc.Forward(north, east), 0) << c[0] << " " << c[1];
        EXPECT_TRUE(std::isnan(north) && std::isnan(east)) << c[0] << " " << c[1];
    }
    const double inverseCases[][2] = {{0, 1e10}, {0, -1e10}, {kNaN, 0}, {0, kInf}};
    for (const auto& c : inverseCases) {
        double north = c[0], east = c[1];
        EXPECT_EQ(omerc.Inverse(north, east), 0) << c[0] << " " << c[1];
        EXPECT_TRUE(std::isnan(north) && std::isnan(east)) << c[0] << " " << c[1];
    }
}

// The poles are in the domain (t = 0 at the north pole takes the limit) and come back as
// poles: within 2e-8 rad (0.1 m), the square root of the rounding of U' = -+1 there.
TEST(HotineObliqueMercator, PolesRoundTrip)
{
    for (double phi : {kHalfPi, -kHalfPi}) {
        for (double lambda : {0.0, 0.4, -2.0}) {
            const CProjectionHotineObliqueMercatorB omerc(Borneo(0.9, 590476.87, 442857.65));
            double north = phi, east = lambda;
            ASSERT_EQ(omerc.Forward(north, east), 1) << phi << " " << lambda;
            const double n0 = north, e0 = east;
            double north2 = phi * (1 - 1e-15), east2 = lambda;  // the general formula just off the pole
            omerc.Forward(north2, east2);
            EXPECT_NEAR(north2, n0, 1e-3) << phi << " " << lambda;
            EXPECT_NEAR(east2, e0, 1e-3) << phi << " " << lambda;
            ASSERT_EQ(omerc.Inverse(north, east), 1) << phi << " " << lambda;
            EXPECT_NEAR(north, phi, 2e-8) << phi << " " << lambda;
        }
    }
}

#if defined(__x86_64__)

namespace {

// Points over the domain and beyond: a grid about the centre, the poles, the points of
// infinite scale, latitudes beyond the poles, NaN.
std::vector<double> GridValues(double centre, double step, int count)
{
    std::vector<double> v;
    for (int i = -count; i <= count; ++i) v.push_back(centre + i * step);
    return v;
}

}  // namespace

// Each lane of an SSE2 pack gives the bits of the width-1 kernel (the library's
// instantiation, through the classes) for its value; NaN lanes are NaN in both.
TEST(HotineObliqueMercator, LanesEqualWidthOne)
{
    geoconv::MethodParameters southern;
    southern.a = 6378388;
    southern.f = 1 / 297.0;
    southern.latitudeOfOrigin = -21 / kRho;
    southern.centralMeridian = 49 / kRho;
    southern.azimuth = 21 / kRho;
    southern.rectifiedGridAngle = 21 / kRho;
    southern.scaleFactor = 0.9995;
    southern.falseEasting = 400000;
    southern.falseNorthing = 800000;
    geoconv::MethodParameters sphere;
    sphere.a = 6371000;
    sphere.f = 0;
    const CProjectionHotineObliqueMercatorA a(Borneo(0.93, 0, 0));
    const CProjectionHotineObliqueMercatorB b(southern);
    const CProjectionHotineObliqueMercatorA equator(sphere);
    LanePoints ground;
    for (double phi : GridValues(0, 0.05, 31))
        for (double lambda : GridValues(0, 0.06, 25)) ground.Add(phi, lambda);
    const double extra[][2] = {{kHalfPi, 0.3}, {-kHalfPi, -0.3}, {0, kHalfPi}, {1.7, 0}, {kNaN, 0}, {0, kNaN}};
    for (const auto& x : extra) ground.Add(x[0], x[1]);
    ground.PadToWholePacks(0.01, 0.02);
    struct Subject {
        const char* what;
        const geoconv::HotineObliqueMercatorConstants& k;
        std::function<int(double&, double&)> forward, inverse;
    };
    const Subject subjects[] = {
        {"variant A, Borneo", a.Constants(), [&](double& n, double& e) { return a.Forward(n, e); },
         [&](double& n, double& e) { return a.Inverse(n, e); }},
        {"variant B, southern", b.Constants(), [&](double& n, double& e) { return b.Forward(n, e); },
         [&](double& n, double& e) { return b.Inverse(n, e); }},
        {"variant A, sphere", equator.Constants(), [&](double& n, double& e) { return equator.Forward(n, e); },
         [&](double& n, double& e) { return equator.Inverse(n, e); }},
    };
    for (const auto& s : subjects) {
        const geoconv::HotineObliqueMercatorConstants& k = s.k;
        // The inverse of the packs' plane points.
        const LanePoints plane = ExpectLanesEqualWidthOne(
            std::string(s.what) + " forward", ground,
            [&k](auto& n, auto& e) { geoconv::lanes_sse2::HotineObliqueMercatorForward(k, n, e); }, s.forward,
            LaneNaN::anyNaN);
        ExpectLanesEqualWidthOne(
            std::string(s.what) + " inverse", plane,
            [&k](auto& n, auto& e) { geoconv::lanes_sse2::HotineObliqueMercatorInverse(k, n, e); }, s.inverse,
            LaneNaN::anyNaN);
    }
}

#endif

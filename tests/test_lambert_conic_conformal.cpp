// SPDX-License-Identifier: MIT
// The Lambert conic conformal forms (EPSG 9801, 9802, 9826): the worked examples of
// IOGP's Guidance Note 7-2, the cones they refuse, the domain's edges, cones opening
// towards the south (their inverse and the directions of their axes), and the lanes of
// the batch against the width-1 kernel, bit for bit. PROJ's lcc over grids is in
// tests/oracle_lambert_conic_conformal.cpp.
#if defined(__x86_64__)
#define GEOCONV_LANE_TARGET 1
#endif
#include "geodesy/detail/LambertConicConformalKernel.h"
#if defined(__x86_64__)
#include "LanesAgainstWidthOne.h"
#endif

#include <geoconv/geodesy/ProjectionLambertConicConformal1SP.h>
#include <geoconv/geodesy/ProjectionLambertConicConformal2SP.h>
#include <geoconv/geodesy/ProjectionLambertConicConformalWestOrientated.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kUsFoot = 1200.0 / 3937;  // metres per US survey foot
constexpr double kClarke1866A = 6378206.4;
constexpr double kClarke1866F = 1 - 6356583.8 / 6378206.4;  // EPSG 7008, from a and b
constexpr double kGrs80F = 1 / 298.257222101;

double Degrees(double d, double m, double s) { return d + m / 60 + s / 3600; }

// Jamaica National Grid (JAD69), EPSG 9801.
geoconv::MethodParameters Jamaica()
{
    geoconv::MethodParameters p;
    p.a = kClarke1866A;
    p.f = kClarke1866F;
    p.latitudeOfOrigin = 18 / kRho;
    p.centralMeridian = -77 / kRho;
    p.scaleFactor = 1;
    p.falseEasting = 250000;
    p.falseNorthing = 150000;
    return p;
}

// NAD27 / Texas South Central, EPSG 9802, in metres.
geoconv::MethodParameters TexasSouthCentral()
{
    geoconv::MethodParameters p;
    p.a = kClarke1866A;
    p.f = kClarke1866F;
    p.latitudeOfOrigin = Degrees(27, 50, 0) / kRho;
    p.centralMeridian = -99 / kRho;
    p.standardParallel1 = Degrees(28, 23, 0) / kRho;
    p.standardParallel2 = Degrees(30, 17, 0) / kRho;
    p.falseEasting = 2000000 * kUsFoot;
    p.falseNorthing = 0;
    return p;
}

geoconv::MethodParameters TwoParallels(double phiF, double phi1, double phi2)
{
    geoconv::MethodParameters p;
    p.a = 6378137;
    p.f = kGrs80F;
    p.latitudeOfOrigin = phiF / kRho;
    p.standardParallel1 = phi1 / kRho;
    p.standardParallel2 = phi2 / kRho;
    p.falseEasting = 500000;
    p.falseNorthing = 1000000;
    return p;
}

geoconv::MethodParameters OneParallel(double phi0, double k0)
{
    geoconv::MethodParameters p;
    p.a = 6378137;
    p.f = kGrs80F;
    p.latitudeOfOrigin = phi0 / kRho;
    p.scaleFactor = k0;
    p.falseEasting = 300000;
    p.falseNorthing = 200000;
    return p;
}

}  // namespace

// GN7-2's examples (lat, lon -> E, N as printed, to the cent or to 0.01 US survey foot);
// PROJ 9.1's cs2cs gives 255966.5818, 142493.5110 and 903277.7992 m = 2963503.913 ftUS,
// 77650.9425 m = 254759.800 ftUS. The reverse of the printed E, N gives lat, lon within
// the printed rounding; the reverse of our own E, N gives them to 1e-11 degrees.
TEST(LambertConicConformal, WorkedExamplesOfTheGuidanceNote)
{
    struct Example {
        const char* what;
        bool twoParallels;
        geoconv::MethodParameters p;
        double lat, lon;     // degrees
        double E, N;         // metres
        double printedUnit;  // metres in the last printed digit
    };
    const Example examples[] = {
        {"Jamaica 1SP", false, Jamaica(), Degrees(17, 55, 55.80), -Degrees(76, 56, 37.26), 255966.58, 142493.51, 0.01},
        {"Texas South Central 2SP", true, TexasSouthCentral(), 28.5, -96, 2963503.91 * kUsFoot, 254759.80 * kUsFoot,
         0.01 * kUsFoot},
    };
    for (const auto& x : examples) {
        const CProjectionLambertConicConformal1SP one(x.p);
        const CProjectionLambertConicConformal2SP two(x.p);
        auto forward = [&](double& n, double& e) { return x.twoParallels ? two.Forward(n, e) : one.Forward(n, e); };
        auto inverse = [&](double& n, double& e) { return x.twoParallels ? two.Inverse(n, e) : one.Inverse(n, e); };
        double north = x.lat / kRho, east = x.lon / kRho - x.p.centralMeridian;
        ASSERT_EQ(forward(north, east), 1) << x.what;
        EXPECT_NEAR(east, x.E, x.printedUnit / 2) << x.what;
        EXPECT_NEAR(north, x.N, x.printedUnit / 2) << x.what;
        ASSERT_EQ(inverse(north, east), 1) << x.what;
        EXPECT_NEAR(north * kRho, x.lat, 1e-11) << x.what;
        EXPECT_NEAR((east + x.p.centralMeridian) * kRho, x.lon, 1e-11) << x.what;
        double printedNorth = x.N, printedEast = x.E;
        ASSERT_EQ(inverse(printedNorth, printedEast), 1) << x.what;
        EXPECT_NEAR(printedNorth * kRho, x.lat, x.printedUnit / 6.3e6 * kRho) << x.what;
        EXPECT_NEAR((printedEast + x.p.centralMeridian) * kRho, x.lon, x.printedUnit / 5.6e6 * kRho) << x.what;
    }
    // GN7-2's intermediate values of the Texas example: n = 0.48991263, rF = 37807441.20 ftUS.
    const CProjectionLambertConicConformal2SP texas(TexasSouthCentral());
    EXPECT_NEAR(texas.Constants().n, 0.48991263, 5e-9);
    EXPECT_NEAR(texas.Constants().rF / kUsFoot, 37807441.20, 0.005);
}

// Each refused set names its parameter; every call then returns 0 with NaN results.
TEST(LambertConicConformal, RefusesConesItCannotDraw)
{
    enum { kOne, kTwo, kWest };
    auto with = [](geoconv::MethodParameters p, double geoconv::MethodParameters::*field, double value) {
        p.*field = value;
        return p;
    };
    using MP = geoconv::MethodParameters;
    struct Refusal {
        int form;
        geoconv::MethodParameters p;
        const char* text;
    };
    const char* const kOpposite =
        "the standard parallels lie on opposite sides of the equator at equal distance (no cone)";
    const char* const kParallelAtPole = "a standard parallel lies at or beyond a pole";
    const char* const kShape = "the ellipsoid is no usable shape (a must be positive and 0 <= f < 1)";
    const char* const kNotFinite = "a parameter of the cone is no finite number";
    // clang-format off
    const Refusal refusals[] = {
        {kTwo, TwoParallels(0, 30, -30), kOpposite},
        {kTwo, TwoParallels(10, 0, 0), kOpposite},
        {kTwo, TwoParallels(60, 90, 45), kParallelAtPole},
        {kTwo, TwoParallels(-60, -45, -95), kParallelAtPole},
        {kTwo, TwoParallels(-90, 33, 45), "the latitude of the false origin lies at the pole opposite the cone's apex"},
        {kTwo, TwoParallels(90, -33, -45), "the latitude of the false origin lies at the pole opposite the cone's apex"},
        {kTwo, TwoParallels(91, 33, 45), "the latitude of the false origin lies beyond a pole"},
        {kTwo, with(TwoParallels(23, 33, 45), &MP::a, 0), kShape},
        {kTwo, with(TwoParallels(23, 33, 45), &MP::f, 1), kShape},
        {kTwo, with(TwoParallels(23, 33, 45), &MP::falseEasting, kNaN), kNotFinite},
        {kTwo, with(TwoParallels(23, 33, 45), &MP::standardParallel2, kInf), kNotFinite},
        {kOne, OneParallel(0, 1), "the latitude of natural origin lies on the equator, where the cone is a cylinder"},
        {kOne, OneParallel(90, 1), "the latitude of natural origin lies at or beyond a pole"},
        {kOne, OneParallel(-100, 1), "the latitude of natural origin lies at or beyond a pole"},
        {kOne, OneParallel(45, 0), "the scale factor at the natural origin is not positive"},
        {kOne, OneParallel(45, -0.9996), "the scale factor at the natural origin is not positive"},
        {kOne, with(OneParallel(45, 1), &MP::latitudeOfOrigin, kNaN), kNotFinite},
        {kWest, OneParallel(0, 1), "the latitude of natural origin lies on the equator, where the cone is a cylinder"},
        {kWest, with(OneParallel(70, 1), &MP::f, -0.01), kShape},
    };
    // clang-format on
    for (const auto& r : refusals) {
        const CProjectionLambertConicConformal1SP one(r.p);
        const CProjectionLambertConicConformal2SP two(r.p);
        const CProjectionLambertConicConformalWestOrientated west(r.p);
        const bool usable = r.form == kOne ? one.IsUsable() : r.form == kTwo ? two.IsUsable() : west.IsUsable();
        const char* text = r.form == kOne ? one.Refusal() : r.form == kTwo ? two.Refusal() : west.Refusal();
        EXPECT_FALSE(usable) << r.text;
        ASSERT_NE(text, nullptr) << r.text;
        EXPECT_EQ(std::string(text), r.text);
        for (int direction = 0; direction < 2; ++direction) {
            double north = 0.5, east = 0.1;
            if (direction == 0 && r.form == kTwo) north = 0.3;
            int ret = 0;
            if (r.form == kOne) ret = direction == 0 ? one.Forward(north, east) : one.Inverse(north, east);
            if (r.form == kTwo) ret = direction == 0 ? two.Forward(north, east) : two.Inverse(north, east);
            if (r.form == kWest) ret = direction == 0 ? west.Forward(north, east) : west.Inverse(north, east);
            EXPECT_EQ(ret, 0) << r.text;
            EXPECT_TRUE(std::isnan(north) && std::isnan(east)) << r.text;
        }
    }
    // The edges that are still cones: the false origin at the apex's pole, one parallel
    // on the far side of the equator, equal parallels, a parallel next to a pole.
    for (const auto& p : {TwoParallels(90, 33, 45), TwoParallels(-90, -33, -45), TwoParallels(0, -10, 30),
                          TwoParallels(40, 40, 40), TwoParallels(80, 89.999, 70)}) {
        const CProjectionLambertConicConformal2SP two(p);
        EXPECT_TRUE(two.IsUsable()) << two.Refusal();
        EXPECT_EQ(two.Refusal(), nullptr);
    }
    // A false origin at the apex's pole: the pole maps to (EF, NF) itself, on either side.
    for (const auto& p : {TwoParallels(90, 33, 45), TwoParallels(-90, -33, -45)}) {
        const CProjectionLambertConicConformal2SP two(p);
        double north = p.latitudeOfOrigin, east = 0.4;
        ASSERT_EQ(two.Forward(north, east), 1);
        EXPECT_EQ(north, p.falseNorthing);
        EXPECT_EQ(east, p.falseEasting);
    }
}

// Outside the domain both results are NaN and the call returns 0; the apex's pole maps
// to the apex and back.
TEST(LambertConicConformal, PointsOutsideTheDomainGiveNaN)
{
    const CProjectionLambertConicConformal2SP north(TwoParallels(23, 33, 45));
    const CProjectionLambertConicConformal2SP south(TwoParallels(-23, -33, -45));
    struct Point {
        const CProjectionLambertConicConformal2SP* cone;
        bool forward;
        double n, e;
    };
    const double pole = 1.5707963267948966;
    // clang-format off
    const Point outside[] = {
        {&north, true, -pole, 0.2},   // the pole opposite the apex
        {&south, true, pole, -0.2},
        {&north, true, 1.6, 0},       // beyond a pole
        {&south, true, -2.0, 0},
        {&north, true, kNaN, 0},
        {&north, true, 0.5, kNaN},
        {&south, true, kInf, 0},
        {&south, true, 0.5, -kInf},
        {&north, false, kNaN, 500000},
        {&north, false, 1000000, kNaN},
        {&south, false, kInf, 500000},
        {&south, false, 1000000, -kInf},
    };
    // clang-format on
    for (const auto& p : outside) {
        double n = p.n, e = p.e;
        const int ret = p.forward ? p.cone->Forward(n, e) : p.cone->Inverse(n, e);
        EXPECT_EQ(ret, 0) << p.n << " " << p.e;
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << p.n << " " << p.e << " gave " << n << " " << e;
    }
    for (const auto* cone : {&north, &south}) {
        const double apexPole = cone->Constants().n > 0 ? pole : -pole;
        double n = apexPole, e = 0.3;
        ASSERT_EQ(cone->Forward(n, e), 1);
        EXPECT_NEAR(e, 500000, 1e-6);
        EXPECT_NEAR(n, 1000000 + cone->Constants().rF, 1e-6);
        ASSERT_EQ(cone->Inverse(n, e), 1);
        EXPECT_EQ(n, apexPole);
        EXPECT_EQ(e, 0);
    }
}

// A cone opening towards the south (n < 0) inverts: round trips over its grid. Its axes
// point east (or west) and north like any other's: a point east of the meridian has
// E > FE (W < FE), a point north of the origin on its meridian N > FN.
TEST(LambertConicConformal, SouthernConesInvertAndKeepTheirAxes)
{
    struct Cone {
        const char* what;
        int form;  // 1 one parallel, 2 two parallels, 3 west-orientated
        geoconv::MethodParameters p;
    };
    const Cone cones[] = {
        {"2SP -36/-18", 2, TwoParallels(-32, -36, -18)},
        {"2SP 10/-40, about the equator", 2, TwoParallels(0, 10, -40)},
        {"2SP equal parallels -45", 2, TwoParallels(-50, -45, -45)},
        {"1SP -30", 1, OneParallel(-30, 0.9996)},
        {"west-orientated -60", 3, OneParallel(-60, 0.9998)},
    };
    for (const auto& c : cones) {
        const CProjectionLambertConicConformal1SP one(c.p);
        const CProjectionLambertConicConformal2SP two(c.p);
        const CProjectionLambertConicConformalWestOrientated west(c.p);
        auto forward = [&](double& n, double& e) {
            return c.form == 1 ? one.Forward(n, e) : c.form == 2 ? two.Forward(n, e) : west.Forward(n, e);
        };
        auto inverse = [&](double& n, double& e) {
            return c.form == 1 ? one.Inverse(n, e) : c.form == 2 ? two.Inverse(n, e) : west.Inverse(n, e);
        };
        for (double lat = -89; lat <= 80; lat += 13) {
            for (double dlon = -179; dlon <= 179; dlon += 31) {
                double n = lat / kRho, e = dlon / kRho;
                ASSERT_EQ(forward(n, e), 1) << c.what << " " << lat << " " << dlon;
                ASSERT_EQ(inverse(n, e), 1) << c.what << " " << lat << " " << dlon;
                EXPECT_NEAR(n * kRho, lat, 1e-11) << c.what << " " << lat << " " << dlon;
                EXPECT_NEAR(e * kRho, dlon, 1e-11) << c.what << " " << lat << " " << dlon;
            }
        }
        const double eastward = c.form == 3 ? -1 : 1;
        double n = c.p.latitudeOfOrigin, e = 1 / kRho;
        ASSERT_EQ(forward(n, e), 1);
        EXPECT_GT(eastward * (e - c.p.falseEasting), 0) << c.what;
        double nNorth = c.p.latitudeOfOrigin + 1 / kRho, eNorth = 0;
        ASSERT_EQ(forward(nNorth, eNorth), 1);
        EXPECT_GT(nNorth, c.p.falseNorthing) << c.what;
        EXPECT_NEAR(eNorth, c.p.falseEasting, 1e-6) << c.what;
    }
}

#if defined(__x86_64__)

// The SSE2 packs give every lane the bits of the width-1 kernel, in the domain, at its
// edges and outside it, forward and inverse; so does the library's own width-1 call.
TEST(LambertConicConformal, LanesGiveTheBitsOfOneLane)
{
    const CProjectionLambertConicConformal2SP northern(TwoParallels(23, 33, 45));
    const CProjectionLambertConicConformal2SP southern(TwoParallels(-32, -36, -18));
    const CProjectionLambertConicConformal1SP jamaica(Jamaica());
    const CProjectionLambertConicConformalWestOrientated west(OneParallel(-60, 0.9998));
    struct Cone {
        const char* what;
        const geoconv::LambertConicConformalConstants& k;
        std::function<int(double&, double&)> forward, inverse;
    };
    const Cone cones[] = {
        {"2SP northern", northern.Constants(), [&](double& n, double& e) { return northern.Forward(n, e); },
         [&](double& n, double& e) { return northern.Inverse(n, e); }},
        {"2SP southern", southern.Constants(), [&](double& n, double& e) { return southern.Forward(n, e); },
         [&](double& n, double& e) { return southern.Inverse(n, e); }},
        {"1SP Jamaica", jamaica.Constants(), [&](double& n, double& e) { return jamaica.Forward(n, e); },
         [&](double& n, double& e) { return jamaica.Inverse(n, e); }},
        {"west-orientated", west.Constants(), [&](double& n, double& e) { return west.Forward(n, e); },
         [&](double& n, double& e) { return west.Inverse(n, e); }},
    };
    LanePoints ground;
    for (double d = -90; d <= 90; d += 2.5)
        for (double l = -180; l <= 180; l += 22.5) ground.Add(d / kRho, l / kRho);
    for (double odd : {kNaN, kInf, 1.7, -1.5707963267948966, 1.5707963267948966}) {
        ground.Add(odd, 0.1);
        ground.Add(0.5, odd);
    }
    ground.PadToWholePacks(0.25, -0.25);
    for (const Cone& c : cones) {
        const geoconv::LambertConicConformalConstants& k = c.k;
        LanePoints plane = ground;  // the forward's points, scaled about the origin
        for (std::size_t i = 0; i < plane.north.size(); ++i) {
            geoconv::lanes_sse2::LambertConicConformalForward(k, plane.north[i], plane.east[i]);
            plane.north[i] = plane.north[i] * 1.01;
            plane.east[i] = plane.east[i] * 0.99;
        }
        ExpectLanesEqualWidthOne(
            std::string(c.what) + " forward", ground,
            [&k](auto& n, auto& e) { geoconv::lanes_sse2::LambertConicConformalForward(k, n, e); }, c.forward);
        ExpectLanesEqualWidthOne(
            std::string(c.what) + " inverse", plane,
            [&k](auto& n, auto& e) { geoconv::lanes_sse2::LambertConicConformalInverse(k, n, e); }, c.inverse);
    }
}

#endif

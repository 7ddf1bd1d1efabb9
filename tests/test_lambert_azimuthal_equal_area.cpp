// SPDX-License-Identifier: MIT
// The Lambert azimuthal equal-area projection: the worked example of IOGP Guidance Note
// 7-2, the equal-area property in each aspect, the digits it keeps near a pole, the
// join of the polar and oblique aspects, the parameter sets it refuses, the points
// outside its domain, and the kernel's lanes against its width-1 instantiation bit for
// bit. The accuracy over the whole Earth against PROJ is
// tests/oracle_lambert_azimuthal_equal_area.cpp.
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/geodesy/ProjectionLambertAzimuthalEqualArea.h>

#if defined(__x86_64__)
#define GEOCONV_LANE_TARGET 1  // SSE2, the baseline of x86-64
#endif
#include "geodesy/detail/LambertAzimuthalEqualAreaConstants.h"
#include "geodesy/detail/LambertAzimuthalEqualAreaKernel.h"
#if defined(__x86_64__)
#include "LanesAgainstWidthOne.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

geoconv::MethodParameters Laea(double a, double invF, double phi0Degrees, double lambda0Degrees, double FE = 0,
                               double FN = 0)
{
    geoconv::MethodParameters p;
    p.a = a;
    p.f = invF == 0 ? 0 : 1 / invF;
    p.latitudeOfOrigin = phi0Degrees / kRho;
    p.centralMeridian = lambda0Degrees / kRho;
    p.falseEasting = FE;
    p.falseNorthing = FN;
    return p;
}

// ETRS89-extended / LAEA Europe (EPSG:3035): GRS 1980, centre 52 N 10 E, FE = 4321000, FN = 3210000.
geoconv::MethodParameters Etrs89Laea() { return Laea(6378137, 298.257222101, 52, 10, 4321000, 3210000); }

struct AspectCase {
    const char* what;
    geoconv::MethodParameters p;
};

const AspectCase kAspects[] = {
    {"oblique, GRS 1980", Etrs89Laea()},
    {"oblique, southern centre, Bessel", Laea(6377397.155, 299.1528128, -35, 145, 500000, 1000000)},
    {"equatorial, WGS 84", Laea(6378137, 298.257223563, 0, -90)},
    {"north polar, WGS 84", Laea(6378137, 298.257223563, 90, 180, 2000000, 2000000)},
    {"south polar, GRS 1980", Laea(6378137, 298.257222101, -90, 0)},
    {"oblique, sphere", Laea(6370997, 0, 45, -100)},
    {"south polar, sphere", Laea(6371007.181, 0, -90, 30, 100000, -100000)},
};

}  // namespace

// ETRS89-extended / LAEA Europe, 50 N 5 E: the Guidance Note prints E = 3962799.45,
// N = 2999718.85; PROJ 9.1's cs2cs EPSG:4258 EPSG:3035 gives 3962799.4510, 2999718.8532.
TEST(LambertAzimuthalEqualArea, WorkedExampleOfTheGuidanceNote)
{
    const CProjectionLambertAzimuthalEqualArea laea(Etrs89Laea());
    double n = 50 / kRho, e = (5 - 10) / kRho;
    ASSERT_EQ(laea.Forward(n, e), 1);
    EXPECT_NEAR(e, 3962799.4510, 1e-3);
    EXPECT_NEAR(n, 2999718.8532, 1e-3);
    EXPECT_NEAR(e, 3962799.45, 0.005);
    EXPECT_NEAR(n, 2999718.85, 0.005);
    n = 2999718.85;
    e = 3962799.45;
    ASSERT_EQ(laea.Inverse(n, e), 1);
    EXPECT_NEAR(n * kRho, 50, 1e-7);  // the printed centimetre: 5e-8 degrees
    EXPECT_NEAR(e * kRho + 10, 5, 1e-7);
}

// Forward then inverse returns the point over the hemisphere about the centre, in every
// aspect. Measured worst: 6.4e-14 degrees of arc (the longitude weighted by cos phi);
// the Guidance Note's latitude series alone would leave 1.4e-8 degrees.
TEST(LambertAzimuthalEqualArea, RoundTripsReturnThePoint)
{
    for (const AspectCase& c : kAspects) {
        const CProjectionLambertAzimuthalEqualArea laea(c.p);
        const double phi0 = c.p.latitudeOfOrigin;
        double worst = 0;
        for (double lat = -89.5; lat <= 89.5; lat += 2.5) {
            for (double dLon = -179; dLon <= 179; dLon += 7) {
                const double phi = lat / kRho, lambda = dLon / kRho;
                if (std::sin(phi0) * std::sin(phi) + std::cos(phi0) * std::cos(phi) * std::cos(lambda) < 0) continue;
                double n = phi, e = lambda;
                ASSERT_EQ(laea.Forward(n, e), 1) << c.what;
                ASSERT_EQ(laea.Inverse(n, e), 1) << c.what;
                worst = std::max({worst, std::fabs(n - phi), std::fabs(e - lambda) * std::cos(phi)});
            }
        }
        EXPECT_LT(worst * kRho, 1e-12) << c.what;
    }
}

// Equal area: the plane area of a small cell, |d(E, N) / d(phi, lambda)| by central
// differences, is the ellipsoid's, M N cos phi (a^2 cos phi on a sphere), in every
// aspect and at points near the centre, far from it and near a pole. A wrong authalic
// radius, q or scale D breaks it.
TEST(LambertAzimuthalEqualArea, KeepsAreas)
{
    const double h = 1e-5;
    const double points[][2] = {{50, 5}, {-10, 40}, {75, -120}, {-60, 170}, {5, 0}, {88, 10}, {-87, -30}};
    for (const AspectCase& c : kAspects) {
        const CProjectionLambertAzimuthalEqualArea laea(c.p);
        const double e2 = c.p.f * (2 - c.p.f);
        const double phi0 = c.p.latitudeOfOrigin;
        for (const auto& pt : points) {
            const double phi = pt[0] / kRho, lambda = pt[1] / kRho;
            // Within 120 degrees of the centre: nearer the rim the cell's image bends too
            // much for the differences' step.
            if (std::sin(phi0) * std::sin(phi) + std::cos(phi0) * std::cos(phi) * std::cos(lambda) < -0.5) continue;
            auto at = [&laea](double ph, double la, double& E, double& N) {
                N = ph;
                E = la;
                return laea.Forward(N, E);
            };
            double e1 = 0, n1 = 0, e2p = 0, n2 = 0, e3 = 0, n3 = 0, e4 = 0, n4 = 0;
            if (at(phi + h, lambda, e1, n1) + at(phi - h, lambda, e2p, n2) + at(phi, lambda + h, e3, n3)
                    + at(phi, lambda - h, e4, n4)
                != 4)
                continue;  // the antipode's neighbourhood
            const double dEdPhi = (e1 - e2p) / (2 * h), dNdPhi = (n1 - n2) / (2 * h);
            const double dEdLambda = (e3 - e4) / (2 * h), dNdLambda = (n3 - n4) / (2 * h);
            const double plane = std::fabs(dEdPhi * dNdLambda - dNdPhi * dEdLambda);
            const double s = std::sin(phi), w = 1 - e2 * s * s;
            const double M = c.p.a * (1 - e2) / (w * std::sqrt(w)), N = c.p.a / std::sqrt(w);
            EXPECT_NEAR(plane / (M * N * std::cos(phi)), 1, 1e-8) << c.what << " at " << pt[0] << ", " << pt[1];
        }
    }
}

// Near a pole qP - q, 1 - sin beta and the polar inverse's 1 - rho^2 / (a^2 qP) are
// differences of nearly equal numbers; taken as written they keep two digits one metre
// from the pole (5 mm). Expected: the Guidance Note's formulas evaluated with 40 digits
// (mpmath) at the same doubles.
TEST(LambertAzimuthalEqualArea, KeepsItsDigitsNearThePoles)
{
    struct NearPole {
        const char* what;
        geoconv::MethodParameters p;
        double phi, dLambda;  // radians
        double E, N;
        double tolerance;  // metres
    };
    // clang-format off
    const NearPole cases[] = {
        // 0.96 m from the north pole, the centre.
        {"north polar", Laea(6378137, 298.257223563, 90, 0), 1.5707961767948966, 0.3, 0.28368138469637991,
         -0.91706479617044789, 1e-12},
        // 0.19 m from the south pole, the centre, with a false origin.
        {"south polar", Laea(6378137, 298.257223563, -90, 0, 1000, 2000), -1.5707962967948965, 0,
         1000, 2000.1919878094188, 1e-12},
        // A centre 1.1 km from the pole: cos beta0 = (1 - sin^2 beta0)^0.5 would put the
        // point 4 mm off.
        {"oblique, centre near the pole", Laea(6378137, 298.257223563, 89.99, 0), 80 / kRho, 1.0, 938580.44988478895,
         -601551.51150937549, 1e-8},
        // 111 m from the north pole in the oblique aspect.
        {"oblique, point near the pole", Laea(6378137, 298.257223563, 89.99, 0), 1.5707788735023764, 2.5,
         66.845735730506148, 1206.4227122193391, 1e-9},
    };
    // clang-format on
    for (const NearPole& c : cases) {
        const CProjectionLambertAzimuthalEqualArea laea(c.p);
        double n = c.phi, e = c.dLambda;
        ASSERT_EQ(laea.Forward(n, e), 1) << c.what;
        EXPECT_NEAR(e, c.E, c.tolerance) << c.what;
        EXPECT_NEAR(n, c.N, c.tolerance) << c.what;
        // And back: the latitude within 1e-15 rad (6 nm), the longitude within what the
        // distance from the pole leaves of it.
        n = c.N;
        e = c.E;
        ASSERT_EQ(laea.Inverse(n, e), 1) << c.what;
        EXPECT_NEAR(n, c.phi, 1e-15) << c.what;
        EXPECT_NEAR(e * std::cos(c.phi), c.dLambda * std::cos(c.phi), 1e-15) << c.what;
    }
}

// The polar formulas and the oblique ones for a centre 2e-10 rad (1.3 mm) from the pole,
// just beyond the polar margin, give the same plane within about that shift over the
// hemisphere about the centre: a sign or an orientation wrong in the polar aspect shows
// here.
TEST(LambertAzimuthalEqualArea, PolarAspectJoinsTheObliqueOne)
{
    for (double pole : {kHalfPi, -kHalfPi}) {
        for (double invF : {298.257223563, 0.0}) {
            geoconv::MethodParameters polar = Laea(6378137, invF, 0, 20, 300000, 400000);
            polar.latitudeOfOrigin = pole;
            geoconv::MethodParameters oblique = polar;
            oblique.latitudeOfOrigin = pole > 0 ? pole - 2e-10 : pole + 2e-10;
            const CProjectionLambertAzimuthalEqualArea p(polar), o(oblique);
            ASSERT_EQ(p.Constants().aspect,
                      pole > 0 ? geoconv::LaeaAspect::northPolar : geoconv::LaeaAspect::southPolar);
            ASSERT_EQ(o.Constants().aspect, geoconv::LaeaAspect::oblique);
            for (double lat : {89.0, 85.0, 60.0, 30.0, 0.0}) {
                for (double dLon : {-150.0, -45.0, 0.0, 30.0, 120.0}) {
                    double pn = (pole > 0 ? lat : -lat) / kRho, pe = dLon / kRho, on = pn, oe = pe;
                    ASSERT_EQ(p.Forward(pn, pe), 1);
                    ASSERT_EQ(o.Forward(on, oe), 1);
                    EXPECT_NEAR(pn, on, 3e-3) << pole << " " << invF << " at " << lat << ", " << dLon;
                    EXPECT_NEAR(pe, oe, 3e-3) << pole << " " << invF << " at " << lat << ", " << dLon;
                }
            }
        }
    }
}

TEST(LambertAzimuthalEqualArea, RefusesUnusableParameters)
{
    struct RefusalCase {
        const char* field;
        std::function<void(geoconv::MethodParameters&)> edit;
        const char* refusal;
    };
    const char* const shape = "the semi-major axis or the flattening gives no usable ellipsoid";
    const RefusalCase cases[] = {
        {"a = -1", [](geoconv::MethodParameters& p) { p.a = -1; }, shape},
        {"a infinite", [](geoconv::MethodParameters& p) { p.a = kInf; }, shape},
        {"f NaN", [](geoconv::MethodParameters& p) { p.f = kNaN; }, shape},
        {"f = 1", [](geoconv::MethodParameters& p) { p.f = 1; }, shape},
        {"phi0 beyond the pole", [](geoconv::MethodParameters& p) { p.latitudeOfOrigin = 1.6; },
         "the latitude of natural origin is not a latitude"},
        {"phi0 NaN", [](geoconv::MethodParameters& p) { p.latitudeOfOrigin = kNaN; },
         "the latitude of natural origin is not a latitude"},
        {"lambda0 NaN", [](geoconv::MethodParameters& p) { p.centralMeridian = kNaN; },
         "the longitude of natural origin is not a finite number"},
        {"FE infinite", [](geoconv::MethodParameters& p) { p.falseEasting = kInf; },
         "the false easting or the false northing is not a finite number"},
        {"FN NaN", [](geoconv::MethodParameters& p) { p.falseNorthing = kNaN; },
         "the false easting or the false northing is not a finite number"},
    };
    EXPECT_EQ(CProjectionLambertAzimuthalEqualArea(Etrs89Laea()).Refusal(), nullptr);
    for (const RefusalCase& c : cases) {
        geoconv::MethodParameters p = Etrs89Laea();
        c.edit(p);
        const CProjectionLambertAzimuthalEqualArea laea(p);
        EXPECT_FALSE(laea.IsUsable()) << c.field;
        ASSERT_NE(laea.Refusal(), nullptr) << c.field;
        EXPECT_EQ(std::string(laea.Refusal()), c.refusal) << c.field;
        double n = 0.9, e = 0.1;
        EXPECT_EQ(laea.Forward(n, e), 0) << c.field;
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << c.field;
        n = 3210000;
        e = 4321000;
        EXPECT_EQ(laea.Inverse(n, e), 0) << c.field;
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << c.field;
    }
    // A latitude of origin a rounding beyond the pole is the pole.
    geoconv::MethodParameters p = Etrs89Laea();
    p.latitudeOfOrigin = 1.5707963268;
    EXPECT_TRUE(CProjectionLambertAzimuthalEqualArea(p).IsUsable());
    EXPECT_EQ(CProjectionLambertAzimuthalEqualArea(p).Constants().aspect, geoconv::LaeaAspect::northPolar);
}

// The antipode of the centre (and its neighbourhood within 1.4e-5 rad) has no single
// image: forward NaN and 0; so have the rim of the disc and beyond it in the inverse,
// NaN in and the latitudes beyond the poles. The centre inverts to itself.
TEST(LambertAzimuthalEqualArea, PointsOutsideTheDomainGiveNaN)
{
    for (const AspectCase& c : kAspects) {
        const CProjectionLambertAzimuthalEqualArea laea(c.p);
        const double phi0 = c.p.latitudeOfOrigin;
        // clang-format off
        const double outside[][2] = {
            {-phi0, kPi},                        // the antipode
            {-phi0, -kPi},
            {-phi0 + (phi0 > 0 ? 5e-6 : -5e-6), kPi - 1e-6},   // within the margin
            {kHalfPi + 1e-9, 0},
            {-2, 0.5},
            {kNaN, 0},
            {0.5, kNaN},
            {0.5, kInf},
        };
        // clang-format on
        for (const auto& pt : outside) {
            double n = pt[0], e = pt[1];
            EXPECT_EQ(laea.Forward(n, e), 0) << c.what << " at " << pt[0] << ", " << pt[1];
            EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << c.what << " at " << pt[0] << ", " << pt[1];
        }
        // A point 1e-3 rad (6 km) from the antipode is inside, and maps near the rim.
        const double Rq = laea.Constants().Rq;
        double n = -phi0 + (phi0 > 0 ? 1e-3 : -1e-3), e = kPi;
        ASSERT_EQ(laea.Forward(n, e), 1) << c.what;
        EXPECT_NEAR(std::hypot((e - c.p.falseEasting) / laea.Constants().D,
                               (n - c.p.falseNorthing) * laea.Constants().D),
                    2 * Rq, 10)
            << c.what;
        // The inverse: the rim, beyond it, NaN.
        const double D = laea.Constants().aspect == geoconv::LaeaAspect::oblique ? laea.Constants().D : 1;
        const double beyond[][2] = {
            {c.p.falseNorthing, c.p.falseEasting + 2 * Rq * D},
            {c.p.falseNorthing - 2.5 * Rq / D, c.p.falseEasting},
            {kNaN, c.p.falseEasting},
            {c.p.falseNorthing, kInf},
        };
        for (const auto& pt : beyond) {
            double bn = pt[0], be = pt[1];
            EXPECT_EQ(laea.Inverse(bn, be), 0) << c.what << " at " << pt[0] << ", " << pt[1];
            EXPECT_TRUE(std::isnan(bn) && std::isnan(be)) << c.what;
        }
        double cn = c.p.falseNorthing, ce = c.p.falseEasting;
        ASSERT_EQ(laea.Inverse(cn, ce), 1) << c.what;
        EXPECT_NEAR(cn, phi0, 1e-15) << c.what;
        EXPECT_EQ(ce, 0) << c.what;
    }
}

// A copy keeps its own constants after the original is gone.
TEST(LambertAzimuthalEqualArea, CopiesKeepTheirConstants)
{
    auto original = std::make_unique<CProjectionLambertAzimuthalEqualArea>(Etrs89Laea());
    const CProjectionLambertAzimuthalEqualArea copy(*original);
    CProjectionLambertAzimuthalEqualArea assigned(Laea(6370997, 0, -90, 0));
    assigned = *original;
    original.reset();
    for (const CProjectionLambertAzimuthalEqualArea* p :
         {&copy, static_cast<const CProjectionLambertAzimuthalEqualArea*>(&assigned)}) {
        double n = 50 / kRho, e = -5 / kRho;
        ASSERT_EQ(p->Forward(n, e), 1);
        EXPECT_NEAR(e, 3962799.4510, 1e-3);
        EXPECT_NEAR(n, 2999718.8532, 1e-3);
    }
}

#if defined(__x86_64__)

namespace {

// A grid of (north, east) points and the given edges, pairs one after the other.
LanePoints GridWithEdges(double limit1, double limit2, int steps, const std::vector<double>& edges)
{
    LanePoints v;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) v.Add(-limit1 + 2 * limit1 * i / steps, -limit2 + 2 * limit2 * j / steps);
    v.AddPairs(edges);
    return v;
}

}  // namespace

TEST(LambertAzimuthalEqualArea, LanesEqualWidthOneBitForBit)
{
    for (const AspectCase& c : kAspects) {
        const CProjectionLambertAzimuthalEqualArea laea(c.p);
        const geoconv::LambertAzimuthalEqualAreaConstants& k = laea.Constants();
        const double phi0 = c.p.latitudeOfOrigin, FN = c.p.falseNorthing, FE = c.p.falseEasting;
        // Forward: the centre, the antipode, the poles, beyond them, NaN, infinities.
        ExpectLanesEqualWidthOne(
            std::string(c.what) + " forward",
            GridWithEdges(1.58, 3.2, 40,
                          {phi0, 0, -phi0, kPi, kHalfPi, 0.5, -kHalfPi, -2, kNaN, 0, 0.1, kNaN, 0.2, kInf, -0.0, -0.0}),
            [&k](auto& n, auto& e) { geoconv::lanes_sse2::LambertAzimuthalEqualAreaForward(k, n, e); },
            [&laea](double& n, double& e) { laea.Forward(n, e); });
        // Inverse: the disc and beyond, the centre, NaN.
        const double r = 2.2 * k.Rq;
        ExpectLanesEqualWidthOne(
            std::string(c.what) + " inverse",
            GridWithEdges(r, r, 40, {FN, FE, FN, kNaN, kNaN, FE, FN + 1e-3, FE, FN, FE + 2 * k.Rq}),
            [&k](auto& n, auto& e) { geoconv::lanes_sse2::LambertAzimuthalEqualAreaInverse(k, n, e); },
            [&laea](double& n, double& e) { laea.Inverse(n, e); });
    }
}

#endif  // defined(__x86_64__)

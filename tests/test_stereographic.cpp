// SPDX-License-Identifier: MIT
// The stereographic methods: the worked examples of IOGP's Guidance Note 7-2 for the
// oblique stereographic (EPSG 9809) and the polar stereographic variants A, B and C (EPSG
// 9810, 9829, 9830), the parameters each refuses, the points outside each domain, and the
// lanes of the batch against the width-1 kernel bit for bit. Their accuracy against PROJ
// over grids is tests/oracle_stereographic.cpp.
#define GEOCONV_LANE_TARGET 1  // the SSE2 lanes (the x86-64 baseline) beside the doubles

#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/geodesy/ProjectionObliqueStereographic.h>
#include <geoconv/geodesy/ProjectionPolarStereographicA.h>
#include <geoconv/geodesy/ProjectionPolarStereographicB.h>
#include <geoconv/geodesy/ProjectionPolarStereographicC.h>

#if defined(__x86_64__)
#include "LanesAgainstWidthOne.h"
#include "geodesy/detail/ObliqueStereographicKernel.h"
#include "geodesy/detail/PolarStereographicKernel.h"
#else
#include "geodesy/detail/ObliqueStereographicConstants.h"
#include "geodesy/detail/PolarStereographicConstants.h"
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kPi = 3.141592653589793;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

double Degrees(double d, double m = 0, double s = 0)
{
    const double v = std::fabs(d) + m / 60 + s / 3600;
    return (d < 0 ? -v : v) / kRho;  // radians
}

struct Shape {
    double a, f;
};

const Shape kWgs84 = {6378137.0, 1 / 298.257223563};
const Shape kBessel = {6377397.155, 1 / 299.1528128};
const Shape kInternational = {6378388.0, 1 / 297.0};

geoconv::MethodParameters ParametersOf(const Shape& s, double phi0, double lambda0, double k0, double fe, double fn,
                                       double phiF = 0)
{
    geoconv::MethodParameters p;
    p.a = s.a;
    p.f = s.f;
    p.latitudeOfOrigin = phi0;
    p.centralMeridian = lambda0;
    p.scaleFactor = k0;
    p.falseEasting = fe;
    p.falseNorthing = fn;
    p.standardParallel1 = phiF;
    return p;
}

// Any of the four methods behind one interface, for the tables.
struct Method {
    std::function<int(double&, double&)> forward, inverse;
    std::function<const char*()> refusal;
};

template <class C>
Method MethodOf(const geoconv::MethodParameters& p)
{
    const auto m = std::make_shared<const C>(p);
    return {[m](double& n, double& e) { return m->Forward(n, e); },
            [m](double& n, double& e) { return m->Inverse(n, e); }, [m] { return m->Refusal(); }};
}

enum class Kind { oblique, polarA, polarB, polarC };

Method Make(Kind kind, const geoconv::MethodParameters& p)
{
    switch (kind) {
    case Kind::oblique: return MethodOf<CProjectionObliqueStereographic>(p);
    case Kind::polarA: return MethodOf<CProjectionPolarStereographicA>(p);
    case Kind::polarB: return MethodOf<CProjectionPolarStereographicB>(p);
    default: return MethodOf<CProjectionPolarStereographicC>(p);
    }
}

// The parameter sets of the tables: p with f applied to it.
geoconv::MethodParameters Changed(geoconv::MethodParameters p, const std::function<void(geoconv::MethodParameters&)>& f)
{
    f(p);
    return p;
}

// The published systems of the worked examples, and two more.
const geoconv::MethodParameters kRdNew =
    ParametersOf(kBessel, Degrees(52, 9, 22.178), Degrees(5, 23, 15.5), 0.9999079, 155000, 463000);
const geoconv::MethodParameters kUpsNorth = ParametersOf(kWgs84, Degrees(90), 0, 0.994, 2000000, 2000000);
const geoconv::MethodParameters kAntarctic = ParametersOf(kWgs84, 0, Degrees(70), 1, 6000000, 6000000, Degrees(-71));
const geoconv::MethodParameters kTerreAdelie =
    ParametersOf(kInternational, 0, Degrees(140), 1, 300000, 200000, Degrees(-67));

const geoconv::MethodParameters kEquatorial = ParametersOf(kWgs84, 0, Degrees(-60), 1, 0, 0);
const geoconv::MethodParameters kUpsSouth = Changed(kUpsNorth, [](auto& p) { p.latitudeOfOrigin = -Degrees(90); });

// ---- The Guidance Note's worked examples ---------------------------------------------

// Each published easting and northing agrees with PROJ 9.1's cs2cs on this machine within
// the rounding of its last digit: RD New 196105.282992, 557057.739388 (sterea); UPS North
// 3320416.747360, 632668.431272 (stere +k_0=0.994); Australian Antarctic 7255380.793258,
// 7053389.560610 (stere +lat_ts=-71 +lon_0=70); Terre Adelie 303169.521857, 244055.720501
// (stere +lat_ts=-67 +lon_0=140, +y_0 = 200000 - a mF = -2299363.4878305937).
struct WorkedExample {
    const char* what;
    Kind kind;
    geoconv::MethodParameters parameters;
    double phi, lambda;  // radians
    double E, N;         // metres, as published
    double rounding;     // metres: half a unit of the published last digit, and the peer's agreement
};

// clang-format off
const WorkedExample kWorkedExamples[] = {
    {"Amersfoort / RD New (9809)", Kind::oblique, kRdNew, Degrees(53), Degrees(6), 196105.283, 557057.739, 0.0005},
    {"WGS 84 / UPS North (9810)", Kind::polarA, kUpsNorth, Degrees(73), Degrees(44), 3320416.75, 632668.43, 0.005},
    {"WGS 84 / Australian Antarctic Polar Stereographic (9829)", Kind::polarB, kAntarctic, Degrees(-75),
     Degrees(120), 7255380.79, 7053389.56, 0.005},
    {"Petrels 1972 / Terre Adelie Polar Stereographic (9830)", Kind::polarC, kTerreAdelie, Degrees(-66, 36, 18.820),
     Degrees(140, 4, 17.040), 303169.52, 244055.72, 0.005},
};
// clang-format on

TEST(Stereographic, WorkedExamplesOfTheGuidanceNote)
{
    for (const WorkedExample& x : kWorkedExamples) {
        const Method m = Make(x.kind, x.parameters);
        ASSERT_EQ(m.refusal(), nullptr) << x.what;
        double north = x.phi, east = x.lambda - x.parameters.centralMeridian;
        ASSERT_EQ(m.forward(north, east), 1) << x.what;
        EXPECT_NEAR(east, x.E, x.rounding) << x.what;
        EXPECT_NEAR(north, x.N, x.rounding) << x.what;
        // The published grid point back: within what its rounding moves the point on the
        // ground (a metre is 1.6e-7 rad of latitude, 1.6e-7 / cos phi of longitude).
        double phi = x.N, lambda = x.E;
        ASSERT_EQ(m.inverse(phi, lambda), 1) << x.what;
        const double radians = 2 * x.rounding / 6.3e6;
        EXPECT_NEAR(phi, x.phi, radians) << x.what;
        EXPECT_NEAR(lambda + x.parameters.centralMeridian, x.lambda, radians / std::cos(x.phi)) << x.what;
    }
}

// ---- A 40-digit evaluation --------------------------------------------------------------

// The Guidance Note's forward formulas as written, evaluated with 40 significant digits
// (mpmath); origins near the poles, where the differences 1 - sin chi00 and n - sin phi0
// of the constants vanish (taken as written in binary64 they cost 8.8e-7 m at 29 N for
// the origin at 89 N).
struct ExactPoint {
    const char* what;
    geoconv::MethodParameters parameters;
    double lat, lon;  // degrees
    double N, E;      // metres
};

// clang-format off
const ExactPoint kExactPoints[] = {
    {"89 N, on the meridian", ParametersOf(kWgs84, Degrees(89), Degrees(-100), 1, 0, 0), 29, -100,
     -7363820.4034512562, 0},
    {"89 N", ParametersOf(kWgs84, Degrees(89), Degrees(-100), 1, 0, 0), 29, -71.35211, -6461511.3643251550,
     3570119.8871035613},
    {"89 N, 60 N", ParametersOf(kWgs84, Degrees(89), Degrees(-100), 1, 0, 0), 60, -157.29578, -1743070.3906494032,
     -2876192.0568361404},
    {"RD New", kRdNew, 53, 6, 557057.7393883951, 196105.2829924584},
    {"89 S", ParametersOf({6378137.0, 1 / 298.257222101}, -Degrees(89), Degrees(30), 0.9999, 500000, 1000000), -40,
     144.59156, -1573487.3714333138, 5932127.1463203355},
    {"89 S, near the pole", ParametersOf({6378137.0, 1 / 298.257222101}, -Degrees(89), Degrees(30), 0.9999, 500000,
                                         1000000),
     -89.5, 30, 944158.3408400996, 500000},
};
// clang-format on

TEST(Stereographic, ObliqueAgreesWithAFortyDigitEvaluation)
{
    for (const ExactPoint& x : kExactPoints) {
        const CProjectionObliqueStereographic m(x.parameters);
        double north = x.lat / kRho, east = x.lon / kRho - x.parameters.centralMeridian;
        ASSERT_EQ(m.Forward(north, east), 1) << x.what;
        EXPECT_NEAR(north, x.N, 5e-9) << x.what;
        EXPECT_NEAR(east, x.E, 5e-9) << x.what;
    }
}

// ---- Refusals ------------------------------------------------------------------------

struct RefusalCase {
    const char* what;
    Kind kind;
    geoconv::MethodParameters parameters;
    const char* refusal;  // nullptr: usable
};

// clang-format off
const RefusalCase kRefusalCases[] = {
    {"9809, no semi-major axis", Kind::oblique, Changed(kRdNew, [](auto& p) { p.a = 0; }),
     "the ellipsoid is no usable shape"},
    {"9809, flattening 1", Kind::oblique, Changed(kRdNew, [](auto& p) { p.f = 1; }), "the ellipsoid is no usable shape"},
    {"9809, origin beyond the pole", Kind::oblique, Changed(kRdNew, [](auto& p) { p.latitudeOfOrigin = Degrees(95); }),
     "the latitude of natural origin lies beyond 90 degrees"},
    {"9809, origin NaN", Kind::oblique, Changed(kRdNew, [](auto& p) { p.latitudeOfOrigin = kNaN; }),
     "the latitude of natural origin lies beyond 90 degrees"},
    {"9809, origin at the north pole", Kind::oblique,
     Changed(kRdNew, [](auto& p) { p.latitudeOfOrigin = Degrees(90); }), "the latitude of natural origin lies at a pole"},
    {"9809, origin at the south pole", Kind::oblique,
     Changed(kRdNew, [](auto& p) { p.latitudeOfOrigin = -Degrees(90); }),
     "the latitude of natural origin lies at a pole"},
    {"9809, scale 0", Kind::oblique, Changed(kRdNew, [](auto& p) { p.scaleFactor = 0; }),
     "the scale factor at natural origin is not a positive number"},
    {"9809, scale negative", Kind::oblique, Changed(kRdNew, [](auto& p) { p.scaleFactor = -1; }),
     "the scale factor at natural origin is not a positive number"},
    {"9809, longitude infinite", Kind::oblique, Changed(kRdNew, [](auto& p) { p.centralMeridian = kInf; }),
     "the longitude of natural origin is not a finite number"},
    {"9809, false easting NaN", Kind::oblique, Changed(kRdNew, [](auto& p) { p.falseEasting = kNaN; }),
     "the false easting or northing is not a finite number"},
    {"9809, equatorial sphere", Kind::oblique, ParametersOf({6371000, 0}, 0, 0, 1, 0, 0), nullptr},
    {"9810, origin at 89 N", Kind::polarA, Changed(kUpsNorth, [](auto& p) { p.latitudeOfOrigin = Degrees(89); }),
     "the latitude of natural origin is not a pole"},
    {"9810, origin on the equator", Kind::polarA, Changed(kUpsNorth, [](auto& p) { p.latitudeOfOrigin = 0; }),
     "the latitude of natural origin is not a pole"},
    {"9810, origin NaN", Kind::polarA, Changed(kUpsNorth, [](auto& p) { p.latitudeOfOrigin = kNaN; }),
     "the latitude of natural origin is not a pole"},
    {"9810, scale 0", Kind::polarA, Changed(kUpsNorth, [](auto& p) { p.scaleFactor = 0; }),
     "the scale factor at natural origin is not a positive number"},
    {"9810, scale infinite", Kind::polarA, Changed(kUpsNorth, [](auto& p) { p.scaleFactor = kInf; }),
     "the scale factor at natural origin is not a positive number"},
    {"9810, negative semi-major axis", Kind::polarA, Changed(kUpsNorth, [](auto& p) { p.a = -1; }),
     "the ellipsoid is no usable shape"},
    {"9810, false northing infinite", Kind::polarA, Changed(kUpsNorth, [](auto& p) { p.falseNorthing = -kInf; }),
     "the false easting or northing is not a finite number"},
    {"9810, south pole within the tolerance", Kind::polarA,
     Changed(kUpsNorth, [](auto& p) { p.latitudeOfOrigin = -90 / kRho + 5e-11; }), nullptr},
    {"9829, standard parallel on the equator", Kind::polarB,
     Changed(kAntarctic, [](auto& p) { p.standardParallel1 = 0; }), "the latitude of the standard parallel is 0"},
    {"9829, standard parallel -0", Kind::polarB, Changed(kAntarctic, [](auto& p) { p.standardParallel1 = -0.0; }),
     "the latitude of the standard parallel is 0"},
    {"9829, standard parallel beyond the pole", Kind::polarB,
     Changed(kAntarctic, [](auto& p) { p.standardParallel1 = Degrees(-91); }),
     "the latitude of the standard parallel lies beyond 90 degrees"},
    {"9829, standard parallel NaN", Kind::polarB, Changed(kAntarctic, [](auto& p) { p.standardParallel1 = kNaN; }),
     "the latitude of the standard parallel lies beyond 90 degrees"},
    {"9829, flattening negative", Kind::polarB, Changed(kAntarctic, [](auto& p) { p.f = -0.01; }),
     "the ellipsoid is no usable shape"},
    {"9829, standard parallel at the pole", Kind::polarB,
     Changed(kAntarctic, [](auto& p) { p.standardParallel1 = -Degrees(90); }), nullptr},
    {"9830, standard parallel on the equator", Kind::polarC,
     Changed(kTerreAdelie, [](auto& p) { p.standardParallel1 = 0; }), "the latitude of the standard parallel is 0"},
    {"9830, standard parallel beyond the pole", Kind::polarC,
     Changed(kTerreAdelie, [](auto& p) { p.standardParallel1 = Degrees(100); }),
     "the latitude of the standard parallel lies beyond 90 degrees"},
    {"9830, longitude NaN", Kind::polarC, Changed(kTerreAdelie, [](auto& p) { p.centralMeridian = kNaN; }),
     "the longitude of origin is not a finite number"},
    {"9830, standard parallel at the north pole", Kind::polarC,
     Changed(kTerreAdelie, [](auto& p) { p.standardParallel1 = Degrees(90); }), nullptr},
};
// clang-format on

// A refused method names the parameter and every call gives 0 and NaN; a usable one
// names nothing.
TEST(Stereographic, RefusalsNameTheParameter)
{
    for (const RefusalCase& c : kRefusalCases) {
        const Method m = Make(c.kind, c.parameters);
        double north = 0.5, east = 0.1;
        if (c.refusal == nullptr) {
            EXPECT_EQ(m.refusal(), nullptr) << c.what << ": " << m.refusal();
            EXPECT_EQ(m.forward(north, east), 1) << c.what;
            EXPECT_EQ(m.inverse(north, east), 1) << c.what;
            continue;
        }
        ASSERT_NE(m.refusal(), nullptr) << c.what;
        EXPECT_EQ(std::string(m.refusal()).rfind(c.refusal, 0), 0u) << c.what << ": " << m.refusal();
        EXPECT_EQ(m.forward(north, east), 0) << c.what;
        EXPECT_TRUE(std::isnan(north) && std::isnan(east)) << c.what;
        north = 100000, east = 200000;
        EXPECT_EQ(m.inverse(north, east), 0) << c.what;
        EXPECT_TRUE(std::isnan(north) && std::isnan(east)) << c.what;
    }
}

// ---- Domains -------------------------------------------------------------------------

struct DomainCase {
    const char* what;
    Kind kind;
    geoconv::MethodParameters parameters;
    bool forward;        // false: the inverse
    double north, east;  // in
};

const DomainCase kOutsideCases[] = {
    // The point opposite the origin on the conformal sphere (chi = -chi0, lambda -
    // lambda0 = pi / n): the equatorial aspect puts it on the equator.
    {"9809, equatorial, opposite the origin", Kind::oblique, kEquatorial, true, 0,
     kPi / CProjectionObliqueStereographic(kEquatorial).Constants().n},
    {"9809, sphere, opposite the origin", Kind::oblique, ParametersOf({6371000, 0}, 0, 1, 1, 0, 0), true, 0, kPi},
    {"9809, beyond the north pole", Kind::oblique, kRdNew, true, 1.6, 0},
    {"9809, NaN latitude", Kind::oblique, kRdNew, true, kNaN, 0},
    {"9809, NaN longitude", Kind::oblique, kRdNew, true, 0.9, kNaN},
    {"9809, infinite northing", Kind::oblique, kRdNew, false, kInf, 0},
    {"9809, NaN easting", Kind::oblique, kRdNew, false, 463000, kNaN},
    {"9810, north case, the south pole", Kind::polarA, kUpsNorth, true, -Degrees(90), 0.3},
    {"9810, south case, the north pole", Kind::polarA, kUpsSouth, true, Degrees(90), -2},
    {"9810, beyond the south pole", Kind::polarA, kUpsSouth, true, -1.6, 0},
    {"9810, NaN latitude", Kind::polarA, kUpsNorth, true, kNaN, 0},
    {"9810, infinite easting", Kind::polarA, kUpsNorth, false, 2000000, -kInf},
    {"9810, NaN northing", Kind::polarA, kUpsSouth, false, kNaN, 2000000},
    {"9829, south case, the north pole", Kind::polarB, kAntarctic, true, Degrees(90), 0},
    {"9829, NaN longitude", Kind::polarB, kAntarctic, true, -1, kNaN},
    {"9830, south case, the north pole", Kind::polarC, kTerreAdelie, true, Degrees(90), 1},
    {"9830, infinite northing", Kind::polarC, kTerreAdelie, false, kInf, 300000},
};

TEST(Stereographic, PointsOutsideTheDomainGiveNaN)
{
    for (const DomainCase& c : kOutsideCases) {
        const Method m = Make(c.kind, c.parameters);
        double north = c.north, east = c.east;
        EXPECT_EQ(c.forward ? m.forward(north, east) : m.inverse(north, east), 0) << c.what;
        EXPECT_TRUE(std::isnan(north)) << c.what << ": " << north;
        EXPECT_TRUE(std::isnan(east)) << c.what << ": " << east;
    }
}

// The poles that are points of the projection: the centre of a polar case goes to the
// false origin and back to the pole with the longitude difference 0; the oblique
// projection takes both poles and returns them.
struct PoleCase {
    const char* what;
    Kind kind;
    geoconv::MethodParameters parameters;
    double phi;
    double N, E;  // NaN: not checked
};

const PoleCase kPoleCases[] = {
    {"9810, north pole", Kind::polarA, kUpsNorth, Degrees(90), 2000000, 2000000},
    {"9810, south pole", Kind::polarA, kUpsSouth, -Degrees(90), 2000000, 2000000},
    {"9829, south pole", Kind::polarB, kAntarctic, -Degrees(90), 6000000, 6000000},
    // The pole lies rhoF = a mF = 2,499,363.4878 m grid south of the false origin.
    {"9830, south pole", Kind::polarC, kTerreAdelie, -Degrees(90), 200000 - 2499363.4878305937, 300000},
    {"9809, north pole", Kind::oblique, kRdNew, Degrees(90), kNaN, 155000},
    {"9809, south pole", Kind::oblique, kRdNew, -Degrees(90), kNaN, 155000},
};

TEST(Stereographic, PolesOfTheProjectionReturn)
{
    for (const PoleCase& c : kPoleCases) {
        const Method m = Make(c.kind, c.parameters);
        double north = c.phi, east = 0.7;
        ASSERT_EQ(m.forward(north, east), 1) << c.what;
        if (!std::isnan(c.N)) {
            EXPECT_NEAR(north, c.N, 1e-6) << c.what;
        }
        EXPECT_NEAR(east, c.E, 1e-6) << c.what;
        ASSERT_EQ(m.inverse(north, east), 1) << c.what;
        EXPECT_NEAR(north, c.phi, 1e-15) << c.what;
        if (c.kind != Kind::oblique) {
            EXPECT_EQ(east, 0.0) << c.what;
        }
    }
}

// A round trip within a hair of a pole keeps the latitude: sin phi rounds to +-1 within
// 1.5e-8 rad of a pole, where (1 + sin phi) / (1 - sin phi) taken as written sent the
// point to the pole itself (an error of the whole offset, 6 cm at 1e-8 rad). Measured
// worst 1.6e-15 rad, on the far side of RD New's plane.
TEST(Stereographic, ObliqueRoundTripAtThePolesKeepsTheLatitude)
{
    const geoconv::MethodParameters southern = ParametersOf(kWgs84, Degrees(-35), Degrees(147), 0.9999, 500000, 0);
    for (const geoconv::MethodParameters& p : {kRdNew, southern, kEquatorial}) {
        const CProjectionObliqueStereographic m(p);
        for (const double pole : {1.0, -1.0})
            for (const double offset : {1e-6, 1e-8, 1e-9, 1e-12})
                for (const double lambda : {0.0, 0.5, -2.5}) {
                    const double phi = pole * (kPi / 2 - offset);
                    double north = phi, east = lambda;
                    ASSERT_EQ(m.Forward(north, east), 1);
                    ASSERT_EQ(m.Inverse(north, east), 1);
                    EXPECT_NEAR(north, phi, 5e-15) << phi << " " << lambda;
                }
    }
}

// ---- The variants against each other --------------------------------------------------

// The universal polar stereographic's k0 = 0.994 is the scale of the standard parallel
// 81 06'52.3" (published to a tenth of a second, 3 m on the ground: 5e-7 of the scale).
TEST(Stereographic, VariantBScaleOfTheUpsStandardParallel)
{
    for (const double pole : {1.0, -1.0}) {
        const CProjectionPolarStereographicB b(
            ParametersOf(kWgs84, 0, 0, 1, 2000000, 2000000, pole * Degrees(81, 6, 52.3)));
        EXPECT_NEAR(b.Constants().k0, 0.994, 5e-7);
        EXPECT_EQ(b.Constants().pole, pole);
    }
}

// Variant B at the pole is variant A with k0 = 1, to the bit; variant C is variant B with
// the false northing moved from the false origin to the pole (NF -+ a mF), within the
// rounding of that sum.
TEST(Stereographic, VariantsAgreeWhereTheyMeet)
{
    const geoconv::MethodParameters a = Changed(kUpsNorth, [](auto& p) { p.scaleFactor = 1; });
    const geoconv::MethodParameters bAtPole = Changed(a, [](auto& p) { p.standardParallel1 = Degrees(90); });
    const CProjectionPolarStereographicA variantA(a);
    const CProjectionPolarStereographicB variantB(bAtPole);
    const CProjectionPolarStereographicC variantC(kTerreAdelie);
    const double rhoF = variantC.Constants().rhoF;
    const CProjectionPolarStereographicB variantBOfC(
        Changed(kTerreAdelie, [rhoF](auto& p) { p.falseNorthing -= rhoF; }));
    for (double lat = -80; lat <= 90; lat += 10)
        for (double lon = -180; lon <= 180; lon += 15) {
            double nA = lat / kRho, eA = lon / kRho, nB = nA, eB = eA;
            variantA.Forward(nA, eA);
            variantB.Forward(nB, eB);
            EXPECT_EQ(std::memcmp(&nA, &nB, sizeof nA), 0) << lat << " " << lon;
            EXPECT_EQ(std::memcmp(&eA, &eB, sizeof eA), 0) << lat << " " << lon;
            if (lat > 10) continue;  // the southern case out to 10 N, 1.6e7 m
            double nC = lat / kRho, eC = lon / kRho, nBC = nC, eBC = eC;
            variantC.Forward(nC, eC);
            variantBOfC.Forward(nBC, eBC);
            EXPECT_NEAR(nC, nBC, 1e-8) << lat << " " << lon;
            EXPECT_NEAR(eC, eBC, 1e-8) << lat << " " << lon;
        }
}

// ---- Lanes ---------------------------------------------------------------------------

#if defined(__x86_64__)

// Points in and about each domain: a grid over the sphere of directions, both poles,
// the points next to them, the opposite pole and the antipode of an origin, NaN and
// infinities; as plane points, the same values scaled to metres and shifted.
LanePoints GroundPoints()
{
    LanePoints v;
    for (double lat = -90; lat <= 90; lat += 7.5)
        for (double lon = -180; lon <= 180; lon += 11.25) v.Add(lat / kRho, lon / kRho);
    const double special[][2] = {{kPi / 2, 0.3},
                                 {-kPi / 2, -0.3},
                                 {std::nextafter(kPi / 2, 0), 1},
                                 {std::nextafter(-kPi / 2, 0), -1},
                                 {-Degrees(52, 9, 22.178), kPi},
                                 {1.6, 0},
                                 {kNaN, 0.2},
                                 {0.2, kNaN},
                                 {kInf, 0},
                                 {0.5, -kInf},
                                 {1e-300, 1e-300},
                                 {-0.0, -0.0}};
    for (const auto& p : special) v.Add(p[0], p[1]);
    return v;
}

LanePoints PlanePoints()
{
    LanePoints v = GroundPoints();
    for (std::size_t i = 0; i < v.north.size(); ++i) {
        v.north[i] = v.north[i] * 3e6 + 463000;
        v.east[i] = v.east[i] * 3e6 + 155000;
    }
    v.Add(463000, 155000);  // a false origin itself
    v.Add(2000000, 2000000);
    return v;
}

TEST(Stereographic, LanesGiveTheWidthOneBitsForBit)
{
    using namespace geoconv::lanes_sse2;
    const CProjectionObliqueStereographic oblique(kRdNew);
    const CProjectionObliqueStereographic equatorial(ParametersOf(kWgs84, 0, 0, 1, 0, 0));
    for (const CProjectionObliqueStereographic* m : {&oblique, &equatorial}) {
        const auto& k = m->Constants();
        ExpectLanesEqualWidthOne(
            "9809 forward", GroundPoints(), [&k](auto& n, auto& e) { ObliqueStereographicForward(k, n, e); },
            [m](double& n, double& e) { m->Forward(n, e); });
        ExpectLanesEqualWidthOne(
            "9809 inverse", PlanePoints(), [&k](auto& n, auto& e) { ObliqueStereographicInverse(k, n, e); },
            [m](double& n, double& e) { m->Inverse(n, e); });
    }
    const CProjectionPolarStereographicA upsNorth(kUpsNorth), upsSouth(kUpsSouth);
    const CProjectionPolarStereographicB antarctic(kAntarctic);
    const CProjectionPolarStereographicC terreAdelie(kTerreAdelie);
    struct Polar {
        const char* what;
        const geoconv::PolarStereographicConstants& k;
        std::function<int(double&, double&)> forward, inverse;
    };
    const Polar polar[] = {
        {"9810 north", upsNorth.Constants(), [&](double& n, double& e) { return upsNorth.Forward(n, e); },
         [&](double& n, double& e) { return upsNorth.Inverse(n, e); }},
        {"9810 south", upsSouth.Constants(), [&](double& n, double& e) { return upsSouth.Forward(n, e); },
         [&](double& n, double& e) { return upsSouth.Inverse(n, e); }},
        {"9829", antarctic.Constants(), [&](double& n, double& e) { return antarctic.Forward(n, e); },
         [&](double& n, double& e) { return antarctic.Inverse(n, e); }},
        {"9830", terreAdelie.Constants(), [&](double& n, double& e) { return terreAdelie.Forward(n, e); },
         [&](double& n, double& e) { return terreAdelie.Inverse(n, e); }},
    };
    for (const Polar& m : polar) {
        const auto& k = m.k;
        ExpectLanesEqualWidthOne(
            std::string(m.what) + " forward", GroundPoints(),
            [&k](auto& n, auto& e) { PolarStereographicForward(k, n, e); }, m.forward);
        ExpectLanesEqualWidthOne(
            std::string(m.what) + " inverse", PlanePoints(),
            [&k](auto& n, auto& e) { PolarStereographicInverse(k, n, e); }, m.inverse);
    }
}

#endif  // __x86_64__

}  // namespace

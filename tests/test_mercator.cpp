// SPDX-License-Identifier: MIT
// The Mercator methods (variant A, variant B, the pseudo-Mercator): the worked examples
// of IOGP Guidance Note 7-2, the parameter sets each refuses, the points outside the
// domain, and the kernel's lanes against its width-1 instantiation bit for bit. The
// accuracy over the whole domain against PROJ is tests/oracle_mercator.cpp.
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/geodesy/ProjectionMercatorVariantA.h>
#include <geoconv/geodesy/ProjectionMercatorVariantB.h>
#include <geoconv/geodesy/ProjectionPseudoMercator.h>

#if defined(__x86_64__)
#define GEOCONV_LANE_TARGET 1  // SSE2, the baseline of x86-64
#endif
#include "geodesy/detail/MercatorConstants.h"
#include "geodesy/detail/MercatorKernel.h"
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
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

geoconv::MethodParameters Shape(double a, double invF)
{
    geoconv::MethodParameters p;
    p.a = a;
    p.f = invF == 0 ? 0 : 1 / invF;
    return p;
}

// Batavia / NEIEZ (EPSG:3001): Bessel 1841, lambda0 = 110 E, k0 = 0.997, FE = 3900000, FN = 900000.
geoconv::MethodParameters BataviaNeiez()
{
    geoconv::MethodParameters p = Shape(6377397.155, 299.1528128);
    p.centralMeridian = 110 / kRho;
    p.scaleFactor = 0.997;
    p.falseEasting = 3900000;
    p.falseNorthing = 900000;
    return p;
}

// Pulkovo 1942 / Caspian Sea Mercator (EPSG:3388): Krasovsky, phi1 = 42 N, lambda0 = 51 E.
geoconv::MethodParameters CaspianSea()
{
    geoconv::MethodParameters p = Shape(6378245, 298.3);
    p.standardParallel1 = 42 / kRho;
    p.centralMeridian = 51 / kRho;
    return p;
}

// WGS 84 / Pseudo-Mercator (EPSG:3857).
geoconv::MethodParameters PseudoMercator() { return Shape(6378137, 298.257223563); }

using Conversion = std::function<int(double&, double&)>;

template <class Projection>
Conversion ForwardOf(const Projection& p)
{
    return [&p](double& n, double& e) { return p.Forward(n, e); };
}

template <class Projection>
Conversion InverseOf(const Projection& p)
{
    return [&p](double& n, double& e) { return p.Inverse(n, e); };
}

// The worked examples of IOGP Guidance Note 7-2 (values to the centimetre as printed
// there), with the same conversion by PROJ 9.1's cs2cs from the EPSG codes (to 0.1 mm):
// the published values are the cs2cs values rounded.
struct WorkedExample {
    const char* what;
    double latitude, longitude;  // degrees
    double E, N;                 // published
    double projE, projN;         // cs2cs
};

const WorkedExample kVariantA = {
    "9804, Batavia / NEIEZ, 3 S 120 E", -3, 120, 5009726.58, 569150.82, 5009726.5833, 569150.8186};
const WorkedExample kVariantB = {
    "9805, Pulkovo 1942 / Caspian Sea Mercator, 53 N 53 E", 53, 53, 165704.29, 5171848.07, 165704.2933, 5171848.0729};
const WorkedExample kPseudo = {"1024, WGS 84 / Pseudo-Mercator, 24 22 54.433 N 100 20 W",
                               24 + 22.0 / 60 + 54.433 / 3600,
                               -(100 + 20.0 / 60),
                               -11169055.58,
                               2800000.00,
                               -11169055.5763,
                               2800000.0031};

void ExpectWorkedExample(const WorkedExample& x, double lambda0, const Conversion& forward, const Conversion& inverse)
{
    double n = x.latitude / kRho, e = x.longitude / kRho - lambda0;
    ASSERT_EQ(forward(n, e), 1) << x.what;
    EXPECT_NEAR(e, x.projE, 1e-3) << x.what;
    EXPECT_NEAR(n, x.projN, 1e-3) << x.what;
    EXPECT_NEAR(e, x.E, 0.005) << x.what;
    EXPECT_NEAR(n, x.N, 0.005) << x.what;
    // The printed plane values back to the point, within their centimetre (5e-8 degrees).
    n = x.N;
    e = x.E;
    ASSERT_EQ(inverse(n, e), 1) << x.what;
    EXPECT_NEAR(n * kRho, x.latitude, 1e-7) << x.what;
    EXPECT_NEAR((e + lambda0) * kRho, x.longitude, 1e-7) << x.what;
}

}  // namespace

TEST(Mercator, WorkedExamplesOfTheGuidanceNote)
{
    const CProjectionMercatorVariantA a(BataviaNeiez());
    ExpectWorkedExample(kVariantA, BataviaNeiez().centralMeridian, ForwardOf(a), InverseOf(a));
    const CProjectionMercatorVariantB b(CaspianSea());
    ExpectWorkedExample(kVariantB, CaspianSea().centralMeridian, ForwardOf(b), InverseOf(b));
    const CProjectionPseudoMercator pseudo(PseudoMercator());
    ExpectWorkedExample(kPseudo, 0, ForwardOf(pseudo), InverseOf(pseudo));
}

// Variant B's k0 is cos phi1 / (1 - e^2 sin^2 phi1)^0.5: for the Caspian Sea's 42
// degrees on Krasovsky, by hand from cos 42 = 0.7431448, sin^2 42 = 0.4477358 and
// e^2 = 0.0066934, 0.7431448 / 0.9985004 = 0.744261 (the Guidance Note's example:
// 0.744260894); the standard parallel of either sign gives the same projection.
TEST(Mercator, VariantBScaleFactorOfTheStandardParallel)
{
    geoconv::MethodParameters p = CaspianSea();
    const CProjectionMercatorVariantB north(p);
    EXPECT_NEAR(north.Constants().k0, 0.744260894, 1e-9);
    p.standardParallel1 = -p.standardParallel1;
    const CProjectionMercatorVariantB south(p);
    EXPECT_EQ(south.Constants().k0, north.Constants().k0);
}

// The pseudo-Mercator takes the latitude as is, on the semi-major axis: the latitude
// 2 atan(e^pi) - pi/2 = 85.0511287798 degrees maps to pi a, the edge of the square map
// (cs2cs EPSG:4326 EPSG:3857: 20037508.342789 for 85.05112877980659 N 180 E); a
// conformal latitude on the ellipsoid would put it 0.2 % further north.
TEST(Mercator, PseudoMercatorSquareMapEdge)
{
    const CProjectionPseudoMercator pseudo(PseudoMercator());
    double n = 2 * std::atan(std::exp(3.141592653589793)) - 1.5707963267948966, e = 3.141592653589793;
    ASSERT_EQ(pseudo.Forward(n, e), 1);
    EXPECT_NEAR(n, 20037508.342789244, 1e-6);
    EXPECT_NEAR(e, 20037508.342789244, 1e-6);
    // The inverse is the closed formula: the edge's latitude back to the last bits.
    ASSERT_EQ(pseudo.Inverse(n, e), 1);
    EXPECT_NEAR(n * kRho, 85.05112877980659, 1e-13);
}

// Forward then inverse returns the point to 89 degrees of latitude: within the e^8
// series of the latitude on an ellipsoid (measured 1.12e-10 degrees, bound 2e-10), to
// the last bits on a sphere and for the pseudo-Mercator (2.5e-14, bound 1e-13).
TEST(Mercator, RoundTripsReturnThePoint)
{
    geoconv::MethodParameters sphere = BataviaNeiez();
    sphere.f = 0;
    const CProjectionMercatorVariantA a(BataviaNeiez()), onSphere(sphere);
    const CProjectionMercatorVariantB b(CaspianSea());
    const CProjectionPseudoMercator pseudo(PseudoMercator());
    struct RoundTrip {
        const char* what;
        Conversion forward, inverse;
        double bound;  // degrees
    };
    const RoundTrip cases[] = {
        {"variant A", ForwardOf(a), InverseOf(a), 2e-10},
        {"variant B", ForwardOf(b), InverseOf(b), 2e-10},
        {"variant A on a sphere", ForwardOf(onSphere), InverseOf(onSphere), 1e-13},
        {"pseudo-Mercator", ForwardOf(pseudo), InverseOf(pseudo), 1e-13},
    };
    for (const RoundTrip& c : cases) {
        double worst = 0;
        for (double lat = -89; lat <= 89; lat += 0.5) {
            const double phi = lat / kRho, lambda = (lat * 2 - 1) / kRho;
            double n = phi, e = lambda;
            ASSERT_EQ(c.forward(n, e), 1) << c.what;
            ASSERT_EQ(c.inverse(n, e), 1) << c.what;
            worst = std::max({worst, std::fabs(n - phi), std::fabs(e - lambda)});
        }
        EXPECT_LT(worst * kRho, c.bound) << c.what;
    }
}

namespace {

struct RefusalCase {
    const char* field;
    std::function<void(geoconv::MethodParameters&)> edit;
    const char* refusal;
};

const char* const kShapeRefusal = "the semi-major axis or the flattening gives no usable ellipsoid";

// The refusals all three methods share.
std::vector<RefusalCase> SharedRefusals()
{
    return {
        {"a = 0", [](geoconv::MethodParameters& p) { p.a = 0; }, kShapeRefusal},
        {"a = NaN", [](geoconv::MethodParameters& p) { p.a = kNaN; }, kShapeRefusal},
        {"f = 1", [](geoconv::MethodParameters& p) { p.f = 1; }, kShapeRefusal},
        {"f < 0", [](geoconv::MethodParameters& p) { p.f = -0.001; }, kShapeRefusal},
        {"lambda0 infinite", [](geoconv::MethodParameters& p) { p.centralMeridian = kInf; },
         "the longitude of natural origin is not a finite number"},
        {"FE NaN", [](geoconv::MethodParameters& p) { p.falseEasting = kNaN; },
         "the false easting or the false northing is not a finite number"},
        {"FN infinite", [](geoconv::MethodParameters& p) { p.falseNorthing = -kInf; },
         "the false easting or the false northing is not a finite number"},
    };
}

template <class Projection>
void ExpectRefusals(const char* method, const geoconv::MethodParameters& usable, std::vector<RefusalCase> cases)
{
    EXPECT_TRUE(Projection(usable).IsUsable()) << method;
    EXPECT_EQ(Projection(usable).Refusal(), nullptr) << method;
    for (const RefusalCase& c : cases) {
        geoconv::MethodParameters p = usable;
        c.edit(p);
        const Projection projection(p);
        EXPECT_FALSE(projection.IsUsable()) << method << ", " << c.field;
        ASSERT_NE(projection.Refusal(), nullptr) << method << ", " << c.field;
        EXPECT_EQ(std::string(projection.Refusal()), c.refusal) << method << ", " << c.field;
        // Every call of an unusable projection returns 0 with NaN results.
        double n = 0.5, e = 0.1;
        EXPECT_EQ(projection.Forward(n, e), 0) << method << ", " << c.field;
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << method << ", " << c.field;
        n = 1000;
        e = 1000;
        EXPECT_EQ(projection.Inverse(n, e), 0) << method << ", " << c.field;
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << method << ", " << c.field;
    }
}

}  // namespace

TEST(Mercator, RefusesUnusableParameters)
{
    std::vector<RefusalCase> a = SharedRefusals();
    a.push_back({"phi0 off the equator", [](geoconv::MethodParameters& p) { p.latitudeOfOrigin = 0.1; },
                 "the latitude of natural origin is not the equator"});
    a.push_back({"phi0 NaN", [](geoconv::MethodParameters& p) { p.latitudeOfOrigin = kNaN; },
                 "the latitude of natural origin is not the equator"});
    for (double k0 : {0.0, -0.9996, kInf, kNaN})
        a.push_back({"k0", [k0](geoconv::MethodParameters& p) { p.scaleFactor = k0; },
                     "the scale factor at the natural origin is not a positive number"});
    ExpectRefusals<CProjectionMercatorVariantA>("variant A", BataviaNeiez(), a);

    std::vector<RefusalCase> b = SharedRefusals();
    for (double phi1 : {1.5707963267948966, -1.5707963267948966, 2.0, kNaN})
        b.push_back({"phi1", [phi1](geoconv::MethodParameters& p) { p.standardParallel1 = phi1; },
                     "the first standard parallel is not a latitude short of the poles"});
    ExpectRefusals<CProjectionMercatorVariantB>("variant B", CaspianSea(), b);

    std::vector<RefusalCase> pseudo = SharedRefusals();
    pseudo.push_back({"phi0 off the equator", [](geoconv::MethodParameters& p) { p.latitudeOfOrigin = -0.2; },
                      "the latitude of natural origin is not the equator"});
    ExpectRefusals<CProjectionPseudoMercator>("pseudo-Mercator", PseudoMercator(), pseudo);
}

// Variant B reads neither phi0 nor k0 (they are no parameters of the method); the
// pseudo-Mercator ignores k0 and f (it takes the semi-major axis alone).
TEST(Mercator, IgnoresTheFieldsItDoesNotRead)
{
    geoconv::MethodParameters p = CaspianSea();
    p.latitudeOfOrigin = 0.3;
    p.scaleFactor = 5;
    EXPECT_TRUE(CProjectionMercatorVariantB(p).IsUsable());
    EXPECT_EQ(CProjectionMercatorVariantB(p).Constants().k0, CProjectionMercatorVariantB(CaspianSea()).Constants().k0);
    geoconv::MethodParameters q = PseudoMercator();
    q.scaleFactor = 0.5;
    q.f = 1 / 300.0;
    const CProjectionPseudoMercator pseudo(q);
    EXPECT_EQ(pseudo.Constants().e, 0);
    EXPECT_EQ(pseudo.Constants().k0, 1);
}

// A copy keeps its own constants: the copy and the assigned object convert as the
// original does after the original is gone.
TEST(Mercator, CopiesKeepTheirConstants)
{
    auto original = std::make_unique<CProjectionMercatorVariantA>(BataviaNeiez());
    double n0 = 0.2, e0 = 0.3;
    original->Forward(n0, e0);
    const CProjectionMercatorVariantA copy(*original);
    geoconv::MethodParameters other = BataviaNeiez();
    other.scaleFactor = kNaN;
    CProjectionMercatorVariantA assigned(other);
    assigned = *original;
    original.reset();
    for (const CProjectionMercatorVariantA* p : {&copy, static_cast<const CProjectionMercatorVariantA*>(&assigned)}) {
        double n = 0.2, e = 0.3;
        EXPECT_EQ(p->Forward(n, e), 1);
        EXPECT_EQ(n, n0);
        EXPECT_EQ(e, e0);
        EXPECT_EQ(p->Refusal(), nullptr);
    }
}

namespace {

struct DomainCase {
    const char* what;
    double north, east;
};

// Forward: the poles have no finite northing; beyond them, NaN and infinite input.
// clang-format off
const DomainCase kForwardOutside[] = {
    {"north pole", 1.5707963267948966, 0.1}, {"south pole", -1.5707963267948966, -0.1},
    {"beyond the pole", 1.6, 0},             {"latitude NaN", kNaN, 0.2},
    {"longitude NaN", 0.5, kNaN},            {"longitude infinite", 0.5, kInf},
    {"latitude infinite", -kInf, 0},
};
// clang-format on

// Inverse: NaN or infinite plane values.
const DomainCase kInverseOutside[] = {
    {"N NaN", kNaN, 500000},
    {"E NaN", 100000, kNaN},
    {"E infinite", 0, kInf},
    {"N infinite", kInf, 0},
};

template <class Projection>
void ExpectDomain(const char* method, const Projection& projection)
{
    for (const DomainCase& c : kForwardOutside) {
        double n = c.north, e = c.east;
        EXPECT_EQ(projection.Forward(n, e), 0) << method << ", " << c.what;
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << method << ", " << c.what;
    }
    for (const DomainCase& c : kInverseOutside) {
        double n = c.north, e = c.east;
        EXPECT_EQ(projection.Inverse(n, e), 0) << method << ", " << c.what;
        EXPECT_TRUE(std::isnan(n) && std::isnan(e)) << method << ", " << c.what;
    }
    // Just short of the pole the northing is finite, and far beyond the map the inverse
    // gives a latitude at the pole, not beyond it.
    double n = 1.5707963267948963, e = 0;
    EXPECT_EQ(projection.Forward(n, e), 1) << method;
    EXPECT_TRUE(std::isfinite(n)) << method;
    for (double north : {1e9, -1e9}) {
        n = north;
        e = 0;
        EXPECT_EQ(projection.Inverse(n, e), 1) << method;
        EXPECT_LE(std::fabs(n), 1.5707963267948966) << method;
        EXPECT_GT(std::fabs(n), 1.5707963) << method;
    }
}

}  // namespace

TEST(Mercator, PointsOutsideTheDomainGiveNaN)
{
    ExpectDomain("variant A", CProjectionMercatorVariantA(BataviaNeiez()));
    ExpectDomain("variant B", CProjectionMercatorVariantB(CaspianSea()));
    ExpectDomain("pseudo-Mercator", CProjectionPseudoMercator(PseudoMercator()));
}

#if defined(__x86_64__)

namespace {

// The points of a grid over the domain and beyond it, with the edges (poles, NaN,
// infinities, signed zeros) between them, so that the lanes of one pack take
// different paths.
LanePoints GridWithEdges(double limit1, double limit2, int steps)
{
    LanePoints v;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) v.Add(-limit1 + 2 * limit1 * i / steps, -limit2 + 2 * limit2 * j / steps);
    v.AddPairs({1.5707963267948966,
                0.3,
                -1.5707963267948966,
                -0.3,
                kNaN,
                0.1,
                0.2,
                kNaN,
                0.0,
                -0.0,
                -0.0,
                0.0,
                kInf,
                1,
                0.4,
                -kInf,
                1e9,
                2e7,
                -1e9,
                -3e7});
    return v;
}

template <class Projection>
void ExpectLanesOf(const char* method, const Projection& projection)
{
    const geoconv::MercatorConstants& k = projection.Constants();
    ExpectLanesEqualWidthOne(
        std::string(method) + " forward", GridWithEdges(1.6, 3.2, 40),
        [&k](auto& n, auto& e) { geoconv::lanes_sse2::MercatorForward(k, n, e); },
        [&projection](double& n, double& e) { projection.Forward(n, e); });
    ExpectLanesEqualWidthOne(
        std::string(method) + " inverse", GridWithEdges(3e7, 3e7, 40),
        [&k](auto& n, auto& e) { geoconv::lanes_sse2::MercatorInverse(k, n, e); },
        [&projection](double& n, double& e) { projection.Inverse(n, e); });
}

}  // namespace

TEST(Mercator, LanesEqualWidthOneBitForBit)
{
    ExpectLanesOf("variant A", CProjectionMercatorVariantA(BataviaNeiez()));
    ExpectLanesOf("variant B", CProjectionMercatorVariantB(CaspianSea()));
    ExpectLanesOf("pseudo-Mercator", CProjectionPseudoMercator(PseudoMercator()));
    geoconv::MethodParameters sphere = BataviaNeiez();
    sphere.f = 0;
    ExpectLanesOf("variant A on a sphere", CProjectionMercatorVariantA(sphere));
}

#endif  // defined(__x86_64__)

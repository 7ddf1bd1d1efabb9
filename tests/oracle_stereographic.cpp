// SPDX-License-Identifier: MIT
// The stereographic methods against PROJ 9.1: the oblique stereographic (EPSG 9809)
// against sterea, the polar stereographic variants A, B and C (EPSG 9810, 9829, 9830)
// against stere with lat_0 = +-90 (variant A with k_0, B with lat_ts, C with lat_ts and
// the false northing moved from the false origin to the pole, y_0 = NF -+ a mF), over
// grids of each method's domain, both poles, several ellipsoids and a sphere, with false
// origins. Each case keeps the worst difference and must stay within its bound:
//   forward: the larger of |dN| and |dE| against PROJ's forward, metres;
//   inverse: the larger of |dphi| and cos(phi) |dlambda| of our inverse of PROJ's plane
//     point (PROJ's forward of the grid point) against PROJ's inverse of it, or against
//     the grid point where PROJ's inverse does not serve, degrees;
//   round trip: our inverse of our forward against the grid point, degrees.
// The figures measured on x86-64 are in the comments of each test.
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/geodesy/ProjectionObliqueStereographic.h>
#include <geoconv/geodesy/ProjectionPolarStereographicA.h>
#include <geoconv/geodesy/ProjectionPolarStereographicB.h>
#include <geoconv/geodesy/ProjectionPolarStereographicC.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#ifdef GEOCONV_HAVE_PROJ
#include "ProjMethodGrid.h"
#endif

namespace {

#ifdef GEOCONV_HAVE_PROJ

constexpr double kRho = 57.29577951308232;  // degrees per radian

struct Shape {
    const char* proj;  // the ellipsoid's proj parameters
    double a, f;
};

const Shape kWgs84 = {"+ellps=WGS84", 6378137.0, 1 / 298.257223563};
const Shape kGrs80 = {"+ellps=GRS80", 6378137.0, 1 / 298.257222101};
const Shape kBessel = {"+ellps=bessel", 6377397.155, 1 / 299.1528128};
const Shape kInternational = {"+ellps=intl", 6378388.0, 1 / 297.0};
const Shape kHughes = {"+a=6378273 +b=6356889.449", 6378273.0, 1 - 6356889.449 / 6378273.0};
const Shape kSphere = {"+R=6371000", 6371000.0, 0.0};

geoconv::MethodParameters ParametersOf(const Shape& s, double lat0, double lon0, double k0, double fe, double fn,
                                       double latF = 0)
{
    geoconv::MethodParameters p;
    p.a = s.a;
    p.f = s.f;
    p.latitudeOfOrigin = lat0 / kRho;
    p.centralMeridian = lon0 / kRho;
    p.scaleFactor = k0;
    p.falseEasting = fe;
    p.falseNorthing = fn;
    p.standardParallel1 = latF / kRho;
    return p;
}

// A grid: latitudes lat0 .. lat1 and longitude differences -dLon .. dLon from lambda0,
// in steps of step degrees (latitudes beyond +-90 and the opposite pole left out).
struct Grid {
    double lat0, lat1, dLon, step;
};

// The method over the grid, longitude differences weighted by cos(phi); PROJ's forward
// failing (the opposite pole, outside both) leaves a point out.
template <class Method>
GridDifferences Compare(const Method& m, const ProjMethodPeer& peer, const std::string& what, double lon0,
                        const Grid& g)
{
    GridWalk walk;
    walk.what = what;
    walk.lambda0 = lon0;
    walk.weighLongitude = true;
    walk.keep = [](const GridPoint&, double north, double east) {
        return std::fabs(east) < 1e30 && std::fabs(north) < 1e30;
    };
    const std::vector<GridPoint> grid =
        GridWhere(GridOf(GridSteps(g.lat0, g.lat1, g.step, 1e-9), GridSteps(-g.dLon, g.dLon, g.step, 1e-9)),
                  [](const GridPoint& p) { return std::fabs(p.lat) <= 90; });
    return CompareOverGrid(m, peer, grid, walk);
}

// ---- Oblique stereographic ----------------------------------------------------------------

struct ObliqueCase {
    const char* what;
    Shape shape;
    double lat0, lon0, k0, fe, fn;
};

const ObliqueCase kObliqueCases[] = {
    {"Amersfoort / RD New, Bessel 1841", kBessel, 52.1561605555556, 5.38763888888889, 0.9999079, 155000, 463000},
    {"equatorial, WGS 84", kWgs84, 0, -60, 1, 0, 0},
    {"southern, GRS 1980", kGrs80, -35, 147, 0.9999, 500000, 1000000},
    {"northern, International 1924", kInternational, 70, 20, 0.9998, 300000, 200000},
    {"near the pole, WGS 84", kWgs84, 89, -100, 1, 0, 0},
    {"sphere", kSphere, 45, 10, 1, 1000, 2000},
};

std::string ObliqueProj(const ObliqueCase& c)
{
    char text[300];
    std::snprintf(text, sizeof text, "+proj=sterea +lat_0=%.17g +lon_0=%.17g +k_0=%.17g +x_0=%.17g +y_0=%.17g %s",
                  c.lat0, c.lon0, c.k0, c.fe, c.fn, c.shape.proj);
    return text;
}

// Latitudes within 60 degrees of the origin's and longitudes within 50 degrees, steps of
// 1.25 degrees. Measured worst: forward 1e-8 m (the case near the pole 1.9e-7 m, 60
// degrees from its origin, where ours agrees with a 40-digit evaluation of the same
// formulas within 1e-9 m: PROJ's conformal sphere differs in the last places), inverse
// 1.5e-12 degrees, round trip 7e-14 degrees.
TEST(StereographicOracle, ObliqueAgreesWithSterea)
{
    for (const ObliqueCase& c : kObliqueCases) {
        const ProjMethodPeer peer(ObliqueProj(c));
        REQUIRE_PROJ_PEER(peer);
        const CProjectionObliqueStereographic m(ParametersOf(c.shape, c.lat0, c.lon0, c.k0, c.fe, c.fn));
        ASSERT_TRUE(m.IsUsable()) << c.what;
        const GridDifferences w = Compare(m, peer, c.what, c.lon0, Grid{c.lat0 - 60, c.lat0 + 60, 50, 1.25});
        std::printf("%s: forward %.3g m, inverse %.3g deg, round trip %.3g deg (%d points)\n", c.what, w.forward.value,
                    w.inverseAgainstPeer.value, w.roundTrip.value, w.points);
        EXPECT_LE(w.forward.value, c.lat0 == 89 ? 5e-7 : 3e-8) << c.what << ", forward " << w.forward;
        EXPECT_LE(w.inverseAgainstPeer.value, 1e-10) << c.what << ", inverse " << w.inverseAgainstPeer;
        EXPECT_LE(w.roundTrip.value, 1e-12) << c.what << ", round trip " << w.roundTrip;
    }
}

// The inverse over the whole plane: every latitude and longitude differences up to 179
// degrees, PROJ's plane points out to 1e9 m near the point opposite the origin, where the
// forward loses its digits in both (the relative difference there is 4e-12). PROJ's own
// inverse fails at the pole farther from the origin (infinite, or 8.5e-7 degrees off on
// the sphere), so the grid point is the reference. Measured worst inverse 1.8e-11
// degrees, round trip 1.1e-11 degrees.
TEST(StereographicOracle, ObliqueInverseHoldsOverThePlane)
{
    for (const ObliqueCase& c : kObliqueCases) {
        const ProjMethodPeer peer(ObliqueProj(c));
        REQUIRE_PROJ_PEER(peer);
        const CProjectionObliqueStereographic m(ParametersOf(c.shape, c.lat0, c.lon0, c.k0, c.fe, c.fn));
        const GridDifferences w = Compare(m, peer, c.what, c.lon0, Grid{-90, 90, 179, 5});
        std::printf("%s: inverse %.3g deg, round trip %.3g deg (%d points)\n", c.what, w.inverseOfPeer.value,
                    w.roundTrip.value, w.points);
        EXPECT_LE(w.inverseOfPeer.value, 1e-10) << c.what << ", inverse " << w.inverseOfPeer;
        EXPECT_LE(w.roundTrip.value, 1e-10) << c.what << ", round trip " << w.roundTrip;
    }
}

// Within a hair of either pole, where 1 - sin phi or 1 + sin phi keeps none of its digits
// (sin phi rounds to +-1 within 1.5e-8 rad of a pole): points 1e-3 to 1e-11 rad and 0
// from each pole on several meridians. The forward against PROJ's; our inverse of PROJ's
// plane point against the point itself, as PROJ's inverse returns the pole for every
// point within 1e-8 rad of it. Measured worst: forward 3.7e-9 m per 1,000 km from the
// false origin beyond the first (7.6e-7 m for the origin at 89 N, whose opposite pole
// lies 1.5e9 m away, where PROJ's values and ours are both 3e-13 off a 40-digit
// evaluation; it was 0.58 m at 1e-8 rad from the south pole of RD New, with (1 + sin phi)
// / (1 - sin phi) taken as written); inverse 5.6e-15 rad (it was 1e-8 rad).
TEST(StereographicOracle, ObliqueKeepsItsDigitsAtThePoles)
{
    const double offsets[] = {1e-3, 1e-5, 1e-7, 1e-8, 1e-9, 1e-11, 0};
    for (const ObliqueCase& c : kObliqueCases) {
        const ProjMethodPeer peer(ObliqueProj(c));
        REQUIRE_PROJ_PEER(peer);
        const CProjectionObliqueStereographic m(ParametersOf(c.shape, c.lat0, c.lon0, c.k0, c.fe, c.fn));
        double worstForward = 0, worstInverse = 0;
        for (const double pole : {1.0, -1.0})
            for (const double offset : offsets)
                for (const double dLon : {0.3, 2.0, -1.0}) {
                    const double phi = pole * (1.5707963267948966 - offset);
                    double E = 0, N = 0;
                    peer.Forward(c.lon0 / kRho + dLon, phi, E, N);
                    double north = phi, east = dLon;
                    ASSERT_EQ(m.Forward(north, east), 1) << c.what;
                    // relative to the distance from the false origin beyond 1,000 km: the
                    // pole opposite an origin at 89 N lies 1.5e9 m from it
                    const double scale = std::max(1.0, std::hypot(N - c.fn, E - c.fe) / 1e6);
                    worstForward =
                        std::max({worstForward, DifferenceOf(north, N) / scale, DifferenceOf(east, E) / scale});
                    north = N;
                    east = E;
                    ASSERT_EQ(m.Inverse(north, east), 1) << c.what;
                    worstInverse = std::max(worstInverse, DifferenceOf(north, phi));
                }
        std::printf("%s: forward %.3g m per 1,000 km, inverse %.3g rad\n", c.what, worstForward, worstInverse);
        EXPECT_LE(worstForward, 1e-6) << c.what;
        EXPECT_LE(worstInverse, 1e-14) << c.what;
    }
}

// ---- Polar stereographic ------------------------------------------------------------------

struct PolarCase {
    const char* what;
    char variant;  // 'A', 'B' or 'C'
    Shape shape;
    double lat0;  // variant A: +-90
    double latF;  // variants B and C
    double lon0, k0, fe, fn;
};

const PolarCase kPolarCases[] = {
    {"A, WGS 84 / UPS North", 'A', kWgs84, 90, 0, 0, 0.994, 2000000, 2000000},
    {"A, UPS South on International 1924", 'A', kInternational, -90, 0, 25, 0.994, 2000000, 2000000},
    {"A, north, sphere", 'A', kSphere, 90, 0, -45, 1, 0, 0},
    {"A, south, Bessel 1841", 'A', kBessel, -90, 0, 0, 0.97276901289, 0, 0},
    {"B, WGS 84 / Australian Antarctic", 'B', kWgs84, 0, -71, 70, 1, 6000000, 6000000},
    {"B, north, Hughes 1980, 70 N", 'B', kHughes, 0, 70, -45, 1, 0, 0},
    {"B, north, GRS 1980, the pole", 'B', kGrs80, 0, 90, 10, 1, 100, 200},
    {"B, south, Bessel 1841, 45 S", 'B', kBessel, 0, -45, 0, 1, 0, 0},
    {"B, south, sphere, 60 S", 'B', kSphere, 0, -60, 30, 1, 0, 0},
    {"C, Petrels 1972 / Terre Adelie", 'C', kInternational, 0, -67, 140, 1, 300000, 200000},
    {"C, north, WGS 84, 71 N", 'C', kWgs84, 0, 71, -30, 1, 100000, 50000},
    {"C, south, sphere, 80 S", 'C', kSphere, 0, -80, 0, 1, 0, 0},
    {"C, south, GRS 1980, the pole", 'C', kGrs80, 0, -90, 60, 1, 5000, 7000},
};

std::string PolarProj(const PolarCase& c)
{
    char text[300];
    const double pole = c.variant == 'A' ? c.lat0 : (c.latF > 0 ? 90 : -90);
    if (c.variant == 'A') {
        std::snprintf(text, sizeof text, "+proj=stere +lat_0=%.17g +lon_0=%.17g +k_0=%.17g +x_0=%.17g +y_0=%.17g %s",
                      pole, c.lon0, c.k0, c.fe, c.fn, c.shape.proj);
        return text;
    }
    double y0 = c.fn;
    if (c.variant == 'C') {  // NF at the false origin, rhoF = a mF from the pole
        const double e2 = c.shape.f * (2 - c.shape.f);
        const double phiF = c.latF / kRho;
        const double sinPhiF = std::sin(phiF);
        const double mF = std::fabs(c.latF) == 90 ? 0 : std::cos(phiF) / std::sqrt(1 - e2 * sinPhiF * sinPhiF);
        y0 = c.latF > 0 ? c.fn + c.shape.a * mF : c.fn - c.shape.a * mF;
    }
    std::snprintf(text, sizeof text, "+proj=stere +lat_0=%.17g +lat_ts=%.17g +lon_0=%.17g +x_0=%.17g +y_0=%.17g %s",
                  pole, c.latF, c.lon0, c.fe, y0, c.shape.proj);
    return text;
}

template <class Method>
GridDifferences ComparePolar(const PolarCase& c, const ProjMethodPeer& peer, const Grid& g)
{
    const Method m(ParametersOf(c.shape, c.lat0, c.lon0, c.k0, c.fe, c.fn, c.latF));
    EXPECT_TRUE(m.IsUsable()) << c.what;
    return Compare(m, peer, c.what, c.lon0, g);
}

GridDifferences ComparePolarCase(const PolarCase& c, const ProjMethodPeer& peer, const Grid& g)
{
    switch (c.variant) {
    case 'A': return ComparePolar<CProjectionPolarStereographicA>(c, peer, g);
    case 'B': return ComparePolar<CProjectionPolarStereographicB>(c, peer, g);
    default: return ComparePolar<CProjectionPolarStereographicC>(c, peer, g);
    }
}

bool NorthPoleCase(const PolarCase& c) { return c.variant == 'A' ? c.lat0 > 0 : c.latF > 0; }

// The forward within forwardBound metres, the inverse of PROJ's plane points and the
// round trip within angleBound degrees.
void ExpectPolarWithin(const PolarCase& c, const GridDifferences& w, double forwardBound, double angleBound)
{
    std::printf("%s: forward %.3g m, inverse %.3g deg, round trip %.3g deg (%d points)\n", c.what, w.forward.value,
                w.inverseAgainstPeer.value, w.roundTrip.value, w.points);
    EXPECT_LE(w.forward.value, forwardBound) << c.what << ", forward " << w.forward;
    EXPECT_LE(w.inverseAgainstPeer.value, angleBound) << c.what << ", inverse " << w.inverseAgainstPeer;
    EXPECT_LE(w.roundTrip.value, angleBound) << c.what << ", round trip " << w.roundTrip;
}

// Every longitude, latitudes from the pole to 60 degrees from it, steps of 1.25 degrees.
// The inverse's series to e^8 leaves its largest part at the outer latitudes. Measured
// worst: forward 9.4e-9 m, inverse 3.1e-11 degrees (the sphere 1e-13), round trip the same.
TEST(StereographicOracle, PolarAgreesWithStereNearThePole)
{
    for (const PolarCase& c : kPolarCases) {
        const ProjMethodPeer peer(PolarProj(c));
        REQUIRE_PROJ_PEER(peer);
        const Grid g = NorthPoleCase(c) ? Grid{30, 90, 180, 1.25} : Grid{-90, -30, 180, 1.25};
        ExpectPolarWithin(c, ComparePolarCase(c, peer, g), 2e-8, 6e-11);
    }
}

// Every longitude, latitudes from the pole to 30 degrees beyond the equator (20,000 km
// from the pole), steps of 2.5 degrees. The inverse's series to e^8 leaves its largest
// part near the equator. Measured worst: forward 1.5e-8 m, inverse 1.14e-10 degrees
// (12 micrometres, the series; the sphere 5.5e-14), round trip the same.
TEST(StereographicOracle, PolarAgreesWithStereBeyondTheEquator)
{
    for (const PolarCase& c : kPolarCases) {
        const ProjMethodPeer peer(PolarProj(c));
        REQUIRE_PROJ_PEER(peer);
        const Grid g = NorthPoleCase(c) ? Grid{-30, 90, 180, 2.5} : Grid{-90, 30, 180, 2.5};
        ExpectPolarWithin(c, ComparePolarCase(c, peer, g), 5e-8, 3e-10);
    }
}

// Within a hair of the pole of each case: points 1e-3 to 1e-11 rad and 0 from it on
// several meridians, forward against PROJ's, our inverse of PROJ's plane point against the
// point itself. Measured worst: forward 9.3e-10 m, inverse 2.2e-16 rad.
template <class Method>
void CompareAtThePole(const PolarCase& c, const ProjMethodPeer& peer, double& worstForward, double& worstInverse)
{
    const Method m(ParametersOf(c.shape, c.lat0, c.lon0, c.k0, c.fe, c.fn, c.latF));
    const double pole = NorthPoleCase(c) ? 1 : -1;
    for (const double offset : {1e-3, 1e-5, 1e-7, 1e-8, 1e-9, 1e-11, 0.0})
        for (const double dLon : {0.3, 2.0, -1.0, 3.1}) {
            const double phi = pole * (1.5707963267948966 - offset);
            double E = 0, N = 0;
            peer.Forward(c.lon0 / kRho + dLon, phi, E, N);
            double north = phi, east = dLon;
            ASSERT_EQ(m.Forward(north, east), 1) << c.what;
            worstForward = std::max({worstForward, DifferenceOf(north, N), DifferenceOf(east, E)});
            north = N;
            east = E;
            ASSERT_EQ(m.Inverse(north, east), 1) << c.what;
            worstInverse = std::max(worstInverse, DifferenceOf(north, phi));
        }
}

TEST(StereographicOracle, PolarKeepsItsDigitsAtThePole)
{
    for (const PolarCase& c : kPolarCases) {
        const ProjMethodPeer peer(PolarProj(c));
        REQUIRE_PROJ_PEER(peer);
        double worstForward = 0, worstInverse = 0;
        switch (c.variant) {
        case 'A': CompareAtThePole<CProjectionPolarStereographicA>(c, peer, worstForward, worstInverse); break;
        case 'B': CompareAtThePole<CProjectionPolarStereographicB>(c, peer, worstForward, worstInverse); break;
        default: CompareAtThePole<CProjectionPolarStereographicC>(c, peer, worstForward, worstInverse); break;
        }
        std::printf("%s: forward %.3g m, inverse %.3g rad\n", c.what, worstForward, worstInverse);
        EXPECT_LE(worstForward, 1e-8) << c.what;
        EXPECT_LE(worstInverse, 1e-14) << c.what;
    }
}

#else

TEST(StereographicOracle, NeedsProj)
{
    PEER_MISSING(
        "PROJ not found at configure time: the stereographic cross-checks are skipped "
        "(apt-get install libproj-dev)");
}

#endif

}  // namespace

// SPDX-License-Identifier: MIT
// The general transverse Mercator (EPSG 9807) and its south-orientated form (9808)
// against PROJ's tmerc (its default algorithm, Poder/Engsager) on the same definitions,
// and the general form against GeographicLib's exact transverse Mercator with the same
// origin and scale. The grids run over latitudes -88 to 88 degrees and the longitude
// differences whose easting lies within 3,900 km (at scale 1) of the central meridian.
// Each case keeps its worst difference and states the bound; the figures measured on
// x86-64 with PROJ 9.1 are in the comments.
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/geodesy/ProjectionTransverseMercatorOrigin.h>
#include <geoconv/geodesy/ProjectionTransverseMercatorSouth.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#ifdef GEOCONV_HAVE_PROJ
#include "ProjMethodGrid.h"
#endif
#ifdef GEOCONV_HAVE_GEOGRAPHICLIB
#include <GeographicLib/TransverseMercatorExact.hpp>
#endif

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
#if defined(GEOCONV_HAVE_PROJ) || defined(GEOCONV_HAVE_GEOGRAPHICLIB)
constexpr double kReach = 3.9e6;  // metres from the central meridian at scale 1
#endif

// One parameter set: its PROJ definition (tmerc, without +axis) and the same values.
struct OriginCase {
    const char* name;
    const char* proj;             // +proj=tmerc ... (x_0 = FE, y_0 = FN)
    geoconv::MethodParameters p;  // angles in radians
};

geoconv::MethodParameters Parameters(double a, double invF, double lat0, double lon0, double k0, double FE, double FN)
{
    geoconv::MethodParameters p;
    p.a = a;
    p.f = invF == 0 ? 0 : 1 / invF;
    p.latitudeOfOrigin = lat0 / kRho;
    p.centralMeridian = lon0 / kRho;
    p.scaleFactor = k0;
    p.falseEasting = FE;
    p.falseNorthing = FN;
    return p;
}

// Both hemispheres, several ellipsoids and a sphere, origins off the equator, false origins.
const OriginCase kOriginCases[] = {
    {"British National Grid (Airy 1830)",
     "+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy",
     Parameters(6377563.396, 299.3249646, 49, -2, 0.9996012717, 400000, -100000)},
    {"southern origin (GRS 1980)", "+proj=tmerc +lat_0=-30 +lon_0=25 +k=0.9999 +x_0=500000 +y_0=1000000 +ellps=GRS80",
     Parameters(6378137, 298.257222101, -30, 25, 0.9999, 500000, 1000000)},
    {"UTM south (WGS 84)", "+proj=tmerc +lat_0=0 +lon_0=-69 +k=0.9996 +x_0=500000 +y_0=10000000 +ellps=WGS84",
     Parameters(6378137, 298.257223563, 0, -69, 0.9996, 500000, 10000000)},
    {"high origin (International 1924)", "+proj=tmerc +lat_0=75 +lon_0=10 +k=1 +x_0=0 +y_0=0 +ellps=intl",
     Parameters(6378388, 297, 75, 10, 1, 0, 0)},
    {"sphere", "+proj=tmerc +lat_0=45 +lon_0=0 +k=0.9999 +x_0=200000 +y_0=-50000 +R=6371000",
     Parameters(6371000, 0, 45, 0, 0.9999, 200000, -50000)},
};

#ifdef GEOCONV_HAVE_PROJ

// The grid against PROJ: project with PROJ, hold our forward to it, our inverse of PROJ's
// point to the grid point, and our round trip. peerAxes maps PROJ's two values to our
// (north, east) slots.
template <class Method>
GridDifferences AgainstProj(const Method& method, const OriginCase& c, const ProjMethodPeer& peer,
                            const std::function<void(double, double, double&, double&)>& peerAxes)
{
    const double k0 = c.p.scaleFactor, FE = c.p.falseEasting;
    const bool sphere = c.p.f == 0;
    GridWalk walk;
    walk.what = c.name;
    walk.lambda0 = c.p.centralMeridian * kRho;
    walk.peerAxes = peerAxes;
    walk.keep = [k0, FE](const GridPoint&, double, double east) { return std::fabs(east - FE) / k0 <= kReach; };
    const std::vector<GridPoint> grid =
        GridWhere(GridOf(GridIndexed(-44, 44, [](int i) { return i * 2.0; }),  // degrees
                         GridIndexed(-40, 40, [](int j) { return j * 1.125; })),
                  // PROJ's spherical northing comes from an acos near 1 there: 9.5 cm off
                  [sphere](const GridPoint& p) { return !(p.lat == 0 && sphere); });
    return CompareOverGrid(method, peer, grid, walk);
}

void ExpectWithinBounds(const char* name, const GridDifferences& w)
{
    std::printf("%s: %d points, forward %.3g m, inverse %.3g deg, round trip %.3g deg\n", name, w.points,
                w.forward.value, w.inverseOfPeer.value, w.roundTrip.value);
    EXPECT_GT(w.points, 0) << name;
    EXPECT_LE(w.forward.value, 1e-4) << name << ", forward " << w.forward;
    EXPECT_LE(w.inverseOfPeer.value, 1e-9) << name << ", inverse " << w.inverseOfPeer;
    EXPECT_LE(w.roundTrip.value, 1e-11) << name << ", round trip " << w.roundTrip;
}

#endif

}  // namespace

#ifdef GEOCONV_HAVE_PROJ

// Forward within 0.1 mm, inverse of PROJ's points within 1e-9 degrees, round trip within
// 1e-11 degrees. Measured worst over the four ellipsoidal sets: forward 7.5 nm (the last
// place of a northing near 1e7 m is 1.9 nm), inverse 7.4e-13 degrees, round trip 4.5e-13
// degrees (in longitude near the poles, a nanometre on the ground); the sphere 33 nm
// forward, where PROJ's spherical northing loses digits to its acos near the equator.
TEST(TransverseMercatorOriginOracle, AgreesWithProjTmercWithin3900Km)
{
    for (const auto& c : kOriginCases) {
        const ProjMethodPeer peer(c.proj);
        REQUIRE_PROJ_PEER(peer);
        const CProjectionTransverseMercatorOrigin tm(c.p);
        ASSERT_TRUE(tm.IsUsable()) << c.name << ": " << tm.Refusal();
        ExpectWithinBounds(c.name, AgainstProj(tm, c, peer, [](double e, double n, double& north, double& east) {
                               north = n;
                               east = e;
                           }));
    }
}

// The south-orientated form against tmerc with +axis=wsu, which PROJ builds for the EPSG
// systems of this method (false easting and northing 0: PROJ takes no other), and with a
// false origin against W = FE - E', S = FN - N' of PROJ's tmerc without one. Same bounds
// as above; measured worst: forward 3.7 nm, inverse 4.8e-13 degrees, round trip 4.4e-13.
TEST(TransverseMercatorSouthOracle, AgreesWithProjTmercWestSouthAxes)
{
    struct SouthCase {
        OriginCase c;
        bool axisWsu;  // PROJ gives (W, S) itself; else (E', N') of the point
    };
    // clang-format off
    const SouthCase cases[] = {
        {{"Lo29 (WGS 84)", "+proj=tmerc +axis=wsu +lat_0=0 +lon_0=29 +k=1 +x_0=0 +y_0=0 +ellps=WGS84",
          Parameters(6378137, 298.257223563, 0, 29, 1, 0, 0)},
         true},
        {{"Lo19 (Clarke 1880 Arc)", "+proj=tmerc +axis=wsu +lat_0=0 +lon_0=19 +k=1 +x_0=0 +y_0=0 +a=6378249.145 "
                                    "+rf=293.4663077",
          Parameters(6378249.145, 293.4663077, 0, 19, 1, 0, 0)},
         true},
        {{"false origin, northern origin (GRS 1980)", "+proj=tmerc +lat_0=20 +lon_0=-100 +k=0.9995 +x_0=0 +y_0=0 "
                                                      "+ellps=GRS80",
          Parameters(6378137, 298.257222101, 20, -100, 0.9995, 300000, 2000000)},
         false},
    };
    // clang-format on
    for (const auto& s : cases) {
        const ProjMethodPeer peer(s.c.proj);
        REQUIRE_PROJ_PEER(peer);
        const CProjectionTransverseMercatorSouth tm(s.c.p);
        ASSERT_TRUE(tm.IsUsable()) << s.c.name << ": " << tm.Refusal();
        const double FE = s.c.p.falseEasting, FN = s.c.p.falseNorthing;
        const bool wsu = s.axisWsu;
        ExpectWithinBounds(s.c.name,
                           AgainstProj(tm, s.c, peer, [wsu, FE, FN](double a, double b, double& north, double& east) {
                               north = wsu ? b : FN - b;
                               east = wsu ? a : FE - a;
                           }));
    }
}

#else

TEST(TransverseMercatorOriginOracle, NeedsProj)
{
    PEER_MISSING("PROJ not found at configure time: the general transverse Mercator cross-checks are skipped");
}

#endif

#ifdef GEOCONV_HAVE_GEOGRAPHICLIB

// With an origin and a scale, against the exact projection: N = FN + k0 (x - x0) and
// E = FE + k0 y of TransverseMercatorExact at scale k0 (whose northing of the origin is
// subtracted), within 5 nm and four units in the last place of the coordinates as for the
// series at scale 1 (tests/oracle_transverse_mercator.cpp). Measured worst: 7.9 nm
// forward, 8.5 nm inverse on the ground (GRS 1980, southern origin).
TEST(TransverseMercatorOriginOracle, AgreesWithExactTransverseMercatorWithOriginAndScale)
{
    const auto ulp = [](double v) {
        const double m = std::fabs(v);
        return std::nextafter(m, 2 * m + 1) - m;
    };
    for (const auto& c : kOriginCases) {
        if (c.p.f == 0) continue;  // the exact projection takes an ellipsoid
        const double k0 = c.p.scaleFactor;
        const GeographicLib::TransverseMercatorExact peer(c.p.a, c.p.f, k0);
        double e0 = 0, x0 = 0;
        peer.Forward(0.0, c.p.latitudeOfOrigin * kRho, 0.0, e0, x0);
        const CProjectionTransverseMercatorOrigin tm(c.p);
        double worstForward = 0, worstInverse = 0, excess = -1;
        for (int i = -88; i <= 88; ++i)
            for (int j = -40; j <= 40; ++j) {
                const double lat = i * 1.0, dlon = j * 1.125;
                double E = 0, x = 0;
                peer.Forward(0.0, lat, dlon, E, x);
                if (!(std::fabs(E) / k0 <= kReach)) continue;
                const double N = c.p.falseNorthing + (x - x0);
                E += c.p.falseEasting;
                const double allowed = 5e-9 + 4 * ulp(std::max(std::fabs(x), std::fabs(E)));
                double north = lat / kRho, east = dlon / kRho;
                EXPECT_EQ(tm.Forward(north, east), 1);
                const double forward = std::max(std::fabs(north - N), std::fabs(east - E));
                worstForward = std::max(worstForward, forward);
                double phi = N, lambda = E;
                EXPECT_EQ(tm.Inverse(phi, lambda), 1);
                const double inverse =
                    std::hypot(c.p.a * (phi - lat / kRho), c.p.a * std::cos(lat / kRho) * (lambda - dlon / kRho));
                worstInverse = std::max(worstInverse, inverse);
                excess = std::max({excess, forward - allowed, inverse - allowed});
            }
        std::printf("%s: forward %.3g m, inverse %.3g m\n", c.name, worstForward, worstInverse);
        EXPECT_LE(excess, 0) << c.name << ": forward " << worstForward << " m, inverse " << worstInverse << " m";
    }
}

#endif

// SPDX-License-Identifier: MIT
// The Cassini-Soldner projection (EPSG 9806) against PROJ's cass on the same definitions
// (the same series in the longitude difference), and the series against GeographicLib's
// exact Cassini-Soldner projection, to state how far from the central meridian the series
// is the projection. Each case keeps its worst difference and states the bound; the
// figures measured on x86-64 with PROJ 9.1 are in the comments.
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/geodesy/ProjectionCassiniSoldner.h>
#include <geoconv/geodesy/ProjectionHyperbolicCassiniSoldner.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#ifdef GEOCONV_HAVE_PROJ
#include "ProjMethodGrid.h"
#endif
#ifdef GEOCONV_HAVE_GEOGRAPHICLIB
#include <GeographicLib/CassiniSoldner.hpp>
#include <GeographicLib/Geodesic.hpp>
#endif

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian

geoconv::MethodParameters Parameters(double a, double invF, double lat0, double lon0, double FE, double FN)
{
    geoconv::MethodParameters p;
    p.a = a;
    p.f = invF == 0 ? 0 : 1 / invF;
    p.latitudeOfOrigin = lat0 / kRho;
    p.centralMeridian = lon0 / kRho;
    p.falseEasting = FE;
    p.falseNorthing = FN;
    return p;
}

struct CassiniCase {
    const char* name;
    const char* proj;
    geoconv::MethodParameters p;
};

// The grids of the EPSG dataset and a few more: both hemispheres, several ellipsoids and
// a sphere, false origins.
const CassiniCase kCassiniCases[] = {
    {"Trinidad Grid (Clarke 1858)",
     "+proj=cass +lat_0=10.4416666666667 +lon_0=-61.3333333333333 +x_0=86501.46392052 +y_0=65379.0134283 "
     "+a=6378293.64520876 +b=6356617.98767984",
     Parameters(6378293.64520876, 6378293.64520876 / (6378293.64520876 - 6356617.98767984), 10.4416666666667,
                -61.3333333333333, 86501.46392052, 65379.0134283)},
    {"Soldner Berlin (Bessel 1841)",
     "+proj=cass +lat_0=52.4186482777778 +lon_0=13.6272036666667 +x_0=40000 +y_0=10000 +ellps=bessel",
     Parameters(6377397.155, 299.1528128, 52.4186482777778, 13.6272036666667, 40000, 10000)},
    {"southern origin (GRS 1980)", "+proj=cass +lat_0=-33 +lon_0=151 +x_0=50000 +y_0=800000 +ellps=GRS80",
     Parameters(6378137, 298.257222101, -33, 151, 50000, 800000)},
    {"equatorial origin (Clarke 1866)", "+proj=cass +lat_0=0 +lon_0=-90 +x_0=0 +y_0=0 +ellps=clrk66",
     Parameters(6378206.4, 294.9786982, 0, -90, 0, 0)},
    {"sphere", "+proj=cass +lat_0=40 +lon_0=5 +x_0=1000 +y_0=-2000 +R=6371000",
     Parameters(6371000, 0, 40, 5, 1000, -2000)},
};

}  // namespace

#ifdef GEOCONV_HAVE_PROJ

namespace {

// Worst differences over a grid of latitudes lat0 +- latSpan and longitude differences
// +- lonSpan degrees: forward metres, inverse of PROJ's points against PROJ's inverse,
// and our round trip, degrees.
template <class Method>
GridDifferences AgainstProj(const Method& method, const CassiniCase& c, const ProjMethodPeer& peer, double latSpan,
                            double lonSpan)
{
    const double lat0 = c.p.latitudeOfOrigin * kRho;
    const std::vector<double> lats = GridIndexed(-40, 40, [&](int i) { return lat0 + i * latSpan / 40; });
    const std::vector<double> dLons = GridIndexed(-20, 20, [&](int j) { return j * lonSpan / 20; });
    GridWalk walk;
    walk.what = c.name;
    walk.lambda0 = c.p.centralMeridian * kRho;
    const GridDifferences w = CompareOverGrid(
        method, peer, GridWhere(GridOf(lats, dLons), [](const GridPoint& p) { return std::fabs(p.lat) <= 80; }), walk);
    std::printf("%s: forward %.3g m, inverse %.3g deg, round trip %.3g deg\n", c.name, w.forward.value,
                w.inverseAgainstPeer.value, w.roundTrip.value);
    return w;
}

void ExpectWithinBounds(const CassiniCase& c, const GridDifferences& w)
{
    EXPECT_LE(w.forward.value, 1e-4) << c.name << ", forward " << w.forward;
    EXPECT_LE(w.inverseAgainstPeer.value, 1e-9) << c.name << ", inverse " << w.inverseAgainstPeer;
    EXPECT_LE(w.roundTrip.value, 1e-12) << c.name << ", round trip " << w.roundTrip;
}

}  // namespace

// Over latitudes -80 to 80 degrees every 2 and 5 degrees either side of the central
// meridian every 0.25: forward within 0.1 mm, our inverse of PROJ's points within 1e-9
// degrees of PROJ's inverse, our round trip within 1e-12 degrees. Measured worst over the
// five sets: forward 6.6 um (PROJ's meridian distance is 4.8 um off the geodesic's, ours
// 0.09 um), inverse 6.7e-11 degrees (the same), round trip 5.7e-14 degrees; on the sphere
// 1.2e-10 m and 3.8e-14 degrees.
TEST(CassiniSoldnerOracle, AgreesWithProjCass)
{
    for (const auto& c : kCassiniCases) {
        const ProjMethodPeer peer(c.proj);
        REQUIRE_PROJ_PEER(peer);
        const CProjectionCassiniSoldner cass(c.p);
        ASSERT_TRUE(cass.IsUsable()) << c.name << ": " << cass.Refusal();
        ExpectWithinBounds(c, AgainstProj(cass, c, peer, 160, 5));
    }
}

// The hyperbolic form against cass +hyperbolic, 10 degrees of latitude either side of the
// origin and 5 of longitude: the same bounds. Measured worst: forward 1.6 um, inverse
// 8.9e-11 degrees, round trip 2.1e-14 degrees.
TEST(CassiniSoldnerOracle, HyperbolicFormAgreesWithProjCassHyperbolic)
{
    // clang-format off
    const CassiniCase cases[] = {
        {"Vanua Levu Grid (Clarke 1880)",
         "+proj=cass +hyperbolic +lat_0=-16.25 +lon_0=179.333333333333 +x_0=251727.9155424 +y_0=334519.953768 "
         "+a=6378306.3696 +b=6356571.996",
         Parameters(6378306.3696, 6378306.3696 / (6378306.3696 - 6356571.996), -16.25, 179.333333333333,
                    251727.9155424, 334519.953768)},
        {"northern origin (GRS 1980)", "+proj=cass +hyperbolic +lat_0=45 +lon_0=10 +x_0=0 +y_0=0 +ellps=GRS80",
         Parameters(6378137, 298.257222101, 45, 10, 0, 0)},
    };
    // clang-format on
    for (const auto& c : cases) {
        const ProjMethodPeer peer(c.proj);
        REQUIRE_PROJ_PEER(peer);
        const CProjectionHyperbolicCassiniSoldner cass(c.p);
        ASSERT_TRUE(cass.IsUsable()) << c.name << ": " << cass.Refusal();
        ExpectWithinBounds(c, AgainstProj(cass, c, peer, 10, 5));
    }
}

#else

TEST(CassiniSoldnerOracle, NeedsProj)
{
    PEER_MISSING("PROJ not found at configure time: the Cassini-Soldner cross-checks are skipped");
}

#endif

#ifdef GEOCONV_HAVE_GEOGRAPHICLIB

// How far from the meridian the series is the projection: against GeographicLib's exact
// Cassini-Soldner (geodesics), latitudes within 5 degrees of each origin every 0.5, the
// longitude differences of the exact eastings in the table, either side. Measured worst
// (GRS 1980): 6.3e-5 m at 100 km and 4.1e-4 m at 150 km about 52 degrees, 3.0e-4 m at
// 100 km and 18 mm at 200 km about 70 degrees (further out, measured once: 1.7 mm at
// 200 km and 72 mm at 400 km about 52 degrees, 1.2 m at 400 km about 70).
TEST(CassiniSoldnerOracle, SeriesIsTheExactProjectionNearTheMeridian)
{
    struct ReachCase {
        double lat0;     // degrees; the grid spans lat0 +- 5
        double easting;  // metres, the exact projection's
        double bound;    // metres
    };
    const ReachCase cases[] = {
        {0, 150e3, 1e-4},  {30, 100e3, 1e-4}, {30, 150e3, 1e-3}, {52, 100e3, 1e-4},
        {52, 150e3, 1e-3}, {70, 100e3, 1e-3}, {70, 200e3, 0.05},
    };
    const GeographicLib::Geodesic geodesic(6378137, 1 / 298.257222101);
    for (const auto& c : cases) {
        const CProjectionCassiniSoldner cass(Parameters(6378137, 298.257222101, c.lat0, 0, 0, 0));
        const GeographicLib::CassiniSoldner exact(c.lat0, 0, geodesic);
        double worst = 0;
        for (double lat = c.lat0 - 5; lat <= c.lat0 + 5; lat += 0.5)
            for (double side : {-1.0, 1.0}) {
                double lo = 0, hi = 20;  // the longitude of the easting, by bisection
                for (int i = 0; i < 60; ++i) {
                    const double mid = (lo + hi) / 2;
                    double x = 0, y = 0;
                    exact.Forward(lat, mid, x, y);
                    (x < c.easting ? lo : hi) = mid;
                }
                double x = 0, y = 0;
                exact.Forward(lat, side * lo, x, y);
                double north = lat / kRho, east = side * lo / kRho;
                EXPECT_EQ(cass.Forward(north, east), 1);
                worst = std::max(worst, std::hypot(north - y, east - x));
            }
        std::printf("about %g degrees, %g km: %.3g m\n", c.lat0, c.easting / 1000, worst);
        EXPECT_LE(worst, c.bound) << c.lat0 << " " << c.easting;
    }
}

#endif

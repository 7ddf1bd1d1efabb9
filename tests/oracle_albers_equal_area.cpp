// SPDX-License-Identifier: MIT
// Albers Equal Area against PROJ's aea on the same cones: forward, inverse of PROJ's
// plane points, and round trips, over latitudes from -89 to 89 degrees and the whole
// longitude range, cones opening towards the north and towards the south, parallels on
// one side of the equator and about it, equal parallels, on GRS 1980, Clarke 1866 and a
// sphere; and the poles, which map to arcs.
//
// GeographicLib's AlbersEqualArea, a second peer, on the northern cones: forward 2.6e-8 m,
// inverse 1.0e-11 deg (measured).
//
// Measured with PROJ 9.1 (largest difference over all the cases' grids; with the
// environment variable GEOCONV_ORACLE_FIGURES set the test prints them per case):
//   forward 4.5e-8 m; inverse of PROJ's plane points against PROJ's inverse 2.4e-11 deg
//   (at 89 degrees of latitude, where on the United States cone PROJ's latitude is
//   1.5e-11 deg from GeographicLib's and ours 1.8e-12 deg); round trip through the class
//   alone 3.4e-12 deg.

#include <geoconv/geodesy/ProjectionAlbersEqualArea.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#ifdef GEOCONV_HAVE_PROJ
#include "ProjMethodGrid.h"
#endif
#ifdef GEOCONV_HAVE_GEOGRAPHICLIB
#include <GeographicLib/AlbersEqualArea.hpp>
#endif

namespace {

#ifdef GEOCONV_HAVE_PROJ

constexpr double kRho = 57.29577951308232;  // degrees per radian

constexpr double kForwardBound = 1e-4;       // metres (0.1 mm)
constexpr double kInverseBound = 1e-9;       // degrees (about 0.1 mm)
constexpr double kRoundTripBound = 1e-11;    // degrees
constexpr double kPoleLatitudeBound = 1e-7;  // radians, the inverse at a pole's arc

struct ConeCase {
    const char* what;
    const char* proj;
    double a, f;
    double phiF, lambdaF;  // degrees
    double phi1, phi2;     // degrees
    double EF, NF;         // metres
};

constexpr double kGrs80F = 1 / 298.257222101;
constexpr double kClarke1866F = 1 - 6356583.8 / 6378206.4;

// clang-format off
const ConeCase kCones[] = {
    {"conterminous United States, Clarke 1866",
     "+proj=aea +lat_0=23 +lon_0=-96 +lat_1=29.5 +lat_2=45.5 +x_0=0 +y_0=0 +ellps=clrk66", 6378206.4, kClarke1866F, 23,
     -96, 29.5, 45.5, 0, 0},
    {"northern, false origin, GRS 1980",
     "+proj=aea +lat_0=40 +lon_0=10 +lat_1=43 +lat_2=62 +x_0=4000000 +y_0=2800000 +ellps=GRS80", 6378137, kGrs80F, 40,
     10, 43, 62, 4000000, 2800000},
    {"southern, GRS 1980", "+proj=aea +lat_0=0 +lon_0=132 +lat_1=-18 +lat_2=-36 +x_0=0 +y_0=0 +ellps=GRS80", 6378137,
     kGrs80F, 0, 132, -18, -36, 0, 0},
    {"parallels about the equator, southern cone, Clarke 1866",
     "+proj=aea +lat_0=-10 +lon_0=-50 +lat_1=5 +lat_2=-35 +x_0=1000000 +y_0=1000000 +ellps=clrk66", 6378206.4,
     kClarke1866F, -10, -50, 5, -35, 1000000, 1000000},
    {"equal parallels, sphere", "+proj=aea +lat_0=30 +lon_0=0 +lat_1=50 +lat_2=50 +x_0=0 +y_0=0 +R=6371000", 6371000,
     0, 30, 0, 50, 50, 0, 0},
    {"southern, sphere", "+proj=aea +lat_0=-40 +lon_0=170 +lat_1=-30 +lat_2=-60 +x_0=0 +y_0=0 +R=6371000", 6371000, 0,
     -40, 170, -30, -60, 0, 0},
};
// clang-format on

geoconv::MethodParameters ParametersOf(const ConeCase& c)
{
    geoconv::MethodParameters p;
    p.a = c.a;
    p.f = c.f;
    p.latitudeOfOrigin = c.phiF / kRho;
    p.centralMeridian = c.lambdaF / kRho;
    p.standardParallel1 = c.phi1 / kRho;
    p.standardParallel2 = c.phi2 / kRho;
    p.falseEasting = c.EF;
    p.falseNorthing = c.NF;
    return p;
}

TEST(OracleAlbersEqualArea, AgainstAeaOverTheGrids)
{
    for (const auto& c : kCones) {
        const ProjMethodPeer peer(c.proj);
        REQUIRE_PROJ_PEER(peer);
        const geoconv::MethodParameters p = ParametersOf(c);
        const CProjectionAlbersEqualArea cone(p);
        ASSERT_TRUE(cone.IsUsable()) << c.what << ": " << cone.Refusal();
        GridWalk walk;
        walk.what = c.what;
        walk.lambda0 = c.lambdaF;
        walk.peerLongitude = [&p](const GridPoint& g) { return p.centralMeridian + g.dLon / kRho; };
        const GridDifferences w =
            CompareOverGrid(cone, peer, GridOf(GridSteps(-89, 89, 4.45), GridSteps(-179, 179, 17.9)), walk);
        EXPECT_LE(w.forward.value, kForwardBound) << c.what << ", forward " << w.forward;
        EXPECT_LE(w.inverseAgainstPeer.value, kInverseBound) << c.what << ", inverse " << w.inverseAgainstPeer;
        EXPECT_LE(w.roundTrip.value, kRoundTripBound) << c.what << ", round trip " << w.roundTrip;
        if (std::getenv("GEOCONV_ORACLE_FIGURES") != nullptr)
            std::printf("%-58s forward %.2g m, inverse %.2g deg, round trip %.2g deg\n", c.what, w.forward.value,
                        w.inverseAgainstPeer.value, w.roundTrip.value);
    }
}

// The poles map to arcs about the apex: forward as PROJ's, and back to the pole. The
// meridian's scale is 0 on those arcs, so one unit in the last place of a plane
// coordinate there (2 nm) is 3.2e-8 rad of latitude (measured); PROJ snaps to the pole
// within 1e-7 of its q instead.
TEST(OracleAlbersEqualArea, PolesMapToArcs)
{
    for (const auto& c : kCones) {
        const ProjMethodPeer peer(c.proj);
        REQUIRE_PROJ_PEER(peer);
        const geoconv::MethodParameters p = ParametersOf(c);
        const CProjectionAlbersEqualArea cone(p);
        for (double pole : {90.0, -90.0}) {
            for (double dlambdaDegrees : {-120.0, 0.0, 45.0}) {
                double north = pole / kRho, east = dlambdaDegrees / kRho;
                ASSERT_EQ(cone.Forward(north, east), 1) << c.what << " pole " << pole;
                double E = 0, N = 0;
                peer.Forward(p.centralMeridian + dlambdaDegrees / kRho, pole / kRho, E, N);
                EXPECT_NEAR(north, N, kForwardBound) << c.what << " pole " << pole;
                EXPECT_NEAR(east, E, kForwardBound) << c.what << " pole " << pole;
                ASSERT_EQ(cone.Inverse(north, east), 1) << c.what << " pole " << pole;
                EXPECT_NEAR(north, pole / kRho, kPoleLatitudeBound) << c.what;
                EXPECT_NEAR(east * kRho, dlambdaDegrees, kRoundTripBound) << c.what;
            }
        }
    }
}

#else

TEST(OracleAlbersEqualArea, SkippedWithoutProj)
{
    PEER_MISSING("PROJ not found at configure time: apt-get install libproj-dev");
}

#endif

#ifdef GEOCONV_HAVE_GEOGRAPHICLIB

// GeographicLib's northing runs from its own origin: ours less NF is its northing less
// that of the false origin on the central meridian. Cones opening towards the north only:
// for southern standard parallels GeographicLib 2.1's AlbersEqualArea gives values that
// agree neither with PROJ's aea nor with ours (its easting about twice theirs at 10
// degrees from the meridian), so PROJ alone checks those.
TEST(OracleAlbersEqualArea, AgainstGeographicLibOverTheGrids)
{
    constexpr double kDegree = 57.29577951308232;  // degrees per radian
    struct GeographicCase {
        double a, f, phiF, phi1, phi2, EF, NF;  // degrees, metres
    };
    const GeographicCase cases[] = {
        {6378206.4, 1 - 6356583.8 / 6378206.4, 23, 29.5, 45.5, 0, 0},
        {6378137, 1 / 298.257222101, 40, 43, 62, 4000000, 2800000},
        {6378206.4, 1 - 6356583.8 / 6378206.4, 5, -10, 35, 1000000, 1000000},
        {6371000, 0, 30, 50, 50, 0, 0},
    };
    double worstForward = 0, worstInverse = 0;
    for (const auto& c : cases) {
        geoconv::MethodParameters p;
        p.a = c.a;
        p.f = c.f;
        p.latitudeOfOrigin = c.phiF / kDegree;
        p.standardParallel1 = c.phi1 / kDegree;
        p.standardParallel2 = c.phi2 / kDegree;
        p.falseEasting = c.EF;
        p.falseNorthing = c.NF;
        const CProjectionAlbersEqualArea cone(p);
        const GeographicLib::AlbersEqualArea peer(c.a, c.f, c.phi1, c.phi2, 1);
        double x0 = 0, y0 = 0, gamma = 0, k = 0;
        peer.Forward(0, c.phiF, 0, x0, y0, gamma, k);
        for (double lat = -89; lat <= 89; lat += 4.45) {
            for (double dlon = -179; dlon <= 179; dlon += 17.9) {
                double north = lat / kDegree, east = dlon / kDegree;
                ASSERT_EQ(cone.Forward(north, east), 1);
                double x = 0, y = 0;
                peer.Forward(0, lat, dlon, x, y, gamma, k);
                const double forward = std::max(std::fabs(east - c.EF - x), std::fabs(north - c.NF - (y - y0)));
                EXPECT_LE(forward, 1e-4) << c.phi1 << " " << c.phi2 << " at " << lat << " " << dlon;
                worstForward = std::max(worstForward, forward);
                double phiPeer = 0, lonPeer = 0;
                peer.Reverse(0, east - c.EF, north - c.NF + y0, phiPeer, lonPeer);
                ASSERT_EQ(cone.Inverse(north, east), 1);
                const double inverse =
                    std::max(std::fabs(north * kDegree - phiPeer), std::fabs(east * kDegree - lonPeer));
                EXPECT_LE(inverse, 1e-9) << lat << " " << dlon;
                worstInverse = std::max(worstInverse, inverse);
            }
        }
    }
    if (std::getenv("GEOCONV_ORACLE_FIGURES") != nullptr)
        std::printf("GeographicLib: forward %.2g m, inverse %.2g deg\n", worstForward, worstInverse);
}

#else

TEST(OracleAlbersEqualArea, GeographicLibSkippedWithoutIt)
{
    PEER_MISSING("GeographicLib not found at configure time: apt-get install libgeographiclib-dev");
}

#endif

}  // namespace

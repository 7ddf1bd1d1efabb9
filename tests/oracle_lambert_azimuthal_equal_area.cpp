// SPDX-License-Identifier: MIT
// The Lambert azimuthal equal-area projection against PROJ 9.1's laea, over a grid of
// the whole Earth (latitudes to +-89 degrees, longitude differences to +-175 degrees,
// short of the antipode of the centre) for the oblique, equatorial and polar aspects on
// several ellipsoids and on spheres, with false origins: our forward against PROJ's,
// our inverse of PROJ's forward point against the point, our inverse against PROJ's
// inverse, and our round trip.
//
// Measured with PROJ 9.1 (largest difference over the cases' grids; near: the
// hemisphere about the centre, far: beyond it, short of 5 degrees from the antipode):
//   forward: 3.3e-7 m near, 7.4e-7 m far. That is PROJ's rounding: against the
//     formulas evaluated with 40 digits (mpmath) on four of the ellipsoidal cases ours
//     is within 9.1e-9 m near and 1.0e-7 m far, PROJ's within 1.9e-7 m and 7.4e-7 m
//     (its q and cos beta lose digits towards the poles). On the spheres 5.4e-8 m.
//   our inverse of PROJ's point: 2.2e-12 degrees near, 5.7e-11 degrees far;
//   PROJ's inverse: 1.42e-8 degrees from ours on the ellipsoids (its latitude series to
//     e^6, 1.6 mm), 4.7e-13 degrees on the spheres;
//   our round trip: 5.7e-14 degrees near, 5e-11 degrees far.
// Longitude differences are weighted by cos phi (degrees of arc on the ground).
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/geodesy/ProjectionLambertAzimuthalEqualArea.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <cmath>

#ifdef GEOCONV_HAVE_PROJ
#include "ProjMethodGrid.h"
#endif

namespace {

#ifdef GEOCONV_HAVE_PROJ

constexpr double kRho = 57.29577951308232;  // degrees per radian

struct LaeaCase {
    const char* what;
    const char* proj;
    double a, invF;        // invF 0: a sphere
    double phi0, lambda0;  // degrees
    double FE, FN;
};

// clang-format off
const LaeaCase kCases[] = {
    {"oblique, GRS 1980, ETRS89-LAEA's parameters",
     "+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +a=6378137 +rf=298.257222101", 6378137, 298.257222101,
     52, 10, 4321000, 3210000},
    {"oblique, WGS 84, southern centre", "+proj=laea +lat_0=-35 +lon_0=145 +a=6378137 +rf=298.257223563", 6378137,
     298.257223563, -35, 145, 0, 0},
    {"oblique, Krasovsky, high latitude, negative false origin",
     "+proj=laea +lat_0=70 +lon_0=-40 +x_0=-500000 +y_0=-800000 +a=6378245 +rf=298.3", 6378245, 298.3, 70, -40,
     -500000, -800000},
    {"equatorial, Bessel", "+proj=laea +lat_0=0 +lon_0=-90 +x_0=1000000 +a=6377397.155 +rf=299.1528128", 6377397.155,
     299.1528128, 0, -90, 1000000, 0},
    {"north polar, WGS 84", "+proj=laea +lat_0=90 +lon_0=180 +a=6378137 +rf=298.257223563", 6378137, 298.257223563, 90,
     180, 0, 0},
    {"south polar, GRS 1980, false origin",
     "+proj=laea +lat_0=-90 +lon_0=0 +x_0=2000000 +y_0=3000000 +a=6378137 +rf=298.257222101", 6378137, 298.257222101,
     -90, 0, 2000000, 3000000},
    {"oblique, sphere", "+proj=laea +lat_0=45 +lon_0=-100 +R=6370997", 6370997, 0, 45, -100, 0, 0},
    {"south oblique, sphere, false origin", "+proj=laea +lat_0=-20 +lon_0=30 +x_0=700000 +y_0=100000 +R=6371007.181",
     6371007.181, 0, -20, 30, 700000, 100000},
    {"north polar, sphere", "+proj=laea +lat_0=90 +lon_0=-150 +R=6371228", 6371228, 0, 90, -150, 0, 0},
};
// clang-format on

geoconv::MethodParameters ParametersOf(const LaeaCase& c)
{
    geoconv::MethodParameters p;
    p.a = c.a;
    p.f = c.invF == 0 ? 0 : 1 / c.invF;
    p.latitudeOfOrigin = c.phi0 / kRho;
    p.centralMeridian = c.lambda0 / kRho;
    p.falseEasting = c.FE;
    p.falseNorthing = c.FN;
    return p;
}

// The grid's worst differences within the hemisphere about the centre (near) and beyond
// it, short of kAntipodeDegrees from the antipode (far). Near the antipode the map
// squeezes the ground towards the rim of its disc, so a plane rounding weighs more on
// the ground there: PROJ's forward point, correct to its last bits, comes back from an
// exact inverse 7.5e-10 degrees away 1.8 degrees from the antipode.
constexpr double kAntipodeDegrees = 5;

void Compare(const LaeaCase& c, const ProjMethodPeer& peer, GridDifferences& near, GridDifferences& far)
{
    const CProjectionLambertAzimuthalEqualArea projection(ParametersOf(c));
    EXPECT_TRUE(projection.IsUsable()) << c.what;
    const double phi0 = c.phi0 / kRho;
    // The cosine of the distance from the centre (on a sphere).
    const auto cosDistance = [phi0](const GridPoint& p) {
        return std::sin(phi0) * std::sin(p.lat / kRho)
               + std::cos(phi0) * std::cos(p.lat / kRho) * std::cos(p.dLon / kRho);
    };
    const std::vector<GridPoint> grid = GridOf(GridSteps(-89, 89, 4), GridSteps(-175, 175, 25));
    GridWalk walk;
    walk.what = c.what;
    walk.lambda0 = c.lambda0;
    walk.weighLongitude = true;
    near = CompareOverGrid(projection, peer, GridWhere(grid, [&](const GridPoint& p) { return cosDistance(p) >= 0; }),
                           walk);
    far = CompareOverGrid(projection, peer,
                          GridWhere(grid,
                                    [&](const GridPoint& p) {
                                        const double d = cosDistance(p);
                                        return d < 0 && d >= -std::cos(kAntipodeDegrees / kRho);
                                    }),
                          walk);
}

TEST(OracleLambertAzimuthalEqualArea, AspectsAgainstLaea)
{
    for (const LaeaCase& c : kCases) {
        const ProjMethodPeer peer(c.proj);
        REQUIRE_PROJ_PEER(peer);
        GridDifferences near, far;
        Compare(c, peer, near, far);
        EXPECT_LT(near.forward.value, 1e-4) << c.what << ", forward " << near.forward;
        EXPECT_LT(near.inverseOfPeer.value, 1e-9) << c.what << ", inverse of PROJ's point " << near.inverseOfPeer;
        EXPECT_LT(near.inverseAgainstPeer.value, 2e-8)  // PROJ's series
            << c.what << ", against PROJ's inverse " << near.inverseAgainstPeer;
        EXPECT_LT(near.roundTrip.value, 1e-9) << c.what << ", round trip " << near.roundTrip;
        EXPECT_LT(far.forward.value, 1e-4) << c.what << ", forward " << far.forward;
        EXPECT_LT(far.inverseOfPeer.value, 1e-9) << c.what << ", inverse of PROJ's point " << far.inverseOfPeer;
        EXPECT_LT(far.inverseAgainstPeer.value, 2e-8)
            << c.what << ", against PROJ's inverse " << far.inverseAgainstPeer;
        EXPECT_LT(far.roundTrip.value, 1e-9) << c.what << ", round trip " << far.roundTrip;
    }
}

#else

TEST(OracleLambertAzimuthalEqualArea, AspectsAgainstLaea)
{
    PEER_MISSING("PROJ was not found when this test was built");
}

#endif

}  // namespace

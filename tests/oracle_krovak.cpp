// SPDX-License-Identifier: MIT
// The Krovak oblique conformal conic, south-orientated (EPSG method 9819) and north-
// orientated (EPSG method 1041), against PROJ's krovak: +axis=swu for the southing and
// westing of the first (as PROJ writes EPSG method 9819), PROJ's default easting and
// northing for the second. PROJ fixes the ellipsoid (Bessel 1841), the co-latitude of the
// cone axis and the pseudo standard parallel to those of S-JTSK, whatever the string
// says; the parameter sets vary the rest but the false origin: the latitude of the
// centre, the longitude of origin, the scale. PROJ 9.1 subtracts +x_0 and +y_0 from the
// westing and southing where EPSG adds FE and FN (later PROJ releases add them), so the
// false origin is held to EPSG's rule in tests/test_krovak.cpp instead. Each: latitudes 44 to 56 degrees, longitudes
// -16 to +8 degrees about the longitude of origin, forward against the peer's plane
// point, the inverse of the peer's plane point against the grid point, our own round trip.
//
// Measured with PROJ 9.1 on x86-64, worst over the grids of all sets:
//   forward 2.7e-8 m (the centre at 48 N; 8.6e-9 m to 1.8e-8 m for the others: the
//     rounding of a cone radius of 1.2e6 m through two powers), inverse 1.8e-13 degrees,
//     round trip 2.9e-8 m (the latitude's tolerance of 1e-12 rad), both orientations alike.
// With EPSG's 30.2881397527778 and 78.5 degrees and 1/f = 299.1528128 in place of PROJ's
// constants the forward differs by up to 1.0e-6 m, nearly all of it from e^2.
#include <geoconv/geodesy/ProjectionKrovak.h>
#include <geoconv/geodesy/ProjectionKrovakNorthOrientated.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#ifdef GEOCONV_HAVE_PROJ
#include "ProjMethodGrid.h"
#endif

namespace {

#ifdef GEOCONV_HAVE_PROJ

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kForwardBound = 1e-7;      // metres (measured 2.7e-8)
constexpr double kInverseBound = 1e-11;     // degrees (measured 1.8e-13)
constexpr double kRoundTripBound = 1e-7;    // metres (measured 2.9e-8)
// PROJ's krovak takes Bessel 1841 as a = 6377397.155 and e^2 = 0.006674372230614, 1.2e-12
// below the e^2 of 1/f = 299.1528128 (which moves a point by up to 1e-6 m): the oracle
// takes PROJ's figure.
constexpr double kBesselA = 6377397.155;
constexpr double kProjBesselE2 = 0.006674372230614;
// And its alphaC and phiP in radians as it writes them: 2.7e-15 and 1.3e-15 rad from
// 30.2881397527778 and 78.5 degrees, up to 4e-8 m on the ground.
constexpr double kProjAlphaC = 1.5707963267948966 - 1.04216856380474;
constexpr double kProjPhiP = 1.37008346281555;

struct KrovakCase {
    const char* what;
    double phiC, lambda0;  // degrees
    double kP, FE, FN;
    const char* peer;  // PROJ's easting and northing form
};

const KrovakCase kKrovakCases[] = {
    {"S-JTSK / Krovak (Greenwich), EPSG:5513", 49.5, 24.8333333333333, 0.9999, 0, 0,
     "+proj=krovak +lat_0=49.5 +lon_0=24.8333333333333 +alpha=30.2881397527778 +k=0.9999 +x_0=0 +y_0=0 "
     "+ellps=bessel"},
    {"centre 49 N, kP 0.9998", 49, 24.8333333333333, 0.9998, 0, 0,
     "+proj=krovak +lat_0=49 +lon_0=24.8333333333333 +alpha=30.2881397527778 +k=0.9998 +x_0=0 +y_0=0 "
     "+ellps=bessel"},
    {"centre 48 N, origin 17 E, kP 1", 48, 17, 1, 0, 0,
     "+proj=krovak +lat_0=48 +lon_0=17 +alpha=30.2881397527778 +k=1 +x_0=0 +y_0=0 +ellps=bessel"},
};

geoconv::MethodParameters ParametersOf(const KrovakCase& c)
{
    geoconv::MethodParameters p;
    p.a = kBesselA;
    p.f = 1 - std::sqrt(1 - kProjBesselE2);
    p.latitudeOfOrigin = c.phiC / kRho;
    p.centralMeridian = c.lambda0 / kRho;
    p.azimuth = kProjAlphaC;
    p.standardParallel1 = kProjPhiP;
    p.scaleFactor = c.kP;
    p.falseEasting = c.FE;
    p.falseNorthing = c.FN;
    return p;
}

// Latitudes 44 to 56 degrees, longitudes -16 to +8 degrees about the longitude of
// origin. The peer's plane point in our axes: (southing, westing) or (northing, easting),
// from its (first, second) ordinates: swu gives (southing, westing), the default
// (easting, northing).
template <class Projection>
GridDifferences RunGrid(const KrovakCase& c, const Projection& krovak, const ProjMethodPeer& peer, bool southOrientated)
{
    GridWalk walk;
    walk.what = c.what;
    walk.lambda0 = c.lambda0;
    walk.peerAxes = [southOrientated](double first, double second, double& north, double& east) {
        north = southOrientated ? first : second;
        east = southOrientated ? second : first;
    };
    const std::vector<GridPoint> grid = GridOf(GridIndexed(44, 56, [](int lat) { return double(lat); }),
                                               GridIndexed(-16, 8, [](int dLon) { return double(dLon); }));
    return CompareOverGrid(krovak, peer, grid, walk);
}

void ExpectWithinBounds(const KrovakCase& c, const GridDifferences& w)
{
    std::printf("%-45s forward %.2e m inverse %.2e deg round trip %.2e m\n", c.what, w.forward.value,
                w.inverseOfPeer.value, w.planeRoundTrip.value);
    EXPECT_LT(w.forward.value, kForwardBound) << c.what << ", forward " << w.forward;
    EXPECT_LT(w.inverseOfPeer.value, kInverseBound) << c.what << ", inverse " << w.inverseOfPeer;
    EXPECT_LT(w.planeRoundTrip.value, kRoundTripBound) << c.what << ", round trip " << w.planeRoundTrip;
}

TEST(KrovakOracle, SouthingAndWestingAgainstProj)
{
    for (const auto& c : kKrovakCases) {
        const ProjMethodPeer peer(std::string(c.peer) + " +axis=swu");
        REQUIRE_PROJ_PEER(peer);
        const CProjectionKrovak krovak(ParametersOf(c));
        ASSERT_TRUE(krovak.IsUsable()) << c.what;
        ExpectWithinBounds(c, RunGrid(c, krovak, peer, true));
    }
}

TEST(KrovakOracle, NorthOrientatedAgainstProj)
{
    for (const auto& c : kKrovakCases) {
        const ProjMethodPeer peer(c.peer);
        REQUIRE_PROJ_PEER(peer);
        const CProjectionKrovakNorthOrientated krovak(ParametersOf(c));
        ASSERT_TRUE(krovak.IsUsable()) << c.what;
        ExpectWithinBounds(c, RunGrid(c, krovak, peer, false));
    }
}

#else

TEST(KrovakOracle, NeedsProj) { PEER_MISSING("PROJ not found at configure time: the Krovak cross-checks are skipped"); }

#endif

}  // namespace

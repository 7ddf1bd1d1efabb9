// SPDX-License-Identifier: MIT
// The Hotine oblique Mercator, variants A and B, against PROJ's omerc (+no_uoff for
// variant A, as PROJ writes EPSG method 9812) and, for the azimuth of 90 degrees, also
// against PROJ's somerc, the Swiss oblique cylinder, which is the same projection then
// (PROJ writes the Hungarian and Swiss grids so). Each system: a grid of +-8 degrees of
// latitude and +-10 degrees of longitude about the projection centre, forward against the
// peer's plane point, the inverse of the peer's plane point against the grid point, and
// our own round trip on the ground.
//
// Measured with PROJ 9.1 on x86-64, worst over the grids of all systems:
//   forward 7.5e-9 m (azimuth 200 degrees, southern; 2.9e-9 m to 5.6e-9 m for the others,
//     the azimuth of 90 degrees against somerc and omerc alike);
//   inverse 3.8e-13 degrees (RSO Borneo; the sphere 3.2e-14);
//   round trip 4.0e-8 m (the latitude's tolerance of 1e-12 rad; the sphere 3.3e-9 m).
// With Guidance Note 7-2's latitude series alone (to e^8) the inverse was 1.1e-10
// degrees and the round trip 13 um: the kernel refines the series' latitude.
#include <geoconv/geodesy/ProjectionHotineObliqueMercatorA.h>
#include <geoconv/geodesy/ProjectionHotineObliqueMercatorB.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#ifdef GEOCONV_HAVE_PROJ
#include "ProjMethodGrid.h"
#endif

namespace {

#ifdef GEOCONV_HAVE_PROJ

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kForwardBound = 2e-8;      // metres (measured 7.5e-9)
constexpr double kInverseBound = 1e-11;     // degrees (measured 3.8e-13)
constexpr double kRoundTripBound = 1e-7;    // metres (measured 4.0e-8)

struct HotineCase {
    const char* what;
    bool variantB;
    double a, invF;                        // invF 0: a sphere
    double phiC, lambdaC, alphaC, gammaC;  // degrees
    double kC, FE, FN;
    const char* peer;  // the PROJ string of the same projection
};

// Systems of the EPSG dataset (their codes in the names) and made-up ones for the
// southern hemisphere, a sphere and azimuths beyond 90 degrees.
// clang-format off
const HotineCase kHotineCases[] = {
    {"Timbalai 1948 / RSO Borneo (m), EPSG:29873", true, 6377298.556, 300.8017, 4, 115, 53.3158204722222,
     53.1301023611111, 0.99984, 590476.87, 442857.65,
     "+proj=omerc +lat_0=4 +lonc=115 +alpha=53.3158204722222 +gamma=53.1301023611111 +k=0.99984 "
     "+x_0=590476.87 +y_0=442857.65 +a=6377298.556 +rf=300.8017"},
    {"RSO Borneo as variant A, false origin 0", false, 6377298.556, 300.8017, 4, 115, 53.3158204722222,
     53.1301023611111, 0.99984, 0, 0,
     "+proj=omerc +no_uoff +lat_0=4 +lonc=115 +alpha=53.3158204722222 +gamma=53.1301023611111 +k=0.99984 "
     "+x_0=0 +y_0=0 +a=6377298.556 +rf=300.8017"},
    {"Kertau (RSO) / RSO Malaya (m), EPSG:3168", false, 6377295.664, 300.8017, 4, 102.25, 323.0257905,
     323.130102361111, 0.99984, 804670.24, 0,
     "+proj=omerc +no_uoff +lat_0=4 +lonc=102.25 +alpha=323.0257905 +gamma=323.130102361111 +k=0.99984 "
     "+x_0=804670.24 +y_0=0 +a=6377295.664 +rf=300.8017"},
    {"NAD83 / Alaska zone 1, EPSG:26931", false, 6378137, 298.257222101, 57, -133.666666666667,
     323.130102361111, 323.130102361111, 0.9999, 5000000, -5000000,
     "+proj=omerc +no_uoff +lat_0=57 +lonc=-133.666666666667 +alpha=323.130102361111 "
     "+gamma=323.130102361111 +k=0.9999 +x_0=5000000 +y_0=-5000000 +ellps=GRS80"},
    {"Tananarive / Laborde Grid approximation, EPSG:29702", true, 6378388, 297, -21, 49, 21, 21, 0.9995,
     400000, 800000,
     "+proj=omerc +lat_0=-21 +lonc=49 +alpha=21 +gamma=21 +k=0.9995 +x_0=400000 +y_0=800000 +ellps=intl"},
    {"NAD83(2011) / Oregon Columbia River West, EPSG:6558", false, 6378137, 298.257222101, 45.55, -123, 295,
     295, 1, 7000000, -3000000,
     "+proj=omerc +no_uoff +lat_0=45.55 +lonc=-123 +alpha=295 +gamma=295 +k=1 +x_0=7000000 +y_0=-3000000 "
     "+ellps=GRS80"},
    {"sphere, variant B, gammaC apart from alphaC", true, 6371000, 0, 30, 10, 70, 60, 0.9996, 100000, 200000,
     "+proj=omerc +lat_0=30 +lonc=10 +alpha=70 +gamma=60 +k=0.9996 +x_0=100000 +y_0=200000 +R=6371000"},
    {"WGS 84, variant B, azimuth beyond 90 degrees", true, 6378137, 298.257223563, 35, -40, 120, 120, 1, 500000,
     300000,
     "+proj=omerc +lat_0=35 +lonc=-40 +alpha=120 +gamma=120 +k=1 +x_0=500000 +y_0=300000 +ellps=WGS84"},
    {"WGS 84, variant A, southern, azimuth 200 degrees", false, 6378137, 298.257223563, -40, 150, 200, 180,
     0.9999, 0, 10000000,
     "+proj=omerc +no_uoff +lat_0=-40 +lonc=150 +alpha=200 +gamma=180 +k=0.9999 +x_0=0 +y_0=10000000 "
     "+ellps=WGS84"},
    // The centre on the equator, where D = 1 and F = 1.
    {"WGS 84, variant B, centre on the equator", true, 6378137, 298.257223563, 0, 100, 60, 60, 0.9996, 500000,
     0, "+proj=omerc +lat_0=0 +lonc=100 +alpha=60 +gamma=60 +k=0.9996 +x_0=500000 +y_0=0 +ellps=WGS84"},
    // The azimuth of 90 degrees against the Swiss oblique cylinder.
    {"HD72 / EOV, EPSG:23700", true, 6378160, 298.247167427, 47.1443937222222, 19.0485717777778, 90, 90,
     0.99993, 650000, 200000,
     "+proj=somerc +lat_0=47.1443937222222 +lon_0=19.0485717777778 +k_0=0.99993 +x_0=650000 +y_0=200000 "
     "+ellps=GRS67"},
    {"CH1903+ / LV95, EPSG:2056", true, 6377397.155, 299.1528128, 46.9524055555556, 7.43958333333333, 90, 90, 1,
     2600000, 1200000,
     "+proj=somerc +lat_0=46.9524055555556 +lon_0=7.43958333333333 +k_0=1 +x_0=2600000 +y_0=1200000 "
     "+ellps=bessel"},
    {"HD72 / EOV against omerc", true, 6378160, 298.247167427, 47.1443937222222, 19.0485717777778, 90, 90,
     0.99993, 650000, 200000,
     "+proj=omerc +lat_0=47.1443937222222 +lonc=19.0485717777778 +alpha=90 +gamma=90 +k_0=0.99993 +x_0=650000 "
     "+y_0=200000 +ellps=GRS67"},
};
// clang-format on

geoconv::MethodParameters ParametersOf(const HotineCase& c)
{
    geoconv::MethodParameters p;
    p.a = c.a;
    p.f = c.invF == 0 ? 0 : 1 / c.invF;
    p.latitudeOfOrigin = c.phiC / kRho;
    p.centralMeridian = c.lambdaC / kRho;
    p.azimuth = c.alphaC / kRho;
    p.rectifiedGridAngle = c.gammaC / kRho;
    p.scaleFactor = c.kC;
    p.falseEasting = c.FE;
    p.falseNorthing = c.FN;
    return p;
}

// A grid of +-8 degrees of latitude and +-10 degrees of longitude about the centre:
// forward against the peer's plane point, the inverse of the peer's plane point against
// the grid point, and our own round trip on the plane.
template <class Projection>
GridDifferences RunGrid(const HotineCase& c, const Projection& omerc, const ProjMethodPeer& peer)
{
    GridWalk walk;
    walk.what = c.what;
    walk.lambda0 = c.lambdaC;
    const std::vector<GridPoint> grid = GridOf(GridIndexed(-8, 8, [&c](int i) { return c.phiC + i; }),
                                               GridIndexed(-10, 10, [](int j) { return double(j); }));
    return CompareOverGrid(omerc, peer, grid, walk);
}

TEST(HotineObliqueMercatorOracle, SystemsAgainstProj)
{
    for (const auto& c : kHotineCases) {
        const ProjMethodPeer peer(c.peer);
        REQUIRE_PROJ_PEER(peer);
        const geoconv::MethodParameters p = ParametersOf(c);
        GridDifferences w;
        if (c.variantB) {
            const CProjectionHotineObliqueMercatorB omerc(p);
            ASSERT_TRUE(omerc.IsUsable()) << c.what;
            w = RunGrid(c, omerc, peer);
        } else {
            const CProjectionHotineObliqueMercatorA omerc(p);
            ASSERT_TRUE(omerc.IsUsable()) << c.what;
            w = RunGrid(c, omerc, peer);
        }
        std::printf("%-55s forward %.2e m inverse %.2e deg round trip %.2e m\n", c.what, w.forward.value,
                    w.inverseOfPeer.value, w.planeRoundTrip.value);
        EXPECT_LT(w.forward.value, kForwardBound) << c.what << ", forward " << w.forward;
        EXPECT_LT(w.inverseOfPeer.value, kInverseBound) << c.what << ", inverse " << w.inverseOfPeer;
        EXPECT_LT(w.planeRoundTrip.value, kRoundTripBound) << c.what << ", round trip " << w.planeRoundTrip;
    }
}

#else

TEST(HotineObliqueMercatorOracle, NeedsProj)
{
    PEER_MISSING("PROJ not found at configure time: the Hotine oblique Mercator cross-checks are skipped");
}

#endif

}  // namespace

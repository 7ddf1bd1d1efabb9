// SPDX-License-Identifier: MIT
// The Mercator methods against PROJ 9.1: variant A (merc +k_0), variant B (merc +lat_ts)
// and the pseudo-Mercator (webmerc), over a grid of latitudes to +-89 degrees and
// longitude differences to +-175 degrees, for several parameter sets (both hemispheres,
// a sphere, several ellipsoids, false origins): our forward against PROJ's, our inverse
// of PROJ's forward point against the point, our inverse against PROJ's inverse, and
// our round trip.
//
// Measured with PROJ 9.1 (largest difference over the cases' grids):
//   forward: 3.7e-8 m (at 89 degrees, where the northing is 3e7 m; the closed formula in
//     another arrangement);
//   our inverse of PROJ's point and PROJ's inverse: 1.12e-10 degrees on the ellipsoids
//     (1.95e-12 rad, 12 micrometres: the e^8 series of the latitude), 7.1e-14 degrees on
//     the sphere and for the pseudo-Mercator (closed formulas);
//   our round trip: 1.12e-10 degrees on the ellipsoids, 2.8e-14 degrees otherwise.
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/geodesy/ProjectionMercatorVariantA.h>
#include <geoconv/geodesy/ProjectionMercatorVariantB.h>
#include <geoconv/geodesy/ProjectionPseudoMercator.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <cmath>

#ifdef GEOCONV_HAVE_PROJ
#include "ProjMethodGrid.h"
#endif

namespace {

#ifdef GEOCONV_HAVE_PROJ

constexpr double kRho = 57.29577951308232;  // degrees per radian

enum class Method { variantA, variantB, pseudo };

struct MercatorCase {
    const char* what;
    const char* proj;
    Method method;
    double a, invF;  // invF 0: a sphere
    double k0;       // variant A
    double phi1;     // variant B, degrees
    double lambda0;  // degrees
    double FE, FN;
};

// clang-format off
const MercatorCase kCases[] = {
    {"A, Bessel, Batavia / NEIEZ's parameters",
     "+proj=merc +lon_0=110 +k_0=0.997 +x_0=3900000 +y_0=900000 +a=6377397.155 +rf=299.1528128", Method::variantA,
     6377397.155, 299.1528128, 0.997, 0, 110, 3900000, 900000},
    {"A, WGS 84, k0 = 1, Greenwich", "+proj=merc +lon_0=0 +k_0=1 +a=6378137 +rf=298.257223563", Method::variantA,
     6378137, 298.257223563, 1, 0, 0, 0, 0},
    {"A, sphere, west, negative false northing",
     "+proj=merc +lon_0=-60 +k_0=0.9996 +x_0=500000 +y_0=-1000000 +R=6371000", Method::variantA, 6371000, 0, 0.9996, 0,
     -60, 500000, -1000000},
    {"B, Krasovsky, Caspian Sea Mercator's parameters", "+proj=merc +lat_ts=42 +lon_0=51 +a=6378245 +rf=298.3",
     Method::variantB, 6378245, 298.3, 0, 42, 51, 0, 0},
    {"B, GRS 1980, southern standard parallel, false origin",
     "+proj=merc +lat_ts=-41 +lon_0=100 +x_0=3900000 +y_0=7900000 +a=6378137 +rf=298.257222101", Method::variantB,
     6378137, 298.257222101, 0, -41, 100, 3900000, 7900000},
    {"B, sphere, 60 N", "+proj=merc +lat_ts=60 +lon_0=-120 +R=6370997", Method::variantB, 6370997, 0, 0, 60, -120, 0, 0},
    {"pseudo, WGS 84 (EPSG:3857)", "+proj=webmerc +lon_0=0 +a=6378137 +rf=298.257223563", Method::pseudo, 6378137,
     298.257223563, 0, 0, 0, 0, 0},
    {"pseudo, Airy, false origin",
     "+proj=webmerc +lon_0=-75 +x_0=100000 +y_0=-200000 +a=6377563.396 +rf=299.3249646", Method::pseudo, 6377563.396,
     299.3249646, 0, 0, -75, 100000, -200000},
};
// clang-format on

geoconv::MethodParameters ParametersOf(const MercatorCase& c)
{
    geoconv::MethodParameters p;
    p.a = c.a;
    p.f = c.invF == 0 ? 0 : 1 / c.invF;
    p.scaleFactor = c.k0;
    p.standardParallel1 = c.phi1 / kRho;
    p.centralMeridian = c.lambda0 / kRho;
    p.falseEasting = c.FE;
    p.falseNorthing = c.FN;
    return p;
}

template <class Projection>
GridDifferences Compare(const MercatorCase& c, const ProjMethodPeer& peer)
{
    const Projection projection(ParametersOf(c));
    EXPECT_TRUE(projection.IsUsable()) << c.what;
    GridWalk walk;
    walk.what = c.what;
    walk.lambda0 = c.lambda0;
    return CompareOverGrid(projection, peer, GridOf(GridSteps(-89, 89, 4), GridSteps(-175, 175, 25)), walk);
}

TEST(OracleMercator, MethodsAgainstMercAndWebmerc)
{
    for (const MercatorCase& c : kCases) {
        const ProjMethodPeer peer(c.proj);
        REQUIRE_PROJ_PEER(peer);
        GridDifferences w;
        switch (c.method) {
        case Method::variantA: w = Compare<CProjectionMercatorVariantA>(c, peer); break;
        case Method::variantB: w = Compare<CProjectionMercatorVariantB>(c, peer); break;
        case Method::pseudo: w = Compare<CProjectionPseudoMercator>(c, peer); break;
        }
        EXPECT_LT(w.forward.value, 1e-4) << c.what << ", forward " << w.forward;
        EXPECT_LT(w.inverseOfPeer.value, 1e-9) << c.what << ", inverse of PROJ's point " << w.inverseOfPeer;
        EXPECT_LT(w.inverseAgainstPeer.value, 1e-9) << c.what << ", against PROJ's inverse " << w.inverseAgainstPeer;
        EXPECT_LT(w.roundTrip.value, 1e-9) << c.what << ", round trip " << w.roundTrip;
    }
}

#else

TEST(OracleMercator, MethodsAgainstMercAndWebmerc) { PEER_MISSING("PROJ was not found when this test was built"); }

#endif

}  // namespace

// SPDX-License-Identifier: MIT
// The Lambert conic conformal forms (1SP, 2SP, west-orientated) against PROJ's lcc on
// the same cones: forward, inverse of PROJ's plane points, and round trips, over a grid
// from 80 degrees of latitude on the far side of the equator to 89 on the apex's side and
// the whole longitude range, cones opening towards the north and towards the south, on
// GRS 1980, Clarke 1866, International 1924 and a sphere. PROJ has no west-orientated
// form: +x_0 = -FE with +axis=wnu (its easting negated after the false easting) is
// W = FE - r sin(theta).
//
// GeographicLib's LambertConformalConic, a second peer, on cones of both orientations:
// forward 1.2e-7 m, inverse 3.8e-13 deg (measured).
//
// Measured with PROJ 9.1 (largest difference over all the cases' grids; with the
// environment variable GEOCONV_ORACLE_FIGURES set the test prints them per case):
//   forward 2.6e-7 m, at 80 degrees beyond the equator where |N| reaches 5e7 m (2.6e-8 m
//   within 30 degrees of the standard parallels, |N| up to 1.3e7 m: about 2e-15 of the
//   coordinates either way);
//   inverse of PROJ's plane points against PROJ's inverse 4.7e-13 deg;
//   round trip through the classes alone 3.8e-13 deg.

#include <geoconv/geodesy/ProjectionLambertConicConformal1SP.h>
#include <geoconv/geodesy/ProjectionLambertConicConformal2SP.h>
#include <geoconv/geodesy/ProjectionLambertConicConformalWestOrientated.h>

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
#include <GeographicLib/LambertConformalConic.hpp>
#endif

namespace {

#ifdef GEOCONV_HAVE_PROJ

constexpr double kRho = 57.29577951308232;  // degrees per radian

constexpr double kForwardBound = 1e-4;     // metres (0.1 mm)
constexpr double kInverseBound = 1e-9;     // degrees (about 0.1 mm)
constexpr double kRoundTripBound = 1e-11;  // degrees

enum class Form { OneParallel, TwoParallels, WestOrientated };

struct ConeCase {
    const char* what;
    const char* proj;
    Form form;
    double a, f;
    double phi0;     // degrees: phi0, or phiF of the two-parallel form
    double lambda0;  // degrees
    double k0;
    double phi1, phi2;  // degrees (two-parallel form)
    double FE, FN;      // metres
};

constexpr double kGrs80F = 1 / 298.257222101;
constexpr double kClarke1866F = 1 - 6356583.8 / 6378206.4;
constexpr double kIntl1924F = 1 / 297.0;

// clang-format off
const ConeCase kCones[] = {
    {"2SP northern, GRS 1980", "+proj=lcc +lat_0=23 +lon_0=-96 +lat_1=33 +lat_2=45 +x_0=0 +y_0=0 +ellps=GRS80",
     Form::TwoParallels, 6378137, kGrs80F, 23, -96, 1, 33, 45, 0, 0},
    {"2SP southern, Clarke 1866",
     "+proj=lcc +lat_0=-32 +lon_0=135 +lat_1=-36 +lat_2=-18 +x_0=1000000 +y_0=2000000 +ellps=clrk66",
     Form::TwoParallels, 6378206.4, kClarke1866F, -32, 135, 1, -36, -18, 1000000, 2000000},
    {"2SP parallels about the equator, southern cone, GRS 1980",
     "+proj=lcc +lat_0=0 +lon_0=20 +lat_1=10 +lat_2=-40 +x_0=500000 +y_0=0 +ellps=GRS80", Form::TwoParallels,
     6378137, kGrs80F, 0, 20, 1, 10, -40, 500000, 0},
    {"2SP parallels about the equator, northern cone, Clarke 1866",
     "+proj=lcc +lat_0=5 +lon_0=-60 +lat_1=-10 +lat_2=30 +x_0=0 +y_0=300000 +ellps=clrk66", Form::TwoParallels,
     6378206.4, kClarke1866F, 5, -60, 1, -10, 30, 0, 300000},
    {"2SP equal parallels, sphere", "+proj=lcc +lat_0=40 +lon_0=10 +lat_1=40 +lat_2=40 +x_0=0 +y_0=0 +R=6371000",
     Form::TwoParallels, 6371000, 0, 40, 10, 1, 40, 40, 0, 0},
    {"2SP equal southern parallels, GRS 1980",
     "+proj=lcc +lat_0=-50 +lon_0=-70 +lat_1=-45 +lat_2=-45 +x_0=0 +y_0=0 +ellps=GRS80", Form::TwoParallels, 6378137,
     kGrs80F, -50, -70, 1, -45, -45, 0, 0},
    {"1SP Jamaica, Clarke 1866",
     "+proj=lcc +lat_1=18 +lat_0=18 +lon_0=-77 +k_0=1 +x_0=250000 +y_0=150000 +ellps=clrk66", Form::OneParallel,
     6378206.4, kClarke1866F, 18, -77, 1, 0, 0, 250000, 150000},
    {"1SP southern with scale, GRS 1980",
     "+proj=lcc +lat_1=-30 +lat_0=-30 +lon_0=25 +k_0=0.9996 +x_0=400000 +y_0=800000 +ellps=GRS80",
     Form::OneParallel, 6378137, kGrs80F, -30, 25, 0.9996, 0, 0, 400000, 800000},
    {"1SP sphere", "+proj=lcc +lat_1=55 +lat_0=55 +lon_0=0 +k_0=0.999 +x_0=0 +y_0=0 +R=6371000", Form::OneParallel,
     6371000, 0, 55, 0, 0.999, 0, 0, 0, 0},
    {"west-orientated, Greenland, International 1924",
     "+proj=lcc +lat_1=82.5 +lat_0=82.5 +lon_0=-40 +k_0=1 +x_0=-500000 +y_0=100000 +axis=wnu +ellps=intl",
     Form::WestOrientated, 6378388, kIntl1924F, 82.5, -40, 1, 0, 0, 500000, 100000},
    {"west-orientated, southern, GRS 1980",
     "+proj=lcc +lat_1=-60 +lat_0=-60 +lon_0=100 +k_0=0.9998 +x_0=-20000 +y_0=-30000 +axis=wnu +ellps=GRS80",
     Form::WestOrientated, 6378137, kGrs80F, -60, 100, 0.9998, 0, 0, 20000, -30000},
};
// clang-format on

geoconv::MethodParameters ParametersOf(const ConeCase& c)
{
    geoconv::MethodParameters p;
    p.a = c.a;
    p.f = c.f;
    p.latitudeOfOrigin = c.phi0 / kRho;
    p.centralMeridian = c.lambda0 / kRho;
    p.scaleFactor = c.k0;
    p.standardParallel1 = c.phi1 / kRho;
    p.standardParallel2 = c.phi2 / kRho;
    p.falseEasting = c.FE;
    p.falseNorthing = c.FN;
    return p;
}

// The grid of one cone through the class and PROJ, the bounds on its worst differences;
// returns them.
template <class Cone>
GridDifferences CompareCone(const ConeCase& c, const ProjMethodPeer& peer)
{
    const geoconv::MethodParameters p = ParametersOf(c);
    const Cone cone(p);
    EXPECT_TRUE(cone.IsUsable()) << c.what << ": " << (cone.Refusal() ? cone.Refusal() : "");
    // Latitudes from 80 degrees on the far side of the equator to 89 on the apex's side.
    const double apexSide = (c.form == Form::TwoParallels ? c.phi1 + c.phi2 : c.phi0) > 0 ? 1 : -1;
    std::vector<double> lats = GridSteps(-80, 89, 4.5);
    for (double& s : lats) s *= apexSide;
    GridWalk walk;
    walk.what = c.what;
    walk.lambda0 = c.lambda0;
    walk.peerLongitude = [&p](const GridPoint& g) { return p.centralMeridian + g.dLon / kRho; };
    const GridDifferences w = CompareOverGrid(cone, peer, GridOf(lats, GridSteps(-179, 179, 17.9)), walk);
    EXPECT_LE(w.forward.value, kForwardBound) << c.what << ", forward " << w.forward;
    // Our inverse of PROJ's plane point against PROJ's inverse of it.
    EXPECT_LE(w.inverseAgainstPeer.value, kInverseBound) << c.what << ", inverse " << w.inverseAgainstPeer;
    // Round trip through the class alone.
    EXPECT_LE(w.roundTrip.value, kRoundTripBound) << c.what << ", round trip " << w.roundTrip;
    return w;
}

TEST(OracleLambertConicConformal, FormsAgainstLccOverTheirGrids)
{
    for (const auto& c : kCones) {
        const ProjMethodPeer peer(c.proj);
        REQUIRE_PROJ_PEER(peer);
        GridDifferences w;
        switch (c.form) {
        case Form::OneParallel: w = CompareCone<CProjectionLambertConicConformal1SP>(c, peer); break;
        case Form::TwoParallels: w = CompareCone<CProjectionLambertConicConformal2SP>(c, peer); break;
        case Form::WestOrientated: w = CompareCone<CProjectionLambertConicConformalWestOrientated>(c, peer); break;
        }
        if (std::getenv("GEOCONV_ORACLE_FIGURES") != nullptr)
            std::printf("%-60s forward %.2g m, inverse %.2g deg, round trip %.2g deg\n", c.what, w.forward.value,
                        w.inverseAgainstPeer.value, w.roundTrip.value);
    }
}

#else

TEST(OracleLambertConicConformal, SkippedWithoutProj)
{
    PEER_MISSING("PROJ not found at configure time: apt-get install libproj-dev");
}

#endif

#ifdef GEOCONV_HAVE_GEOGRAPHICLIB

// GeographicLib's northing runs from its own origin: ours less FN is its northing less
// that of the false origin on the central meridian; the westing is its easting negated.
TEST(OracleLambertConicConformal, FormsAgainstGeographicLib)
{
    constexpr double kDegree = 57.29577951308232;  // degrees per radian
    constexpr double kPeerForwardBound = 1e-4;     // metres
    constexpr double kPeerInverseBound = 1e-9;     // degrees
    enum { kOne, kTwo, kWest };
    struct GeographicCase {
        int form;
        double a, f, phi0, k0, phi1, phi2, FE, FN;  // degrees, metres
    };
    const GeographicCase cases[] = {
        {kTwo, 6378137, 1 / 298.257222101, 23, 1, 33, 45, 0, 0},
        {kTwo, 6378206.4, 1 - 6356583.8 / 6378206.4, -32, 1, -36, -18, 1000000, 2000000},
        {kTwo, 6378137, 1 / 298.257222101, 0, 1, 10, -40, 500000, 0},
        {kTwo, 6371000, 0, 40, 1, 40, 40, 0, 0},
        {kOne, 6378206.4, 1 - 6356583.8 / 6378206.4, 18, 1, 0, 0, 250000, 150000},
        {kOne, 6378137, 1 / 298.257222101, -30, 0.9996, 0, 0, 400000, 800000},
        {kWest, 6378388, 1 / 297.0, 82.5, 1, 0, 0, 500000, 100000},
        {kWest, 6378137, 1 / 298.257222101, -60, 0.9998, 0, 0, 20000, -30000},
    };
    double worstForward = 0, worstInverse = 0;
    for (const auto& c : cases) {
        geoconv::MethodParameters p;
        p.a = c.a;
        p.f = c.f;
        p.latitudeOfOrigin = c.phi0 / kDegree;
        p.scaleFactor = c.k0;
        p.standardParallel1 = c.phi1 / kDegree;
        p.standardParallel2 = c.phi2 / kDegree;
        p.falseEasting = c.FE;
        p.falseNorthing = c.FN;
        const CProjectionLambertConicConformal1SP one(p);
        const CProjectionLambertConicConformal2SP two(p);
        const CProjectionLambertConicConformalWestOrientated west(p);
        auto forward = [&](double& n, double& e) {
            return c.form == kOne ? one.Forward(n, e) : c.form == kTwo ? two.Forward(n, e) : west.Forward(n, e);
        };
        auto inverse = [&](double& n, double& e) {
            return c.form == kOne ? one.Inverse(n, e) : c.form == kTwo ? two.Inverse(n, e) : west.Inverse(n, e);
        };
        const GeographicLib::LambertConformalConic peer =
            c.form == kTwo ? GeographicLib::LambertConformalConic(c.a, c.f, c.phi1, c.phi2, 1)
                           : GeographicLib::LambertConformalConic(c.a, c.f, c.phi0, c.k0);
        const double eastSign = c.form == kWest ? -1 : 1;
        double x0 = 0, y0 = 0, gamma = 0, k = 0;
        peer.Forward(0, c.phi0, 0, x0, y0, gamma, k);
        const double apexSide = (c.form == kTwo ? c.phi1 + c.phi2 : c.phi0) > 0 ? 1 : -1;
        for (double s = -80; s <= 89; s += 4.5) {
            const double lat = apexSide * s;
            for (double dlon = -179; dlon <= 179; dlon += 17.9) {
                double north = lat / kDegree, east = dlon / kDegree;
                ASSERT_EQ(forward(north, east), 1);
                double x = 0, y = 0;
                peer.Forward(0, lat, dlon, x, y, gamma, k);
                const double forwardDifference =
                    std::max(std::fabs(eastSign * (east - c.FE) - x), std::fabs(north - c.FN - (y - y0)));
                EXPECT_LE(forwardDifference, kPeerForwardBound) << c.phi0 << " at " << lat << " " << dlon;
                worstForward = std::max(worstForward, forwardDifference);
                double phiPeer = 0, lonPeer = 0;
                peer.Reverse(0, eastSign * (east - c.FE), north - c.FN + y0, phiPeer, lonPeer);
                ASSERT_EQ(inverse(north, east), 1);
                const double inverseDifference =
                    std::max(std::fabs(north * kDegree - phiPeer), std::fabs(east * kDegree - lonPeer));
                EXPECT_LE(inverseDifference, kPeerInverseBound) << c.phi0 << " at " << lat << " " << dlon;
                worstInverse = std::max(worstInverse, inverseDifference);
            }
        }
    }
    if (std::getenv("GEOCONV_ORACLE_FIGURES") != nullptr)
        std::printf("GeographicLib: forward %.2g m, inverse %.2g deg\n", worstForward, worstInverse);
}

#else

TEST(OracleLambertConicConformal, GeographicLibSkippedWithoutIt)
{
    PEER_MISSING("GeographicLib not found at configure time: apt-get install libgeographiclib-dev");
}

#endif

}  // namespace

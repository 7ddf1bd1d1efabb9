// SPDX-License-Identifier: MIT
// The geodetic kernels against GeographicLib: the Gauss-Krueger series against the exact
// transverse Mercator (scale 1 on the central meridian), the Lambert cone against its
// conformal conic with the same standard parallels (scale 1 on them), geodetic <->
// geocentric against its Geocentric class, and the meridian arc against its meridian
// distance. Each case keeps the worst difference over a grid and states the bound it
// must stay within; the figures measured on x86-64 are in the comments.
#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/geodesy/ProjectionGaussKruger.h>
#include <geoconv/geodesy/ProjectionLambert.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#ifdef GEOCONV_HAVE_GEOGRAPHICLIB

#include <GeographicLib/Ellipsoid.hpp>
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/LambertConformalConic.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kPi = 3.141592653589793;

struct EllipsoidCase {
    const char* name;
    double a;
    double invF;
};

// The kernel's own default (China-1980 values), Krasovsky and WGS-84.
const EllipsoidCase kEllipsoids[] = {
    {"China-1980", 6378137.0, 298.257},
    {"Krasovsky", 6378245.0, 298.3},
    {"WGS-84", 6378137.0, 298.257223563},
};

// Exposes the meridian arc of the ellipsoid for the comparison.
class ArcEllipsoid : public CEllipsoid {
public:
    using CEllipsoid::arc_length_of_meridian;
};

}  // namespace

// Forward series against the exact transverse Mercator, |l| <= 3 degrees, |B| <= 60
// degrees, 0.5-degree latitude and 0.25-degree longitude steps. Measured worst
// difference of x or y: 0.099 mm on each of the three ellipsoids; bound 0.2 mm.
TEST(GaussKrugerOracle, ForwardAgreesWithExactTransverseMercator)
{
    for (const auto& e : kEllipsoids) {
        const CProjectionGaussKruger gk(e.a, 1 / e.invF);
        const GeographicLib::TransverseMercatorExact tm(e.a, 1 / e.invF, 1.0);
        double worst = 0;
        for (int i = -120; i <= 120; ++i) {
            for (int j = -12; j <= 12; ++j) {
                const double lat = i * 0.5;
                const double lon = j * 0.25;
                double x = lat / kRho;
                double y = lon / kRho;
                gk.GaussXY(x, y);
                double east = 0, north = 0;
                tm.Forward(0.0, lat, lon, east, north);
                worst = std::max({worst, std::fabs(x - north), std::fabs(y - east)});
            }
        }
        EXPECT_LE(worst, 2e-4) << e.name << ": worst " << worst << " m";
    }
}

// Inverse series against the exact inverse, over the plane images of the same grid with
// |B| <= 80 degrees. Measured worst difference: 5.8e-9 degrees in latitude and 1.02e-8
// degrees in longitude (at 80 degrees, 0.2 mm on the ground); bound 2e-8 degrees.
TEST(GaussKrugerOracle, InverseAgreesWithExactTransverseMercator)
{
    for (const auto& e : kEllipsoids) {
        const CProjectionGaussKruger gk(e.a, 1 / e.invF);
        const GeographicLib::TransverseMercatorExact tm(e.a, 1 / e.invF, 1.0);
        double worstB = 0, worstL = 0;
        for (int i = -160; i <= 160; ++i) {
            for (int j = -12; j <= 12; ++j) {
                const double lat = i * 0.5;
                const double lon = j * 0.25;
                double east = 0, north = 0;
                tm.Forward(0.0, lat, lon, east, north);
                double B = north;
                double l = east;
                gk.GaussBL(B, l);
                double lat2 = 0, lon2 = 0;
                tm.Reverse(0.0, east, north, lat2, lon2);
                worstB = std::max(worstB, std::fabs(B * kRho - lat2));
                worstL = std::max(worstL, std::fabs(l * kRho - lon2));
            }
        }
        EXPECT_LE(worstB, 2e-8) << e.name << ": worst latitude " << worstB << " degrees";
        EXPECT_LE(worstL, 2e-8) << e.name << ": worst longitude " << worstL << " degrees";
    }
}

// The cone on the standard parallels 25 and 47 degrees (origin on the equator) and the
// peer's conformal conic with scale 1 on them, on one ellipsoid; x from the equator is
// the peer's northing less north0, that of the equator on the central meridian.
struct ConePair {
    explicit ConePair(const EllipsoidCase& e) : peer(e.a, 1 / e.invF, 25.0, 47.0, 1.0)
    {
        lcc.Initial(e.a, 1 / e.invF);
        lcc.Create(25 / kRho, 47 / kRho, 0);
        double east0 = 0;
        peer.Forward(0.0, 0.0, 0.0, east0, north0);
    }
    CProjectionLambert lcc;
    const GeographicLib::LambertConformalConic peer;
    double north0 = 0;
};

// The forward cone against the peer, latitudes 0 to 70 degrees, |L| up to 20 degrees.
// Measured worst difference: 1.3e-8 m; bound 1e-6 m.
TEST(LambertOracle, ForwardAgreesWithConformalConic)
{
    for (const auto& e : kEllipsoids) {
        const ConePair cone(e);
        double worst = 0;
        for (int i = 0; i <= 70; ++i) {
            for (int j = -20; j <= 20; ++j) {
                double x = i / kRho;
                double y = j / kRho;
                cone.lcc.GetXY(x, y);
                double east = 0, north = 0;
                cone.peer.Forward(0.0, i, j, east, north);
                worst = std::max({worst, std::fabs(x - (north - cone.north0)), std::fabs(y - east)});
            }
        }
        EXPECT_LE(worst, 1e-6) << e.name << ": worst " << worst << " m";
    }
}

// Inverse cone against the peer's inverse over the same grid. Measured worst difference:
// 5.7e-9 degrees, the tolerance 1e-10 rad at which the latitude iteration stops without
// applying its last correction; bound 1e-8 degrees.
TEST(LambertOracle, InverseAgreesWithConformalConic)
{
    for (const auto& e : kEllipsoids) {
        const ConePair cone(e);
        double worst = 0;
        for (int i = 0; i <= 70; ++i) {
            for (int j = -20; j <= 20; ++j) {
                double east = 0, north = 0;
                cone.peer.Forward(0.0, i, j, east, north);
                double B = north - cone.north0;
                double L = east;
                cone.lcc.GetBL(B, L);
                worst = std::max({worst, std::fabs(B * kRho - i), std::fabs(L * kRho - j)});
            }
        }
        EXPECT_LE(worst, 1e-8) << e.name << ": worst " << worst << " degrees";
    }
}

// Geodetic to geocentric and back against the peer, both hemispheres, heights from
// -1000 m to 100 km. Measured worst difference: 2.1e-9 m for X, Y, Z; 6.2e-13 rad for B
// and L; 2.0e-4 m for H, at 89 degrees, where H = p / cos B - N magnifies the latitude
// error by N tan B; bounds 1e-6 m, 1e-12 rad, 1e-3 m.
TEST(GeocentricOracle, AgreesWithGeocentric)
{
    const double heights[] = {-1000.0, 0.0, 250.0, 8848.0, 100000.0};
    for (const auto& e : kEllipsoids) {
        CEllipsoid ell;
        ell.Initial(e.a, 1 / e.invF);
        const GeographicLib::Geocentric peer(e.a, 1 / e.invF);
        double worstXYZ = 0, worstBL = 0, worstH = 0;
        for (int i = -89; i <= 89; i += 2) {
            for (int j = -180; j < 180; j += 15) {
                for (double h : heights) {
                    double X = i / kRho, Y = j / kRho, Z = h;
                    ell.toXYZ(X, Y, Z);
                    double pX = 0, pY = 0, pZ = 0;
                    peer.Forward(i, j, h, pX, pY, pZ);
                    worstXYZ = std::max({worstXYZ, std::fabs(X - pX), std::fabs(Y - pY), std::fabs(Z - pZ)});
                    double B = pX, L = pY, H = pZ;
                    ell.toBLH(B, L, H);
                    worstBL =
                        std::max({worstBL, std::fabs(B - i / kRho), std::fabs(std::remainder(L - j / kRho, 2 * kPi))});
                    worstH = std::max(worstH, std::fabs(H - h));
                }
            }
        }
        EXPECT_LE(worstXYZ, 1e-6) << e.name << ": worst X, Y, Z " << worstXYZ << " m";
        EXPECT_LE(worstBL, 1e-12) << e.name << ": worst B, L " << worstBL << " rad";
        EXPECT_LE(worstH, 1e-3) << e.name << ": worst H " << worstH << " m";
    }
}

// The series to e^8 against the peer's meridian distance, -90 to 90 degrees in steps of
// 0.25 degree. Measured worst difference: 0.090 mm; bound 0.1 mm.
TEST(MeridianArcOracle, AgreesWithMeridianDistance)
{
    for (const auto& e : kEllipsoids) {
        ArcEllipsoid ell;
        ell.Initial(e.a, 1 / e.invF);
        const GeographicLib::Ellipsoid peer(e.a, 1 / e.invF);
        double worst = 0;
        for (int i = -360; i <= 360; ++i) {
            const double lat = i * 0.25;
            worst = std::max(worst, std::fabs(ell.arc_length_of_meridian(lat / kRho) - peer.MeridianDistance(lat)));
        }
        EXPECT_LE(worst, 1e-4) << e.name << ": worst " << worst << " m";
    }
}

#else

TEST(GeodesyOracle, NeedsGeographicLib)
{
    PEER_MISSING("GeographicLib not found at configure time: the geodetic cross-checks are skipped");
}

#endif

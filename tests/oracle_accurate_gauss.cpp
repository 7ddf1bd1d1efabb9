// SPDX-License-Identifier: MIT
// Gauss and UTM sides with flag bit 3 (the accurate transverse Mercator in place of the
// Gauss-Krueger series) through CProjection, against GeographicLib's exact transverse
// Mercator (TransverseMercatorExact) with the UTM scale 0.9996 and the plane rules written
// out here: the false easting 500000, the zone prefix zone x 1000000, the southern false
// northing 10000000 (flag bit 2). Fixed zones east and west of Greenwich, an automatic
// zone with its prefix, a southern zone, a custom central meridian; WGS-84 throughout,
// argument strings as the tool takes them. The grids reach 3,900 km from the meridian at
// scale 1 where the zone is fixed. Each case keeps its worst difference and the bound it
// must stay within; the figures measured on x86-64 are in the comments.
#include <geoconv/projection/Projection.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#ifdef GEOCONV_HAVE_GEOGRAPHICLIB

#include <GeographicLib/TransverseMercatorExact.hpp>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kWgs84A = 6378137.0;
constexpr double kWgs84F = 1 / 298.257223563;
constexpr double kUtmScale = 0.9996;
constexpr double kReach = 3.9e6;  // metres from the meridian at scale 1
constexpr double kNanometre = 1e-9;
const char* const kGeodetic = "WGS-84 Gauss 6,-1,0,2 2,2 0,0";  // B, L in decimal degrees

// A conversion between two argument strings on WGS-84.
class Conversion {
public:
    Conversion(const std::string& from, const std::string& to)
    {
        m_projection.SetInArgv(CString(from));
        m_projection.SetOutArgv(CString(to));
        m_ready = m_projection.Initial(kWgs84A, kWgs84F) == 1;
    }
    bool Ready() const { return m_ready; }
    void Run(double& first, double& second)
    {
        double p[2] = {first, second};
        m_projection.Exchange(p, 2);
        first = p[0];
        second = p[1];
    }

private:
    CProjection m_projection;
    bool m_ready = false;
};

// One unit in the last place of v.
double Ulp(double v)
{
    const double m = std::fabs(v);
    return std::nextafter(m, 2 * m + 1) - m;
}

struct AccurateCase {
    const char* what;
    const char* side;             // north first, metres, flag bit 3
    double L0;                    // the zone's meridian, degrees east
    double prefix;                // zone x 1000000 in front of the east value
    double falseNorthing;         // 10000000 for a southern side
    double reach;                 // |l| of the grid, degrees
    double southmost, northmost;  // latitudes of the grid
};

const AccurateCase kAccurateCases[] = {
    {"UTM zone 50 (117 E)", "WGS-84 UTM 6,50,0,8 2,1 0,0", 117, 0, 0, 60, -80, 84},
    {"UTM zone 18 (75 W)", "WGS-84 UTM 6,18,0,8 2,1 0,0", -75, 0, 0, 60, 0, 84},
    {"UTM zone 33 south (15 E)", "WGS-84 UTM 6,33,0,12 2,1 0,0", 15, 0, 1e7, 60, -80, 10},
    {"UTM zone 50 with prefix", "WGS-84 UTM 6,50,0,10 2,1 0,0", 117, 50e6, 0, 60, -80, 84},
    {"UTM automatic (117 E), prefix 50", "WGS-84 UTM 6,-1,0,10 2,1 0,0", 117, 50e6, 0, 2.9, -80, 84},
    {"UTM automatic south (69 W), prefix 19", "WGS-84 UTM 6,-1,0,14 2,1 0,0", -69, 19e6, 1e7, 2.9, -80, 0},
    {"UTM custom meridian 105 E", "WGS-84 UTM 6,-1,1050000,9 2,1 0,0", 105, 0, 0, 60, -80, 84},
};

// Measured worst over the grids: forward 7.5 nm (one unit in the last place of a
// prefixed easting), inverse 7.6 nm on the ground. Bound: 10 nm and four units in the
// last place of the plane coordinates.
TEST(AccurateGaussOracle, UtmSidesAgreeWithExactTransverseMercatorWithin10Nm)
{
    const GeographicLib::TransverseMercatorExact peer(kWgs84A, kWgs84F, kUtmScale);
    double worstForward = 0, worstInverse = 0;
    for (const AccurateCase& c : kAccurateCases) {
        Conversion forward(kGeodetic, c.side);
        Conversion inverse(c.side, kGeodetic);
        ASSERT_TRUE(forward.Ready() && inverse.Ready()) << c.what;
        int points = 0;
        for (double B = c.southmost; B <= c.northmost; B += 2) {
            for (double l = -c.reach; l <= c.reach; l += c.reach / 20) {
                double x = 0, y = 0;
                peer.Forward(c.L0, B, c.L0 + l, x, y);
                if (std::fabs(x) / kUtmScale > kReach) continue;
                ++points;
                const double E = c.prefix + 500000 + x;
                const double N = c.falseNorthing + y;
                const double allowed = 10 * kNanometre + 4 * Ulp(std::max(std::fabs(E), std::fabs(N)));
                double X = B, Y = c.L0 + l;
                forward.Run(X, Y);
                const double dForward = std::max(std::fabs(X - N), std::fabs(Y - E));
                worstForward = std::max(worstForward, dForward);
                EXPECT_LE(dForward, allowed)
                    << c.what << " B " << B << " l " << l << ": " << X << ", " << Y << " against " << N << ", " << E;
                double Bi = N, Li = E;
                inverse.Run(Bi, Li);
                double lat = 0, lon = 0;
                peer.Reverse(c.L0, x, y, lat, lon);
                const double dLon = std::remainder(Li - lon, 360.0);
                const double ground =
                    std::hypot(kWgs84A * (Bi - lat) / kRho, kWgs84A * std::cos(lat / kRho) * dLon / kRho);
                worstInverse = std::max(worstInverse, ground);
                EXPECT_LE(ground, allowed) << c.what << " B " << B << " l " << l << ": " << Bi << ", " << Li
                                           << " against " << lat << ", " << lon;
            }
        }
        EXPECT_GT(points, 100) << c.what;
    }
    std::printf("accurate UTM sides against the exact projection: forward %.2f nm, inverse %.2f nm\n",
                worstForward / kNanometre, worstInverse / kNanometre);
}

// 8 degrees from the meridian the Gauss-Krueger series of a side without the bit is off
// the exact projection by centimetres (measured 0.040 m at 30 degrees of latitude and
// 0.078 m at 5, scale 0.9996), the accurate kernel of the same side with the bit by
// nanometres (measured 1.0 nm and 0.4 nm).
TEST(AccurateGaussOracle, EightDegreesFromTheMeridianOnlyTheAccurateSideIsExact)
{
    const GeographicLib::TransverseMercatorExact peer(kWgs84A, kWgs84F, kUtmScale);
    struct {
        const char* legacy;
        const char* accurate;
        double B, L;
    } const cases[] = {
        {"WGS-84 UTM 6,50,0,0 2,1 0,0", "WGS-84 UTM 6,50,0,8 2,1 0,0", 30, 125},
        {"WGS-84 UTM 6,50,0,0 2,1 0,0", "WGS-84 UTM 6,50,0,8 2,1 0,0", 5, 109},
        {"WGS-84 UTM 6,33,0,4 2,1 0,0", "WGS-84 UTM 6,33,0,12 2,1 0,0", -3, 7},
    };
    for (const auto& c : cases) {
        const bool south = c.B < 0;
        const double L0 = south ? 15 : 117;
        double x = 0, y = 0;
        peer.Forward(L0, c.B, c.L, x, y);
        const double E = 500000 + x, N = (south ? 1e7 : 0) + y;
        Conversion legacy(kGeodetic, c.legacy);
        Conversion accurate(kGeodetic, c.accurate);
        ASSERT_TRUE(legacy.Ready() && accurate.Ready());
        double Xl = c.B, Yl = c.L, Xa = c.B, Ya = c.L;
        legacy.Run(Xl, Yl);
        accurate.Run(Xa, Ya);
        const double offLegacy = std::hypot(Xl - N, Yl - E);
        const double offAccurate = std::hypot(Xa - N, Ya - E);
        EXPECT_GT(offLegacy, 0.01) << c.legacy << " at " << c.B << ", " << c.L;
        EXPECT_LE(offAccurate, 10 * kNanometre) << c.accurate << " at " << c.B << ", " << c.L;
        std::printf("%s at %g, %g: Gauss-Krueger off by %.4f m, accurate by %.2f nm\n", c.accurate, c.B, c.L, offLegacy,
                    offAccurate / kNanometre);
    }
}

}  // namespace

#else

TEST(AccurateGaussOracle, NeedsGeographicLib)
{
    PEER_MISSING("GeographicLib not found at configure time: the accurate Gauss side cross-checks are skipped");
}

#endif

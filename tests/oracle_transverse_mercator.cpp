// SPDX-License-Identifier: MIT
// The transverse Mercator of Krueger's series to n^6 against GeographicLib: its exact
// transverse Mercator (TransverseMercatorExact, elliptic functions) and its own series
// (TransverseMercator), scale 1 on the meridian, on WGS 84 and GRS 1980. The grid runs
// over every latitude and the longitudes whose exact easting lies within 3,900 km of the
// central meridian. Each case keeps the worst difference and states the bound it must
// stay within; the figures measured on x86-64 are in the comments.
#include <geoconv/geodesy/ProjectionTransverseMercator.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#ifdef GEOCONV_HAVE_GEOGRAPHICLIB

#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kReach = 3.9e6;            // metres from the central meridian
constexpr double kNanometre = 1e-9;         // metres

struct EllipsoidCase {
    const char* name;
    double a;
    double invF;
};

const EllipsoidCase kEllipsoids[] = {
    {"WGS 84", 6378137.0, 298.257223563},
    {"GRS 1980", 6378137.0, 298.257222101},
};

// A grid point with the peer's easting and northing.
struct GridPoint {
    double lat, lon;     // degrees
    double east, north;  // metres, the peer's
};

// Latitudes -90 to 90 in steps of 0.5 degree, longitudes -89 to 89 in steps of 0.5
// degree, kept where the peer's easting is within kReach.
template <class Peer>
std::vector<GridPoint> Grid(const Peer& peer)
{
    std::vector<GridPoint> points;
    for (int i = -180; i <= 180; ++i)
        for (int j = -178; j <= 178; ++j) {
            GridPoint p{i * 0.5, j * 0.5, 0, 0};
            peer.Forward(0.0, p.lat, p.lon, p.east, p.north);
            if (std::fabs(p.east) <= kReach) points.push_back(p);
        }
    return points;
}

// The rounding of a coordinate of magnitude v: one unit in its last place.
double Ulp(double v)
{
    const double m = std::fabs(v);
    return std::nextafter(m, 2 * m + 1) - m;
}

// Worst excess over the bound: difference - (tolerance + kRoundingUlps units in the last
// place of the larger plane coordinate). Both sides round a northing of up to 1e7 m, whose
// unit in the last place is 1.9 nm, and the inverse starts from it; GeographicLib's own
// series differs from its exact projection by 7.5 nm near the poles on this grid.
struct Worst {
    double forward = 0;  // metres, the larger of the northing's and the easting's
    double inverse = 0;  // metres on the ground: a dphi and a cos(phi) dlambda
    double forwardExcess = -1;
    double inverseExcess = -1;
};

constexpr int kRoundingUlps = 4;

template <class Peer>
Worst Compare(const EllipsoidCase& e, const Peer& peer, double tolerance)
{
    const CProjectionTransverseMercator tm(e.a, 1 / e.invF);
    Worst w;
    for (const GridPoint& p : Grid(peer)) {
        const double allowed = tolerance + kRoundingUlps * Ulp(std::max(std::fabs(p.north), std::fabs(p.east)));
        double x = p.lat / kRho;
        double y = p.lon / kRho;
        EXPECT_EQ(tm.Forward(x, y), 1);
        const double forward = std::max(std::fabs(x - p.north), std::fabs(y - p.east));
        w.forward = std::max(w.forward, forward);
        w.forwardExcess = std::max(w.forwardExcess, forward - allowed);
        double phi = p.north;
        double lambda = p.east;
        EXPECT_EQ(tm.Inverse(phi, lambda), 1);
        double lat = 0, lon = 0;
        peer.Reverse(0.0, p.east, p.north, lat, lon);
        const double inverse = std::hypot(e.a * (phi - lat / kRho), e.a * std::cos(lat / kRho) * (lambda - lon / kRho));
        w.inverse = std::max(w.inverse, inverse);
        w.inverseExcess = std::max(w.inverseExcess, inverse - allowed);
    }
    return w;
}

}  // namespace

// Against the exact projection: within 5 nm and the rounding of the coordinates. Measured
// worst: forward 9.3 nm on WGS 84, 7.5 nm on GRS 1980 (beyond 60 degrees of latitude,
// where a northing's last place is 1.9 nm; 4.2 nm below 15 degrees), inverse 7.6 and 7.3 nm.
TEST(TransverseMercatorOracle, AgreesWithExactTransverseMercatorWithin3900Km)
{
    for (const auto& e : kEllipsoids) {
        const GeographicLib::TransverseMercatorExact peer(e.a, 1 / e.invF, 1.0);
        const Worst w = Compare(e, peer, 5 * kNanometre);
        std::printf("%s: forward worst %.3g m, inverse %.3g m\n", e.name, w.forward, w.inverse);
        EXPECT_LE(w.forwardExcess, 0) << e.name << ": forward worst " << w.forward << " m";
        EXPECT_LE(w.inverseExcess, 0) << e.name << ": inverse worst " << w.inverse << " m";
    }
}

// Against the peer's series of the same order: the two differ only in rounding, within
// 2 nm and four units in the last place of the coordinates. Measured worst: forward
// 4.7 nm (2.5 units of a northing near 1e7 m), inverse 4.3 nm on WGS 84, 5.9 nm on GRS 1980.
TEST(TransverseMercatorOracle, AgreesWithSeriesTransverseMercatorWithin3900Km)
{
    for (const auto& e : kEllipsoids) {
        const GeographicLib::TransverseMercator peer(e.a, 1 / e.invF, 1.0);
        const Worst w = Compare(e, peer, 2 * kNanometre);
        EXPECT_LE(w.forwardExcess, 0) << e.name << ": forward worst " << w.forward << " m";
        EXPECT_LE(w.inverseExcess, 0) << e.name << ": inverse worst " << w.inverse << " m";
        std::printf("%s: forward worst %.3g m, inverse %.3g m\n", e.name, w.forward, w.inverse);
    }
}

// Meridian convergence and point scale against the exact projection's, on the same grid.
// Measured worst: 1.3e-14 rad (7.1e-13 degrees) and 3.6e-15 on WGS 84; bounds 1e-13 rad
// and 1e-14.
TEST(TransverseMercatorOracle, ConvergenceAndScaleAgreeWithExactTransverseMercator)
{
    for (const auto& e : kEllipsoids) {
        const GeographicLib::TransverseMercatorExact peer(e.a, 1 / e.invF, 1.0);
        const CProjectionTransverseMercator tm(e.a, 1 / e.invF);
        double worstGamma = 0, worstK = 0;
        for (const GridPoint& p : Grid(peer)) {
            double east = 0, north = 0, gamma = 0, k = 0;
            peer.Forward(0.0, p.lat, p.lon, east, north, gamma, k);
            double x = p.lat / kRho, y = p.lon / kRho, ourGamma = 0, ourK = 0;
            EXPECT_EQ(tm.Forward(x, y, ourGamma, ourK), 1);
            worstGamma =
                std::max(worstGamma, std::fabs(std::remainder(ourGamma - gamma / kRho, 2 * 3.141592653589793)));
            worstK = std::max(worstK, std::fabs(ourK - k));
        }
        EXPECT_LE(worstGamma, 1e-13) << e.name << ": worst convergence " << worstGamma << " rad";
        EXPECT_LE(worstK, 1e-14) << e.name << ": worst scale " << worstK;
    }
}

// The millimetre reach (CProjectionTransverseMercator::WithinMillimetre and
// WithinMillimetreInverse) against the exact projection, on WGS 84, GRS 1980 and Clarke
// 1880, the largest flattening of the Earth's ellipsoids in use.
const EllipsoidCase kReachEllipsoids[] = {
    {"WGS 84", 6378137.0, 298.257223563},
    {"GRS 1980", 6378137.0, 298.257222101},
    {"Clarke 1880", 6378249.145, 293.465},
};

constexpr double kMillimetre = 1e-3;

// eta' on the conformal sphere of (phi, lambda): tanh eta' = cos chi sin lambda.
double EtaPrime(double e, double phi, double lambda)
{
    const double chi = std::atan(std::sinh(std::asinh(std::tan(phi)) - e * std::atanh(e * std::sin(phi))));
    return std::atanh(std::cos(chi) * std::sin(lambda));
}

// Forward: every point the reach admits is within 1 mm of the exact projection, over
// latitudes 0 to 89.5 degrees (every 0.25 degree to 30, every 2.5 beyond, and a few south
// of the equator) and longitude differences 40 to 89.98 degrees every 0.02; and the
// reach is tight where the series fails: from the equator to 20 degrees of latitude the
// points at 1.05 times the reach's eta' are more than 1 mm off. Measured: the smallest
// eta' more than 1 mm off is 1.6229 on WGS 84 and GRS 1980 (22.45 degrees of latitude,
// 10,267 km of easting), 1.6147 on Clarke 1880; inside the reach the worst error is
// 0.73 mm (0.82 mm on Clarke 1880), at 1.05 times the reach (eta' 1.68) 2.1 mm or more.
TEST(TransverseMercatorOracle, MillimetreReachHoldsForward)
{
    for (const auto& c : kReachEllipsoids) {
        const GeographicLib::TransverseMercatorExact peer(c.a, 1 / c.invF, 1.0);
        const CProjectionTransverseMercator tm(c.a, 1 / c.invF);
        const double e = std::sqrt((2 - 1 / c.invF) / c.invF);
        std::vector<double> lats;
        for (double lat = -5; lat < 30; lat += 0.25) lats.push_back(lat);
        for (double lat = 30; lat < 90; lat += 2.5) lats.push_back(lat);
        double worstInside = 0, smallestBeyond = HUGE_VAL;
        for (double lat : lats)
            for (double lon = 40; lon < 89.99; lon += 0.02) {
                if (!tm.WithinMillimetre(lat / kRho, lon / kRho)) continue;
                double E = 0, N = 0;
                peer.Forward(0.0, lat, lon, E, N);
                double x = lat / kRho, y = lon / kRho;
                tm.Forward(x, y);
                worstInside = std::max(worstInside, std::hypot(x - N, y - E));
            }
        for (double lat = 0; lat <= 20; lat += 1) {
            const double beyond = 1.05 * CProjectionTransverseMercator::kMillimetreEtaPrime;
            // lambda of eta' = beyond on this parallel, by bisection
            double lo = 0, hi = 89.9999 / kRho;
            for (int i = 0; i < 60; ++i) {
                const double mid = (lo + hi) / 2;
                (EtaPrime(e, lat / kRho, mid) < beyond ? lo : hi) = mid;
            }
            EXPECT_FALSE(tm.WithinMillimetre(lat / kRho, lo)) << c.name << " " << lat;
            double E = 0, N = 0;
            peer.Forward(0.0, lat, lo * kRho, E, N);
            double x = lat / kRho, y = lo;
            tm.Forward(x, y);
            smallestBeyond = std::min(smallestBeyond, std::hypot(x - N, y - E));
        }
        std::printf("%s: inside the reach worst %.3g m; 5%% beyond it at least %.3g m\n", c.name, worstInside,
                    smallestBeyond);
        EXPECT_LT(worstInside, kMillimetre) << c.name;
        EXPECT_GT(smallestBeyond, kMillimetre) << c.name;
    }
}

// Inverse: every (x, y) the reach admits, northings from the equator to the pole in 100
// steps and eastings to 14,000 km every 10 km, inverts within 1 mm on the ground of the
// exact projection's; and 5% beyond the reach (y = 12,810 km) every northing is more than
// 1 mm off. Measured: the smallest easting more than 1 mm off is 12,385 km on WGS 84
// (near the equator; 12,490 km near the pole), 12,326 km on Clarke 1880; inside the
// reach the worst error is 0.69 mm (0.77 mm on Clarke 1880), at 1.05 times the reach
// 1.9 mm or more.
TEST(TransverseMercatorOracle, MillimetreReachHoldsInverse)
{
    for (const auto& c : kReachEllipsoids) {
        const GeographicLib::TransverseMercatorExact peer(c.a, 1 / c.invF, 1.0);
        const CProjectionTransverseMercator tm(c.a, 1 / c.invF);
        double unused = 0, pole = 0;
        peer.Forward(0.0, 90.0, 0.0, unused, pole);
        const auto groundError = [&](double x, double y) {
            double lat = 0, lon = 0;
            peer.Reverse(0.0, y, x, lat, lon);
            double phi = x, lambda = y;
            tm.Inverse(phi, lambda);
            return std::hypot(c.a * (phi - lat / kRho), c.a * std::cos(lat / kRho) * (lambda - lon / kRho));
        };
        double worstInside = 0, smallestBeyond = HUGE_VAL;
        for (int i = 0; i <= 100; ++i) {
            const double x = pole * i / 100;
            for (double y = 0; y <= 1.4e7; y += 1e4)
                if (tm.WithinMillimetreInverse(x, y)) worstInside = std::max(worstInside, groundError(x, y));
            const double beyond = 1.05 * CProjectionTransverseMercator::kMillimetreEasting;
            EXPECT_FALSE(tm.WithinMillimetreInverse(x, beyond)) << c.name << " " << x;
            smallestBeyond = std::min(smallestBeyond, groundError(x, beyond));
        }
        EXPECT_TRUE(tm.WithinMillimetreInverse(pole, 0)) << c.name;
        EXPECT_FALSE(tm.WithinMillimetreInverse(pole + 0.01, 0)) << c.name;
        std::printf("%s: inside the reach worst %.3g m; 5%% beyond it at least %.3g m\n", c.name, worstInside,
                    smallestBeyond);
        EXPECT_LT(worstInside, kMillimetre) << c.name;
        EXPECT_GT(smallestBeyond, kMillimetre) << c.name;
    }
}

#else

TEST(TransverseMercatorOracle, NeedsGeographicLib)
{
    PEER_MISSING("GeographicLib not found at configure time: the transverse Mercator cross-checks are skipped");
}

#endif

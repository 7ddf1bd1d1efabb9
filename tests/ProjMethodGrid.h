// SPDX-License-Identifier: MIT
// The grid walk of the projection methods' cross-checks against PROJ
// (tests/oracle_<method>.cpp): at every point of a grid of latitudes and longitude
// differences, in degrees, a method's forward against PROJ's, its inverse of PROJ's plane
// point against the grid point and against PROJ's inverse of that plane point, and its own
// round trips; the largest difference of each kind is kept with the grid point where it
// fell. A method here is a class with Forward(north, east) and Inverse(north, east) in
// place, radians and metres, 1 on success. Included only where GEOCONV_HAVE_PROJ is set.
#pragma once

#include "ProjMethodPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// A grid point, degrees: the latitude and the longitude from the central meridian.
struct GridPoint {
    double lat, dLon;
};

inline std::ostream& operator<<(std::ostream& os, const GridPoint& p) { return os << p.lat << ", " << p.dLon; }

// The values of the loop for (v = first; v <= last + slack; v += step), summed as it sums
// them.
inline std::vector<double> GridSteps(double first, double last, double step, double slack = 0)
{
    std::vector<double> v;
    for (double x = first; x <= last + slack; x += step) v.push_back(x);
    return v;
}

// value(i) for i = from .. to.
template <class Value>
std::vector<double> GridIndexed(int from, int to, Value value)
{
    std::vector<double> v;
    for (int i = from; i <= to; ++i) v.push_back(value(i));
    return v;
}

// Every latitude with every longitude difference, latitude by latitude.
inline std::vector<GridPoint> GridOf(const std::vector<double>& lats, const std::vector<double>& dLons)
{
    std::vector<GridPoint> grid;
    for (double lat : lats)
        for (double dLon : dLons) grid.push_back({lat, dLon});
    return grid;
}

// The points of grid for which keep(point) holds.
template <class Keep>
std::vector<GridPoint> GridWhere(std::vector<GridPoint> grid, Keep keep)
{
    grid.erase(std::remove_if(grid.begin(), grid.end(), [&keep](const GridPoint& p) { return !keep(p); }), grid.end());
    return grid;
}

// |a - b|, infinite where either is NaN: a point one side gives and the other does not
// is as far off as a point can be.
inline double DifferenceOf(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::isnan(d) ? HUGE_VAL : d;
}

// The difference, degrees, of (phi, dLambda) in radians from (lat, dLon) in degrees: the
// larger of the latitude's and the longitude's, the longitude's reduced to +-180 degrees
// and, where weighed, times cos lat (degrees of arc on the ground: near the poles a
// longitude is worth less). NaN on either side is an infinite difference.
inline double AngleDifference(double phi, double dLambda, double lat, double dLon, bool weighLongitude)
{
    constexpr double kRho = 57.29577951308232;  // degrees per radian
    double longitude = std::fabs(std::remainder(dLambda * kRho - dLon, 360.0));
    if (weighLongitude) longitude *= std::cos(lat / kRho);
    return std::max(DifferenceOf(phi * kRho, lat), std::isnan(longitude) ? HUGE_VAL : longitude);
}

// The largest difference of one kind over a grid and the grid point where it fell.
struct LargestDifference {
    double value = 0;
    GridPoint at{std::nan(""), std::nan("")};

    // difference at p; NaN counts as infinite.
    void Note(double difference, const GridPoint& p)
    {
        if (std::isnan(difference)) difference = HUGE_VAL;
        if (difference > value) {
            value = difference;
            at = p;
        }
    }
};

inline std::ostream& operator<<(std::ostream& os, const LargestDifference& d)
{
    return os << d.value << " (at " << d.at << ")";
}

// The largest differences over a grid.
struct GridDifferences {
    LargestDifference forward;             // metres: |dN| or |dE| of our forward from PROJ's
    LargestDifference inverseOfPeer;       // degrees: our inverse of PROJ's plane point from the grid point
    LargestDifference inverseAgainstPeer;  // degrees: the same from PROJ's inverse of that plane point
    LargestDifference roundTrip;           // degrees: our inverse of our forward from the grid point
    LargestDifference planeRoundTrip;      // metres: our forward of that inverse from our forward
    int points = 0;                        // the grid points compared
};

// How a grid is walked.
struct GridWalk {
    std::string what;    // the case, for the messages
    double lambda0 = 0;  // degrees: PROJ's longitude of the central meridian
    // PROJ's longitude of a grid point, radians; unset: (lambda0 + dLon) / rho.
    std::function<double(const GridPoint& p)> peerLongitude;
    bool weighLongitude = false;  // angles' longitude differences times cos lat
    // PROJ's two plane values (first, second) in our (north, east) slots; unset: north =
    // second, east = first (PROJ's easting and northing).
    std::function<void(double first, double second, double& north, double& east)> peerAxes;
    // Whether the point is compared, given PROJ's plane point in our slots; unset: all.
    std::function<bool(const GridPoint& p, double north, double east)> keep;
};

// The grid through the method and PROJ. Every call of the method must succeed (its
// status 1) but the inverse of the plane round trip, whose point may lie outside the
// domain when the forward's does not.
template <class Method>
GridDifferences CompareOverGrid(const Method& method, const ProjMethodPeer& peer, const std::vector<GridPoint>& grid,
                                const GridWalk& walk)
{
    constexpr double kRho = 57.29577951308232;  // degrees per radian
    GridDifferences w;
    for (const GridPoint& p : grid) {
        double first = 0, second = 0;
        const double lon = walk.peerLongitude ? walk.peerLongitude(p) : (walk.lambda0 + p.dLon) / kRho;
        peer.Forward(lon, p.lat / kRho, first, second);
        double peerNorth = second, peerEast = first;
        if (walk.peerAxes) walk.peerAxes(first, second, peerNorth, peerEast);
        if (walk.keep && !walk.keep(p, peerNorth, peerEast)) continue;
        ++w.points;
        double north = p.lat / kRho, east = p.dLon / kRho;
        EXPECT_EQ(method.Forward(north, east), 1) << walk.what << ": forward at " << p;
        w.forward.Note(std::max(DifferenceOf(north, peerNorth), DifferenceOf(east, peerEast)), p);

        double phi = peerNorth, dLambda = peerEast;
        EXPECT_EQ(method.Inverse(phi, dLambda), 1) << walk.what << ": inverse of PROJ's point at " << p;
        w.inverseOfPeer.Note(AngleDifference(phi, dLambda, p.lat, p.dLon, walk.weighLongitude), p);
        double peerLon = 0, peerLat = 0;
        peer.Inverse(first, second, peerLon, peerLat);
        w.inverseAgainstPeer.Note(
            AngleDifference(phi, dLambda, peerLat * kRho, peerLon * kRho - walk.lambda0, walk.weighLongitude), p);

        double planeNorth = north, planeEast = east;
        method.Inverse(planeNorth, planeEast);
        method.Forward(planeNorth, planeEast);
        w.planeRoundTrip.Note(std::max(DifferenceOf(planeNorth, north), DifferenceOf(planeEast, east)), p);

        EXPECT_EQ(method.Inverse(north, east), 1) << walk.what << ": round trip at " << p;
        w.roundTrip.Note(AngleDifference(north, east, p.lat, p.dLon, walk.weighLongitude), p);
    }
    return w;
}

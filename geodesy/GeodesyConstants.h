// SPDX-License-Identifier: MIT
// Constants shared by the geodetic models and the stages built on them: angle units,
// the iteration tolerance and caps, and the ellipsoids the library writes by itself.
// Angles in radians unless the name says otherwise; lengths in metres.
#pragma once

#include <cstdint>

namespace geoconv {

// Angle units.
constexpr double kRho = 57.29577951308232;         // degrees per radian
constexpr double kSecondsPerDegree = 3600.0;       // seconds of arc per degree
constexpr double kHalfTurnDegrees = 180.0;         // degrees in half a turn
constexpr double kPi = 3.141592653589793;          // half a turn
constexpr double kHalfPi = 1.5707963267948966;     // pi / 2
constexpr double kQuarterPi = 0.7853981633974483;  // pi / 4

// Iterations: every one stops when its correction falls below the tolerance, at its
// cap, or at once when the correction is not a number.
constexpr double kTolerance = 1e-10;                           // radians (or tangent units)
constexpr std::int32_t kMaxFootpointCorrections = 100000000;   // meridian-arc inverse
constexpr std::int32_t kMaxGeocentricCorrections = 100000000;  // latitude from X, Y, Z
constexpr std::int32_t kMaxLambertCorrections = 1000;          // isometric-latitude inverse
constexpr double kLambertOverRelaxation = 1.3;                 // factor on each Lambert correction

// Ellipsoids written by the library itself (semi-major axis and inverse flattening).
constexpr double kKrasovskyA = 6378245.0;  // default of CEllipsoid, China-1954
constexpr double kKrasovskyInvF = 298.3;
constexpr double kChina1980A = 6378137.0;  // default of the Gauss-Krueger kernel
constexpr double kChina1980InvF = 298.257;
constexpr double kWgs84A = 6378137.0;
constexpr double kWgs84InvF = 298.257223563;
constexpr double kWgs72A = 6378135.0;
constexpr double kWgs72InvF = 298.26;

}  // namespace geoconv

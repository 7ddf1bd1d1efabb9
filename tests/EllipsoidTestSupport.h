// For the reference ellipsoid's tests: its protected kernels made callable, and the
// constants the cases are written with.
#pragma once

#include <geoconv/geodesy/Ellipsoid.h>

#include <limits>

namespace ellipsoid_test {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Exposes the protected kernels of the ellipsoid.
class TestEllipsoid : public CEllipsoid {
public:
    using CEllipsoid::arc_length_of_meridian;
    using CEllipsoid::arc_length_of_meridian_reverse;
    using CEllipsoid::FootpointLatitude;
    using CEllipsoid::PlainFootpointLatitude;    // the reference the footpoint is tested against
};

}  // namespace ellipsoid_test

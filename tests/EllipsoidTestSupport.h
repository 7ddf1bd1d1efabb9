// SPDX-License-Identifier: MIT
// For the reference ellipsoid's tests: its protected kernels made callable, and the
// constants the cases are written with.
#pragma once

#include <geoconv/geodesy/Ellipsoid.h>

#include <cmath>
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

    // The footpoint iteration as plainly written, with the standard sine: the reference
    // FootpointLatitude is tested against. From b = q / A each new estimate is
    //   b' = (q + (B/2) sin 2b - (C/4) sin 4b + (D/6) sin 6b) / A,
    // until the step to it falls below the tolerance (that estimate is not taken) or
    // after 1000 estimates.
    double PlainFootpointLatitude(double X) const
    {
        const double q = X / ((1 - m_dE2) * m_dSemiMajor);
        double b = q / m_dArcA;
        for (int n = 0; n < 1000; ++n) {
            const double next = (q
                                 - (-(m_dArcB / 2) * std::sin(2 * b) + (m_dArcC / 4) * std::sin(4 * b)
                                    - (m_dArcD / 6) * std::sin(6 * b)))
                                / m_dArcA;
            if (!(std::fabs(next - b) >= m_dTolerance))  // also ends on NaN
                break;
            b = next;
        }
        return b;
    }
};

}  // namespace ellipsoid_test

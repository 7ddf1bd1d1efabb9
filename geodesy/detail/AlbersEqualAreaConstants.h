// SPDX-License-Identifier: MIT
// Internal to the library: the constants of the Albers equal-area kernel
// (geodesy/detail/AlbersEqualAreaKernel.h), plain data derived once from MethodParameters
// (EPSG 9822) by CProjectionAlbersEqualArea, with the symbols of IOGP's Guidance Note 7-2.
// Lengths in metres, angles in radians.
#pragma once

#include <geoconv/geodesy/MethodParameters.h>

namespace geoconv {

constexpr double kAlbersLatitudeTolerance = 1e-12;  // radians, the inverse's Newton steps
constexpr int kMaxAlbersLatitudeSteps = 10;         // their cap (one or two reach the tolerance)
// Within this cos phi of a pole the series' latitude is kept: it is exact to 1e-13 rad
// there, and Newton's step divides by cos phi.
constexpr double kAlbersPoleCosine = 1e-4;
// alpha' beyond the pole's value by this relative amount (about 4e-6 m beyond the pole's
// arc) still gives the pole, the rounding of the pole's own image; farther out the point
// lies outside the projection.
constexpr double kAlbersPoleSlack = 1e-12;

struct AlbersEqualAreaConstants {
    double a;          // semi-major axis
    double e;          // eccentricity (0: a sphere)
    double e2;         // e^2
    double n;          // cone constant; negative for a cone opening towards the south
    double C;          // m1^2 + n alpha1
    double rho0;       // radius of the parallel of the false origin (GN7-2's rho0)
    double sign;       // +1 where n > 0, -1 where n < 0: the sign of atan2's arguments
    double alphaPole;  // alpha at the north pole, 1 - ((1 - e^2) / (2e)) ln((1 - e) / (1 + e)) (2 on a sphere)
    double beta2, beta4, beta6;  // the latitude from beta': phi = beta' + beta2 sin 2beta' + ...
    double falseEasting;         // EF
    double falseNorthing;        // NF
};

}  // namespace geoconv

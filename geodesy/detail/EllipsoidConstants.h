// Internal to the library: the constants of one ellipsoid as the kernels take them
// (geodesy/detail/MeridianArcKernel.h and the kernels built on it), plain data read off a
// CEllipsoid by the point pipeline at each call and by the batch plan once per call.
// Angles in radians, lengths in metres.
#pragma once

namespace geoconv {

struct EllipsoidConstants {
    double a;                          // semi-major axis
    double f;                          // flattening
    double e2;                         // first eccentricity squared, 2f - f^2
    double arcA, arcB, arcC, arcD;     // meridian-arc coefficients (to e^8)
    double tolerance;                  // of the iterations, radians
    double footpointScale;             // 1 / ((1 - e2) a A): the footpoint's q / A per metre of arc
};

}  // namespace geoconv

// SPDX-License-Identifier: MIT
// Internal to the library: the constants the kernels over lane types take (geodesy/detail/
// *Kernel.h), plain data read off the library's objects by the point pipeline at each call
// and by the batch plan once per call. Angles in radians, lengths in metres.
#pragma once

namespace geoconv {

// One ellipsoid (CEllipsoid's fields and the footpoint's scale derived from them).
struct EllipsoidConstants {
    double a;                       // semi-major axis
    double f;                       // flattening
    double e2;                      // first eccentricity squared, 2f - f^2
    double arcA, arcB, arcC, arcD;  // meridian-arc coefficients (to e^8)
    double tolerance;               // of the iterations, radians
    double footpointScale;          // 1 / ((1 - e2) a A): the footpoint's q / A per metre of arc
};

// A geocentric datum transformation (CConversionParameter of type 1 or 2): the shift, the
// rotations about the axes in radians, and the scale m = 1 + k.
struct HelmertConstants {
    double dX, dY, dZ;  // metres
    double eX, eY, eZ;  // radians
    double m;
};

// A geodetic datum route (CConversionParameter of types 3 to 6): the record's type and
// values (rotations in radians), the target's shape, the differences of the shapes
// (target minus source), and the source's meridian-arc coefficients.
struct GeodeticDatumConstants {
    int type;
    double dX, dY, dZ;              // metres
    double eX, eY, eZ;              // radians
    double k;                       // scale
    double a, f, e2;                // target ellipsoid
    double da, de2, df;             // target minus source
    double arcA, arcB, arcC, arcD;  // source ellipsoid
};

// One Lambert cone (CProjectionLambert's fields): its ellipsoid and the cone from Create.
struct LambertConstants {
    double a;          // semi-major axis
    double f;          // flattening
    double e2;         // first eccentricity squared
    double tolerance;  // of the latitude iteration, radians
    double n;          // cone constant
    double aF;         // radius factor a F
    double rho0;       // radius of the latitude of origin
};

}  // namespace geoconv

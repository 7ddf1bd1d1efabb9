// SPDX-License-Identifier: MIT
// Internal to the library: the constants of the Mercator kernel (geodesy/detail/
// MercatorKernel.h), plain data derived once from a method's parameters by
// CProjectionMercatorVariantA (EPSG method 9804), CProjectionMercatorVariantB (9805) and
// CProjectionPseudoMercator (1024), which share the kernel: variant B is variant A with
// the scale factor of its standard parallel, the pseudo-Mercator variant A with e = 0
// and k0 = 1 on the semi-major axis. Lengths in metres, angles in radians.
#pragma once

#include <geoconv/geodesy/MethodParameters.h>

namespace geoconv {

constexpr int kMercatorLatitudeTerms = 4;  // sin 2chi .. sin 8chi

struct MercatorConstants {
    double a;    // semi-major axis
    double e;    // eccentricity (0: the sphere, the pseudo-Mercator)
    double k0;   // scale factor on the equator
    double ak0;  // a k0
    double FE;   // false easting
    double FN;   // false northing
    // phi = chi + sum_j c_j sin(2 j chi), j = 1 .. 4: the terms of the conformal latitude
    // chi to e^8 (0 on a sphere).
    double chiToPhi[kMercatorLatitudeTerms];
};

namespace mercator {

// The constants of the Mercator formulas on the ellipsoid (a, f) with the scale factor k0
// on the equator and the false origin (FE, FN); no check (the classes check first).
MercatorConstants ConstantsOf(double a, double f, double k0, double FE, double FN);
// The same, every field NaN: the kernel then gives NaN for every point.
MercatorConstants Unusable();
// What the three methods refuse alike: a shape that is no usable shape, a longitude of
// natural origin or a false origin that is not finite; nullptr when none.
const char* SharedRefusal(const MethodParameters& p);

}  // namespace mercator
}  // namespace geoconv

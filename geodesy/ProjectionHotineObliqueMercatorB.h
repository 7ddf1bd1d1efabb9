// SPDX-License-Identifier: MIT
// Hotine oblique Mercator, variant B (EPSG method 9815; IOGP Guidance Note 7-2, "Oblique
// Mercator"): the conformal oblique cylinder whose initial line crosses the projection
// centre at the azimuth alphaC, the grid rotated from the rectified one by gammaC, with
// the easting and northing EC, NC at the projection centre itself. The azimuth of 90
// degrees with gammaC = 90 degrees (the Hungarian and Swiss grids) is a case of it.
//
// Parameters (geoconv::MethodParameters): a, f; latitudeOfOrigin = phiC and centralMeridian
// = lambdaC, the projection centre; azimuth = alphaC, of the initial line at the centre;
// rectifiedGridAngle = gammaC; scaleFactor = kC, on the initial line; falseEasting and
// falseNorthing = EC, NC, the coordinates of the projection centre. Angles in radians,
// lengths in metres. The caller subtracts lambdaC from the longitude before the forward
// call and adds it after the inverse call.
//
// Axes: north = N, east = E of the skew grid (gammaC = 0: north along the initial line).
//
// Domain: every latitude, poles included, but the two points 90 degrees from the initial
// line on the conformal sphere (where the scale is infinite); NaN results beyond. The
// inverse loses accuracy about the poles: 0.1 m at a pole, 0.09 mm 100 m from it, 6 um
// at 1 km (the rounding of U' near +-1, geodesy/detail/HotineObliqueMercatorKernel.h).
// Unusable: an ellipsoid that is no usable shape, a parameter that is no finite number,
// |phiC| >= 90 degrees, kC <= 0.
//
// Accuracy, measured against PROJ 9.1's omerc (and somerc for the azimuth of 90 degrees)
// over +-8 degrees of latitude and +-10 degrees of longitude about the centre of systems
// on seven ellipsoids and a sphere, both hemispheres, azimuths in every quadrant
// (tests/oracle_hotine_oblique_mercator.cpp): forward within 7.5e-9 m, inverse within
// 3.8e-13 degrees, round trip within 4.0e-8 m.
//
// Floating point: IEEE 754 binary64, round to nearest, no -ffast-math, no contraction into
// fused multiply-adds; the results follow the C library's functions.
#pragma once

#include <geoconv/geodesy/MethodConstantsHolder.h>
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/platform/Export.h>

namespace geoconv {
struct HotineObliqueMercatorConstants;
}

class GEOCONV_API CProjectionHotineObliqueMercatorB
    : public CMethodConstantsHolder<geoconv::HotineObliqueMercatorConstants> {
public:
    explicit CProjectionHotineObliqueMercatorB(const geoconv::MethodParameters& parameters);

    // Forward: north = phi and east = lambda - lambdaC (reduced to [-pi, pi]) become the
    // northing N and easting E. Returns 1, or 0 with NaN in both outside the domain, for
    // NaN in, or when the method is unusable.
    int Forward(double& north, double& east) const;
    // Inverse: N and E become phi and lambda - lambdaC (not reduced); 1, or 0 as above.
    int Inverse(double& north, double& east) const;
};

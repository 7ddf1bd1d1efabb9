// SPDX-License-Identifier: MIT
// Lambert azimuthal equal-area projection (EPSG method 9820; IOGP Guidance Note 7-2)
// on an ellipsoid, through the authalic latitude, in its oblique,
// equatorial and polar aspects; on a sphere (f = 0) the spherical formulas (EPSG
// method 1027). Reads a, f, latitudeOfOrigin (phi0, the centre's latitude; within 1e-10
// rad of +-pi/2 the polar aspect), centralMeridian (lambda0, checked only: the caller
// subtracts it before a forward call and adds it after an inverse call), falseEasting
// and falseNorthing of MethodParameters. Angles in radians, lengths in metres; north is
// the northing N, east the easting E, false origin included.
//
// Accuracy, measured against PROJ 9.1's laea (tests/oracle_lambert_azimuthal_equal_
// area.cpp): forward within 3.3e-7 m over the hemisphere about the centre and 7.4e-7 m
// beyond it, PROJ's rounding (against the formulas evaluated with 40 digits: 9.1e-9 m
// and 1.0e-7 m); the inverse returns the point of PROJ's forward within 2.2e-12 degrees
// over that hemisphere and 5.7e-11 degrees beyond (the latitude by Newton steps to
// 1e-12 rad; PROJ's inverse, a series to e^6, is 1.42e-8 degrees, 1.6 mm, off). Near the
// poles the digits are kept: one metre from a pole within a nanometre.
//
// Domain: forward |phi| <= pi/2 and finite longitude differences, except the antipode
// of the centre, whose image is the whole rim of the disc of radius 2 Rq: a point
// within about 1.4e-5 rad (90 m) of it gives NaN in both results and returns 0. Inverse:
// the inside of the disc short of that ring; beyond it NaN and 0. NaN gives NaN and
// returns 0. Unusable parameters (Refusal) make every call return 0 with NaN results.
//
// Floating point: IEEE 754 binary64, round to nearest, no contraction into fused
// multiply-adds; the results follow the C library's sin, cos, asin, atan2 and log.
#pragma once

#include <geoconv/geodesy/MethodConstantsHolder.h>
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/platform/Export.h>

namespace geoconv {
struct LambertAzimuthalEqualAreaConstants;
}

class GEOCONV_API CProjectionLambertAzimuthalEqualArea
    : public CMethodConstantsHolder<geoconv::LambertAzimuthalEqualAreaConstants> {
public:
    explicit CProjectionLambertAzimuthalEqualArea(const geoconv::MethodParameters& parameters);

    // Forward: north = phi and east = lambda - lambda0 become N and E. Returns 1, or 0
    // with NaN in both outside the domain or when unusable.
    int Forward(double& north, double& east) const;
    // Inverse: north = N and east = E become phi and lambda - lambda0 (in [-pi, pi]).
    int Inverse(double& north, double& east) const;
};

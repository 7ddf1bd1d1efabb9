// SPDX-License-Identifier: MIT
// Mercator (variant A, EPSG method 9804; IOGP Guidance Note 7-2, Mercator) on an
// ellipsoid or a sphere: the normal aspect, conformal, its scale k0 on the equator.
// Reads a, f, latitudeOfOrigin (phi0: the equator, 0), centralMeridian (lambda0, checked
// only: the caller subtracts it before a forward call and adds it after an inverse call),
// scaleFactor (k0), falseEasting and falseNorthing of MethodParameters. Angles in
// radians, lengths in metres; north is the northing N, east the easting E, false origin
// included.
//
// Accuracy, measured against PROJ 9.1's merc +k_0 (tests/oracle_mercator.cpp): forward
// within 3.7e-8 m to 89 degrees of latitude, the inverse within 1.12e-10 degrees (the
// e^8 series of the latitude, 12 micrometres on the ground on WGS 84; exact on a sphere).
//
// Domain: forward |phi| < pi/2: a pole has no finite northing, so phi = +-pi/2 (and
// beyond) gives NaN in both results and returns 0; the longitude difference is taken as
// is. Inverse: every finite point. NaN gives NaN and returns 0. Unusable parameters
// (Refusal) make every call return 0 with NaN results.
//
// Floating point: IEEE 754 binary64, round to nearest, no contraction into fused
// multiply-adds; the results follow the C library's sin, cos, tan, atan, exp, log, pow.
#pragma once

#include <geoconv/geodesy/MethodConstantsHolder.h>
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/platform/Export.h>

namespace geoconv {
struct MercatorConstants;
}

class GEOCONV_API CProjectionMercatorVariantA : public CMethodConstantsHolder<geoconv::MercatorConstants> {
public:
    explicit CProjectionMercatorVariantA(const geoconv::MethodParameters& parameters);

    // Forward: north = phi and east = lambda - lambda0 become N and E. Returns 1, or 0
    // with NaN in both outside the domain or when unusable.
    int Forward(double& north, double& east) const;
    // Inverse: north = N and east = E become phi and lambda - lambda0 (not reduced).
    int Inverse(double& north, double& east) const;
};

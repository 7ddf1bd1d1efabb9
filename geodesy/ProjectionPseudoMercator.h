// SPDX-License-Identifier: MIT
// Popular Visualisation Pseudo-Mercator (EPSG method 1024; IOGP Guidance Note 7-2):
// the spherical Mercator formulas on the semi-major axis of the side's ellipsoid, the
// geodetic latitude taken as is (neither conformal nor of a sphere's datum), k0 = 1.
// Reads a, f (checked only: the formulas take a alone),
// latitudeOfOrigin (phi0: the equator, 0), centralMeridian (lambda0, checked only: the
// caller subtracts it before a forward call and adds it after an inverse call),
// falseEasting and falseNorthing of MethodParameters; scaleFactor is ignored. Angles in
// radians, lengths in metres; north is the northing N, east the easting E, false origin
// included.
//
// Accuracy, measured against PROJ 9.1's webmerc (tests/oracle_mercator.cpp): forward
// within 3.7e-8 m to 89 degrees of latitude; the inverse is the closed formula
// phi = pi/2 - 2 atan(exp((FN - N) / a)), within 4.3e-14 degrees of PROJ's.
//
// Domain: forward |phi| < pi/2: a pole has no finite northing, so phi = +-pi/2 (and
// beyond) gives NaN in both results and returns 0 (the usual square map stops at
// 85.06 degrees; that is the caller's choice, not a limit of the method). Inverse:
// every finite point. NaN gives NaN and returns 0. Unusable parameters (Refusal) make
// every call return 0 with NaN results.
//
// Floating point: IEEE 754 binary64, round to nearest, no contraction into fused
// multiply-adds; the results follow the C library's tan, atan, exp and log.
#pragma once

#include <geoconv/geodesy/MethodConstantsHolder.h>
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/platform/Export.h>

namespace geoconv {
struct MercatorConstants;
}

class GEOCONV_API CProjectionPseudoMercator : public CMethodConstantsHolder<geoconv::MercatorConstants> {
public:
    explicit CProjectionPseudoMercator(const geoconv::MethodParameters& parameters);

    // Forward: north = phi and east = lambda - lambda0 become N and E. Returns 1, or 0
    // with NaN in both outside the domain or when unusable.
    int Forward(double& north, double& east) const;
    // Inverse: north = N and east = E become phi and lambda - lambda0 (not reduced).
    int Inverse(double& north, double& east) const;
};

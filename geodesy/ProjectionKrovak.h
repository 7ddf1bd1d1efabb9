// SPDX-License-Identifier: MIT
// Krovak oblique conformal conic (EPSG method 9819; IOGP Guidance Note 7-2, "Krovak"):
// the ellipsoid on the Gauss conformal sphere of the projection centre, the sphere on a
// cone whose axis is the meridian of lambda0 tilted by the co-latitude alphaC, scale kP on
// the pseudo standard parallel phiP of the cone. The method's own axes point south and
// west: the southing Xp and the westing Yp, both positive in the area of use.
//
// Parameters (geoconv::MethodParameters): a, f; latitudeOfOrigin = phiC, the latitude of
// the projection centre; centralMeridian = lambda0, the longitude of origin (of S-JTSK:
// 42 deg 30' east of Ferro, 24 deg 50' east of Greenwich; the caller deals with the prime
// meridian and subtracts lambda0 before the forward call, adds it after the inverse
// call); azimuth = alphaC, the co-latitude of the cone axis; standardParallel1 = phiP, the
// pseudo standard parallel; scaleFactor = kP, on it; falseEasting = FE, added to the
// westing, falseNorthing = FN, added to the southing. Angles in radians, lengths in metres.
//
// Axes: north = the southing Xp + FN, east = the westing Yp + FE (the method's X and Y).
//
// Domain: the pseudo-longitude on the cone and the longitude difference on the sphere
// within +-90 degrees (S-JTSK: all of Europe south of the cone's apex at 59.76 degrees
// N), the apex included; NaN results beyond. Unusable: an ellipsoid that is no usable
// shape, a parameter that is no finite number, |phiC| >= 90 degrees, phiP outside
// (0, 90) degrees, kP <= 0.
//
// Accuracy, measured against PROJ 9.1's krovak (tests/oracle_krovak.cpp) on Bessel 1841
// with the alphaC and phiP of S-JTSK (which PROJ fixes) over 44 to 56 degrees of latitude
// and -16 to +8 degrees of longitude about lambda0, three parameter sets: forward within
// 2.7e-8 m, inverse within 1.8e-13 degrees, round trip within 2.9e-8 m. Other ellipsoids,
// alphaC and phiP are held to the round trip and to conformality (tests/test_krovak.cpp).
//
// Floating point: IEEE 754 binary64, round to nearest, no -ffast-math, no contraction into
// fused multiply-adds; the results follow the C library's functions.
#pragma once

#include <geoconv/geodesy/MethodConstantsHolder.h>
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/platform/Export.h>

namespace geoconv {
struct KrovakConstants;
}

class GEOCONV_API CProjectionKrovak : public CMethodConstantsHolder<geoconv::KrovakConstants> {
public:
    explicit CProjectionKrovak(const geoconv::MethodParameters& parameters);

    // Forward: north = phi and east = lambda - lambda0 (reduced to [-pi, pi]) become
    // the southing Xp (in north) and the westing Yp (in east). Returns 1, or 0 with NaN in both
    // outside the domain, for NaN in, or when the method is unusable.
    int Forward(double& north, double& east) const;
    // Inverse: the southing Xp (in north) and the westing Yp (in east) become phi and lambda -
    // lambda0 (not reduced); 1, or 0 as above.
    int Inverse(double& north, double& east) const;
};

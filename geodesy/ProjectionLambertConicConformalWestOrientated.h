// SPDX-License-Identifier: MIT
// Lambert Conic Conformal (West Orientated), EPSG method 9826 (IOGP Guidance Note 7-2):
// the cone of Lambert Conic Conformal (1SP) with the axes positive north and west, as in
// older mapping of Denmark and Greenland: the westing W = FE - r sin(theta), where FE
// acts as a false westing; the northing as in the 1SP form.
// Reads from MethodParameters: a, f, latitudeOfOrigin (phi0), scaleFactor (k0),
// falseEasting (FE, the westing at the natural origin), falseNorthing (FN); the caller
// subtracts centralMeridian (lambda0) before Forward and adds it after Inverse. Angles in
// radians, lengths in metres; north is the northing N, east holds the westing W.
//
// Domain: a cone on either side of the equator (phi0 < 0 opens towards the south, with
// its apex over the south pole). Forward: |phi| <= pi/2 except the pole opposite the
// apex; lambda - lambda0 within [-pi, pi]. Inverse: every finite plane point; the apex
// gives its pole with lambda - lambda0 = 0; a point outside the cone's sector gives
// |lambda - lambda0| beyond pi, which the caller reduces. Outside the domain, at an
// infinity or a NaN, both results are NaN and the call returns 0.
//
// Refused (IsUsable false, Refusal says why, every call returns 0 with NaN results): no
// usable ellipsoid (CEllipsoid::IsUsableShape), phi0 on the equator (no cone) or at or
// beyond a pole, k0 not positive, a parameter that is no finite number.
//
// Accuracy, measured against PROJ 9.1's lcc (+lat_1 = +lat_0 = phi0, +k_0 = k0, with
// +x_0 = -FE and +axis=wnu, which negates its easting: PROJ has no form of its own) over
// latitudes from 80 degrees on the far side of the equator to 89 on the apex's side and
// the whole longitude range, tests/oracle_lambert_conic_conformal.cpp: forward within
// 2.6e-7 m where the coordinates reach 5e7 m far beyond the equator (2.6e-8 m within 30
// degrees of the standard parallels), inverse within 4.7e-13 degrees; a round trip
// returns within 3.8e-13 degrees (the latitude iteration stops below 1e-12 rad).
//
// Floating point: IEEE 754 binary64, round to nearest, no -ffast-math, no contraction
// into fused multiply-adds; the results follow the C library's sin, cos, tan, atan,
// atan2 and pow.
#pragma once

#include <geoconv/geodesy/MethodConstantsHolder.h>
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/platform/Export.h>

namespace geoconv {
struct LambertConicConformalConstants;
}

class GEOCONV_API CProjectionLambertConicConformalWestOrientated
    : public CMethodConstantsHolder<geoconv::LambertConicConformalConstants> {
public:
    explicit CProjectionLambertConicConformalWestOrientated(const geoconv::MethodParameters& parameters);

    // Forward: phi and lambda - lambda0 become N and W. Returns 1, or 0 (NaN results).
    int Forward(double& north, double& east) const;
    // Inverse: N and W become phi and lambda - lambda0. Returns 1, or 0 (NaN results).
    int Inverse(double& north, double& east) const;
};

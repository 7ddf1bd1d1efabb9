// SPDX-License-Identifier: MIT
// Lambert Conic Conformal (2SP), EPSG method 9802 (IOGP Guidance Note 7-2): the conformal
// cone secant to the standard parallels phi1 and phi2 (scale 1 on both), or tangent to
// phi1 where the two are equal.
// Reads from MethodParameters: a, f, latitudeOfOrigin (phiF, the latitude of the false
// origin), standardParallel1 (phi1), standardParallel2 (phi2), falseEasting and
// falseNorthing (EF, NF, at the false origin); the caller subtracts centralMeridian
// (lambdaF) before Forward and adds it after Inverse. Angles in radians, lengths in
// metres; north is the northing N, east the easting E, both with the false origin's values.
//
// Domain: a cone on either side of the equator (phi1 + phi2 < 0 opens towards the south,
// with its apex over the south pole), the parallels on one side of the equator or on
// both. Forward: |phi| <= pi/2 except the pole opposite the apex; lambda - lambdaF within
// [-pi, pi]. Inverse: every finite plane point; the apex gives its pole with
// lambda - lambdaF = 0; a point outside the cone's sector gives |lambda - lambdaF| beyond
// pi, which the caller reduces. Outside the domain, at an infinity or a NaN, both results
// are NaN and the call returns 0.
//
// Refused (IsUsable false, Refusal says why, every call returns 0 with NaN results): no
// usable ellipsoid (CEllipsoid::IsUsableShape), standard parallels on opposite sides of
// the equator at equal distance (phi1 = -phi2: no cone), a standard parallel at or beyond
// a pole, phiF beyond a pole or at the pole opposite the apex, a parameter that is no
// finite number.
//
// Accuracy, measured against PROJ 9.1's lcc (+lat_0 = phiF, +lat_1, +lat_2) over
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

class GEOCONV_API CProjectionLambertConicConformal2SP
    : public CMethodConstantsHolder<geoconv::LambertConicConformalConstants> {
public:
    explicit CProjectionLambertConicConformal2SP(const geoconv::MethodParameters& parameters);

    // Forward: phi and lambda - lambda0 become N and E. Returns 1, or 0 (NaN results).
    int Forward(double& north, double& east) const;
    // Inverse: N and E become phi and lambda - lambda0. Returns 1, or 0 (NaN results).
    int Inverse(double& north, double& east) const;
};

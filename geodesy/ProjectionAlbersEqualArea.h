// SPDX-License-Identifier: MIT
// Albers Equal Area, EPSG method 9822 (IOGP Guidance Note 7-2): the equal-area cone
// secant to the standard parallels phi1 and phi2, or tangent to phi1 where the two are
// equal. (CProjectionAlbers is the legacy hosts' inert class; this one computes.)
// Reads from MethodParameters: a, f, latitudeOfOrigin (phiF, the latitude of the false
// origin), standardParallel1 (phi1), standardParallel2 (phi2), falseEasting and
// falseNorthing (EF, NF, at the false origin); the caller subtracts centralMeridian
// (lambdaF) before Forward and adds it after Inverse. Angles in radians, lengths in
// metres; north is the northing N, east the easting E, both with the false origin's values.
//
// Domain: a cone on either side of the equator (phi1 + phi2 < 0 opens towards the south),
// the parallels on one side of the equator or on both. Forward: |phi| <= pi/2, both poles
// included (each maps to an arc); lambda - lambdaF within [-pi, pi]. Inverse: the plane
// points between the images of the poles; a point beyond them lies outside the
// projection; a point outside the cone's sector gives |lambda - lambdaF| beyond pi, which
// the caller reduces. Outside the domain, at an infinity or a NaN, both results are NaN
// and the call returns 0.
//
// Refused (IsUsable false, Refusal says why, every call returns 0 with NaN results): no
// usable ellipsoid (CEllipsoid::IsUsableShape), standard parallels on opposite sides of
// the equator at equal distance (phi1 = -phi2: no cone), a standard parallel at or beyond
// a pole, phiF beyond a pole, a parameter that is no finite number.
//
// Accuracy, measured against PROJ 9.1's aea (+lat_0 = phiF, +lat_1, +lat_2) over latitudes
// from -89 to 89 degrees and the whole longitude range, tests/oracle_albers_equal_area.cpp:
// forward within 4.5e-8 m, inverse within 2.4e-11 degrees (PROJ's own latitude near the
// poles is the larger part of that), a round trip within 3.4e-12 degrees; the inverse's
// latitude is GN7-2's series in beta' refined by Newton's steps to 1e-12 rad. Next to a
// pole the plane point holds fewer digits of the latitude: on a pole's arc, where the
// meridian's scale is 0, one unit in the last place of a coordinate is up to 3e-8 rad.
//
// Floating point: IEEE 754 binary64, round to nearest, no -ffast-math, no contraction
// into fused multiply-adds; the results follow the C library's sin, cos, asin, atanh and
// atan2.
#pragma once

#include <geoconv/geodesy/MethodConstantsHolder.h>
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/platform/Export.h>

namespace geoconv {
struct AlbersEqualAreaConstants;
}

class GEOCONV_API CProjectionAlbersEqualArea : public CMethodConstantsHolder<geoconv::AlbersEqualAreaConstants> {
public:
    explicit CProjectionAlbersEqualArea(const geoconv::MethodParameters& parameters);

    // Forward: phi and lambda - lambdaF become N and E. Returns 1, or 0 (NaN results).
    int Forward(double& north, double& east) const;
    // Inverse: N and E become phi and lambda - lambdaF. Returns 1, or 0 (NaN results).
    int Inverse(double& north, double& east) const;
};

// SPDX-License-Identifier: MIT
// Oblique stereographic projection on an ellipsoid (EPSG method 9809, "Oblique
// Stereographic" of IOGP Guidance Note 7-2): the ellipsoid conformally onto the sphere of
// radius sqrt(rho0 nu0) at the latitude of natural origin, then the sphere
// stereographically onto the plane touching it at the origin, scale k0 there. Also the
// equatorial aspect (phi0 = 0). The method's parameters (geoconv::MethodParameters): a,
// f, latitudeOfOrigin phi0, centralMeridian lambda0, scaleFactor k0, falseEasting FE,
// falseNorthing FN; the others are ignored.
//
// Units and axes: radians and metres. Forward takes the latitude phi in north and the
// longitude difference lambda - lambda0 (reduced to [-pi, pi] by the caller) in east and
// gives the northing N and easting E of the grid, false easting and northing included;
// Inverse the reverse, the longitude difference not reduced.
//
// Accuracy, measured against PROJ 9.1's sterea (tests/oracle_stereographic.cpp keeps the
// figures as bounds) on Bessel 1841, WGS 84, GRS 1980, International 1924 and a sphere,
// origins from 35 S to 70 N (and 89 N), over latitudes within 60 degrees and longitudes
// within 50 degrees of the origin: forward within 1e-8 m (1.9e-7 m 60 degrees from the
// origin at 89 N, where ours agrees with a 40-digit evaluation within 1e-9 m and PROJ's
// conformal sphere differs in its last places), inverse within 1.5e-12 degrees; a round
// trip returns within 7e-14 degrees. Within 1e-11 rad of either pole: forward within
// 3.7e-9 m per 1,000 km from the origin, inverse within 6e-15 rad. Over the whole plane
// (every latitude, longitudes within 179 degrees of the origin's) the inverse returns
// the point of PROJ's forward within 1.8e-11 degrees.
//
// Domain: forward |phi| <= pi/2 except the point opposite the origin on the conformal
// sphere (conformal latitude -chi0, lambda - lambda0 = +-pi/n; on the equator for the
// equatorial aspect), where the result is NaN (where the distance factor B is 0 as
// computed; the values grow without bound about it); inverse every finite plane point.
// The poles are points of the projection. NaN or an infinity in gives NaN out.
//
// Refusals (IsUsable false, Refusal the reason; every call then returns 0 with NaN
// results): an ellipsoid that is no usable shape (CEllipsoid::IsUsableShape), a latitude
// of origin beyond +-90 degrees or at a pole (the polar stereographic serves that
// aspect), a scale factor that is not a positive number, a longitude of origin, false
// easting or northing that is not a finite number.
//
// Floating point: IEEE 754 binary64, round to nearest, no -ffast-math, no contraction
// into fused multiply-adds; the results follow the C library's sin, cos, tan, atan,
// atan2, log, exp and pow.
#pragma once

#include <geoconv/geodesy/MethodConstantsHolder.h>
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/platform/Export.h>

namespace geoconv {
struct ObliqueStereographicConstants;
}

class GEOCONV_API CProjectionObliqueStereographic
    : public CMethodConstantsHolder<geoconv::ObliqueStereographicConstants> {
public:
    explicit CProjectionObliqueStereographic(const geoconv::MethodParameters& parameters);

    // Forward: north = phi and east = lambda - lambda0 become N and E. Inverse: N and E
    // become phi and lambda - lambda0. Each returns 1, or 0 with NaN in both when the
    // point lies outside the domain or the parameters are refused.
    int Forward(double& north, double& east) const;
    int Inverse(double& north, double& east) const;
};

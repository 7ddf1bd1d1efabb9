// SPDX-License-Identifier: MIT
// Polar stereographic projection, variant A (EPSG method 9810, "Polar Stereographic
// (variant A)" of IOGP Guidance Note 7-2): the ellipsoid stereographically onto the plane
// touching it at a pole, scale k0 at the pole (the universal polar stereographic grids).
// The method's parameters (geoconv::MethodParameters): a, f, latitudeOfOrigin phi0 (+90
// or -90 degrees: the north or the south pole case), centralMeridian lambda0, scaleFactor
// k0, falseEasting FE, falseNorthing FN; the others are ignored. A sphere (f = 0) is a
// shape of the method.
//
// Units and axes: radians and metres. Forward takes the latitude phi in north and the
// longitude difference lambda - lambda0 (reduced to [-pi, pi] by the caller) in east and
// gives the northing N and easting E of the grid, false easting and northing included:
// the meridian lambda0 runs from the pole towards grid south in the north pole case,
// towards grid north in the south pole case. Inverse the reverse, the longitude
// difference in (-pi, pi], 0 at the pole itself.
//
// Accuracy, measured against PROJ 9.1's stere (+lat_0=+-90 +k_0) over latitudes from the
// pole to 30 degrees beyond the equator and every longitude (tests/oracle_stereographic.cpp
// keeps the figures as bounds), on WGS 84, GRS 1980, Bessel 1841, International 1924
// and a sphere: forward within 2.7e-8 m (9.4e-9 m within 60 degrees of the pole); inverse
// within 1.14e-10 degrees, 12 micrometres, near the equator (3.1e-11 degrees within 60
// degrees of the pole; 1e-13 on the sphere): what the Guidance Note's series to e^8 for
// the latitude leaves; a round trip returns within the same.
//
// Domain: forward |phi| <= pi/2 except the opposite pole, where the result is NaN;
// inverse every finite plane point. NaN or an infinity in gives NaN out.
//
// Refusals (IsUsable false, Refusal the reason; every call then returns 0 with NaN
// results): an ellipsoid that is no usable shape (CEllipsoid::IsUsableShape), a latitude
// of origin other than +-90 degrees (within 1e-10 rad), a scale factor that is not a
// positive number, a longitude of origin, false easting or northing that is not a finite
// number.
//
// Floating point: IEEE 754 binary64, round to nearest, no -ffast-math, no contraction
// into fused multiply-adds; the results follow the C library's sin, cos, tan, atan,
// atan2 and pow.
#pragma once

#include <geoconv/geodesy/MethodConstantsHolder.h>
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/platform/Export.h>

namespace geoconv {
struct PolarStereographicConstants;
}

class GEOCONV_API CProjectionPolarStereographicA : public CMethodConstantsHolder<geoconv::PolarStereographicConstants> {
public:
    explicit CProjectionPolarStereographicA(const geoconv::MethodParameters& parameters);

    // Forward: north = phi and east = lambda - lambda0 become N and E. Inverse: N and E
    // become phi and lambda - lambda0. Each returns 1, or 0 with NaN in both when the
    // point lies outside the domain or the parameters are refused.
    int Forward(double& north, double& east) const;
    int Inverse(double& north, double& east) const;
};

// SPDX-License-Identifier: MIT
// The general transverse Mercator on an ellipsoid (EPSG method 9807, IOGP Guidance Note
// 7-2 "Transverse Mercator"): the accurate series of CProjectionTransverseMercator with a
// latitude of natural origin phi0, a scale factor k0 on the central meridian and a false
// easting FE and northing FN. Reads a, f, latitudeOfOrigin, scaleFactor, falseEasting and
// falseNorthing of MethodParameters (centralMeridian is the caller's: it passes and
// receives the longitude difference). Angles in radians, lengths in metres; the axes are
// (north, east): N = FN + k0 (x(phi, lambda) - x(phi0, 0)), E = FE + k0 y(phi, lambda),
// x and y the series' northing from the equator and easting from the meridian at scale 1.
//
// Accuracy: within 5 nm and four units in the last place of GeographicLib's
// TransverseMercatorExact (times k0) out to 3,900 km from the central meridian, on every
// latitude; against PROJ's tmerc within 0.1 mm there (measured worst 7.5 nm forward,
// 7.4e-13 degrees inverse; tests/oracle_transverse_mercator_origin.cpp); within 1 mm out
// to the edge of the domain.
//
// Domain: the series' millimetre reach (CProjectionTransverseMercator::WithinMillimetre and
// WithinMillimetreInverse): forward |phi| <= 90 degrees, |lambda - lambda0| < 90 degrees
// (the caller reduces the difference to [-180, 180] degrees) and eta' <= 1.60 on the
// conformal sphere, about 10,200 km of easting at scale 1 near the equator and no limit
// short of lambda - lambda0 = 90 degrees beyond 25 degrees of latitude; inverse northings
// up to the pole's (and a millimetre) and eastings within 12,200 km (at scale 1: x = (N -
// FN) / k0 + M0, y = (E - FE) / k0). Beyond the reach the series leaves the projection
// fast. Outside the domain, for NaN, and when the parameters are unusable (Refusal), both
// results are NaN and the call returns 0; it returns 1 otherwise.
//
// Floating point: IEEE 754 binary64, round to nearest, no contraction into fused
// multiply-adds; the batch lanes give every point the bits of these calls.
#pragma once

#include <geoconv/geodesy/MethodConstantsHolder.h>
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/platform/Export.h>

namespace geoconv {
struct TransverseMercatorOriginConstants;
}

class GEOCONV_API CProjectionTransverseMercatorOrigin
    : public CMethodConstantsHolder<geoconv::TransverseMercatorOriginConstants> {
public:
    explicit CProjectionTransverseMercatorOrigin(const geoconv::MethodParameters& parameters);

    // Forward: phi and lambda - lambda0 become N and E.
    int Forward(double& north, double& east) const;
    // Inverse: N and E become phi and lambda - lambda0.
    int Inverse(double& north, double& east) const;

    // Why parameters make the transverse Mercator unusable (nullptr: they do not); the
    // south-orientated form shares it.
    static const char* RefusalOf(const geoconv::MethodParameters& parameters);
};

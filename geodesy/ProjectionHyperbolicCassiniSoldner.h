// SPDX-License-Identifier: MIT
// The hyperbolic Cassini-Soldner projection on an ellipsoid (EPSG method 9833, IOGP
// Guidance Note 7-2), the form of the Vanua Levu Grid: the Cassini-Soldner series of
// CProjectionCassiniSoldner with the northing N = FN + X - X^3 / (6 rho nu). Reads the same
// fields of MethodParameters. Angles in radians, lengths in metres; the axes are (north,
// east).
//
// Accuracy: against PROJ's cass +hyperbolic within 0.1 mm forward and 1e-9 degrees
// inverse (tests/oracle_cassini_soldner.cpp); close to the meridian only, as the series it
// modifies. Domain, refusals and results outside the domain: those of
// CProjectionCassiniSoldner, and a sphere is refused (the form is defined on an ellipsoid).
#pragma once

#include <geoconv/geodesy/MethodConstantsHolder.h>
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/platform/Export.h>

namespace geoconv {
struct CassiniSoldnerConstants;
using HyperbolicCassiniSoldnerConstants = CassiniSoldnerConstants;
}  // namespace geoconv

class GEOCONV_API CProjectionHyperbolicCassiniSoldner
    : public CMethodConstantsHolder<geoconv::HyperbolicCassiniSoldnerConstants> {
public:
    explicit CProjectionHyperbolicCassiniSoldner(const geoconv::MethodParameters& parameters);

    // Forward: phi and lambda - lambda0 become N and E.
    int Forward(double& north, double& east) const;
    // Inverse: N and E become phi and lambda - lambda0.
    int Inverse(double& north, double& east) const;
};

// SPDX-License-Identifier: MIT
// The Cassini-Soldner projection on an ellipsoid or a sphere (EPSG method 9806, IOGP
// Guidance Note 7-2), in the note's series in the longitude difference; a projection of
// old cadastral grids, true to scale along the central meridian. Reads a, f,
// latitudeOfOrigin, falseEasting and falseNorthing of MethodParameters (centralMeridian
// is the caller's: it passes and receives the longitude difference; there is no scale
// factor). Angles in radians, lengths in metres; the axes are (north, east), N = FN +
// M - M0 + ..., E = FE + ..., M the meridian distance from the equator, M0 that of phi0.
//
// Accuracy: against PROJ's cass (the same series) within 0.1 mm forward and 1e-9 degrees
// inverse over latitudes to 80 degrees and 5 degrees either side of the meridian
// (measured worst 6.6 um, PROJ's meridian distance being 4.8 um off the geodesic's and
// ours 0.09 um; tests/oracle_cassini_soldner.cpp). The inverse is the exact inverse of the
// forward (a round trip within 6e-14 degrees). The series is the projection only close to
// the meridian: against the exact Cassini-Soldner projection (GeographicLib's
// CassiniSoldner, GRS 1980) it is within 0.1 mm out to 100 km of easting below 57 degrees
// of latitude, 1 mm out to 150 km, and 0.3 mm at 100 km, 18 mm at 200 km between 65 and
// 75 degrees; 7 cm at 400 km about 52 degrees. On a sphere the closed formulas of the
// projection: exact.
//
// Domain: forward |phi| <= 90 degrees, |lambda - lambda0| < 90 degrees (the caller
// reduces the difference); inverse northings up to the pole's (and a millimetre), any
// finite easting whose refinement ends within its cap (far beyond the series' reach it
// does not). Outside, for NaN, and when the parameters are unusable (Refusal), both
// results are NaN and the call returns 0; it returns 1 otherwise.
//
// Floating point: IEEE 754 binary64, round to nearest, no contraction into fused
// multiply-adds; the results follow the C library's sin, cos, tan (asin and atan2 on a
// sphere), and the batch lanes give every point the bits of these calls.
#pragma once

#include <geoconv/geodesy/MethodConstantsHolder.h>
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/platform/Export.h>

namespace geoconv {
struct CassiniSoldnerConstants;
}

class GEOCONV_API CProjectionCassiniSoldner : public CMethodConstantsHolder<geoconv::CassiniSoldnerConstants> {
public:
    explicit CProjectionCassiniSoldner(const geoconv::MethodParameters& parameters);

    // Forward: phi and lambda - lambda0 become N and E.
    int Forward(double& north, double& east) const;
    // Inverse: N and E become phi and lambda - lambda0.
    int Inverse(double& north, double& east) const;

    // Why parameters make the projection unusable (nullptr: they do not), and its
    // constants (NaN where not usable); the hyperbolic form shares them.
    static const char* RefusalOf(const geoconv::MethodParameters& parameters);
    static geoconv::CassiniSoldnerConstants ConstantsOf(const geoconv::MethodParameters& parameters, bool usable);
};

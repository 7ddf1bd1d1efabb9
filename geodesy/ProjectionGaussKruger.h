// SPDX-License-Identifier: MIT
// Transverse Mercator (Gauss-Krueger) on an ellipsoid, power series to the sixth
// order in the longitude difference. Angles in radians, lengths in metres; x is the
// northing from the equator, y the easting from the central meridian. No zones, false
// easting or scale factor here: CProjection adds them around the calls.
//
// Method: forward, the meridian arc of B (CEllipsoid's series to e^8) plus the series
// in l cos B to l^6 (x) and l^5 (y); inverse, the footpoint latitude of x
// (CEllipsoid::FootpointLatitude, tolerance 1e-10 rad) and the series in (y / N)^2 to
// y^6 (B) and y^5 (l). Both sets of terms and their order of evaluation are written
// out in ProjectionGaussKruger.cpp.
//
// Accuracy, measured against GeographicLib's exact transverse Mercator
// (TransverseMercatorExact, scale 1) on China-1980, Krasovsky and WGS-84, worst over a
// 0.5-degree by 0.25-degree grid (tests/oracle_geodesy.cpp keeps the 3-degree figures
// as bounds):
//   |l| <= 1.5 deg (3-degree zones): forward 0.035 mm (|B| <= 60), inverse 5.8e-9 deg
//   |l| <= 3 deg (6-degree zones):   forward 0.099 mm (|B| <= 60), inverse 1.0e-8 deg
//                                    (|B| <= 80; 0.2 mm on the ground)
//   |l| <= 4.5 deg: 1.6 mm, 1.5e-7 deg; |l| <= 6 deg: 12 mm, 1.1e-6 deg;
//   |l| <= 9 deg: 0.19 m, 1.9e-5 deg: the truncated series, not rounding, decide.
// PROJ's tmerc on the same zones agrees to the same 0.099 mm (tests/oracle_projection.cpp).
//
// Domain: the figures hold for |B| <= 80 degrees and |l| within a zone. Outside it the
// formulas give numbers without meaning rather than errors: the inverse divides by
// cos Bf, so near the poles it explodes (at the pole's x with y = 300 km, |B| is about
// 1e32), and x beyond the quadrant gives latitudes past 90 degrees. NaN gives NaN;
// nothing is checked or reported (both return 1).
//
// Floating point: IEEE 754 binary64, round to nearest, no -ffast-math, no contraction
// into fused multiply-adds (the library is built with -ffp-contract=off), so results
// are the same to the bit wherever the C library's sin and cos are (they fill the
// table of geodesy/detail/SinCos.h once).
#pragma once

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/platform/Export.h>

class GEOCONV_API CProjectionGaussKruger : public CEllipsoid {
public:
    CProjectionGaussKruger();                    // a = 6378137, f = 1/298.257
    CProjectionGaussKruger(double a, double f);  // f is the flattening itself
    CProjectionGaussKruger(const CProjectionGaussKruger& other) = default;
    CProjectionGaussKruger& operator=(const CProjectionGaussKruger& other) = default;
    ~CProjectionGaussKruger() override;

    // Forward: latitude B and longitude difference l become x and y. Returns 1.
    int GaussXY(double& B, double& l) const;
    // Forward in degrees: B, L and the central meridian L0 in degrees; B and L
    // receive x and y in metres. L - L0 is first brought into [-180, 180) degrees (a
    // difference already inside is used as it is). Returns the radian form's result.
    int GaussXY(double& B, double& L, double L0) const;
    // Inverse: x and y become B and l (relative to the central meridian). Returns 1.
    int GaussBL(double& x, double& y) const;
};

// SPDX-License-Identifier: MIT
// Lambert conformal conic projection with two standard parallels on an ellipsoid.
// Create fixes the cone; GetXY projects latitude and longitude difference from the
// central meridian to x (northing from the latitude of origin) and y (easting), and
// GetBL inverts it. Radians and metres; no false easting or northing. The cone
// fields are zero until Create. The kernel serves cones opening towards the north.
//
// Method: closed formulas in the isometric latitude psi (ProjectionLambert.cpp): the
// cone constant n and the radius factor aF from the two standard parallels, rho(B) =
// aF / exp(psi(B))^n forward; the inverse takes psi from the radius and B from psi by
// an over-relaxed fixed-point iteration (factor 1.3, tolerance 1e-10 rad, cap 1000),
// which stops when the next correction falls below the tolerance without applying it.
//
// Accuracy, measured against GeographicLib's LambertConformalConic (scale 1 on the
// standard parallels 25 and 47 degrees, origin on the equator) on China-1980,
// Krasovsky and WGS-84, latitudes 0 to 70 degrees, |L| up to 20 degrees (the bounds
// in tests/oracle_geodesy.cpp): forward 1.3e-8 m; inverse 5.7e-9 degrees, the
// tolerance of the latitude iteration. PROJ's lcc, B 10 to 60 and L 80 to 130 about
// 105 E: 9.3e-9 m and 5.3e-9 degrees (tests/oracle_projection.cpp).
//
// Domain: two distinct standard parallels whose cone opens towards the north (n > 0).
// Equal parallels make n = 0/0: the forward gives NaN and the inverse its starting
// latitude of 45 degrees; a cone opening towards the south (n < 0) does not invert
// (the round trip fails). Latitudes short of the poles. Nothing is checked or
// reported.
//
// Floating point: IEEE 754 binary64, round to nearest, no -ffast-math, no contraction
// into fused multiply-adds (the library is built with -ffp-contract=off); the results
// follow the C library's log, exp, pow, tan, atan and atan2.
#pragma once

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/platform/Export.h>

class GEOCONV_API CProjectionLambert : public CEllipsoid {
public:
    double m_dConeConstant = 0;  // n
    double m_dRadiusFactor = 0;  // a F
    double m_dOriginRadius = 0;  // rho0

    CProjectionLambert();  // a = 6378245, f = 1/298.3
    CProjectionLambert(const CProjectionLambert& other) = default;
    CProjectionLambert& operator=(const CProjectionLambert& other) = default;
    ~CProjectionLambert() override;

    // First and second standard parallel, latitude of origin. Returns 1.
    int Create(double phi1, double phi2, double phi0);
    double EquateLatitude(double phi) const;  // isometric latitude psi
    double EquateRadius(double phi) const;    // radius of the parallel N cos phi
    double Radius(double phi) const;          // cone radius rho(phi)
    // Latitude whose isometric latitude is psi, iterating from the value in B;
    // returns the count of corrections (1000 at the cap).
    int GetB(double psi, double& B) const;
    void GetXY(double& B, double& L) const;
    void GetBL(double& x, double& y) const;
};

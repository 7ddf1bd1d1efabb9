// SPDX-License-Identifier: MIT
// Internal to the library: the constants of the oblique stereographic kernel
// (geodesy/detail/ObliqueStereographicKernel.h, EPSG method 9809), plain data derived
// once from the method's parameters by CProjectionObliqueStereographic. Lengths in
// metres, angles in radians; symbols as IOGP's Guidance Note 7-2 names them.
#pragma once

namespace geoconv {

// The inverse's latitude from the isometric latitude: each lane iterates until its
// correction falls below the tolerance (the last correction is applied), or at the cap.
constexpr double kObliqueStereographicTolerance = 1e-12;  // radians
constexpr int kMaxObliqueStereographicCorrections = 100;

struct ObliqueStereographicConstants {
    double e;                 // eccentricity
    double e2;                // e^2 = f (2 - f)
    double phi0;              // latitude of natural origin
    double lambda0;           // longitude of natural origin (the caller subtracts it)
    double k0;                // scale factor at natural origin
    double FE, FN;            // false easting and northing
    double R;                 // radius of the conformal sphere, sqrt(rho0 nu0)
    double n;                 // sqrt(1 + e^2 cos^4 phi0 / (1 - e^2))
    double c;                 // (n + sin phi0)(1 - sin chi00) / ((n - sin phi0)(1 + sin chi00))
    double chi0;              // conformal latitude of the origin
    double sinChi0, cosChi0;  // its sine and cosine
    double twoRk0;            // 2 R k0
    double g;                 // 2 R k0 tan(pi/4 - chi0/2)
    double h;                 // 4 R k0 tan(chi0) + g
};

}  // namespace geoconv

// SPDX-License-Identifier: MIT
// Internal to the library: the constants of the Cassini-Soldner projection (EPSG method
// 9806) and of its hyperbolic form (9833), plain data derived once from MethodParameters
// by CProjectionCassiniSoldner and CProjectionHyperbolicCassiniSoldner for the kernels of
// geodesy/detail/CassiniSoldnerKernel.h and HyperbolicCassiniSoldnerKernel.h. Lengths in
// metres, angles in radians.
#pragma once

namespace geoconv {

constexpr int kCassiniArcTerms = 4;          // terms of the meridian distance's series, powers of n to n^4
constexpr int kMaxCassiniCorrections = 8;    // of the inverse's refinement; then the point is refused
constexpr double kCassiniTolerance = 1e-12;  // radians: the refinement ends below this correction

struct CassiniSoldnerConstants {
    bool sphere;                         // f = 0: the projection's closed spherical formulas
    double a;                            // semi-major axis; the sphere's radius
    double e2;                           // first eccentricity squared
    double oneMinusE2;                   // 1 - e2
    double Ar;                           // rectifying radius a / (1 + n) (1 + n^2/4 + n^4/64 + n^6/256)
    double arc[kCassiniArcTerms];        // M = Ar (phi + sum_j arc_j sin 2j phi), n = e1 the third flattening
    double footpoint[kCassiniArcTerms];  // phi1 = mu1 + sum_j footpoint_j sin 2j mu1
    double FE;                           // false easting
    double FN;                           // false northing
    double M0;                           // meridian distance of the latitude of natural origin
    double MPole;                        // meridian distance of the pole and a millimetre: the
                                         // inverse's reach along the meridian
    double phi0;                         // latitude of natural origin (the sphere's formulas)
};

// The hyperbolic form takes the same constants.
using HyperbolicCassiniSoldnerConstants = CassiniSoldnerConstants;

}  // namespace geoconv

// SPDX-License-Identifier: MIT
// Internal to the library: the constants of the polar stereographic kernel
// (geodesy/detail/PolarStereographicKernel.h), plain data derived once from the
// parameters of EPSG methods 9810, 9829 and 9830 (variants A, B and C) by
// CProjectionPolarStereographicA, B and C. Lengths in metres, angles in radians;
// symbols as IOGP's Guidance Note 7-2 names them.
#pragma once

#include <geoconv/geodesy/MethodParameters.h>

namespace geoconv {

// A latitude of origin (variant A) or standard parallel (B, C) this close to +-90
// degrees is the pole (radians).
constexpr double kPolarStereographicPoleTolerance = 1e-10;
// Terms of the inverse's series for the latitude from the conformal latitude chi.
constexpr int kPolarStereographicSeriesTerms = 4;

struct PolarStereographicConstants {
    double pole;     // +1: the north pole case, -1: the south pole case
    double e;        // eccentricity
    double lambda0;  // longitude of origin (the caller subtracts it)
    double k0;       // scale factor at the pole (variants B and C: from phiF)
    double FE, FN;   // false easting and northing; variant C: EF and NF
    double rhoF;     // variant C: a mF, the radius of the standard parallel; else 0
    double rhoPerT;  // rho / t: 2 a k0 / sqrt((1 + e)^(1 + e) (1 - e)^(1 - e)); variant C: rhoF / tF
    double tPerRho;  // t' / rho': its reciprocal, as the inverse writes it
    // phi = chi + sum_j chiToPhi[j] sin(2 (j + 1) chi): e^2/2 + 5e^4/24 + e^6/12 + 13e^8/360,
    // 7e^4/48 + 29e^6/240 + 811e^8/11520, 7e^6/120 + 81e^8/1120, 4279e^8/161280.
    double chiToPhi[kPolarStereographicSeriesTerms];
};

namespace polarstereo {

// (defined with variant A, whose formulas variants B and C follow)
// The reason the shape, the longitude of origin or the false easting and northing make
// the method unusable, or nullptr.
const char* CommonRefusal(const MethodParameters& p);
// Variants B and C: the reason the standard parallel phiF makes the method unusable
// (beyond +-90 degrees, or on the equator, where it names no pole), or nullptr.
const char* StandardParallelRefusal(const MethodParameters& p);
// The constants about the pole of sign pole (+1 or -1) with the scale factor k0 there:
// e, the series, lambda0, FE, FN from the parameters, rhoF = 0 and the radius factors.
PolarStereographicConstants CommonConstants(const MethodParameters& p, double pole, double k0);
// Every value NaN: the kernel then gives NaN.
PolarStereographicConstants RefusedConstants();
// tF of the north pole case at the latitude phiF (the south pole case passes -phiF),
// tan(pi/4 - phiF/2) ((1 + e sin phiF) / (1 - e sin phiF))^(e/2), and
// mF = cos phiF / sqrt(1 - e^2 sin^2 phiF).
double StandardParallelT(double e, double phiF);
double StandardParallelM(double e, double phiF);
// sqrt((1 + e)^(1 + e) (1 - e)^(1 - e)).
double PoleRoot(double e);

}  // namespace polarstereo
}  // namespace geoconv

// SPDX-License-Identifier: MIT
// Internal to the library: the constants of the Hotine oblique Mercator kernel
// (geodesy/detail/HotineObliqueMercatorKernel.h), plain data derived once from the
// method's parameters by CProjectionHotineObliqueMercatorA (variant A, EPSG method 9812)
// and CProjectionHotineObliqueMercatorB (variant B, EPSG method 9815). Lengths in metres,
// angles in radians; the symbols are those of IOGP's Guidance Note 7-2.
#pragma once

#include <geoconv/geodesy/MethodParameters.h>

namespace geoconv {

constexpr double kHotineTolerance = 1e-12;  // of the inverse's latitude, radians
constexpr int kMaxHotineCorrections = 100;  // its cap (one or two corrections in use)

struct HotineObliqueMercatorConstants {
    double e;                     // eccentricity
    double B;                     // B = sqrt(1 + e^2 cos^4 phiC / (1 - e^2))
    double A;                     // A = a B kC sqrt(1 - e^2) / (1 - e^2 sin^2 phiC)
    double H;                     // H = F t0^B
    double lambda0;               // lambda0 - lambdaC: the natural origin from the centre
    double sinGamma0, cosGamma0;  // gamma0 = asin(sin alphaC / D)
    double sinGammaC, cosGammaC;  // gammaC, from the rectified to the skew grid
    // Variant B: uC, the u of the projection centre, taken off every u (so that the
    // centre is at the origin of u); variant A: 0 (u from the natural origin).
    double uC;
    double vPoleNorth, vPoleSouth;  // v of the poles: A ln((1 -+ sin gamma0) / (1 +- sin gamma0)) / 2B
    double uPole;                   // u of the north pole (the south pole's is -uPole), before uC
    double falseEasting;            // FE (variant A) or EC (variant B)
    double falseNorthing;           // FN (variant A) or NC (variant B)
    // phi = chi + c2 sin 2chi + c4 sin 4chi + c6 sin 6chi + c8 sin 8chi, the latitude from
    // the conformal latitude to e^8.
    double c2, c4, c6, c8;
};

namespace hotine {

// The constants of the method: variant B (centreOrigin) or A. Parameters that Refusal
// turns down give constants whose results are NaN.
HotineObliqueMercatorConstants ConstantsOf(const MethodParameters& p, bool centreOrigin);
// nullptr when the parameters make a usable method, else a sentence saying which one
// does not.
const char* RefusalOf(const MethodParameters& p);

}  // namespace hotine
}  // namespace geoconv

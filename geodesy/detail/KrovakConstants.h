// SPDX-License-Identifier: MIT
// Internal to the library: the constants of the Krovak kernel (geodesy/detail/
// KrovakKernel.h), plain data derived once from the method's parameters by
// CProjectionKrovak (EPSG method 9819) and CProjectionKrovakNorthOrientated (EPSG method
// 1041). Lengths in metres, angles in radians; the symbols are those of IOGP's Guidance
// Note 7-2.
#pragma once

#include <geoconv/geodesy/MethodParameters.h>

namespace geoconv {

constexpr double kKrovakTolerance = 1e-12;  // of the latitude iteration, radians
constexpr int kMaxKrovakCorrections = 100;  // its cap (five or six corrections in use)

struct KrovakConstants {
    double e;  // eccentricity
    double B;  // B = sqrt(1 + e^2 cos^4 phiC / (1 - e^2))
    // t0 = tan(pi/4 + gamma0/2) ((1 + e sin phiC) / (1 - e sin phiC))^(eB/2) / tan(pi/4 + phiC/2)^B,
    // gamma0 = asin(sin phiC / B)
    double t0;
    double t0Root;                // t0^(-1/B), of the inverse
    double n;                     // n = sin phiP
    double r0TanN;                // r0 tan^n(pi/4 + phiP/2), r0 = kP A / tan phiP
    double tanHalfPhiP;           // tan(pi/4 + phiP/2)
    double r0;                    // r0
    double sinAlphaC, cosAlphaC;  // alphaC, the co-latitude of the cone axis
    double falseEasting;          // FE, added to the westing
    double falseNorthing;         // FN, added to the southing
};

namespace krovak {

// The constants of the method; parameters that Refusal turns down give constants whose
// results are NaN.
KrovakConstants ConstantsOf(const MethodParameters& p);
// nullptr when the parameters make a usable method, else a sentence saying which one
// does not.
const char* RefusalOf(const MethodParameters& p);

}  // namespace krovak
}  // namespace geoconv

// SPDX-License-Identifier: MIT
// Internal to the library: the constants of the Lambert conic conformal kernel
// (geodesy/detail/LambertConicConformalKernel.h), plain data derived once from
// MethodParameters for the one-parallel form (EPSG 9801), its west-orientated variant
// (EPSG 9826) and the two-parallel form (EPSG 9802), with the symbols of IOGP's Guidance
// Note 7-2. Lengths in metres, angles in radians.
#pragma once

#include <geoconv/geodesy/MethodParameters.h>

namespace geoconv {

constexpr double kConicLatitudeTolerance = 1e-12;  // radians, the inverse's latitude iteration
constexpr int kMaxConicLatitudeSteps = 50;         // its cap (one or two steps reach the tolerance)
// Below this |phi1 + phi2| (radians) the two standard parallels give no cone (n = 0);
// below this |phi1 - phi2| they count as one parallel (n = sin phi1).
constexpr double kLeastParallelSum = 1e-10;
constexpr double kLeastParallelSeparation = 1e-10;

struct LambertConicConformalConstants {
    double e;                       // eccentricity (0: a sphere)
    double halfE;                   // e / 2, the exponent of t's ellipsoidal factor
    double n;                       // cone constant; negative for a cone opening towards the south
    double invN;                    // 1 / n
    double aF;                      // a F, times k0 in the one-parallel forms (r = aF t^n)
    double rF;                      // radius of the parallel of the origin (GN7-2's r0 or rF)
    double sign;                    // +1 where n > 0, -1 where n < 0: the sign of r' and of atan2's arguments
    double eastSign;                // +1: easting E = FE + r sin(theta); -1: westing W = FE - r sin(theta)
    double falseEasting;            // FE or EF
    double falseNorthing;           // FN or NF
    double chi2, chi4, chi6, chi8;  // the inverse's start: phi = chi + chi2 sin 2chi + ... + chi8 sin 8chi
};

namespace lcc {

// m = cos phi / (1 - e^2 sin^2 phi)^(1/2), for the standard parallels.
double ParallelRadiusRatio(double e2, double phi);
// t = tan(pi/4 - phi/2) / ((1 - e sin phi) / (1 + e sin phi))^(e/2), as the kernel has it.
double ConformalT(double e, double phi);

// The series of the latitude in the conformal latitude (GN7-2's, to e^8) into k.
void SetLatitudeSeries(LambertConicConformalConstants& k, double e2);

// The constants of each form from its parameters (the fields the class headers name).
// refusal is set to nullptr, or to a short sentence naming the parameter that makes the
// method unusable; then every length constant is NaN, so the kernel gives NaN.
LambertConicConformalConstants OneParallel(const MethodParameters& p, double eastSign, const char*& refusal);
LambertConicConformalConstants TwoParallels(const MethodParameters& p, const char*& refusal);

}  // namespace lcc
}  // namespace geoconv

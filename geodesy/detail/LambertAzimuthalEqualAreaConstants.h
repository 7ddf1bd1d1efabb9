// SPDX-License-Identifier: MIT
// Internal to the library: the constants of the Lambert azimuthal equal-area kernel
// (geodesy/detail/LambertAzimuthalEqualAreaKernel.h), plain data derived once from a
// method's parameters by CProjectionLambertAzimuthalEqualArea. Lengths in metres, angles
// in radians.
#pragma once

#include <cstdint>

namespace geoconv {

constexpr int kAuthalicLatitudeTerms = 3;             // sin 2beta' .. sin 6beta'
constexpr std::int32_t kMaxAuthalicCorrections = 10;  // Newton steps of the inverse latitude
constexpr double kAuthalicTolerance = 1e-12;          // radians: the last Newton step
// The forward's 1 + sin beta0 sin beta + cos beta0 cos beta cos(lambda - lambda0) at or
// below it is the antipode of the centre (within 1.4e-5 rad, 90 m on the Earth), whose
// image is the whole rim of the disc; the inverse refuses the same ring of the rim.
constexpr double kAntipodeMargin = 1e-10;
// A latitude of origin within it of +-pi/2 is the polar aspect.
constexpr double kPolarAspectMargin = 1e-10;  // radians

enum class LaeaAspect : std::int32_t {
    oblique = 0,  // and the equatorial aspect
    northPolar = 1,
    southPolar = -1,
};

struct LambertAzimuthalEqualAreaConstants {
    LaeaAspect aspect;
    std::int32_t spherical;     // 1 where f = 0: q = 2 sin phi, beta = phi
    double a;                   // semi-major axis, the sphere's radius
    double e;                   // eccentricity
    double e2;                  // e^2
    double oneMinusE2;          // 1 - e^2
    double oneMinusE;           // 1 - e
    double halfInverseE;        // 1 / (2e) (0 on the sphere)
    double logFactor;           // (1 - e^2) / (2e) (0 on the sphere)
    double qP;                  // q at the pole (2 on the sphere)
    double Rq;                  // radius of the authalic sphere a (qP / 2)^0.5
    double D;                   // oblique aspect: a cos phi0 / ((1 - e^2 sin^2 phi0)^0.5 Rq cos beta0)
    double beta0;               // authalic latitude of the centre
    double sinBeta0, cosBeta0;  // its sine and cosine (+-1 and 0 at a pole)
    double m0;                  // qP - |q0|: q0's distance from the nearer pole's
    double FE;                  // false easting
    double FN;                  // false northing
    // phi = beta' + sum_j c_j sin(2 j beta'), j = 1 .. 3: the series to e^6 that starts
    // the Newton steps of the inverse latitude (0 on the sphere).
    double betaToPhi[kAuthalicLatitudeTerms];
};

}  // namespace geoconv

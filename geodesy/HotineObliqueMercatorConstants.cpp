// SPDX-License-Identifier: MIT
// The constants of the Hotine oblique Mercator (IOGP Guidance Note 7-2, "Oblique
// Mercator"), for both variants; the kernel is geodesy/detail/HotineObliqueMercatorKernel.h.
#include "geodesy/detail/HotineObliqueMercatorConstants.h"

#include <geoconv/geodesy/Ellipsoid.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kQuarterPi = 0.7853981633974483;  // pi / 4
constexpr double kHalfPi = 1.5707963267948966;     // pi / 2

// asin of x, x taken back to [-1, 1] where rounding put it beyond (alphaC = 90 degrees
// gives G tan gamma0 = +-1, and sin alphaC / D beyond 1 at phiC = 0).
double BoundedAsin(double x) { return std::asin(x > 1 ? 1 : (x < -1 ? -1 : x)); }

bool Finite(double x) { return std::isfinite(x); }

}  // namespace

const char* geoconv::hotine::RefusalOf(const MethodParameters& p)
{
    if (!CEllipsoid::IsUsableShape(p.a, p.f))
        return "the ellipsoid is no usable shape (a positive and finite, 0 <= f < 1)";
    if (!Finite(p.latitudeOfOrigin) || !Finite(p.centralMeridian) || !Finite(p.azimuth) || !Finite(p.rectifiedGridAngle)
        || !Finite(p.scaleFactor) || !Finite(p.falseEasting) || !Finite(p.falseNorthing))
        return "a parameter of the projection is not a finite number";
    if (!(std::fabs(p.latitudeOfOrigin) < kHalfPi))
        return "the latitude of the projection centre lies at a pole or beyond";
    if (!(p.scaleFactor > 0)) return "the scale factor on the initial line is not positive";
    return nullptr;
}

geoconv::HotineObliqueMercatorConstants geoconv::hotine::ConstantsOf(const MethodParameters& p, bool centreOrigin)
{
    HotineObliqueMercatorConstants k{};
    const double e2 = p.f * (2 - p.f);
    const double e = std::sqrt(e2);
    const double phiC = p.latitudeOfOrigin;
    const double sinPhiC = std::sin(phiC);
    const double cosPhiC = std::cos(phiC);
    const double signPhiC = phiC < 0 ? -1.0 : 1.0;
    const double cos2 = cosPhiC * cosPhiC;
    const double B = std::sqrt(1 + e2 * (cos2 * cos2) / (1 - e2));
    const double A = p.a * B * p.scaleFactor * std::sqrt(1 - e2) / (1 - e2 * sinPhiC * sinPhiC);
    const double t0 = std::tan(kQuarterPi - phiC / 2) / std::pow((1 - e * sinPhiC) / (1 + e * sinPhiC), e / 2);
    const double D = B * std::sqrt(1 - e2) / (cosPhiC * std::sqrt(1 - e2 * sinPhiC * sinPhiC));
    // sqrt(D^2 - 1) = sqrt(1 - e^2) |tan phiC| / sqrt(1 - e^2 sin^2 phiC), the same
    // quantity without the cancellation of D^2 - 1 near the equator (which keeps nothing
    // of it below phiC = 1e-8 rad, and moves the grid by centimetres there); it is never
    // negative, so the guidance note's D^2 = 1 for D < 1 is not needed.
    const double rootD2m1 = std::sqrt(1 - e2) * std::fabs(std::tan(phiC)) / std::sqrt(1 - e2 * sinPhiC * sinPhiC);
    const double F = D + rootD2m1 * signPhiC;
    const double H = F * std::pow(t0, B);
    const double gamma0 = BoundedAsin(std::sin(p.azimuth) / D);
    k.e = e;
    k.B = B;
    k.A = A;
    k.H = H;
    // lambda0 - lambdaC = -asin(G tan gamma0) / B, G = (F - 1/F) / 2, with G tan gamma0 as
    // SIGN(phiC) sqrt(D^2 - 1) sin alphaC / sqrt(D^2 - 1 + cos^2 alphaC): the same value
    // (G = SIGN(phiC) sqrt(D^2 - 1), tan gamma0 = sin alphaC / sqrt(D^2 - sin^2 alphaC)),
    // which meets 1 at alphaC = 90 degrees without the rounding of G tan gamma0 there (one
    // unit in the last place below 1 moves lambda0 by 1.5e-8 rad).
    const double cosAlphaC = std::cos(p.azimuth);
    k.lambda0 =
        -BoundedAsin(signPhiC * rootD2m1 * std::sin(p.azimuth) / std::sqrt(rootD2m1 * rootD2m1 + cosAlphaC * cosAlphaC))
        / B;
    k.sinGamma0 = std::sin(gamma0);
    k.cosGamma0 = std::cos(gamma0);
    k.sinGammaC = std::sin(p.rectifiedGridAngle);
    k.cosGammaC = std::cos(p.rectifiedGridAngle);
    // uC, the u of the centre: (A / B) atan2(sqrt(D^2 - 1), |cos alphaC|) SIGN(phiC).
    // Guidance Note 7-2 writes cos alphaC; the two agree for cos alphaC >= 0, and beyond
    // (alphaC between 90 and 270 degrees, which gives the gamma0 of 180 - alphaC) its
    // form would put (EC, NC) off the centre.
    k.uC = centreOrigin ? A / B * std::atan2(rootD2m1, std::fabs(cosAlphaC)) * signPhiC : 0;
    k.vPoleNorth = A * std::log((1 - k.sinGamma0) / (1 + k.sinGamma0)) / (2 * B);
    k.vPoleSouth = A * std::log((1 + k.sinGamma0) / (1 - k.sinGamma0)) / (2 * B);
    k.uPole = A * kHalfPi / B;
    k.falseEasting = p.falseEasting;
    k.falseNorthing = p.falseNorthing;
    const double e4 = e2 * e2;
    const double e6 = e4 * e2;
    const double e8 = e4 * e4;
    k.c2 = e2 / 2 + 5 * e4 / 24 + e6 / 12 + 13 * e8 / 360;
    k.c4 = 7 * e4 / 48 + 29 * e6 / 240 + 811 * e8 / 11520;
    k.c6 = 7 * e6 / 120 + 81 * e8 / 1120;
    k.c8 = 4279 * e8 / 161280;
    if (RefusalOf(p) != nullptr) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        k.A = k.H = k.B = nan;  // every result NaN
        k.falseEasting = k.falseNorthing = nan;
    }
    return k;
}

// SPDX-License-Identifier: MIT
// Internal to the library: the Hotine oblique Mercator, forward and inverse, over a lane
// type (geodesy/detail/Lanes.h). CProjectionHotineObliqueMercatorA and ...B take it at
// width 1; the batch kernels may take it at the width of their instruction set.
//
// Method: IOGP Guidance Note 7-2, "Oblique Mercator", Hotine variants A and B (EPSG
// methods 9812 and 9815), with its symbols and order of operations; the constants B, A,
// H, gamma0 and lambda0 in geodesy/detail/HotineObliqueMercatorConstants.h. Forward, from
// phi and the longitude from the projection centre lambda - lambdaC:
//   t = tan(pi/4 - phi/2) / ((1 - e sin phi) / (1 + e sin phi))^(e/2),  Q = H / t^B,
//   S = (Q - 1/Q) / 2,  T = (Q + 1/Q) / 2,  V = sin(B (lambda - lambda0)),
//   U = (-V cos gamma0 + S sin gamma0) / T,  v = A ln((1 - U) / (1 + U)) / (2 B),
//   u = A atan2(S cos gamma0 + V sin gamma0, cos(B (lambda - lambda0))) / B - uC,
//   E = v cos gammaC + u sin gammaC + FE,  N = u cos gammaC - v sin gammaC + FN,
// with uC = 0 in variant A, and in variant B the u of the centre, so that the centre is
// at (EC, NC). The poles, where t is 0, take the limits: v = A ln((1 -+ sin gamma0) /
// (1 +- sin gamma0)) / (2 B), u = +-A pi / (2 B) - uC. Inverse:
//   v' = (E - FE) cos gammaC - (N - FN) sin gammaC,  u' = (N - FN) cos gammaC + (E - FE) sin gammaC + uC,
//   Q' = exp(-B v' / A),  S' = (Q' - 1/Q') / 2,  T' = (Q' + 1/Q') / 2,  V' = sin(B u' / A),
//   U' = (V' cos gamma0 + S' sin gamma0) / T',  t' = (H / sqrt((1 + U') / (1 - U')))^(1/B),
//   chi = pi/2 - 2 atan t',  phi = chi + c2 sin 2chi + c4 sin 4chi + c6 sin 6chi + c8 sin 8chi,
//   then from that phi the fixed point of t' = tan(pi/4 - phi/2) / ((1 - e sin phi) / (1 + e sin phi))^(e/2),
//   phi = pi/2 - 2 atan(t' ((1 - e sin phi) / (1 + e sin phi))^(e/2)), each lane until its
//   correction falls below kHotineTolerance (the last one applied; one or two corrections
//   after the series), at most kMaxHotineCorrections, ending on NaN too;
//   lambda - lambdaC = (lambda0 - lambdaC) - atan2(S' cos gamma0 - V' sin gamma0, cos(B u' / A)) / B;
// where |U'| reaches 1, the pole of its sign, lambda = lambda0.
// Sin, cos, tan, atan, atan2, log, exp and pow: the lane functions of geodesy/detail/LaneMath.h.
//
// Accuracy: measured against PROJ 9.1's omerc and somerc (tests/oracle_hotine_oblique_
// mercator.cpp keeps the figures as bounds): forward within 7.5e-9 m, inverse within
// 3.8e-13 degrees, round trip within 4.0e-8 m. The latitude series alone leaves up to
// 1.1e-10 degrees (13 um on the ground), hence the refinement.
//
// Domain: |phi| <= 90 degrees, the points whose |U| < 1 (everywhere but the two points 90
// degrees from the initial line on the conformal sphere, where v is infinite); the poles
// are in it, but about them the inverse's latitude keeps only the square root of the
// rounding of U' near +-1 (measured on the ground: 0.1 m at a pole, 3.6 mm a metre
// from it, 0.09 mm at 100 m, 6 um at 1 km, 0.5 um at 10 km).
// Beyond the domain, or with NaN in, both results are NaN. Assumptions: binary64, round to
// nearest, no fusing or reassociation (-ffp-contract=off), each expression evaluated in
// the order written.
#pragma once

#include "geodesy/detail/HotineObliqueMercatorConstants.h"
#include "geodesy/detail/LaneMath.h"
#include "geodesy/detail/Lanes.h"

#include <cmath>
#include <limits>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// Forward: phi and lambda - lambdaC become N and E (false origin included).
template <class P>
GEOCONV_LANE_INLINE void HotineObliqueMercatorForward(const HotineObliqueMercatorConstants& k, P& north, P& east)
{
    using M = MaskOf<P>;
    constexpr double kQuarterPi = 0.7853981633974483;  // pi / 4
    constexpr double kHalfPi = 1.5707963267948966;     // pi / 2
    const double e = k.e;
    const double halfE = e / 2;
    const double B = k.B;
    const P phi = north;
    const P Blambda = B * (east - k.lambda0);  // B (lambda - lambda0)
    const P es = e * Sin(phi);
    const P t = Tan(kQuarterPi - phi / 2) / Pow((1 - es) / (1 + es), halfE);
    const P Q = k.H / Pow(t, B);
    const P S = (Q - 1 / Q) / 2;
    const P T = (Q + 1 / Q) / 2;
    const P V = Sin(Blambda);
    const P U = (-V * k.cosGamma0 + S * k.sinGamma0) / T;
    P v = k.A * Log((1 - U) / (1 + U)) / (2 * B);
    const P cosBlambda = Cos(Blambda);
    P u = k.A * Atan2(S * k.cosGamma0 + V * k.sinGamma0, cosBlambda) / B;
    // The poles (t = 0 at the north pole, and the limit at the south one).
    const M pole = GreaterEqual(Abs(phi), kHalfPi);
    const M south = Less(phi, 0.0);
    v = Select(pole, Select(south, Splat<P>(k.vPoleSouth), Splat<P>(k.vPoleNorth)), v);
    u = Select(pole, Select(south, Splat<P>(-k.uPole), Splat<P>(k.uPole)), u);
    u = u - k.uC;
    const M inside = Both(LessEqual(Abs(phi), kHalfPi), Either(pole, Less(Abs(U), 1.0)));
    const P nan = Splat<P>(std::numeric_limits<double>::quiet_NaN());
    east = Select(inside, v * k.cosGammaC + u * k.sinGammaC + k.falseEasting, nan);
    north = Select(inside, u * k.cosGammaC - v * k.sinGammaC + k.falseNorthing, nan);
}

// Inverse: N and E become phi and lambda - lambdaC.
template <class P>
GEOCONV_LANE_INLINE void HotineObliqueMercatorInverse(const HotineObliqueMercatorConstants& k, P& north, P& east)
{
    constexpr double kHalfPi = 1.5707963267948966;  // pi / 2
    const double B = k.B;
    const double rB = 1 / B;
    const P dE = east - k.falseEasting;
    const P dN = north - k.falseNorthing;
    const P v = dE * k.cosGammaC - dN * k.sinGammaC;
    const P u = dN * k.cosGammaC + dE * k.sinGammaC + k.uC;
    const P Q = Exp(-(B * v / k.A));
    const P S = (Q - 1 / Q) / 2;
    const P T = (Q + 1 / Q) / 2;
    const P Bu = B * u / k.A;
    const P V = Sin(Bu);
    const P U = (V * k.cosGamma0 + S * k.sinGamma0) / T;
    const P t = Pow(k.H / Sqrt((1 + U) / (1 - U)), rB);
    const P chi = kHalfPi - 2 * Atan(t);
    const P twoChi = 2 * chi;
    P phi = chi + Sin(twoChi) * k.c2 + Sin(2 * twoChi) * k.c4 + Sin(3 * twoChi) * k.c6 + Sin(4 * twoChi) * k.c8;
    // The series leaves up to 2e-12 rad; the relation of t' and phi settles the rest.
    const double e = k.e;
    const double halfE = e / 2;
    MaskOf<P> active = LaneTraits<P>::All();
    for (int count = 0; count < geoconv::kMaxHotineCorrections; ++count) {
        const P es = e * Sin(phi);
        const P power = Pow((1 - es) / (1 + es), halfE);
        const P next = kHalfPi - 2 * Atan(t * power);
        const P d = next - phi;
        phi = Select(active, next, phi);
        active = Both(active, GreaterEqual(Abs(d), geoconv::kHotineTolerance));  // also ends on NaN
        if (!Any(active)) break;
    }
    const P lambda = k.lambda0 - Atan2(S * k.cosGamma0 - V * k.sinGamma0, Cos(Bu)) / B;
    // U' at +-1 (by rounding beyond) is a pole, of any longitude: lambda = lambda0 there.
    const MaskOf<P> pole = GreaterEqual(Abs(U), 1.0);
    north = Select(pole, SignOf(U, Splat<P>(kHalfPi)), phi);
    east = Select(pole, Splat<P>(k.lambda0), lambda);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

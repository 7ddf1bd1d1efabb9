// SPDX-License-Identifier: MIT
// Internal to the library: the oblique stereographic projection (IOGP Guidance Note 7-2,
// the section "Oblique and Equatorial Stereographic"; EPSG method 9809) forward and
// inverse over a lane type (geodesy/detail/Lanes.h). CProjectionObliqueStereographic
// takes them at width 1, the batch kernels at the width of their instruction set.
//
// Method: the double projection, the ellipsoid conformally onto the sphere of radius
// R = sqrt(rho0 nu0) (the constants n, c and chi0 of ObliqueStereographicConstants),
// then the sphere stereographically from the point opposite the origin:
//   w = c (Sa Sb^e)^n,  Sa = (1 + sin phi) / (1 - sin phi),  Sb = (1 - e sin phi) / (1 + e sin phi),
//   sin chi = (w - 1) / (w + 1),  Lambda - Lambda0 = n (lambda - lambda0),
//   B = 1 + sin chi sin chi0 + cos chi cos chi0 cos(Lambda - Lambda0),
//   E = FE + 2 R k0 cos chi sin(Lambda - Lambda0) / B,
//   N = FN + 2 R k0 (sin chi cos chi0 - cos chi sin chi0 cos(Lambda - Lambda0)) / B.
// Near the poles 1 -+ sin phi has lost its digits: Sa is taken as ((1 + sin phi) / cos
// phi)^2 north of the equator and (cos phi / (1 - sin phi))^2 south of it, and cos chi as
// 2 sqrt(w) / (w + 1), the same values without the loss (the inverse's (1 + sin chi) /
// (1 - sin chi) and the tangent of psi(phi) likewise). Inverse:
//   i = atan2(E - FE, h + (N - FN)),  j = atan2(E - FE, g - (N - FN)) - i,
//   chi = chi0 + 2 atan(((N - FN) - (E - FE) tan(j / 2)) / (2 R k0)),
//   lambda - lambda0 = (j + 2 i) / n,
//   psi = ln((1 + sin chi) / (c (1 - sin chi))) / (2 n),  phi = 2 atan(exp psi) - pi/2,
// then Newton's corrections
//   phi := phi - (psi(phi) - psi) cos phi (1 - e^2 sin^2 phi) / (1 - e^2),
//   psi(phi) = ln(tan(phi/2 + pi/4) ((1 - e sin phi) / (1 + e sin phi))^(e/2)),
// the latter taken as ln((1 + sin phi) / cos phi) + (e/2) ln((1 - e sin phi) / (1 + e sin
// phi)) from the sine and cosine at hand, until a lane's correction falls below
// kObliqueStereographicTolerance (1e-12 rad; that correction is applied) or after
// kMaxObliqueStereographicCorrections (4 corrections on RD New's grid); a lane that has
// ended keeps its value. Sin, cos, tan, atan, atan2, log, exp and pow: the
// lane functions of geodesy/detail/LaneMath.h.
//
// Accuracy against PROJ 9.1's sterea (tests/oracle_stereographic.cpp; the figures in
// geodesy/ProjectionObliqueStereographic.h): forward within 1e-8 m and inverse within
// 1.5e-12 degrees within 60 degrees of the origin, within 6e-15 rad of the latitude at
// the poles; a round trip within 7e-14 degrees. Domain: forward |phi| <= pi/2 except
// where B is 0 as computed, about the point opposite the origin on the conformal sphere
// (chi = -chi0, lambda - lambda0 = +-pi/n): NaN there; inverse any finite E, N. NaN or an
// infinity in gives NaN out. Assumptions: binary64, round to nearest, no fusing or
// reassociation (-ffp-contract=off).
#pragma once

#include "geodesy/detail/LaneMath.h"
#include "geodesy/detail/Lanes.h"
#include "geodesy/detail/ObliqueStereographicConstants.h"

#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// tan(x/2 + pi/4) = (1 + sin x) / cos x = cos x / (1 - sin x) from the sine and cosine
// of a latitude x, in the form that keeps its digits: the first for x > 0, where 1 - sin x vanishes
// towards the north pole, the second elsewhere, where 1 + sin x vanishes towards the
// south pole. Finite at the poles (cos(+-pi/2) is 6e-17, not 0).
template <class P>
GEOCONV_LANE_INLINE P StereographicHalfAngleTangent(const P& x, const P& sinX, const P& cosX)
{
    return Select(Greater(x, 0.0), (1 + sinX) / cosX, cosX / (1 - sinX));
}

// Forward: north = phi and east = lambda - lambda0 become N and E.
template <class P>
GEOCONV_LANE_INLINE void ObliqueStereographicForward(const ObliqueStereographicConstants& k, P& north, P& east)
{
    using M = MaskOf<P>;
    const double e = k.e;
    const double n = k.n;
    const P phi = north;
    const P dLambda = n * east;  // Lambda - Lambda0
    P sinPhi, cosPhi;
    SinCos(phi, sinPhi, cosPhi);
    const P root = StereographicHalfAngleTangent(phi, sinPhi, cosPhi);  // sqrt(Sa)
    const P Sa = root * root;
    const P eSinPhi = e * sinPhi;
    const P Sb = (1 - eSinPhi) / (1 + eSinPhi);
    const P w = k.c * Pow(Sa * Pow(Sb, e), n);
    const P sinChi = (w - 1) / (w + 1);
    const P cosChi = 2 * Sqrt(w) / (w + 1);
    P sinDLambda, cosDLambda;
    SinCos(dLambda, sinDLambda, cosDLambda);
    const P B = 1 + sinChi * k.sinChi0 + cosChi * k.cosChi0 * cosDLambda;
    const P E = k.FE + k.twoRk0 * cosChi * sinDLambda / B;
    const P N = k.FN + k.twoRk0 * (sinChi * k.cosChi0 - cosChi * k.sinChi0 * cosDLambda) / B;
    const M inside = Both(LessEqual(Abs(phi), geoconv::kHalfPi), Greater(B, 0.0));  // false on NaN
    const P nan = Splat<P>(__builtin_nan(""));
    north = Select(inside, N, nan);
    east = Select(inside, E, nan);
}

// The latitude whose isometric latitude is psi, by Newton's corrections from phi; returns
// the count of corrections (of the one lane at width 1; of the lane that took the most
// otherwise).
template <class P>
GEOCONV_LANE_INLINE int ObliqueStereographicLatitude(const ObliqueStereographicConstants& k, const P& psi, P& phi)
{
    using M = MaskOf<P>;
    const double e = k.e;
    const double halfE = e / 2;
    const double e2 = k.e2;
    M active = AndNot(NotFinite(psi), LaneTraits<P>::All());
    int count = 0;
    while (count < geoconv::kMaxObliqueStereographicCorrections && Any(active)) {
        P sinPhi, cosPhi;
        SinCos(phi, sinPhi, cosPhi);
        const P eSinPhi = e * sinPhi;
        const P tangent = StereographicHalfAngleTangent(phi, sinPhi, cosPhi);  // tan(phi/2 + pi/4)
        const P psiI = Log(tangent) + halfE * Log((1 - eSinPhi) / (1 + eSinPhi));
        const P next = phi - (psiI - psi) * cosPhi * (1 - e2 * sinPhi * sinPhi) / (1 - e2);
        const P d = next - phi;
        const M moving = Both(active, LessEqual(Abs(d), __DBL_MAX__));  // a NaN correction is not applied
        phi = Select(moving, next, phi);
        active = Both(moving, GreaterEqual(Abs(d), geoconv::kObliqueStereographicTolerance));
        ++count;
    }
    return count;
}

// Inverse: north = N and east = E become phi and lambda - lambda0.
template <class P>
GEOCONV_LANE_INLINE void ObliqueStereographicInverse(const ObliqueStereographicConstants& k, P& north, P& east)
{
    using M = MaskOf<P>;
    const double n = k.n;
    const double c = k.c;
    const M bad = Either(NotFinite(north), NotFinite(east));
    const P dE = east - k.FE;
    const P dN = north - k.FN;
    const P i = Atan2(dE, k.h + dN);
    const P j = Atan2(dE, k.g - dN) - i;
    const P tanHalfJ = Tan(j / 2);
    const P chi = k.chi0 + 2 * Atan((dN - dE * tanHalfJ) / k.twoRk0);
    const P lambda = (j + 2 * i) / n;  // (Lambda - Lambda0) / n
    P sinChi, cosChi;
    SinCos(chi, sinChi, cosChi);
    const P root = StereographicHalfAngleTangent(chi, sinChi, cosChi);  // sqrt((1 + sin chi) / (1 - sin chi))
    const P psi = 0.5 * Log(root * root / c) / n;
    P phi = 2 * Atan(Exp(psi)) - geoconv::kHalfPi;
    ObliqueStereographicLatitude(k, psi, phi);
    const P nan = Splat<P>(__builtin_nan(""));
    north = Select(bad, nan, phi);
    east = Select(bad, nan, lambda);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

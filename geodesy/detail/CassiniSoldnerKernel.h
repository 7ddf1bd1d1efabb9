// SPDX-License-Identifier: MIT
// Internal to the library: the Cassini-Soldner projection, forward and inverse, over a
// lane type (geodesy/detail/Lanes.h). CProjectionCassiniSoldner takes it at width 1, the
// batch kernels at the width of their instruction set.
//
// Method: IOGP Guidance Note 7-2, "Cassini-Soldner" (EPSG method 9806). Forward, from
// latitude phi and longitude difference lambda:
//   A = lambda cos phi,  T = tan^2 phi,  C = e2 cos^2 phi / (1 - e2),
//   nu = a / (1 - e2 sin^2 phi)^0.5,
//   X = M - M0 + nu tan phi (A^2/2 + (5 - T + 6C) A^4/24),
//   E = FE + nu (A - T A^3/6 - (8 - T + 8C) T A^5/120),  N = FN + X.
// Inverse, from E and N: the footpoint latitude phi1 of M1 = M0 + (N - FN) by the note's
// closed series in e1 = (1 - (1 - e2)^0.5) / (1 + (1 - e2)^0.5), which is the third
// flattening n,
//   mu1 = M1 / Ar,  phi1 = mu1 + (3n/2 - 27n^3/32) sin 2mu1 + (21n^2/16 - 55n^4/32) sin 4mu1
//                        + (151n^3/96) sin 6mu1 + (1097n^4/512) sin 8mu1,
//   T1 = tan^2 phi1, nu1 and rho1 = a (1 - e2) / (1 - e2 sin^2 phi1)^1.5 at phi1,
//   D = (E - FE) / nu1,
//   phi = phi1 - (nu1 tan phi1 / rho1) (D^2/2 - (1 + 3 T1) D^4/24),
//   lambda = (D - T1 D^3/3 + (1 + 3 T1) T1 D^5/15) / cos phi1.
// The note's inverse series is not the exact inverse of its forward one (0.16 m apart 5
// degrees off the meridian at 80 degrees of latitude): the inverse refines its result p
// by p := p + (S(N, E) - S(F(p))), S the inverse series and F the forward one, until a
// correction (applied) is below kCassiniTolerance (1e-12 rad; two or three corrections), so that the
// inverse returns the point of the forward, as PROJ's does. A lane that needs more than
// kMaxCassiniCorrections lies beyond the series' reach and gives NaN; a lane that has
// ended keeps its value, a lane whose correction turns NaN gives NaN.
// The meridian distance M and the rectifying radius Ar are taken in the same n, to n^4
// (Helmert): M = Ar (phi - (3n/2 - 9n^3/16) sin 2phi + (15n^2/16 - 15n^4/32) sin 4phi
// - (35n^3/48) sin 6phi + (315n^4/512) sin 8phi), Ar = a / (1 + n) (1 + n^2/4 + n^4/64 +
// n^6/256), within 0.1 um of the exact distance; the note's series of M to e^6 is up to
// 1 mm short of it, so that this form is the one the footpoint's series inverts. The sums
// of sines are Clenshaw's recurrence from sin 2phi and cos 2phi.
// On a sphere (f = 0) the projection's closed formulas instead: x = asin(cos phi sin
// lambda), y = atan2(tan phi, cos lambda) - phi0, E = FE + a x, N = FN + a y, and back
// phi = asin(sin(y + phi0) cos x), lambda = atan2(tan x, cos(y + phi0)).
// Sine and cosine (tan phi as their quotient), asin and atan2: the lane functions of
// geodesy/detail/LaneMath.h.
//
// Accuracy: against PROJ's cass within 0.1 mm forward and 1e-9 degrees inverse (measured
// 6.6 um and 6.7e-11 degrees, tests/oracle_cassini_soldner.cpp); the round trip within
// 6e-14 degrees; against the exact Cassini-Soldner projection the series is within a
// millimetre only close to the central meridian, out to about 150 km (figures in
// geodesy/ProjectionCassiniSoldner.h).
//
// Domain: forward |phi| <= 90 degrees, |lambda| < 90 degrees; inverse meridian distances
// M1 up to the pole's and a millimetre (MPole), any finite easting whose refinement ends.
// Elsewhere, and for NaN, both results are NaN, the same NaN in every unit.
//
// Assumptions: binary64, round to nearest, no fusing or reassociation (-ffp-contract=off).
#pragma once

#include "geodesy/detail/CassiniSoldnerConstants.h"
#include "geodesy/detail/LaneMath.h"
#include "geodesy/detail/Lanes.h"

#include <cmath>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

constexpr double kCassiniHalfPi = 1.5707963267948966;  // pi / 2

// sum_j c_j sin(2 j x), j = 1..4, by Clenshaw's recurrence b_j = c_j + 2 cos 2x b_(j+1) -
// b_(j+2), sum = b_1 sin 2x, given sin 2x and cos 2x.
template <class P>
GEOCONV_LANE_INLINE P CassiniSineSum(const double* c, const P& sin2X, const P& cos2X)
{
    const P twoCos = 2 * cos2X;
    P b1 = Splat<P>(c[kCassiniArcTerms - 1]);
    P b2 = Splat<P>(0.0);
    for (int j = kCassiniArcTerms - 2; j >= 0; --j) {
        const P next = (twoCos * b1 - b2) + c[j];
        b2 = b1;
        b1 = next;
    }
    return sin2X * b1;
}

// sin x and cos x of each lane (LaneMath.h).
template <class P>
GEOCONV_LANE_INLINE void CassiniSinCos(const P& x, P& sinX, P& cosX)
{
    SinCos(x, sinX, cosX);
}

// Both results NaN where either is, and that NaN the one of Splat: the bits of a NaN made
// by arithmetic are the compiler's to choose, these are the same in every unit.
template <class P>
GEOCONV_LANE_INLINE void CassiniNaN(P& north, P& east)
{
    const MaskOf<P> either = AndNot(Both(LessEqual(north, north), LessEqual(east, east)), LaneTraits<P>::All());
    const P nan = Splat<P>(__builtin_nan(""));
    north = Select(either, nan, north);
    east = Select(either, nan, east);
}

// M, the meridian distance from the equator to phi, given sin phi and cos phi.
template <class P>
GEOCONV_LANE_INLINE P CassiniMeridianDistance(const CassiniSoldnerConstants& k, const P& phi, const P& sinPhi,
                                              const P& cosPhi)
{
    return k.Ar * (phi + CassiniSineSum(k.arc, 2 * (sinPhi * cosPhi), (cosPhi - sinPhi) * (cosPhi + sinPhi)));
}

// The forward series: X = N - FN and E - FE of (phi, lambda); with kHyperbolic the
// hyperbolic form's northing X - X^3 / (6 rho nu) (EPSG 9833).
template <bool kHyperbolic, class P>
GEOCONV_LANE_INLINE void CassiniSeriesForward(const CassiniSoldnerConstants& k, const P& phi, const P& lambda, P& X,
                                              P& E)
{
    P sinPhi, cosPhi;
    CassiniSinCos(phi, sinPhi, cosPhi);
    const P tanPhi = sinPhi / cosPhi;
    const P M = CassiniMeridianDistance(k, phi, sinPhi, cosPhi);
    const P A = lambda * cosPhi;
    const P T = tanPhi * tanPhi;
    const P C = k.e2 * (cosPhi * cosPhi) / k.oneMinusE2;
    const P w = 1 - k.e2 * (sinPhi * sinPhi);
    const P nu = k.a / Sqrt(w);
    const P A2 = A * A;
    X = (M - k.M0) + nu * tanPhi * (A2 / 2 + (5 - T + 6 * C) * (A2 * A2) / 24);
    E = nu * (A - T * (A2 * A) / 6 - (8 - T + 8 * C) * T * (A2 * A2 * A) / 120);
    if constexpr (kHyperbolic) {
        const P rho = k.a * k.oneMinusE2 / (w * Sqrt(w));
        X = X - (X * X * X) / (6 * rho * nu);
    }
}

// The inverse series: phi and lambda of X = N - FN and dE = E - FE.
template <class P>
GEOCONV_LANE_INLINE void CassiniSeriesInverse(const CassiniSoldnerConstants& k, const P& X, const P& dE, P& phi,
                                              P& lambda)
{
    const P M1 = k.M0 + X;
    const P mu1 = M1 / k.Ar;
    P sin2Mu1, cos2Mu1;
    CassiniSinCos(2 * mu1, sin2Mu1, cos2Mu1);
    const P phi1 = mu1 + CassiniSineSum(k.footpoint, sin2Mu1, cos2Mu1);
    P sinPhi1, cosPhi1;
    CassiniSinCos(phi1, sinPhi1, cosPhi1);
    const P tanPhi1 = sinPhi1 / cosPhi1;
    const P T1 = tanPhi1 * tanPhi1;
    const P w = 1 - k.e2 * (sinPhi1 * sinPhi1);
    const P nu1 = k.a / Sqrt(w);
    const P rho1 = k.a * k.oneMinusE2 / (w * Sqrt(w));
    const P D = dE / nu1;
    const P D2 = D * D;
    phi = phi1 - (nu1 * tanPhi1 / rho1) * (D2 / 2 - (1 + 3 * T1) * (D2 * D2) / 24);
    lambda = (D - T1 * (D2 * D) / 3 + (1 + 3 * T1) * T1 * (D2 * D2 * D) / 15) / cosPhi1;
}

// Forward of either form: in, north = phi and east = lambda (radians); out, N and E.
template <bool kHyperbolic, class P>
GEOCONV_LANE_INLINE void CassiniForward(const CassiniSoldnerConstants& k, P& north, P& east)
{
    const MaskOf<P> outside =
        AndNot(Both(LessEqual(Abs(north), kCassiniHalfPi), Less(Abs(east), kCassiniHalfPi)), LaneTraits<P>::All());
    const P nan = Splat<P>(__builtin_nan(""));
    const P phi = Select(outside, Splat<P>(0.0), north);
    const P lambda = Select(outside, Splat<P>(0.0), east);
    P X, E;
    if (k.sphere) {
        const P cosPhi = Cos(phi);
        P sinLambda, cosLambda;
        SinCos(lambda, sinLambda, cosLambda);
        const P tanPhi = Tan(phi);
        X = k.a * (Atan2(tanPhi, cosLambda) - k.phi0);
        E = k.a * Asin(cosPhi * sinLambda);
    } else {
        CassiniSeriesForward<kHyperbolic>(k, phi, lambda, X, E);
    }
    north = Select(outside, nan, k.FN + X);
    east = Select(outside, nan, k.FE + E);
    CassiniNaN(north, east);
}

// g(X) = X + c X^3 + 3 c^2 X^5, which undoes the hyperbolic form's northing X - c X^3 to
// the fifth power; the identity for the plain form.
template <bool kHyperbolic, class P>
GEOCONV_LANE_INLINE P CassiniUndoHyperbolic(const P& c, const P& X)
{
    if constexpr (kHyperbolic) {
        const P X2 = X * X;
        return X + c * (X2 * X) * (1 + 3 * (c * X2));
    } else {
        (void)c;
        return X;
    }
}

// Inverse of either form: in, north = N and east = E (metres); out, phi and lambda.
template <bool kHyperbolic, class P>
GEOCONV_LANE_INLINE void CassiniInverse(const CassiniSoldnerConstants& k, P& north, P& east)
{
    using M = MaskOf<P>;
    const P X0 = north - k.FN;
    const P dE0 = east - k.FE;
    M outside =
        AndNot(Both(LessEqual(Abs(k.M0 + X0), k.MPole), LessEqual(Abs(dE0), __DBL_MAX__)), LaneTraits<P>::All());
    const P nan = Splat<P>(__builtin_nan(""));
    const P X = Select(outside, Splat<P>(0.0), X0);
    const P dE = Select(outside, Splat<P>(0.0), dE0);
    P phi, lambda;
    if (k.sphere) {
        const P x = dE / k.a;
        const P D = X / k.a + k.phi0;
        P sinD, cosD;
        SinCos(D, sinD, cosD);
        const P cosX = Cos(x);
        const P tanX = Tan(x);
        phi = Asin(sinD * cosX);
        lambda = Atan2(tanX, cosD);
    } else {
        // p := p + (S(g(X), dE) - S(g(F(p)))) from p = S(g(X), dE); g undoes the hyperbolic
        // form's northing to the third power, g(X) = X + c X^3 + 3 c^2 X^5, c = 1 / (6 rho nu)
        // at the first estimate (the identity for the plain form).
        P phiS, lambdaS;
        CassiniSeriesInverse(k, X, dE, phiS, lambdaS);
        P c = Splat<P>(0.0);
        if constexpr (kHyperbolic) {
            const P sinPhi = Sin(phiS);
            const P w = 1 - k.e2 * (sinPhi * sinPhi);
            c = (w * w) / (6 * (k.a * k.a) * k.oneMinusE2);
        }
        if constexpr (kHyperbolic) CassiniSeriesInverse(k, CassiniUndoHyperbolic<kHyperbolic>(c, X), dE, phiS, lambdaS);
        phi = phiS;
        lambda = lambdaS;
        M active = LaneTraits<P>::All();
        for (int count = 0; count < kMaxCassiniCorrections; ++count) {
            P Xp, Ep, phiQ, lambdaQ;
            CassiniSeriesForward<kHyperbolic>(k, phi, lambda, Xp, Ep);
            CassiniSeriesInverse(k, CassiniUndoHyperbolic<kHyperbolic>(c, Xp), Ep, phiQ, lambdaQ);
            const P dPhi = phiS - phiQ;
            const P dLambda = lambdaS - lambdaQ;
            // ends below the tolerance, and on NaN
            const M small = Both(Less(Abs(dPhi), kCassiniTolerance), Less(Abs(dLambda), kCassiniTolerance));
            const M nanLane = AndNot(Both(LessEqual(Abs(dPhi), __DBL_MAX__), LessEqual(Abs(dLambda), __DBL_MAX__)),
                                     LaneTraits<P>::All());
            outside = Either(outside, Both(nanLane, active));
            const M apply = AndNot(nanLane, active);
            phi = Select(apply, phi + dPhi, phi);
            lambda = Select(apply, lambda + dLambda, lambda);
            active = AndNot(Either(small, nanLane), active);
            if (!Any(active)) break;
        }
        outside = Either(outside, active);  // no end within the cap: beyond the series' reach
    }
    north = Select(outside, nan, phi);
    east = Select(outside, nan, lambda);
    CassiniNaN(north, east);
}

// Forward: in, north = phi and east = lambda - lambda0 (radians); out, N and E (metres).
template <class P>
GEOCONV_LANE_INLINE void CassiniSoldnerForward(const CassiniSoldnerConstants& k, P& north, P& east)
{
    CassiniForward<false>(k, north, east);
}

// Inverse: in, north = N and east = E (metres); out, phi and lambda - lambda0 (radians).
template <class P>
GEOCONV_LANE_INLINE void CassiniSoldnerInverse(const CassiniSoldnerConstants& k, P& north, P& east)
{
    CassiniInverse<false>(k, north, east);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

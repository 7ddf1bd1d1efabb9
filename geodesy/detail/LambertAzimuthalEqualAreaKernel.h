// SPDX-License-Identifier: MIT
// Internal to the library: the Lambert azimuthal equal-area forward and inverse over a
// lane type (geodesy/detail/Lanes.h). CProjectionLambertAzimuthalEqualArea takes them at
// width 1.
//
// Method: IOGP Guidance Note 7-2, Lambert Azimuthal Equal Area (EPSG method 9820; on a
// sphere, f = 0, the same formulas with q = 2 sin phi and beta = phi, which is EPSG
// method 1027), with the authalic latitude beta:
//   q = (1 - e^2) (sin phi / (1 - e^2 sin^2 phi) - (1 / 2e) ln((1 - e sin phi) / (1 + e sin phi))),
//   sin beta = q / qP,  cos beta = cos(asin(q / qP)).
// Oblique and equatorial aspects:
//   forward  B = Rq (2 / (1 + sin beta0 sin beta + cos beta0 cos beta cos(lambda - lambda0)))^0.5,
//            E = FE + (B D) (cos beta sin(lambda - lambda0)),
//            N = FN + (B / D) (cos beta0 sin beta - sin beta0 cos beta cos(lambda - lambda0));
//   inverse  rho = (((E - FE) / D)^2 + (D (N - FN))^2)^0.5,  C = 2 asin(rho / 2Rq),
//            beta' = asin(cos C sin beta0 + D (N - FN) sin C cos beta0 / rho),
//            lambda - lambda0 = atan2((E - FE) sin C, D rho cos beta0 cos C - D^2 (N - FN) sin beta0 sin C)
//            (beta' = beta0 and lambda - lambda0 = 0 at the centre, rho = 0); the two
//            terms of the longitude are D rho cos beta' times its sine and cosine, which
//            gives cos beta' and beta' = atan2(sin beta', cos beta') (the asin of a
//            sine near 1 would lose the digits near a pole).
// Polar aspects (phi0 = +pi/2, -pi/2):
//   forward  rho = a (qP - q)^0.5, E = FE + rho sin(lambda - lambda0), N = FN - rho cos(lambda - lambda0);
//            rho = a (qP + q)^0.5, N = FN + rho cos(lambda - lambda0) about the south pole;
//   inverse  rho = ((E - FE)^2 + (N - FN)^2)^0.5,  beta' = +-asin(1 - rho^2 / (a^2 qP)),
//            lambda - lambda0 = atan2(E - FE, FN - N), about the south pole atan2(E - FE, N - FN).
// Near a pole qP - q, 1 - sin beta and 1 - rho^2 / (a^2 qP) are differences of nearly
// equal numbers (1 m from the pole they would keep two digits, an error of 5 mm in the
// polar aspect, 1.5e-7 m one degree from the pole in the oblique one), so the kernel
// takes m = qP - |q| in the exact arrangement
//   m = (1 - s)(1 + e^2 s) / (1 - e^2 s^2) + ((1 - e^2) / 2e) ln(1 + 2e (1 - s) / ((1 + e s)(1 - e))),
//   s = |sin phi| (for qP - q about a pole: sin phi towards that pole),
//   1 - s = cos^2 phi / (1 + s) where s >= 0  (m = 2 (1 - s) on a sphere),
// and from it sin beta = +-(qP - m) / qP, cos beta = (m (2 qP - m))^0.5 / qP, the polar
// rho = a m^0.5 (qP + q about the south pole is m of -sin phi), and the inverse's
// asin(1 - v) as pi/2 - 2 asin((v / 2)^0.5); the latitude's Newton steps compare m
// with qP (1 - |sin beta'|) = qP cos^2 beta' / (1 + |sin beta'|).
// Latitude from beta': phi = beta' + c1 sin 2beta' + c2 sin 4beta' + c3 sin 6beta' (the
// series to e^6, 2.5e-10 rad off on the Earth's ellipsoids; the multiple angles from
// sin beta' and cos beta' by the double-angle and addition rules), then Newton steps on q,
//   phi += (1 - e^2 sin^2 phi)^2 (q(beta') - q(phi)) / (2 (1 - e^2) cos phi),
// until a step falls below kAuthalicTolerance (applied), after kMaxAuthalicCorrections
// steps, or where a step is not below half the distance from phi to the pole (not
// applied). Each lane steps until its own step is small; a lane that has ended keeps
// its value. Sin, cos, asin, atan2 and log1p: the lane
// functions of geodesy/detail/LaneMath.h.
//
// Accuracy, measured against PROJ 9.1's laea (tests/oracle_lambert_azimuthal_equal_
// area.cpp; the hemisphere about the centre, and beyond it to 5 degrees from the
// antipode): forward within 3.3e-7 m and 7.4e-7 m, which is PROJ's rounding: against the
// formulas evaluated with 40 digits, 9.1e-9 m and 1.0e-7 m (PROJ's 1.9e-7 m and
// 7.4e-7 m). The inverse of PROJ's forward point returns the point within 2.2e-12 and
// 5.7e-11 degrees (nearer the antipode the map squeezes the ground, so a plane rounding
// weighs more); PROJ's own inverse is 1.42e-8 degrees off (its series to e^6). One
// metre from a pole the results keep their digits (tests/test_lambert_azimuthal_equal_
// area.cpp, KeepsItsDigitsNearThePoles).
//
// Domain: forward |phi| <= pi/2, finite lambda - lambda0, except the antipode of the
// centre and its neighbourhood within kAntipodeMargin (the rim of the disc); inverse the
// inside of that rim. Elsewhere, and on NaN, both results are NaN. Assumptions:
// binary64, round to nearest, no fusing or reassociation (-ffp-contract=off).
#pragma once

#include "geodesy/detail/LambertAzimuthalEqualAreaConstants.h"
#include "geodesy/detail/LaneMath.h"
#include "geodesy/detail/Lanes.h"

#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// qP - q of the latitude whose sine is s and cosine c, arranged without the difference of
// nearly equal numbers (qP + q is that of -s); on the sphere 2 (1 - s).
template <class P>
GEOCONV_LANE_INLINE P AuthalicQFromPole(const LambertAzimuthalEqualAreaConstants& k, const P& s, const P& c)
{
    const P oneMinusS = Select(GreaterEqual(s, 0.0), c * c / (1 + s), 1 - s);
    if (k.spherical != 0) return 2 * oneMinusS;
    const P eS = k.e * s;
    const P ratio = 2 * k.e * oneMinusS / ((1 + eS) * k.oneMinusE);
    return oneMinusS * (1 + k.e2 * s) / (1 - k.e2 * s * s) + k.logFactor * Log1p(ratio);
}

// x where x > 0, else 0 (NaN stays NaN): the square root's argument where rounding takes
// a difference of equals below 0.
template <class P>
GEOCONV_LANE_INLINE P NotBelowZero(const P& x)
{
    return Select(Less(x, 0.0), Splat<P>(0), x);
}

// Forward: north = phi and east = lambda - lambda0 become N and E.
template <class P>
GEOCONV_LANE_INLINE void LambertAzimuthalEqualAreaForward(const LambertAzimuthalEqualAreaConstants& k, P& north,
                                                          P& east)
{
    using M = MaskOf<P>;
    const P phi = north;
    const P dLambda = east;
    const P sinPhi = Sin(phi);
    P sinLambda, cosLambda;
    SinCos(dLambda, sinLambda, cosLambda);
    const P cosPhi = Cos(phi);
    P N, E, b;
    if (k.aspect == LaeaAspect::oblique) {
        P sinBeta = sinPhi;
        P cosBeta = cosPhi;
        if (k.spherical == 0) {
            const P m = AuthalicQFromPole(k, Abs(sinPhi), cosPhi);  // qP - |q|
            sinBeta = SignOf(sinPhi, (k.qP - m) / k.qP);
            cosBeta = Sqrt(NotBelowZero(m * (2 * k.qP - m))) / k.qP;
        }
        // 1 + cos of the distance from the centre on the authalic sphere: 0 at the antipode.
        b = 1 + k.sinBeta0 * sinBeta + k.cosBeta0 * cosBeta * cosLambda;
        const P B = k.Rq * Sqrt(2 / b);
        E = k.FE + (B * k.D) * (cosBeta * sinLambda);
        N = k.FN + (B / k.D) * (k.cosBeta0 * sinBeta - k.sinBeta0 * cosBeta * cosLambda);
    } else {
        // qP - q about the north pole, qP + q about the south pole.
        const P s = k.sinBeta0 * sinPhi;
        const P m = AuthalicQFromPole(k, s, cosPhi);
        const P rho = k.a * Sqrt(NotBelowZero(m));
        b = 2 - m / k.qP;  // 1 + sin beta0 sin beta
        E = k.FE + rho * sinLambda;
        N = k.FN - k.sinBeta0 * rho * cosLambda;
    }
    // Inside: |phi| <= pi/2, lambda finite, away from the antipode (false on NaN).
    const M inside =
        AndNot(NotFinite(dLambda), Both(LessEqual(Abs(phi), geoconv::kHalfPi), Greater(b, kAntipodeMargin)));
    const P nan = Splat<P>(__builtin_nan(""));
    north = Select(inside, N, nan);
    east = Select(inside, E, nan);
}

// The geodetic latitude phi of the authalic latitude betaPrime, given its sine and
// cosine and mTarget = qP - |q| of it; returns the count of Newton steps (of the one lane
// at width 1; of the lane that took the most otherwise).
template <class P>
GEOCONV_LANE_INLINE int LatitudeOfAuthalic(const LambertAzimuthalEqualAreaConstants& k, const P& betaPrime,
                                           const P& sinBetaPrime, const P& cosBetaPrime, const P& mTarget, P& phi)
{
    using M = MaskOf<P>;
    if (k.spherical != 0) {
        phi = betaPrime;
        return 0;
    }
    const P sin2Beta = 2 * sinBetaPrime * cosBetaPrime;
    const P cos2Beta = 1 - 2 * sinBetaPrime * sinBetaPrime;
    const P sin4Beta = 2 * sin2Beta * cos2Beta;
    const P cos4Beta = 1 - 2 * sin2Beta * sin2Beta;
    const P sin6Beta = sin4Beta * cos2Beta + cos4Beta * sin2Beta;
    phi = betaPrime + k.betaToPhi[0] * sin2Beta + k.betaToPhi[1] * sin4Beta + k.betaToPhi[2] * sin6Beta;
    // q = sigma (qP - m(sigma sin phi)), sigma the sign of beta'.
    const P sigma = SignOf(betaPrime, Splat<P>(1));
    M active = LaneTraits<P>::All();
    int count = 0;
    while (count < geoconv::kMaxAuthalicCorrections) {
        P sinPhi, cosPhi;
        SinCos(phi, sinPhi, cosPhi);
        const P w = 1 - k.e2 * sinPhi * sinPhi;
        const P m = AuthalicQFromPole(k, sigma * sinPhi, cosPhi);
        const P d = sigma * (m - mTarget) * (w * w) / (2 * k.oneMinusE2 * cosPhi);
        // A step not below half the distance to the pole (or NaN) ends the lane unapplied.
        const M applied = Both(active, Less(Abs(d), (geoconv::kHalfPi - Abs(phi)) * 0.5));
        if (!Any(applied)) break;
        phi = Select(applied, phi + d, phi);
        active = AndNot(Less(Abs(d), kAuthalicTolerance), applied);
        ++count;
        if (!Any(active)) break;
    }
    return count;
}

// Inverse: north = N and east = E become phi and lambda - lambda0.
template <class P>
GEOCONV_LANE_INLINE void LambertAzimuthalEqualAreaInverse(const LambertAzimuthalEqualAreaConstants& k, P& north,
                                                          P& east)
{
    using M = MaskOf<P>;
    const P dE = east - k.FE;
    const P dN = north - k.FN;
    P rho, betaPrime, sinBetaPrime, cosBetaPrime, mTarget, dLambda, rim;
    if (k.aspect == LaeaAspect::oblique) {
        const P x = dE / k.D;
        const P y = k.D * dN;
        rho = Sqrt(x * x + y * y);
        const P u = rho / (2 * k.Rq);
        rim = 2 * ((1 - u) * (1 + u));  // the forward's b of the point
        const P C = 2 * Asin(u);
        P sinC, cosC;
        SinCos(C, sinC, cosC);
        sinBetaPrime = cosC * k.sinBeta0 + k.D * dN * sinC * k.cosBeta0 / rho;
        // The terms of the longitude's tangent are D rho cos beta' times its sine and cosine.
        const P eastward = dE * sinC;
        const P northward = k.D * rho * k.cosBeta0 * cosC - k.D * k.D * dN * k.sinBeta0 * sinC;
        dLambda = Atan2(eastward, northward);
        cosBetaPrime = Sqrt(eastward * eastward + northward * northward) / (k.D * rho);
        // At the centre beta' is beta0.
        const M centre = LessEqual(rho, 0.0);
        betaPrime = Select(centre, Splat<P>(k.beta0), Atan2(sinBetaPrime, cosBetaPrime));
        mTarget = Select(centre, Splat<P>(k.m0), k.qP * (cosBetaPrime * cosBetaPrime) / (1 + Abs(sinBetaPrime)));
        sinBetaPrime = Select(centre, Splat<P>(k.sinBeta0), sinBetaPrime);
        cosBetaPrime = Select(centre, Splat<P>(k.cosBeta0), cosBetaPrime);
        dLambda = Select(centre, Splat<P>(0), dLambda);
    } else {
        rho = Sqrt(dE * dE + dN * dN);
        const P v = rho * rho / (k.a * k.a * k.qP);
        rim = 2 - v;
        // +-asin(1 - v), and qP - |q| = qP |1 - v| - qP.
        betaPrime = k.sinBeta0 * (geoconv::kHalfPi - 2 * Asin(Sqrt(v / 2)));
        sinBetaPrime = k.sinBeta0 * (1 - v);
        cosBetaPrime = Sqrt(NotBelowZero(v * (2 - v)));  // (1 - (1 - v)^2)^0.5
        const P fromCentre = rho * rho / (k.a * k.a);    // qP v, about the pole of the centre
        mTarget = Select(LessEqual(v, 1.0), fromCentre, 2 * k.qP - fromCentre);
        const P northward = k.aspect == LaeaAspect::northPolar ? -dN : dN;
        dLambda = Atan2(dE, northward);
        dLambda = Select(LessEqual(rho, 0.0), Splat<P>(0), dLambda);
    }
    P phi;
    LatitudeOfAuthalic(k, betaPrime, sinBetaPrime, cosBetaPrime, mTarget, phi);
    phi = Select(Greater(Abs(phi), geoconv::kHalfPi), SignOf(phi, Splat<P>(geoconv::kHalfPi)), phi);
    const M inside = Both(Greater(rim, kAntipodeMargin), AndNot(NotFinite(dLambda), LaneTraits<P>::All()));
    const P nan = Splat<P>(__builtin_nan(""));
    north = Select(inside, phi, nan);
    east = Select(inside, dLambda, nan);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

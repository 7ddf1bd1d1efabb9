// SPDX-License-Identifier: MIT
// Internal to the library: the Lambert conic conformal forward and inverse over a lane
// type (geodesy/detail/Lanes.h), for the one-parallel form (EPSG 9801), its
// west-orientated variant (EPSG 9826) and the two-parallel form (EPSG 9802).
// CProjectionLambertConicConformal1SP, ...2SP and ...WestOrientated take them at width 1.
//
// Method: IOGP Guidance Note 7-2, Lambert Conic Conformal (EPSG methods 9801, 9802 and
// 9826), with its symbols: t = tan(pi/4 - phi/2) / ((1 - e sin phi) / (1 + e sin phi))^(e/2),
// r = aF t^n (aF holds k0 in the one-parallel forms), theta = n (lambda - lambda0),
//   forward  E = FE + r sin(theta) (westing W = FE - r sin(theta)), N = FN + rF - r cos(theta);
//   inverse  r' = sign(n) ((E - FE)^2 + (rF - (N - FN))^2)^(1/2), t' = (r' / aF)^(1/n),
//            theta' = atan2(sign(n) (E - FE), sign(n) (rF - (N - FN))) (with FE - W for
//            E - FE in the west-orientated variant), lambda - lambda0 = theta' / n,
//            phi = pi/2 - 2 atan(t' ((1 - e sin phi) / (1 + e sin phi))^(e/2)) by fixed-point
//            iteration, until a correction falls below kConicLatitudeTolerance (1e-12 rad;
//            applied) or after kMaxConicLatitudeSteps. It starts from GN7-2's series of the
//            latitude in the conformal latitude chi = pi/2 - 2 atan(t') (to e^8, as for its
//            Mercator and stereographic inverses), 2e-12 rad off on GRS 1980 at most, where
//            its own trial value pi/2 - 2 atan(t') would take six steps instead of one or two.
// Taking sign(n) in r' and in both arguments of atan2 is what makes the inverse of a cone
// opening towards the south (n < 0, r < 0) right. The apex's pole itself gets r = 0 (the
// double nearest pi/2 is 6e-17 rad short of it, which t^n would make a millimetre). Each
// lane iterates until its own correction is small; sin, cos, tan, atan, atan2 and
// pow are the lane functions of geodesy/detail/LaneMath.h.
//
// Accuracy, measured against PROJ 9.1's lcc (tests/oracle_lambert_conic_conformal.cpp):
// forward within 2.6e-7 m (about 2e-15 of the coordinates), inverse within 4.7e-13
// degrees, round trip within 3.8e-13 degrees, over latitudes from 80 degrees
// on the far side of the equator to 89 on the apex's side and the whole longitude range,
// on GRS 1980, Clarke 1866, International 1924 and a sphere, cones of both orientations.
//
// Domain: forward |phi| <= pi/2 except the pole opposite the cone's apex (phi = -pi/2 for
// n > 0, +pi/2 for n < 0), whose image is at infinity; the apex's pole maps to the apex,
// (FE, FN + rF). lambda - lambda0 within [-pi, pi] as the caller reduces it. Inverse:
// every finite plane point; the apex gives the pole and lambda - lambda0 = 0, and a
// point outside the cone's sector gives |lambda - lambda0| beyond pi (as PROJ's does,
// before its reduction). Outside the domain, at an infinity or a NaN, both results are
// NaN. Assumptions: binary64, round to nearest, no fusing or reassociation
// (-ffp-contract=off).
#pragma once

#include "geodesy/detail/LambertConicConformalConstants.h"
#include "geodesy/detail/LaneMath.h"
#include "geodesy/detail/Lanes.h"

#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// ((1 - e sin phi) / (1 + e sin phi))^(e/2), the ellipsoid's factor in t.
template <class P>
GEOCONV_LANE_INLINE P ConformalConicFactor(const LambertConicConformalConstants& k, const P& phi)
{
    const double halfE = k.halfE;
    const P esinphi = k.e * Sin(phi);
    return Pow((1 - esinphi) / (1 + esinphi), halfE);
}

// Forward: phi and lambda - lambda0 become N and E (W in the west-orientated variant).
template <class P>
GEOCONV_LANE_INLINE void LambertConicConformalForward(const LambertConicConformalConstants& k, P& north, P& east)
{
    const P phi = north;
    const P dlambda = east;
    const double n = k.n;
    const P t = Tan(geoconv::kQuarterPi - phi * 0.5) / ConformalConicFactor(k, phi);
    // The pole at the apex is the apex (the double nearest pi/2 lies 6e-17 rad short of the
    // pole, which t^n with n < 1 would turn into a millimetre).
    const P r = Select(GreaterEqual(Abs(phi), geoconv::kHalfPi), Splat<P>(0.0), k.aF * Pow(t, n));
    const P theta = n * dlambda;
    const P E = k.falseEasting + k.eastSign * (r * Sin(theta));
    const P N = k.falseNorthing + k.rF - r * Cos(theta);
    // Beyond a pole, at the pole opposite the apex, or with a result that is no number.
    const auto outside = Either(Either(Greater(Abs(phi), geoconv::kHalfPi), LessEqual(k.sign * phi, -geoconv::kHalfPi)),
                                Either(Either(NotFinite(dlambda), NotFinite(E)), NotFinite(N)));
    const P nan = Splat<P>(__builtin_nan(""));
    north = Select(outside, nan, N);
    east = Select(outside, nan, E);
}

// Inverse: N and E (W) become phi and lambda - lambda0.
template <class P>
GEOCONV_LANE_INLINE void LambertConicConformalInverse(const LambertConicConformalConstants& k, P& north, P& east)
{
    using M = MaskOf<P>;
    const P dE = k.eastSign * (east - k.falseEasting);  // E - FE, or FE - W
    const P dN = k.rF - (north - k.falseNorthing);
    const double invN = k.invN;
    const P rPrime = k.sign * Sqrt(dE * dE + dN * dN);
    const P tPrime = Pow(rPrime / k.aF, invN);
    // + 0.0 turns the apex's -0 of a southern cone into +0, where atan2(-0, -0) would be -pi.
    const P thetaPrime = Atan2(k.sign * dE + 0.0, k.sign * dN + 0.0);
    const P chi = geoconv::kHalfPi - 2 * Atan(tPrime);
    P phi = chi + k.chi2 * Sin(2 * chi) + k.chi4 * Sin(4 * chi) + k.chi6 * Sin(6 * chi) + k.chi8 * Sin(8 * chi);
    M active = LaneTraits<P>::All();
    for (int step = 0; step < geoconv::kMaxConicLatitudeSteps; ++step) {
        const P next = geoconv::kHalfPi - 2 * Atan(tPrime * ConformalConicFactor(k, phi));
        const P d = next - phi;
        phi = Select(active, next, phi);
        active = Both(active, GreaterEqual(Abs(d), geoconv::kConicLatitudeTolerance));  // also ends on NaN
        if (!Any(active)) break;
    }
    const P dlambda = thetaPrime / k.n;
    const auto outside = Either(Either(NotFinite(north), NotFinite(east)), Either(NotFinite(phi), NotFinite(dlambda)));
    const P nan = Splat<P>(__builtin_nan(""));
    north = Select(outside, nan, phi);
    east = Select(outside, nan, dlambda);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

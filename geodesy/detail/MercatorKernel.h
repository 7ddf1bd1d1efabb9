// SPDX-License-Identifier: MIT
// Internal to the library: the Mercator forward and inverse over a lane type (geodesy/
// detail/Lanes.h), for variants A and B (EPSG methods 9804 and 9805) and the Popular
// Visualisation Pseudo-Mercator (1024). The classes of geodesy/ProjectionMercatorVariantA.h,
// ProjectionMercatorVariantB.h and ProjectionPseudoMercator.h take them at width 1.
//
// Method: IOGP Guidance Note 7-2, Mercator (variants A and B share the formulas, B
// with k0 = cos phi1 / (1 - e^2 sin^2 phi1)^0.5) and Popular Visualisation Pseudo
// Mercator (the same formulas with e = 0 and k0 = 1 on the semi-major axis, which they
// reduce to exactly):
//   forward  E = FE + a k0 (lambda - lambda0),
//            N = FN + a k0 ln( tan(pi/4 + phi/2) ((1 - e sin phi) / (1 + e sin phi))^(e/2) );
//   inverse  t = exp((FN - N) / (a k0)),  chi = pi/2 - 2 atan t,
//            phi = chi + c1 sin 2chi + c2 sin 4chi + c3 sin 6chi + c4 sin 8chi
//            (the series to e^8 of MercatorConstants::chiToPhi; sin 4chi, sin 6chi and
//            sin 8chi by the double-angle and addition rules from sin 2chi and cos 2chi),
//            then the fixed point of the isometric latitude from it until the correction
//            falls below 1e-14 rad (two or three steps),
//            lambda - lambda0 = (E - FE) / (a k0).
// Sin, cos, tan, atan, exp, log and pow: the lane functions of geodesy/detail/LaneMath.h.
//
// Accuracy, measured against PROJ 9.1's merc and webmerc (tests/oracle_mercator.cpp):
// forward within 3.7e-8 m to 89 degrees of latitude (the closed formula in another
// arrangement); the inverse, refined past the e^8 series' 1.95e-12 rad, within 1e-14 rad
// of the fixed point; on a sphere and for the pseudo-Mercator the inverse is exact
// (7.1e-14 degrees).
//
// Domain: forward |phi| < pi/2 (the poles have no finite northing), finite
// lambda - lambda0 (taken as is: the caller reduces it); inverse any finite E and N.
// Elsewhere, and on NaN, both results are NaN. Assumptions: binary64, round to
// nearest, no fusing or reassociation (-ffp-contract=off).
#pragma once

#include "geodesy/detail/LaneMath.h"
#include "geodesy/detail/Lanes.h"
#include "geodesy/detail/MercatorConstants.h"

#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

constexpr double kMercatorTolerance = 1e-14;  // radians, the inverse's last correction
constexpr int kMaxMercatorCorrections = 8;

// Forward: north = phi and east = lambda - lambda0 become N and E.
template <class P>
GEOCONV_LANE_INLINE void MercatorForward(const MercatorConstants& k, P& north, P& east)
{
    using M = MaskOf<P>;
    const P phi = north;
    const P dLambda = east;
    const double e = k.e;
    const double halfE = e / 2;
    const P eSinPhi = e * Sin(phi);
    const P tangent = Tan(geoconv::kQuarterPi + phi / 2);
    const P power = Pow((1 - eSinPhi) / (1 + eSinPhi), halfE);
    const P N = k.FN + k.ak0 * Log(tangent * power);
    const P E = k.FE + k.ak0 * dLambda;
    // Inside: |phi| short of the poles (false on NaN), lambda finite.
    const M inside = AndNot(NotFinite(dLambda), Less(Abs(phi), geoconv::kHalfPi));
    const P nan = Splat<P>(__builtin_nan(""));
    north = Select(inside, N, nan);
    east = Select(inside, E, nan);
}

// Inverse: north = N and east = E become phi and lambda - lambda0.
template <class P>
GEOCONV_LANE_INLINE void MercatorInverse(const MercatorConstants& k, P& north, P& east)
{
    using M = MaskOf<P>;
    const P N = north;
    const P E = east;
    const P t = Exp((k.FN - N) / k.ak0);
    const P chi = geoconv::kHalfPi - 2 * Atan(t);
    P phi = chi;  // on a sphere every term is 0
    if (k.e != 0) {
        P sin2Chi, cos2Chi;
        SinCos(2 * chi, sin2Chi, cos2Chi);
        const P sin4Chi = 2 * sin2Chi * cos2Chi;
        const P cos4Chi = 1 - 2 * sin2Chi * sin2Chi;
        const P sin6Chi = sin4Chi * cos2Chi + cos4Chi * sin2Chi;
        const P sin8Chi = 2 * sin4Chi * cos4Chi;
        phi =
            chi + k.chiToPhi[0] * sin2Chi + k.chiToPhi[1] * sin4Chi + k.chiToPhi[2] * sin6Chi + k.chiToPhi[3] * sin8Chi;
        // The series leaves up to 2e-12 rad: the fixed point of the isometric latitude,
        //   phi' = pi/2 - 2 atan( t ((1 - e sin phi) / (1 + e sin phi))^(e/2) ),
        // from it, each lane until its correction falls below kMercatorTolerance (a
        // correction shrinks by about e^2 per step).
        const double e = k.e;
        const double halfE = e / 2;
        M active = LaneTraits<P>::All();
        for (int step = 0; step < kMaxMercatorCorrections; ++step) {
            const P eSinPhi = e * Sin(phi);
            const P power = Pow((1 - eSinPhi) / (1 + eSinPhi), halfE);
            const P next = geoconv::kHalfPi - 2 * Atan(t * power);
            const P d = next - phi;
            phi = Select(active, next, phi);
            active = AndNot(AndNot(GreaterEqual(Abs(d), kMercatorTolerance), active), active);  // also ends on NaN
            if (!Any(active)) break;
        }
    }
    const P dLambda = (E - k.FE) / k.ak0;
    const M inside = AndNot(Either(NotFinite(N), NotFinite(E)), LaneTraits<P>::All());
    const P nan = Splat<P>(__builtin_nan(""));
    north = Select(inside, phi, nan);
    east = Select(inside, dLambda, nan);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

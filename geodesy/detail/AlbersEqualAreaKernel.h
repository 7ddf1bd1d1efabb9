// SPDX-License-Identifier: MIT
// Internal to the library: the Albers equal-area conic forward and inverse over a lane
// type (geodesy/detail/Lanes.h); CProjectionAlbersEqualArea takes them at width 1.
//
// Method: IOGP Guidance Note 7-2, Albers Equal Area (EPSG method 9822), with its
// symbols: alpha(phi) = (1 - e^2) (sin phi / (1 - e^2 sin^2 phi) - (1 / 2e) ln((1 - e sin phi) /
// (1 + e sin phi))), evaluated as (1 - e^2) (sin phi / (1 - e^2 sin^2 phi) + atanh(e sin phi) / e),
// the same value without the loss of digits of the logarithm when e is small (2 sin phi on
// a sphere), rho = a (C - n alpha)^(1/2) / n, theta = n (lambda - lambda0),
//   forward  E = EF + rho sin(theta), N = NF + rho0 - rho cos(theta);
//   inverse  rho' = ((E - EF)^2 + (rho0 - (N - NF))^2)^(1/2), alpha' = (C - rho'^2 n^2 / a^2) / n,
//            theta' = atan2(sign(n) (E - EF), sign(n) (rho0 - (N - NF))), lambda - lambda0 = theta' / n,
//            beta' = asin(alpha' / alphaPole), phi from GN7-2's series in beta' to e^6,
//            then Newton's steps on alpha(phi) = alpha' (phi += (alpha' - alpha(phi)) (1 -
//            e^2 sin^2 phi)^2 / (2 (1 - e^2) cos phi)) until a step falls below
//            kAlbersLatitudeTolerance (1e-12 rad; applied) or after kMaxAlbersLatitudeSteps.
// The series alone is off by up to 2.5e-10 rad (1.6 mm) on GRS 1980; the first step
// brings it to the rounding of alpha'. Within kAlbersPoleCosine of a pole the series' value is kept.
// sign(n) in both arguments of atan2 makes the inverse of a cone opening towards the
// south (n < 0, rho < 0) right. Sine, cosine, atanh, asin and atan2 are the
// lane functions of geodesy/detail/LaneMath.h.
//
// Accuracy, measured against PROJ 9.1's aea (tests/oracle_albers_equal_area.cpp) over
// latitudes from -89 to 89 degrees and the whole longitude range, on GRS 1980, Clarke
// 1866 and a sphere, cones of both orientations: forward within 4.5e-8 m, inverse within
// 2.4e-11 degrees (at 89 degrees, where PROJ's own latitude is the larger part: against
// GeographicLib's AlbersEqualArea ours is within 1.0e-11 degrees), round trip within
// 3.4e-12 degrees. Next to a pole the plane point holds fewer digits of the latitude: on
// a pole's arc, where the meridian's scale is 0, one unit in the last place of a
// coordinate is up to 3e-8 rad.
//
// Domain: forward |phi| <= pi/2, both poles included (each maps to an arc about the
// apex), lambda - lambda0 within [-pi, pi].
// Inverse: the plane points between the images of the two poles (|alpha'| up to alphaPole);
// a point beyond them is outside the projection; a point outside the cone's sector gives
// |lambda - lambda0| beyond pi (as PROJ's does, before its reduction). Outside the
// domain, at an infinity or a NaN, both results are NaN. Assumptions: binary64, round to
// nearest, no fusing or reassociation (-ffp-contract=off).
#pragma once

#include "geodesy/detail/AlbersEqualAreaConstants.h"
#include "geodesy/detail/LaneMath.h"
#include "geodesy/detail/Lanes.h"

#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// alpha(phi) from sin phi.
template <class P>
GEOCONV_LANE_INLINE P AlbersAlpha(const AlbersEqualAreaConstants& k, const P& sinphi)
{
    if (k.e == 0) return 2 * sinphi;
    const double e = k.e;
    const P atanhTerm = Atanh(e * sinphi) / e;
    return (1 - k.e2) * (sinphi / (1 - k.e2 * sinphi * sinphi) + atanhTerm);
}

// Forward: phi and lambda - lambda0 become N and E.
template <class P>
GEOCONV_LANE_INLINE void AlbersEqualAreaForward(const AlbersEqualAreaConstants& k, P& north, P& east)
{
    const P phi = north;
    const P dlambda = east;
    const P alpha = AlbersAlpha(k, Sin(phi));
    const P rho = k.a * Sqrt(k.C - k.n * alpha) / k.n;
    const P theta = k.n * dlambda;
    const P E = k.falseEasting + rho * Sin(theta);
    const P N = k.falseNorthing + k.rho0 - rho * Cos(theta);
    const auto outside =
        Either(Either(Greater(Abs(phi), geoconv::kHalfPi), NotFinite(dlambda)), Either(NotFinite(E), NotFinite(N)));
    const P nan = Splat<P>(__builtin_nan(""));
    north = Select(outside, nan, N);
    east = Select(outside, nan, E);
}

// Inverse: N and E become phi and lambda - lambda0.
template <class P>
GEOCONV_LANE_INLINE void AlbersEqualAreaInverse(const AlbersEqualAreaConstants& k, P& north, P& east)
{
    using M = MaskOf<P>;
    const P dE = east - k.falseEasting;
    const P dN = k.rho0 - (north - k.falseNorthing);
    const P rhoPrime = Sqrt(dE * dE + dN * dN);
    const P alphaPrime = (k.C - rhoPrime * rhoPrime * (k.n * k.n) / (k.a * k.a)) / k.n;
    const P thetaPrime = Atan2(k.sign * dE, k.sign * dN);
    // beta', with the image of a pole (beyond it by rounding) taken as the pole.
    P q = alphaPrime / k.alphaPole;
    const M atPole = Both(Greater(Abs(q), 1.0), LessEqual(Abs(q), 1 + geoconv::kAlbersPoleSlack));
    q = Select(atPole, SignOf(q, Splat<P>(1.0)), q);
    const P betaPrime = Asin(q);
    P phi = betaPrime + k.beta2 * Sin(2 * betaPrime) + k.beta4 * Sin(4 * betaPrime) + k.beta6 * Sin(6 * betaPrime);
    M active = Greater(Cos(phi), geoconv::kAlbersPoleCosine);
    for (int step = 0; step < geoconv::kMaxAlbersLatitudeSteps && Any(active); ++step) {
        P sinphi, cosphi;
        SinCos(phi, sinphi, cosphi);
        const P w = 1 - k.e2 * sinphi * sinphi;
        const P d = (alphaPrime - AlbersAlpha(k, sinphi)) * (w * w) / (2 * (1 - k.e2) * cosphi);
        phi = Select(active, phi + d, phi);
        active = Both(active, GreaterEqual(Abs(d), geoconv::kAlbersLatitudeTolerance));  // also ends on NaN
    }
    const P dlambda = thetaPrime / k.n;
    const auto outside = Either(Either(NotFinite(north), NotFinite(east)), Either(NotFinite(phi), NotFinite(dlambda)));
    const P nan = Splat<P>(__builtin_nan(""));
    north = Select(outside, nan, phi);
    east = Select(outside, nan, dlambda);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

// SPDX-License-Identifier: MIT
// Internal to the library: geodetic to geocentric coordinates and the latitude of a
// geocentric point, over a lane type (geodesy/detail/Lanes.h). CEllipsoid takes them at
// width 1, the batch kernels at the width of their instruction set.
//
// Method. Forward, closed formulas with N = a / sqrt(1 - e2 sin^2 B):
//   X = (N + H) cos B cos L,  Y = (N + H) cos B sin L,  Z = ((1 - e2) N + H) sin B.
// Back, L = atan2(Y, X) and H = p / cos B - N(B) at the latitude B below.
// Latitude of (X, Y, Z), p = sqrt(X^2 + Y^2), by fixed-point iteration: above the
// 45-degree cone (Z > p) on the cotangent
//   c' = p/Z - a e2 c / (Z sqrt(c^2 + 1 - e2)),  from c = (p/Z)(1 - e2),  B = atan2(1, c);
// below it on the tangent
//   t' = (a e2 t / sqrt(w) + Z) / p,  w = 1 + (1 - e2) t^2,  from t = (1 + e2) Z / p,
//   B = atan(t),
// with a e2 t / sqrt(w) taken as a e2 t (1/w) sqrt(w) (the root and the division side by
// side) and the division by p as a product with 1/p, each until the step falls below
// the tolerance (the value just computed is the result).
//
// Accuracy: 2.1e-9 m in X, Y, Z and 6.2e-13 rad in B over both hemispheres and heights
// from -1000 m to 100 km (figures and their tests in geodesy/Ellipsoid.h).
//
// Domain and slow paths: GeocentricLatitudeIterating follows the plain iteration for at
// most kLaneCorrections corrections on shapes with 0 <= e2 < kGeocentricIterationE2Limit
// and a > 0, with p >= kSmallestScaledDistance (1/p finite) and w <= kLargestSquare
// below the cone. A lane outside (or still iterating at the end) is marked in bad, its
// value meaningless: CEllipsoid::GetB then takes its general loop (the plain quotients,
// the cycle skip up to its cap, the bisection of flat shapes), which gives the same
// result wherever this path ends: within kLaneCorrections no cycle can have been
// skipped, since a cycle never ends below the tolerance. atan and atan2 are those of
// geodesy/detail/LaneMath.h, made of lane operations (within 1.6 ulp of the exact values),
// which the general loop takes too, so that every width gives the same bits.
//
// Assumptions: binary64, round to nearest, no fusing or reassociation (-ffp-contract=off).
#pragma once

#include "geodesy/detail/KernelConstants.h"
#include "geodesy/detail/LaneMath.h"
#include "geodesy/detail/SinCosKernel.h"

#include <cmath>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// Squares of tangents up to which 1 / w and sqrt(w) are normal numbers.
constexpr double kLargestSquare = 1e300;

// Distances from the polar axis at and above which 1/p is finite (metres).
constexpr double kSmallestScaledDistance = 1e-300;

// The fixed-point iteration serves 0 <= e2 below this (flattenings below 1/5); near
// e2 = 0.5 its corrections shrink so slowly at high latitudes that a point takes
// milliseconds, and toward e2 = 1 seconds.
constexpr double kGeocentricIterationE2Limit = 0.36;

// Corrections a lane follows before it is marked (the general loop's cap is far higher).
constexpr int kLaneCorrections = 64;

// (B, L, H) become X, Y, Z.
template <class P>
GEOCONV_LANE_INLINE void GeodeticToGeocentric(const EllipsoidConstants& e, const SinCosTables& table, P& B, P& L, P& H,
                                              MaskOf<P>& bad)
{
    P sB, cB, sL, cL;
    SinCos(table, B, sB, cB, bad);
    SinCos(table, L, sL, cL, bad);
    const P N = e.a / Sqrt(1 - e.e2 * sB * sB);
    const P X = (N + H) * cB * cL;
    const P Y = (N + H) * cB * sL;
    const P Z = ((1 - e.e2) * N + H) * sB;
    B = X;
    L = Y;
    H = Z;
}

// The latitude of (X, Y, Z) on the plain iteration; lanes off it are marked in bad.
template <class P>
GEOCONV_LANE_INLINE P GeocentricLatitudeIterating(const EllipsoidConstants& e, const P& X, const P& Y, const P& Z,
                                                  MaskOf<P>& bad)
{
    using M = MaskOf<P>;
    const double a = e.a;
    const double e2 = e.e2;
    const P p = Sqrt(X * X + Y * Y);
    if (!(e2 >= 0 && e2 < kGeocentricIterationE2Limit && a > 0)) {  // a flat or hostile shape, also NaN
        bad = LaneTraits<P>::All();
        return p;
    }
    const M above = Greater(Z, p);
    const M below = AndNot(above, LaneTraits<P>::All());
    // B = atan2(y, x): (1, c) above the cone, (t, 1) below it, whose atan2 is atan t to the
    // bit; one arc tangent for a pack that holds both.
    P y = Splat<P>(1.0);
    P x = Splat<P>(1.0);

    if (Any(above)) {
        P c = (p / Z) * (1 - e2);
        P last = c;
        M active = AndNot(bad, above);
        for (int n = 0; Any(active) && n < kLaneCorrections; ++n) {
            const P next = p / Z - a * e2 * c / (Z * Sqrt(c * c + 1 - e2));
            const P d = next - c;
            c = next;
            const M ends = AndNot(GreaterEqual(Abs(d), e.tolerance), active);  // also on NaN
            last = Select(ends, c, last);
            active = AndNot(ends, active);
        }
        bad = Either(bad, active);
        x = Select(above, last, x);
    }

    if (Any(below)) {
        P t = (1 + e2) * Z / p;
        const M scaled = GreaterEqual(p, kSmallestScaledDistance);
        bad = Either(bad, AndNot(scaled, below));
        const P inverseP = 1 / p;
        const double aE2 = a * e2;
        P last = t;
        M active = AndNot(bad, below);
        for (int n = 0; Any(active) && n < kLaneCorrections; ++n) {
            const P w = 1 + (1 - e2) * t * t;
            bad = Either(bad, AndNot(LessEqual(w, kLargestSquare), active));
            active = AndNot(bad, active);
            const P sum = (aE2 * t * (1 / w)) * Sqrt(w) + Z;
            const P next = sum * inverseP;
            const P d = next - t;
            t = next;
            const M ends = AndNot(GreaterEqual(Abs(d), e.tolerance), active);  // also on NaN
            last = Select(ends, t, last);
            active = AndNot(ends, active);
        }
        bad = Either(bad, active);
        y = Select(below, last, y);
    }
    if (!Any(above)) return Atan(y);  // the plain arc tangent where every lane is below
    return Atan2(y, x);
}

// The longitude of (X, Y, Z): atan2(Y, X).
template <class P>
GEOCONV_LANE_INLINE P GeocentricLongitude(const P& X, const P& Y)
{
    return Atan2(Y, X);
}

// The height of (X, Y, Z) above the ellipsoid at its latitude B: H = p / cos B - N(B),
// p = sqrt(X^2 + Y^2).
template <class P>
GEOCONV_LANE_INLINE P GeocentricHeight(const EllipsoidConstants& e, const SinCosTables& table, const P& B, const P& X,
                                       const P& Y, MaskOf<P>& bad)
{
    const P p = Sqrt(X * X + Y * Y);
    P sB, cB;
    SinCos(table, B, sB, cB, bad);
    return p / cB - e.a / Sqrt(1 - e.e2 * sB * sB);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

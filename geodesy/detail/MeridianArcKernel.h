// SPDX-License-Identifier: MIT
// Internal to the library: the meridian arc and its inverse, the footpoint latitude,
// over a lane type (geodesy/detail/Lanes.h). CEllipsoid takes them at width 1, the batch
// kernels at the width of their instruction set.
//
// Method. Meridian arc from the equator, with the coefficients A, B, C, D of the series
// to e^8 (CEllipsoid::Initial):
//   X(B) = (1 - e2) a (A B - B/2 sin 2B + C/4 sin 4B - D/6 sin 6B),
// sin 2B = 2 sin B cos B, cos 2B = (cos B - sin B)(cos B + sin B), and sin 4B, sin 6B by
// the multiple-angle identities sin 4B = 2 sin 2B cos 2B, sin 6B = sin 2B (3 - 4 sin^2 2B).
//
// Footpoint latitude b of an arc X, q = X / ((1 - e2) a): the fixed-point iteration on
// A b = q + B/2 sin 2b - C/4 sin 4b + D/6 sin 6b from b = q / A, whose correction is
//   d = q/A - b + sin 2b (kB - kC cos 2b - kD sin^2 2b),
//   kB = (B/2 + D/2) / A,  kC = (C/2) / A,  kD = (2D/3) / A.
// FootpointTurning takes sin 2b, cos 2b, sin b and cos b from the table once and turns
// them by each correction (TurnTwice and Turn of SinCosKernel.h). It stops at the first
// correction below the tolerance (not applied), or as soon as the slope bound of the
// right-hand side between b and b + d,
//   rho = (|B| (|cos 2b| + 2 |d|) + |C| + |D|) / |A|,
// shows that the next correction would fall below it: rho |d| plus rounding below the
// tolerance. It follows only the plain path: a lane whose arc lies beyond
// kFollowedArcLimit, whose correction is too large to turn by (kRotationLimit), that
// needs more than kMaxRotations corrections, or whose shape is flat or hostile (slope
// bound (|B| + |C| + |D|) / |A| of kFootpointContractionLimit or more) is marked in bad,
// its values meaningless: CEllipsoid::FootpointLatitude then takes the general loop
// (sines afresh, the cycle skip, the bisection of flat shapes), which gives the same
// result as this path wherever this path ends.
//
// Accuracy: the arc's series against the exact meridian distance, 0.090 mm at worst on
// the Earth's ellipsoids; the footpoint within about the tolerance (1e-10 rad) of the
// root (figures and their tests in geodesy/Ellipsoid.h).
//
// Domain: any double; the footpoint's plain path |q / A| <= 4 on shapes of flattening
// below about 1/4. Assumptions: binary64, round to nearest, no fusing or reassociation
// (-ffp-contract=off): the early stop reasons about the rounded estimates.
#pragma once

#include "geodesy/detail/KernelConstants.h"
#include "geodesy/detail/SinCosKernel.h"

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// Footpoint corrections up to this size (radians) turn the last sine and cosine; at most
// this many turns in a row on the plain path.
constexpr double kRotationLimit = kMaxTurn / 2;
constexpr int kMaxRotations = 8;

// Bound of the rounding error of one footpoint correction on the globe (radians).
constexpr double kRoundingMargin = 1e-13;

// Footpoint estimates q / A up to this size (radians) have their sine and cosine followed
// along the corrections.
constexpr double kFollowedArcLimit = 4.0;

// The footpoint's fixed-point iteration serves shapes whose slope bound
// (|B| + |C| + |D|) / |A| is below this: each correction is then at most half the one
// before (flattenings below about 1/4).
constexpr double kFootpointContractionLimit = 0.5;

// X(B) from B, sin B and cos B.
template <class P>
GEOCONV_LANE_INLINE P MeridianArc(const EllipsoidConstants& e, const P& B, const P& sinB, const P& cosB)
{
    const P s2 = 2 * sinB * cosB;
    const P c2 = (cosB - sinB) * (cosB + sinB);
    const P s4 = 2 * s2 * c2;
    const P s6 = s2 * (3 - 4 * s2 * s2);
    return (1 - e.e2) * e.a * (e.arcA * B - (e.arcB / 2) * s2 + (e.arcC / 4) * s4 - (e.arcD / 6) * s6);
}

// The footpoint latitude of the arc X on its plain path, with its sine and cosine; lanes
// off that path are marked in bad.
template <class P>
GEOCONV_LANE_INLINE P FootpointTurning(const EllipsoidConstants& e, const SinCosTables& table, const P& X, P& sinB,
                                       P& cosB, MaskOf<P>& bad)
{
    using M = MaskOf<P>;
    const double inverseA = 1 / e.arcA;
    const P qA = X * e.footpointScale;
    const double kB = (e.arcB / 2 + e.arcD / 2) * inverseA;
    const double kC = (e.arcC / 2) * inverseA;
    const double kD = (e.arcD * 2 / 3) * inverseA;
    const double absB = __builtin_fabs(e.arcB * inverseA);
    const double absCD = (__builtin_fabs(e.arcC) + __builtin_fabs(e.arcD)) * __builtin_fabs(inverseA);
    const double tolerance = e.tolerance;
    const auto series = [kB, kC, kD](const P& s2, const P& c2) { return s2 * ((kB - kC * c2) - kD * (s2 * s2)); };
    if (!(absB + absCD < kFootpointContractionLimit)) {  // a flat or hostile shape, also NaN
        bad = LaneTraits<P>::All();
        sinB = Splat<P>(0.0);
        cosB = Splat<P>(1.0);
        return qA;
    }

    M active = LessEqual(Abs(qA), kFollowedArcLimit);
    bad = Either(bad, AndNot(active, LaneTraits<P>::All()));
    P b = qA, s2, c2, s, c;
    SinCos(table, 2 * b, s2, c2, bad);
    SinCos(table, b, s, c, bad);
    active = AndNot(bad, active);
    P resultB = b, resultS = s, resultC = c;
    P d = series(s2, c2);  // (q/A - b) is 0 at the start
    for (int k = 0; Any(active);) {
        const P ad = Abs(d);
        const M below = AndNot(GreaterEqual(ad, tolerance), active);  // also on NaN
        resultB = Select(below, b, resultB);
        resultS = Select(below, s, resultS);
        resultC = Select(below, c, resultC);
        active = AndNot(below, active);
        const M tooLarge = AndNot(LessEqual(ad, kRotationLimit), active);
        bad = Either(bad, tooLarge);
        active = AndNot(tooLarge, active);
        const P rho = absB * (Abs(c2) + 2 * ad + kRoundingMargin) + absCD;
        b += d;
        Turn(s, c, d, active);
        const M ends = Both(Less(rho * ad + kRoundingMargin, tolerance), active);
        resultB = Select(ends, b, resultB);
        resultS = Select(ends, s, resultS);
        resultC = Select(ends, c, resultC);
        active = AndNot(ends, active);
        if (++k == kMaxRotations) {
            bad = Either(bad, active);
            break;
        }
        TurnTwice(s2, c2, d, active);
        d = (qA - b) + series(s2, c2);
    }
    sinB = resultS;
    cosB = resultC;
    return resultB;
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

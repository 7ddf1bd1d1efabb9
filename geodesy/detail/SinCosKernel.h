// SPDX-License-Identifier: MIT
// Internal to the library: the sine and cosine of an angle from a table, and the turn of
// a known sine and cosine by a small angle, over a lane type (geodesy/detail/Lanes.h).
// The point pipeline takes them at width 1 through geodesy/detail/SinCos.h, the batch
// kernels at the width of their instruction set.
//
// Method: SinCos takes the sine and cosine of the nearest multiple of 1/128 radian, j/128,
// from a table (filled once by the standard sin and cos) and turns them by the rest
// d = |x| - j/128, |d| <= 1/256, with the Taylor series of sin d and cos d - 1:
//   sin(a + d) = sin a + (sin a (cos d - 1) + cos a sin d),
//   cos(a + d) = cos a + (cos a (cos d - 1) - sin a sin d),
// and puts the sign of x on the sine. Turn turns a pair by |d| <= kMaxTurn with
//   sin d = d - d^3/3! + d^5/5! - d^7/7!,  cos d - 1 = -d^2/2! + d^4/4! - d^6/6!,
// leaving out the terms below the last bit: after d^3/3! and d^2/2! below kShortTurn,
// d^7/7! and d^6/6! below kMediumTurn. TurnTwice turns by 2d, |d| <= kMaxTurn / 2, the
// same series in d with the factors of 2 taken into them:
//   sin 2d = 2d - 4/3 d^3 + 4/15 d^5 - 8/315 d^7,  cos 2d - 1 = -2 d^2 + 2/3 d^4 - 4/45 d^6.
// Where the lanes that count all take one series only that one is computed; otherwise
// each lane keeps its own by selection.
//
// Accuracy, measured against the long double sinl and cosl over 2e7 random angles in
// |x| < 7.98: at most 1.2e-16 absolute (half a unit in the last place of 1); one Turn or
// TurnTwice of an exact pair adds at most four units of 1 in the last place
// (tests/test_sincos.cpp).
//
// Domain: |x| <= 1023/128 for the table. A width-1 lane beyond it (or NaN) takes the
// standard sin and cos; a lane of a pack beyond it is marked in bad, its values
// meaningless, for its caller to convert another way.
//
// Floating point: binary64 with round to nearest, no -ffast-math: the table index comes
// from adding and subtracting 1.5 * 2^52, which any reassociation or other rounding mode
// breaks; no contraction into fused multiply-adds (-ffp-contract=off).
#pragma once

#include "geodesy/detail/Lanes.h"

#include <cmath>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

constexpr double kMaxTurn = 0.02;       // radians
constexpr double kMediumTurn = 0.0052;  // radians
constexpr double kShortTurn = 1e-4;     // radians

constexpr int kSinCosSteps = 128;                      // table entries per radian
constexpr int kSinCosEntries = 8 * kSinCosSteps;       // |x| up to 8 radians
constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to a whole number

// The table: sine[j] = sin(j / 128), cosine[j] = cos(j / 128), j = 0 .. kSinCosEntries.
struct SinCosTables {
    const double* sine;
    const double* cosine;
};

namespace sincos {
constexpr double k2 = 1.0 / 2, k3 = 1.0 / 6, k4 = 1.0 / 24, k5 = 1.0 / 120, k6 = 1.0 / 720, k7 = 1.0 / 5040;
}  // namespace sincos

// sin d and cos d - 1 for |d| < kMediumTurn.
template <class P>
GEOCONV_LANE_INLINE void MediumSeries(const P& d, P& sinD, P& cosDm1)
{
    using namespace sincos;
    const P d2 = d * d;
    sinD = d - (d * d2) * (k3 - d2 * k5);
    cosDm1 = -d2 * (k2 - d2 * k4);
}

// (s, c) turned by the angle whose sine is sinD and whose cosine less one is cosDm1.
template <class P>
GEOCONV_LANE_INLINE void TurnBy(P& s, P& c, const P& sinD, const P& cosDm1)
{
    const P sNext = s + (s * cosDm1 + c * sinD);
    c = c + (c * cosDm1 - s * sinD);
    s = sNext;
}

// (s, c) = (sin x, cos x) turned into those of x + d, |d| <= kMaxTurn; care: the lanes
// whose series decides which ones are computed.
template <class P>
GEOCONV_LANE_INLINE void Turn(P& s, P& c, const P& d, const MaskOf<P>& care)
{
    using namespace sincos;
    const P ad = Abs(d);
    const P d2 = d * d;
    const MaskOf<P> isShort = Less(ad, kShortTurn);
    const MaskOf<P> isMedium = Less(ad, kMediumTurn);
    const unsigned all = LaneBits(care);
    P sinD, cosDm1;
    if ((LaneBits(isShort) & all) == all) {
        sinD = d - (d * d2) * k3;
        cosDm1 = -d2 * k2;
    } else if ((LaneBits(AndNot(isShort, isMedium)) & all) == all) {
        MediumSeries(d, sinD, cosDm1);
    } else if ((LaneBits(isMedium) & all) == 0) {
        sinD = d - (d * d2) * (k3 - d2 * (k5 - d2 * k7));
        cosDm1 = -d2 * (k2 - d2 * (k4 - d2 * k6));
    } else {
        const P shortSin = d - (d * d2) * k3;
        const P shortCos = -d2 * k2;
        P mediumSin, mediumCos;
        MediumSeries(d, mediumSin, mediumCos);
        const P longSin = d - (d * d2) * (k3 - d2 * (k5 - d2 * k7));
        const P longCos = -d2 * (k2 - d2 * (k4 - d2 * k6));
        sinD = Select(isShort, shortSin, Select(isMedium, mediumSin, longSin));
        cosDm1 = Select(isShort, shortCos, Select(isMedium, mediumCos, longCos));
    }
    TurnBy(s, c, sinD, cosDm1);
}

// (s, c) turned by 2 d, |d| <= kMaxTurn / 2.
template <class P>
GEOCONV_LANE_INLINE void TurnTwice(P& s, P& c, const P& d, const MaskOf<P>& care)
{
    constexpr double t3 = 4.0 / 3, t5 = 4.0 / 15, t7 = 8.0 / 315;
    constexpr double t2 = 2.0, t4 = 2.0 / 3, t6 = 4.0 / 45;
    const P ad = Abs(d);
    const P d2 = d * d;
    const P twoD = d + d;
    const MaskOf<P> isShort = Less(ad, kShortTurn / 2);
    const MaskOf<P> isMedium = Less(ad, kMediumTurn / 2);
    const unsigned all = LaneBits(care);
    P sinD, cosDm1;
    if ((LaneBits(isShort) & all) == all) {
        sinD = twoD - (d * d2) * t3;
        cosDm1 = -d2 * t2;
    } else if ((LaneBits(AndNot(isShort, isMedium)) & all) == all) {
        sinD = twoD - (d * d2) * (t3 - d2 * t5);
        cosDm1 = -d2 * (t2 - d2 * t4);
    } else if ((LaneBits(isMedium) & all) == 0) {
        sinD = twoD - (d * d2) * (t3 - d2 * (t5 - d2 * t7));
        cosDm1 = -d2 * (t2 - d2 * (t4 - d2 * t6));
    } else {
        const P shortSin = twoD - (d * d2) * t3;
        const P shortCos = -d2 * t2;
        const P mediumSin = twoD - (d * d2) * (t3 - d2 * t5);
        const P mediumCos = -d2 * (t2 - d2 * t4);
        const P longSin = twoD - (d * d2) * (t3 - d2 * (t5 - d2 * t7));
        const P longCos = -d2 * (t2 - d2 * (t4 - d2 * t6));
        sinD = Select(isShort, shortSin, Select(isMedium, mediumSin, longSin));
        cosDm1 = Select(isShort, shortCos, Select(isMedium, mediumCos, longCos));
    }
    TurnBy(s, c, sinD, cosDm1);
}

// s = sin x, c = cos x. Lanes of a pack beyond the table (or NaN) are marked in bad; a
// width-1 lane there takes the standard functions.
template <class P>
GEOCONV_LANE_INLINE void SinCos(const SinCosTables& table, const P& x, P& s, P& c, MaskOf<P>& bad)
{
    constexpr double limit = static_cast<double>(kSinCosEntries - 1) / kSinCosSteps;
    const P ax = Abs(x);
    const MaskOf<P> ok = LessEqual(ax, limit);
    if constexpr (LaneTraits<P>::kCount == 1) {
        if (!Any(ok)) {
            s = sin(x);
            c = cos(x);
            return;
        }
    } else {
        bad = Either(bad, AndNot(ok, LaneTraits<P>::All()));
    }
    // j = |x| * 128 rounded to the nearest whole number, read off the low bits of the sum
    // with 1.5 * 2^52; the rest d = |x| - j / 128 is exact and at most 1/256.
    const P scaled = ax * kSinCosSteps;
    const P shifted = scaled + kRoundingShift;
    const P d = (scaled - (shifted - kRoundingShift)) * (1.0 / kSinCosSteps);
    P sj = Gather(table.sine, shifted, ok);
    P cj = Gather(table.cosine, shifted, ok);
    P sinD, cosDm1;
    MediumSeries(d, sinD, cosDm1);
    TurnBy(sj, cj, sinD, cosDm1);
    s = SignOf(x, sj);
    c = cj;
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

// SPDX-License-Identifier: MIT
// Internal to the library: longitudes brought within half a turn of a meridian, over a
// lane type (geodesy/detail/Lanes.h). The point pipeline takes them at width 1 through
// geodesy/detail/LongitudeRange.h, the batch kernels at the width of their instruction set.
//
// Method: a value already inside its range is returned as it is, with no arithmetic at
// all, so that every result that lay within half a turn stays bit for bit what it was
// (a pack whose lanes all lie inside costs two comparisons). A value outside gets the
// IEEE remainder of a whole turn, which is exact (no rounding), and then at most one
// whole turn to close the open end of the range, lane by lane through the C library's
// remainder. Values that are not finite pass unchanged. halfTurn is pi for radians,
// 180 for degrees.
//
// Accuracy: exact (the remainder is exact, and adding or subtracting the turn at the end
// rounds once). Domain: any double. Assumptions: binary64, round to nearest.
#pragma once

#include "geodesy/detail/Lanes.h"

#include <cmath>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// One value into [-halfTurn, halfTurn).
inline double ReduceDifferenceValue(double l, double halfTurn)
{
    if (l >= -halfTurn && l < halfTurn) return l;
    if (!__builtin_isfinite(l)) return l;
    const double turn = 2 * halfTurn;
    double r = remainder(l, turn);  // in [-halfTurn, halfTurn]
    if (r >= halfTurn) r -= turn;
    return r;
}

// One value into (-halfTurn, halfTurn].
inline double ReduceLongitudeValue(double L, double halfTurn)
{
    if (L > -halfTurn && L <= halfTurn) return L;
    if (!__builtin_isfinite(L)) return L;
    const double turn = 2 * halfTurn;
    double r = remainder(L, turn);  // in [-halfTurn, halfTurn]
    if (r <= -halfTurn) r += turn;
    return r;
}

// A longitude difference from a central meridian, into [-halfTurn, halfTurn): what the
// series about that meridian expects, whichever way the longitude was written (-73.5 or
// 286.5 degrees alike).
template <class P>
GEOCONV_LANE_INLINE P ReduceLongitudeDifference(const P& l, double halfTurn)
{
    const MaskOf<P> inside = Both(GreaterEqual(l, -halfTurn), Less(l, halfTurn));
    if (LaneBits(inside) == LaneBits(LaneTraits<P>::All())) return l;
    return EachLane(l, [halfTurn](double v) { return ReduceDifferenceValue(v, halfTurn); });
}

// A longitude from an inverse (the meridian added back), into (-halfTurn, halfTurn].
template <class P>
GEOCONV_LANE_INLINE P ReduceLongitude(const P& L, double halfTurn)
{
    const MaskOf<P> inside = Both(Greater(L, -halfTurn), LessEqual(L, halfTurn));
    if (LaneBits(inside) == LaneBits(LaneTraits<P>::All())) return L;
    return EachLane(L, [halfTurn](double v) { return ReduceLongitudeValue(v, halfTurn); });
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

// Internal to the library: longitudes brought within half a turn of a meridian.
//
// A value already inside its range is returned as it is, with no arithmetic at all, so
// that every result that lay within half a turn stays bit for bit what it was. A value
// outside gets the IEEE remainder of a whole turn, which is exact (no rounding), and then
// at most one whole turn to close the open end of the range. Values that are not finite
// pass unchanged. halfTurn is kPi for radians, 180 for degrees.
#pragma once

#include <cmath>

namespace geoconv {

// A longitude difference from a central meridian, into [-halfTurn, halfTurn): what the
// series about that meridian expects, whichever way the longitude was written (-73.5 or
// 286.5 degrees alike).
inline double ReduceLongitudeDifference(double l, double halfTurn)
{
    if (l >= -halfTurn && l < halfTurn)
        return l;
    if (!std::isfinite(l))
        return l;
    const double turn = 2 * halfTurn;
    double r = std::remainder(l, turn);            // in [-halfTurn, halfTurn]
    if (r >= halfTurn)
        r -= turn;
    return r;
}

// A longitude from an inverse (the meridian added back), into (-halfTurn, halfTurn].
inline double ReduceLongitude(double L, double halfTurn)
{
    if (L > -halfTurn && L <= halfTurn)
        return L;
    if (!std::isfinite(L))
        return L;
    const double turn = 2 * halfTurn;
    double r = std::remainder(L, turn);            // in [-halfTurn, halfTurn]
    if (r <= -halfTurn)
        r += turn;
    return r;
}

}  // namespace geoconv

// SPDX-License-Identifier: MIT
// Internal to the library: longitudes brought within half a turn of a meridian, for the
// point pipeline: the width-1 lanes of the kernels of geodesy/detail/LongitudeKernel.h,
// which the batch kernels share (the method is stated there).
#pragma once

#include "geodesy/detail/LongitudeKernel.h"

#if GEOCONV_LANE_TARGET != 0
#error "the point pipeline's functions are compiled for the baseline only"
#endif

namespace geoconv {

// A longitude difference from a central meridian, into [-halfTurn, halfTurn): what the
// series about that meridian expects, whichever way the longitude was written (-73.5 or
// 286.5 degrees alike). halfTurn is kPi for radians, 180 for degrees.
inline double ReduceLongitudeDifference(double l, double halfTurn)
{
    return lanes_scalar::ReduceLongitudeDifference(l, halfTurn);
}

// A longitude from an inverse (the meridian added back), into (-halfTurn, halfTurn].
inline double ReduceLongitude(double L, double halfTurn) { return lanes_scalar::ReduceLongitude(L, halfTurn); }

}  // namespace geoconv

// SPDX-License-Identifier: MIT
// Internal to the library: the transverse Mercator (South Orientated), over a lane type
// (geodesy/detail/Lanes.h). CProjectionTransverseMercatorSouth takes it at width 1, the
// batch kernels at the width of their instruction set.
//
// Method: IOGP Guidance Note 7-2, "Transverse Mercator (South Orientated)" (EPSG method
// 9808): the general transverse Mercator (TransverseMercatorOriginKernel.h) with the axes
// turned to the west and the south,
//   westing  W = FE - k0 y(phi, lambda),  southing  S = FN - k0 (x(phi, lambda) - M0),
// the method's own axes in the (north, east) slots as (S, W); the inverse takes
// y = (FE - W) / k0 and x = (FN - S) / k0 + M0.
//
// Accuracy and domain: those of the general transverse Mercator (TransverseMercatorOriginKernel.h);
// against PROJ's tmerc with +axis=wsu within 0.1 mm (tests/oracle_transverse_mercator_origin.cpp).
//
// Assumptions: binary64, round to nearest, no fusing or reassociation (-ffp-contract=off).
#pragma once

#include "geodesy/detail/TransverseMercatorOriginKernel.h"

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// Forward: in, north = phi and east = lambda - lambda0 (radians); out, north = S and
// east = W (metres).
template <class P>
GEOCONV_LANE_INLINE void TransverseMercatorSouthForward(const TransverseMercatorSouthConstants& k, P& north, P& east)
{
    TransverseMercatorOriginSeriesForward(k, north, east);
    north = k.FN - k.k0 * (north - k.M0);
    east = k.FE - k.k0 * east;
    TransverseMercatorOriginNaN(north, east);
}

// Inverse: in, north = S and east = W (metres); out, phi and lambda - lambda0 (radians).
template <class P>
GEOCONV_LANE_INLINE void TransverseMercatorSouthInverse(const TransverseMercatorSouthConstants& k, P& north, P& east)
{
    north = (k.FN - north) / k.k0 + k.M0;
    east = (k.FE - east) / k.k0;
    TransverseMercatorOriginSeriesInverse(k, north, east);
    TransverseMercatorOriginNaN(north, east);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

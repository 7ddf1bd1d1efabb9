// SPDX-License-Identifier: MIT
// Internal to the library: the hyperbolic Cassini-Soldner projection, forward and inverse,
// over a lane type (geodesy/detail/Lanes.h). CProjectionHyperbolicCassiniSoldner takes it
// at width 1, the batch kernels at the width of their instruction set.
//
// Method: IOGP Guidance Note 7-2, "Hyperbolic Cassini-Soldner" (EPSG method 9833, the
// Vanua Levu Grid): the Cassini-Soldner series of CassiniSoldnerKernel.h with the northing
//   N = FN + X - X^3 / (6 rho nu),
// rho and nu the radii of curvature at phi. The inverse refines the Cassini-Soldner inverse
// series' result by the same iteration as CassiniSoldnerKernel.h, on this forward, until each
// correction is below 1e-12 rad, as PROJ's does; the note's own approximate inverse is not
// used.
//
// Accuracy: against PROJ's cass +hyperbolic within 0.1 mm forward and 1e-9 degrees inverse
// (tests/oracle_cassini_soldner.cpp). Domain: that of CassiniSoldnerKernel.h; an ellipsoid
// only (CProjectionHyperbolicCassiniSoldner refuses a sphere).
//
// Assumptions: binary64, round to nearest, no fusing or reassociation (-ffp-contract=off).
#pragma once

#include "geodesy/detail/CassiniSoldnerKernel.h"

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// Forward: in, north = phi and east = lambda - lambda0 (radians); out, N and E (metres).
template <class P>
GEOCONV_LANE_INLINE void HyperbolicCassiniSoldnerForward(const HyperbolicCassiniSoldnerConstants& k, P& north, P& east)
{
    CassiniForward<true>(k, north, east);
}

// Inverse: in, north = N and east = E (metres); out, phi and lambda - lambda0 (radians).
template <class P>
GEOCONV_LANE_INLINE void HyperbolicCassiniSoldnerInverse(const HyperbolicCassiniSoldnerConstants& k, P& north, P& east)
{
    CassiniInverse<true>(k, north, east);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

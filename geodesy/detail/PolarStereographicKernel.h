// SPDX-License-Identifier: MIT
// Internal to the library: the polar stereographic projection (IOGP Guidance Note 7-2,
// the section "Polar Stereographic"; EPSG methods 9810, 9829 and 9830, variants A, B and
// C) forward and inverse over a lane type (geodesy/detail/Lanes.h).
// CProjectionPolarStereographicA, B and C take them at width 1, the batch kernels at the
// width of their instruction set. The variants differ only in their constants
// (PolarStereographicConstants): variant B derives k0 from the standard parallel phiF,
// variant C also moves the false origin to phiF on the longitude of origin.
//
// Method, written for the north pole case; the south pole case is its mirror image
// (pole = -1: the latitude enters as -phi, the northing's offsets and the inverse's
// latitude change sign), the Guidance Note's south pole formulas term for term:
//   t = tan(pi/4 - phi/2) ((1 + e sin phi) / (1 - e sin phi))^(e/2),  rho = t rhoPerT
//   (2 a k0 t / sqrt((1 + e)^(1 + e) (1 - e)^(1 - e)); variant C rhoF t / tF),
//   E = FE + rho sin(lambda - lambda0),  N = (FN + rhoF) - rho cos(lambda - lambda0);
// inverse rho' = sqrt((E - FE)^2 + (N - FN - rhoF)^2), t' = rho' tPerRho,
//   chi = pi/2 - 2 atan t',  phi = chi + sum_j chiToPhi[j] sin(2 j chi) (j = 1 .. 4, the
//   Guidance Note's series to e^8, summed by Clenshaw's recurrence in sin 2chi and cos 2chi),
//   lambda - lambda0 = atan2(E - FE, FN + rhoF - N), 0 at the pole itself (rho' = 0).
// Sin, cos, tan, atan, atan2 and pow: the lane functions of geodesy/detail/LaneMath.h; no
// iteration.
//
// Accuracy against PROJ 9.1's stere (tests/oracle_stereographic.cpp; the figures per
// variant in geodesy/ProjectionPolarStereographicA.h, B.h, C.h): forward within 2.7e-8 m
// out to 30 degrees beyond the equator; inverse within 3.1e-11 degrees within 60 degrees
// of the pole and 1.14e-10 degrees (2e-12 rad, 12 micrometres) near the equator, what the
// series to e^8 leaves for the Earth's ellipsoids (1e-13 on a sphere); within 2.2e-16 rad
// at the pole. Domain: forward |phi| <= pi/2 except the opposite pole (phi = -pi/2 in the
// north pole case, pi/2 in the south pole case): NaN there; inverse every finite plane
// point. NaN or an infinity in gives NaN out. Assumptions: binary64, round to nearest, no
// fusing or reassociation (-ffp-contract=off).
#pragma once

#include "geodesy/detail/LaneMath.h"
#include "geodesy/detail/Lanes.h"
#include "geodesy/detail/PolarStereographicConstants.h"

#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// Forward: north = phi and east = lambda - lambda0 become N and E.
template <class P>
GEOCONV_LANE_INLINE void PolarStereographicForward(const PolarStereographicConstants& k, P& north, P& east)
{
    using M = MaskOf<P>;
    const double halfE = k.e / 2;
    const double pole = k.pole;
    const P phi = north;
    const P phiN = pole * phi;  // the latitude of the north pole case
    const P eSinPhi = k.e * Sin(phiN);
    const P tangent = Tan(geoconv::kQuarterPi - phiN / 2);
    const P t = tangent * Pow((1 + eSinPhi) / (1 - eSinPhi), halfE);
    const P rho = k.rhoPerT * t;
    P sinTheta, cosTheta;
    SinCos(east, sinTheta, cosTheta);
    const P E = k.FE + rho * sinTheta;
    const P N = (k.FN + pole * k.rhoF) - pole * (rho * cosTheta);
    const M inside = Both(LessEqual(Abs(phi), geoconv::kHalfPi), Greater(phiN, -geoconv::kHalfPi));  // false on NaN
    const P nan = Splat<P>(__builtin_nan(""));
    north = Select(inside, N, nan);
    east = Select(inside, E, nan);
}

// Inverse: north = N and east = E become phi and lambda - lambda0.
template <class P>
GEOCONV_LANE_INLINE void PolarStereographicInverse(const PolarStereographicConstants& k, P& north, P& east)
{
    using M = MaskOf<P>;
    const double pole = k.pole;
    const M bad = Either(NotFinite(north), NotFinite(east));
    const P dE = east - k.FE;
    const P dN = north - k.FN - pole * k.rhoF;
    const P rhoP = Sqrt(dE * dE + dN * dN);  // rho'
    const P tP = rhoP * k.tPerRho;           // t'
    const P chi = geoconv::kHalfPi - 2 * Atan(tP);
    P sin2Chi, cos2Chi;
    SinCos(2 * chi, sin2Chi, cos2Chi);
    // Clenshaw: sum_j a_j sin(j x) = b_1 sin x, b_j = a_j + 2 cos x b_(j+1) - b_(j+2).
    P b1 = Splat<P>(0.0), b2 = Splat<P>(0.0);
    for (int j = geoconv::kPolarStereographicSeriesTerms - 1; j >= 0; --j) {
        const P b0 = k.chiToPhi[j] + 2 * cos2Chi * b1 - b2;
        b2 = b1;
        b1 = b0;
    }
    const P phi = pole * (chi + sin2Chi * b1);
    const P lambda = Atan2(dE, -pole * dN);
    const P nan = Splat<P>(__builtin_nan(""));
    north = Select(bad, nan, phi);
    east = Select(bad, nan, Select(LessEqual(rhoP, 0.0), Splat<P>(0.0), lambda));
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

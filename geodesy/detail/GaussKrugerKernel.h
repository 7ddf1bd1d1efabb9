// SPDX-License-Identifier: MIT
// Internal to the library: the Gauss-Krueger (transverse Mercator) series forward and
// inverse over a lane type (geodesy/detail/Lanes.h). CProjectionGaussKruger takes them
// at width 1, the batch kernels at the width of their instruction set.
//
// Method: power series to the sixth order in the longitude difference l about the
// central meridian. At latitude B: t = tan B, c = cos B, eta2 = e'2 c^2 with
// e'2 = 1 / (1 - f)^2 - 1, N = a / sqrt(1 - e2 sin^2 B), X(B) the meridian arc.
// Forward:
//   x = X(B) + N t ( l^2 c^2 / 2 + (5 - t^2 + 9 eta2 + 4 eta4) l^4 c^4 / 24
//                    + (61 - 58 t^2 + t^4 + 270 eta2 - 330 eta2 t^2) l^6 c^6 / 720 )
//   y = N ( l c + (1 - t^2 + eta2) l^3 c^3 / 6 + (5 - 18 t^2 + t^4 + 14 eta2 - 58 eta2 t^2) l^5 c^5 / 120 )
// Inverse, at the footpoint latitude Bf of x (its t, c, eta2), in powers of
// u = (y / N)^2 = y^2 W^2 / a^2, W^2 = 1 - e2 sin^2 Bf, with y / N = y W / a and
// N / M = W^2 / (1 - e2):
//   B = Bf - t (N/M) u (1/2 - (5 + 3 t^2 + eta2 - 9 eta2 t^2) u / 24 + (61 + 90 t^2 + 45 t^4) u^2 / 720)
//   l = (y / N) / c (1 - (1 + 2 t^2 + eta2) u / 6 + (5 + 28 t^2 + 24 t^4 + 6 eta2 + 8 eta2 t^2) u^2 / 120)
//
// Accuracy against the exact transverse Mercator: 0.099 mm forward and 1.0e-8 degrees
// inverse within 6-degree zones (figures and their tests in
// geodesy/ProjectionGaussKruger.h).
//
// Domain: |B| <= 80 degrees and |l| within a zone for those figures; outside it the
// formulas give numbers without meaning (the inverse divides by cos Bf). Lanes of a pack
// whose angles leave the sine table, or whose footpoint leaves its plain path, are marked
// in bad. Assumptions: binary64, round to nearest, no fusing or reassociation
// (-ffp-contract=off), each expression evaluated in the order written.
#pragma once

#include "geodesy/detail/MeridianArcKernel.h"

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// Second eccentricity squared from the flattening: e'2 = 1 / (1 - f)^2 - 1.
GEOCONV_LANE_INLINE double SecondEccentricity2(double f) { return (1 / (1 - f)) / (1 - f) - 1; }

// Forward: latitude B and longitude difference l become x and y.
template <class P>
GEOCONV_LANE_INLINE void GaussForward(const EllipsoidConstants& e, const SinCosTables& table, P& B, P& l,
                                      MaskOf<P>& bad)
{
    const P b = B;
    P s, c;
    SinCos(table, b, s, c, bad);
    const P t = s / c;
    const P t2 = t * t;
    const P t4 = t2 * t2;
    const P eta2 = SecondEccentricity2(e.f) * c * c;
    const P eta4 = eta2 * eta2;
    const P N = e.a / Sqrt(1 - e.e2 * s * s);

    const P c2 = c * c;
    const P c3 = c2 * c;
    const P c4 = c2 * c2;
    const P c5 = c4 * c;
    const P c6 = c3 * c3;
    const P l2 = l * l;
    const P l3 = l2 * l;
    const P l4 = l2 * l2;
    const P l5 = l4 * l;
    const P l6 = l3 * l3;

    const P x = MeridianArc(e, b, s, c)
                + N * t
                      * (l2 * c2 / 2 + (5 - t2 + 9 * eta2 + 4 * eta4) * l4 * c4 / 24
                         + (61 - 58 * t2 + t4 + 270 * eta2 - 330 * eta2 * t2) * l6 * c6 / 720);
    const P y =
        N * (l * c + (1 - t2 + eta2) * l3 * c3 / 6 + (5 - 18 * t2 + t4 + 14 * eta2 - 58 * eta2 * t2) * l5 * c5 / 120);
    B = x;
    l = y;
}

// Inverse after the footpoint: Bf with s = sin Bf and c = cos Bf, and y, become B and l.
template <class P>
GEOCONV_LANE_INLINE void GaussInverseSeries(const EllipsoidConstants& e, const P& Bf, const P& s, const P& c, P& x,
                                            P& y)
{
    const double e2 = e.e2;
    const double ep2 = SecondEccentricity2(e.f);
    const double inverseA = 1 / e.a;
    const P inverseC = 1 / c;
    const P t = s * inverseC;
    const P t2 = t * t;
    const P t4 = t2 * t2;
    const P eta2 = ep2 * c * c;
    const P W2 = 1 - e2 * s * s;
    const P W = Sqrt(W2);
    const P NoverM = W2 / (1 - e2);
    const P yN = y * W * inverseA;                       // y / N
    const P u = (y * y) * (W2 * (inverseA * inverseA));  // (y / N)^2, without waiting for W

    const P B = Bf
                - t * NoverM * u
                      * (0.5 - (5 + 3 * t2 + eta2 - 9 * eta2 * t2) * u * (1.0 / 24)
                         + (61 + 90 * t2 + 45 * t4) * (u * u) * (1.0 / 720));
    const P l = yN * inverseC
                * (1 - (1 + 2 * t2 + eta2) * u * (1.0 / 6)
                   + (5 + 28 * t2 + 24 * t4 + 6 * eta2 + 8 * eta2 * t2) * (u * u) * (1.0 / 120));
    x = B;
    y = l;
}

// Inverse: x and y become B and l, the footpoint on its plain path.
template <class P>
GEOCONV_LANE_INLINE void GaussInverse(const EllipsoidConstants& e, const SinCosTables& table, P& x, P& y,
                                      MaskOf<P>& bad)
{
    P s, c;
    const P Bf = FootpointTurning(e, table, x, s, c, bad);
    GaussInverseSeries(e, Bf, s, c, x, y);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

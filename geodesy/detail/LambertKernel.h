// SPDX-License-Identifier: MIT
// Internal to the library: the Lambert conformal conic forward and inverse over a lane
// type (geodesy/detail/Lanes.h). CProjectionLambert takes them at width 1, the batch
// kernels at the width of their instruction set.
//
// Method: closed formulas in the isometric latitude, e = sqrt(f (2 - f)):
//   psi(phi) = ln( tan((phi + pi/2) / 2) ((1 - e sin phi) / (1 + e sin phi))^(e/2) ),
//   rho(phi) = aF / exp(psi(phi))^n,
// forward  x = rho0 - rho(B) cos(n L),  y = rho(B) sin(n L);
// inverse  r = sqrt(y^2 + (rho0 - x)^2),  psi = (ln aF - ln r) / n,  L = atan2(y, rho0 - x) / n,
// and B from psi by the over-relaxed fixed point
//   b' = 2 atan( ((1 + e sin b) / (1 - e sin b))^(e/2) exp(psi) ) - pi/2,  B := b + 1.3 (b' - b),
// from B = pi/4, until the correction falls below the tolerance (not applied then) or
// after kMaxLambertCorrections corrections. Each lane iterates until its own correction
// is small; a lane that has ended keeps its value. The C library's sin, cos, tan, atan,
// atan2, log, exp and pow, lane by lane.
//
// Accuracy: forward 1.3e-8 m and inverse 5.7e-9 degrees against the exact cone (figures
// and their tests in geodesy/ProjectionLambert.h). Domain: cones opening towards the
// north (n > 0), latitudes short of the poles; nothing is checked. Assumptions: binary64,
// round to nearest, no fusing or reassociation (-ffp-contract=off).
#pragma once

#include "geodesy/detail/KernelConstants.h"
#include "geodesy/detail/Lanes.h"

#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// psi(phi), the isometric latitude.
template <class P>
GEOCONV_LANE_INLINE P IsometricLatitude(const LambertConstants& k, const P& phi)
{
    const double e = Sqrt(k.f * (2 - k.f));
    const double halfE = e / 2;
    const P es = e * EachLane(phi, [](double v) { return sin(v); });
    const P tangent = EachLane((phi + geoconv::kHalfPi) * 0.5, [](double v) { return tan(v); });
    const P power = EachLane((1 - es) / (1 + es), [halfE](double v) { return pow(v, halfE); });
    return EachLane(tangent * power, [](double v) { return log(v); });
}

// rho(phi), the radius of the parallel phi on the cone.
template <class P>
GEOCONV_LANE_INLINE P ConeRadius(const LambertConstants& k, const P& phi)
{
    const double n = k.n;
    const P growth = EachLane(IsometricLatitude(k, phi), [n](double psi) { return pow(exp(psi), n); });
    return k.aF / growth;
}

// Forward: B and the longitude difference L become x and y.
template <class P>
GEOCONV_LANE_INLINE void LambertForward(const LambertConstants& k, P& B, P& L)
{
    const P rho = ConeRadius(k, B);
    const P theta = k.n * L;
    const P x = k.rho0 - rho * EachLane(theta, [](double v) { return cos(v); });
    const P y = rho * EachLane(theta, [](double v) { return sin(v); });
    B = x;
    L = y;
}

// The latitude whose isometric latitude is psi, iterating from B; returns the count of
// corrections (of the one lane at width 1; of the lane that took the most otherwise).
template <class P>
GEOCONV_LANE_INLINE int LambertLatitude(const LambertConstants& k, const P& psi, P& B)
{
    using M = MaskOf<P>;
    const double e = Sqrt(k.f * (2 - k.f));
    const double halfE = e / 2;
    const P E = EachLane(psi, [](double v) { return exp(v); });
    M active = LaneTraits<P>::All();
    int count = 0;
    while (count < geoconv::kMaxLambertCorrections) {
        const P b = B;
        const P s = e * EachLane(b, [](double v) { return sin(v); });
        const P power = EachLane((1 + s) / (1 - s), [halfE](double v) { return pow(v, halfE); });
        const P next = 2 * EachLane(power * E, [](double v) { return atan(v); }) - geoconv::kHalfPi;
        const P d = next - b;
        active = AndNot(AndNot(GreaterEqual(Abs(d), k.tolerance), active), active);  // also ends on NaN
        if (!Any(active)) break;
        B = Select(active, b + geoconv::kLambertOverRelaxation * d, B);
        ++count;
    }
    return count;
}

// Inverse: x and y become B and the longitude difference L.
template <class P>
GEOCONV_LANE_INLINE void LambertInverse(const LambertConstants& k, P& x, P& y)
{
    const double n = k.n;
    const P dx = k.rho0 - x;
    const P r = Sqrt(y * y + dx * dx);
    const P psi = (log(k.aF) - EachLane(r, [](double v) { return log(v); })) / n;
    const P L = EachLane(y, dx, [](double u, double v) { return atan2(u, v); }) / n;
    P B = Splat<P>(geoconv::kQuarterPi);
    LambertLatitude(k, psi, B);
    x = B;
    y = L;
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

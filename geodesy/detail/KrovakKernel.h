// SPDX-License-Identifier: MIT
// Internal to the library: the Krovak oblique conformal conic, forward and inverse, over a
// lane type (geodesy/detail/Lanes.h), in its own south-orientated axes (Krovak, EPSG
// method 9819) and north-orientated (EPSG method 1041). CProjectionKrovak and
// CProjectionKrovakNorthOrientated take it at width 1; the batch kernels may take it at
// the width of their instruction set.
//
// Method: IOGP Guidance Note 7-2, "Krovak", with its symbols and order of operations; the
// constants in geodesy/detail/KrovakConstants.h. Forward, from phi and the longitude from
// the longitude of origin lambda - lambda0:
//   U = 2 (atan(t0 tan^B(phi/2 + pi/4) / ((1 + e sin phi) / (1 - e sin phi))^(eB/2)) - pi/4),
//   V = B (lambda0 - lambda),  T = asin(cos alphaC sin U + sin alphaC cos U cos V),
//   D = asin(cos U sin V / cos T),  theta = n D,  r = r0 tan^n(pi/4 + phiP/2) / tan^n(T/2 + pi/4),
//   southing Xp = r cos theta + FN,  westing Yp = r sin theta + FE;
// the north-orientated method gives northing -Xp and easting -Yp (FE and FN included).
// Inverse: Xp' = southing - FN, Yp' = westing - FE, r' = sqrt(Yp'^2 + Xp'^2),
//   theta' = atan2(Yp', Xp') (Guidance Note 7-2's atan(Yp'/Xp') where Xp' > 0, and 0 at the
//   apex), D' = theta' / n,  T' = 2 (atan((r0 / r')^(1/n) tan(pi/4 + phiP/2)) - pi/4),
//   U' = asin(cos alphaC sin T' - sin alphaC cos T' cos D'),  V' = asin(cos T' sin D' / cos U'),
//   lambda - lambda0 = -V' / B, and phi by the fixed point from phi = U'
//   phi = 2 (atan(t0^(-1/B) tan^(1/B)(U'/2 + pi/4) ((1 + e sin phi) / (1 - e sin phi))^(e/2)) - pi/4),
// each lane until its correction falls below kKrovakTolerance (the last one applied), at
// most kMaxKrovakCorrections corrections, ending on NaN too. Sin, cos, tan, asin,
// atan, atan2 and pow: the lane functions of geodesy/detail/LaneMath.h.
//
// Accuracy: measured against PROJ 9.1's krovak (tests/oracle_krovak.cpp keeps the figures
// as bounds): forward within 2.7e-8 m, inverse within 1.8e-13 degrees, round trip within
// 2.9e-8 m. PROJ fixes the ellipsoid (Bessel 1841), alphaC and phiP to those of S-JTSK,
// so other values are held to the round trip and to conformality only (tests/test_krovak.cpp).
//
// Domain: the pseudo-longitude D and V = B (lambda0 - lambda) within +-90 degrees (Guidance
// Note 7-2's formulas for D and V' hold there), the apex of the cone (cos T below 1e-12)
// at r = 0; |phi| <= 90 degrees. Beyond, or with NaN in, both results are NaN.
// Assumptions: binary64, round to nearest, no fusing or reassociation (-ffp-contract=off),
// each expression evaluated in the order written.
#pragma once

#include "geodesy/detail/KrovakConstants.h"
#include "geodesy/detail/LaneMath.h"
#include "geodesy/detail/Lanes.h"

#include <cmath>
#include <limits>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// Forward: phi and lambda - lambda0 become the southing Xp (in north) and the westing Yp
// (in east), false northing and easting included.
template <class P>
GEOCONV_LANE_INLINE void KrovakForward(const KrovakConstants& k, P& north, P& east)
{
    using M = MaskOf<P>;
    constexpr double kQuarterPi = 0.7853981633974483;  // pi / 4
    constexpr double kHalfPi = 1.5707963267948966;     // pi / 2
    constexpr double kApexCosine = 1e-12;              // cos T at the apex of the cone
    const double e = k.e;
    const double B = k.B;
    const double halfEB = e * B / 2;
    const double n = k.n;
    const P phi = north;
    const P es = e * Sin(phi);
    const P power = Pow(Tan(phi / 2 + kQuarterPi), B);
    const P g = Pow((1 + es) / (1 - es), halfEB);
    const P U = 2 * (Atan(k.t0 * power / g) - kQuarterPi);
    const P V = B * -east;  // B (lambda0 - lambda)
    P sinU, cosU;
    SinCos(U, sinU, cosU);
    const P sinT = k.cosAlphaC * sinU + k.sinAlphaC * cosU * Cos(V);
    const P T = Asin(sinT);
    const P cosT = Cos(T);
    const P D = Asin(cosU * Sin(V) / cosT);
    const P theta = n * D;
    const P r = k.r0TanN / Pow(Tan(T / 2 + kQuarterPi), n);
    const M apex = LessEqual(cosT, kApexCosine);
    const P Xp = Select(apex, Splat<P>(0.0), r * Cos(theta));
    const P Yp = Select(apex, Splat<P>(0.0), r * Sin(theta));
    // |D| <= 90 degrees: cos D, of the sign of cos alphaC sin T - sin U (sin alphaC > 0).
    const M inside = Both(Both(LessEqual(Abs(phi), kHalfPi), LessEqual(Abs(V), kHalfPi)),
                          Either(apex, GreaterEqual((k.cosAlphaC * sinT - sinU) * k.sinAlphaC, 0.0)));
    const P nan = Splat<P>(std::numeric_limits<double>::quiet_NaN());
    north = Select(inside, Xp + k.falseNorthing, nan);
    east = Select(inside, Yp + k.falseEasting, nan);
}

// Inverse: the southing Xp (in north) and the westing Yp (in east) become phi and
// lambda - lambda0.
template <class P>
GEOCONV_LANE_INLINE void KrovakInverse(const KrovakConstants& k, P& north, P& east)
{
    using M = MaskOf<P>;
    constexpr double kQuarterPi = 0.7853981633974483;  // pi / 4
    constexpr double kHalfPi = 1.5707963267948966;     // pi / 2
    const double e = k.e;
    const double halfE = e / 2;
    const double rB = 1 / k.B;
    const double rn = 1 / k.n;
    const P Xp = north - k.falseNorthing;
    const P Yp = east - k.falseEasting;
    const P r = Sqrt(Yp * Yp + Xp * Xp);
    const P theta = Atan2(Yp, Xp);
    const P D = theta / k.n;
    const P T = 2 * (Atan(Pow(k.r0 / r, rn) * k.tanHalfPhiP) - kQuarterPi);
    P sinT, cosT;
    SinCos(T, sinT, cosT);
    const P U = Asin(k.cosAlphaC * sinT - k.sinAlphaC * cosT * Cos(D));
    const P cosU = Cos(U);
    const P V = Asin(cosT * Sin(D) / cosU);
    const P tangent = k.t0Root * Pow(Tan(U / 2 + kQuarterPi), rB);
    P phi = U;
    M active = LaneTraits<P>::All();
    for (int count = 0; count < geoconv::kMaxKrovakCorrections; ++count) {
        const P es = e * Sin(phi);
        const P power = Pow((1 + es) / (1 - es), halfE);
        const P next = 2 * (Atan(tangent * power) - kQuarterPi);
        const P d = next - phi;
        phi = Select(active, next, phi);
        active = Both(active, GreaterEqual(Abs(d), geoconv::kKrovakTolerance));  // also ends on NaN
        if (!Any(active)) break;
    }
    const M inside = LessEqual(Abs(D), kHalfPi);
    const P nan = Splat<P>(std::numeric_limits<double>::quiet_NaN());
    north = Select(inside, phi, nan);
    east = Select(inside, -V / k.B, nan);  // lambda = lambda0 - V' / B
}

// Krovak (North Orientated): northing -Xp (in north) and easting -Yp (in east).
template <class P>
GEOCONV_LANE_INLINE void KrovakNorthOrientatedForward(const KrovakConstants& k, P& north, P& east)
{
    KrovakForward(k, north, east);
    north = -north;
    east = -east;
}

// Its inverse: the northing (in north) and the easting (in east) become phi and
// lambda - lambda0.
template <class P>
GEOCONV_LANE_INLINE void KrovakNorthOrientatedInverse(const KrovakConstants& k, P& north, P& east)
{
    north = -north;
    east = -east;
    KrovakInverse(k, north, east);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

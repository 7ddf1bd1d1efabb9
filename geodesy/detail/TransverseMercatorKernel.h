// SPDX-License-Identifier: MIT
// Internal to the library: the transverse Mercator of Krueger's series to the sixth
// order in the third flattening, forward and inverse, over a lane type
// (geodesy/detail/Lanes.h). CProjectionTransverseMercator takes it at width 1, its
// array calls at the width of each instruction set (TransverseMercatorLanes*.cpp).
//
// Method (Krueger 1912; Karney, "Transverse Mercator with an accuracy of a few
// nanometers", J. Geodesy 85, 2011, eqs. 7-9, 11, 35-36), with n = f / (2 - f) the
// third flattening, e the eccentricity, A the rectifying radius
//   A = a / (1 + n) (1 + n^2/4 + n^4/64 + n^6/256)
// and alpha_j, beta_j (j = 1..6) the series coefficients in n (TransverseMercatorConstants).
// Forward, from latitude phi and longitude difference lambda:
//   conformal latitude: sigma = sinh(e atanh(e sin phi)),
//                       tau' = (sqrt(1 + sigma^2) sin phi - sigma) / cos phi
//   on the sphere:      xi' = atan2(tau', cos lambda), eta' = asinh(sin lambda / r),
//                       r = hypot(tau', cos lambda)
//   Krueger's series:   xi + i eta = zeta' + sum_j alpha_j sin(2 j zeta'), zeta' = xi' + i eta'
//   x = A xi (northing from the equator), y = A eta (easting from the meridian).
// Inverse: zeta = (x + i y) / A, zeta' = zeta - sum_j beta_j sin(2 j zeta); then
//   lambda = atan2(sinh eta', cos xi'), the conformal latitude chi = atan2(sin xi', r),
//   r = hypot(sinh eta', cos xi'), and phi = chi + sum_j c_j sin(2 j chi), the series of the
//   geographic latitude in the conformal one to n^6 (Karney 2011, eq. A5 of the conformal
//   latitude's inverse; its truncation below 1e-17 rad).
// With the forward, if asked, the meridian convergence and the point scale from the
// series' derivative (TransverseMercatorForwardAndScale).
// The sums are Clenshaw's recurrence in complex numbers, b_j = alpha_j + 2 cos(2 zeta') b_(j+1)
// - b_(j+2), sum = sin(2 zeta') b_1. sin 2 xi', cos 2 xi', sinh 2 eta', cosh 2 eta' come from
// the sine and cosine of xi' and the hyperbolic sine and cosine of eta', which the
// forward has as quotients (no library call); the small atanh and sinh of the conformal
// latitude are their power series (|e sin phi| < 0.082: terms to the 15th power).
//
// Transcendental functions: sines and cosines from the table of geodesy/detail/SinCosKernel.h;
// atan2, asinh and the hyperbolic sine and cosine from tables in steps of 1/128 (filled
// once by the C library) and short series of the rest (Atan2, Asinh, SinhCosh below), in
// the lane operations alone, so that every lane has the bits of the width-1 result.
//
// Accuracy: the series' truncation is below 5 nm within 3,900 km of the central meridian
// (Karney 2011); measured against GeographicLib's TransverseMercatorExact on WGS 84 and
// GRS 1980 (tests/oracle_transverse_mercator.cpp keeps the bounds) out to 3,900 km from
// the meridian: within 5 nm and four units in the last place of the coordinates, forward
// and inverse on the ground (worst 9.3 nm beyond 60 degrees of latitude, where a
// northing's last place is 1.9 nm; GeographicLib's own series 7.5 nm there).
//
// Domain: |phi| <= 90 degrees, |lambda| < 90 degrees (beyond, the series no longer
// converges to the projection); the figures hold within 3,900 km of the meridian. The
// inverse's poles (cos xi' = sinh eta' = 0) give phi = +-90 degrees, lambda = 0. NaN gives
// NaN. Lanes of a pack whose angles leave the sine table, or whose sinh eta' (forward) or
// 2 eta (inverse) leave the tables' reach of 8, are marked in bad, their values
// meaningless, for the caller to convert at width 1 (which takes the C library there).
//
// Assumptions: binary64, round to nearest, no fusing or reassociation (-ffp-contract=off),
// each expression evaluated in the order written.
#pragma once

#include "geodesy/detail/SinCosKernel.h"
#include "geodesy/detail/TransverseMercatorConstants.h"

#include <cmath>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// atanh z for |z| <= 0.082 (e sin phi): z (1 + z^2/3 + z^4/5 + ... + z^14/15); the next
// term is below 3e-19 of the value.
template <class P>
GEOCONV_LANE_INLINE P SmallAtanh(const P& z)
{
    const P z2 = z * z;
    return z
           + z * z2
                 * (1.0 / 3
                    + z2
                          * (1.0 / 5
                             + z2 * (1.0 / 7 + z2 * (1.0 / 9 + z2 * (1.0 / 11 + z2 * (1.0 / 13 + z2 * (1.0 / 15)))))));
}

// sinh u for |u| <= 0.0068: u + u^3/3! + u^5/5! + u^7/7!.
template <class P>
GEOCONV_LANE_INLINE P SmallSinh(const P& u)
{
    const P u2 = u * u;
    return u + u * u2 * (1.0 / 6 + u2 * (1.0 / 120 + u2 * (1.0 / 5040)));
}

// sigma = sinh(e atanh(e sin phi)) of the conformal latitude.
template <class P>
GEOCONV_LANE_INLINE P ConformalSigma(const TransverseMercatorConstants& k, const P& sinPhi)
{
    return SmallSinh(k.e * SmallAtanh(k.e * sinPhi));
}

// j = round(v 128) of 0 <= v <= 8 in the low bits of shifted, and the rest d = v - j / 128
// (exact: the scaling is by a power of two and the subtraction of a near neighbour).
template <class P>
GEOCONV_LANE_INLINE P TableRest(const P& v, P& shifted)
{
    const P scaled = v * kFunctionSteps;
    shifted = scaled + kRoundingShift;
    return (scaled - (shifted - kRoundingShift)) * (1.0 / kFunctionSteps);
}

// atan2(y, x): t = min(|x|, |y|) / max(|x|, |y|) in [0, 1], c = j / 128 its nearest step,
//   atan t = atan c + atan u, u = (t - c) / (1 + t c), |u| <= 1/256,
//   atan u = u - u^3/3 + u^5/5 - u^7/7 (the next term below 3e-23),
// then pi/2 - a where |y| > |x|, pi - a where x < 0, and the sign of y. atan2(0, 0) = 0;
// NaN gives NaN.
template <class P>
GEOCONV_LANE_INLINE P Atan2(const TransverseMercatorConstants& k, const P& y, const P& x)
{
    const P ay = Abs(y);
    const P ax = Abs(x);
    const MaskOf<P> steep = Greater(ay, ax);
    const P num = Select(steep, ax, ay);
    const P den = Select(steep, ay, ax);
    const P t = Select(LessEqual(den, 0.0), Splat<P>(0.0), num / den);
    const MaskOf<P> ok = LessEqual(t, 1.0);  // false on NaN
    const P t0 = Select(ok, t, Splat<P>(0.0));
    P shifted;
    const P d = TableRest(t0, shifted);
    const P c = t0 - d;
    const P u = d / (1 + t0 * c);
    const P u2 = u * u;
    const P atanT = Gather(k.tables->atan, shifted, ok) + (u - (u * u2) * (1.0 / 3 - u2 * (1.0 / 5 - u2 * (1.0 / 7))));
    P r = Select(steep, kTransverseMercatorHalfPi - atanT, atanT);
    r = Select(Less(x, 0.0), kTransverseMercatorPi - r, r);
    return SignOf(y, Select(ok, r, t));
}

// asinh q given root = sqrt(1 + q^2): c = j / 128 the nearest step of |q| <= 8,
//   asinh |q| = asinh c + asinh w, w = |q| sqrt(1 + c^2) - c sqrt(1 + q^2), |w| < 1/256,
//   asinh w = w - w^3/6 + 3 w^5/40 - 5 w^7/112,
// and the sign of q. Beyond the table (or NaN) a width-1 lane takes the C library's asinh,
// a lane of a pack is marked in bad.
template <class P>
GEOCONV_LANE_INLINE P Asinh(const TransverseMercatorConstants& k, const P& q, const P& root, MaskOf<P>& bad)
{
    const P aq = Abs(q);
    const MaskOf<P> ok = LessEqual(aq, static_cast<double>(kFunctionEntries) / kFunctionSteps);
    if constexpr (LaneTraits<P>::kCount == 1) {
        if (!Any(ok)) return asinh(q);
    } else {
        bad = Either(bad, AndNot(ok, LaneTraits<P>::All()));
    }
    const P q0 = Select(ok, aq, Splat<P>(0.0));
    P shifted;
    const P d = TableRest(q0, shifted);
    const P c = q0 - d;
    const P w = q0 * Gather(k.tables->root, shifted, ok) - c * Select(ok, root, Splat<P>(1.0));
    const P w2 = w * w;
    const P a = Gather(k.tables->asinh, shifted, ok) + (w - (w * w2) * (1.0 / 6 - w2 * (3.0 / 40 - w2 * (5.0 / 112))));
    return SignOf(q, a);
}

// sinh v and cosh v from m = exp|v| - 1: with c = j / 128 the nearest step of |v| <= 8 and
// d = |v| - c, m = (exp c - 1) + exp c (exp d - 1), exp d - 1 = d + d^2/2! + ... + d^6/6!;
//   sinh |v| = (m + m / (1 + m)) / 2, cosh v = 1 + m^2 / (2 (1 + m)),
// and the sign of v on the sine. Beyond the table (or NaN) a width-1 lane takes the C
// library's expm1, a lane of a pack is marked in bad.
template <class P>
GEOCONV_LANE_INLINE void SinhCosh(const TransverseMercatorConstants& k, const P& v, P& sinhV, P& coshV, MaskOf<P>& bad)
{
    const P av = Abs(v);
    const MaskOf<P> ok = LessEqual(av, static_cast<double>(kFunctionEntries) / kFunctionSteps);
    if constexpr (LaneTraits<P>::kCount != 1) bad = Either(bad, AndNot(ok, LaneTraits<P>::All()));
    const P v0 = Select(ok, av, Splat<P>(0.0));
    P shifted;
    const P d = TableRest(v0, shifted);
    const P expDm1 = d + (d * d) * (1.0 / 2 + d * (1.0 / 6 + d * (1.0 / 24 + d * (1.0 / 120 + d * (1.0 / 720)))));
    P m = Gather(k.tables->expm1, shifted, ok) + Gather(k.tables->exp, shifted, ok) * expDm1;
    if constexpr (LaneTraits<P>::kCount == 1) {
        if (!Any(ok)) m = expm1(av);
    }
    const P onePlusM = 1 + m;
    sinhV = SignOf(v, 0.5 * (m + m / onePlusM));
    coshV = 1 + (m * m) / (2 * onePlusM);
}

// Clenshaw's sum of c_j sin(2 j zeta), j = 1..6, in complex numbers zeta = xi + i eta,
// given sin 2xi, cos 2xi, sinh 2eta, cosh 2eta: (re, im) = sin(2 zeta) b_1.
template <class P>
GEOCONV_LANE_INLINE void KruegerSum(const double* c, const P& sin2Xi, const P& cos2Xi, const P& sinh2Eta,
                                    const P& cosh2Eta, P& re, P& im)
{
    // 2 cos(2 zeta) = 2 cos 2xi cosh 2eta - 2i sin 2xi sinh 2eta
    const P ar = 2 * (cos2Xi * cosh2Eta);
    const P ai = -2 * (sin2Xi * sinh2Eta);
    // b_7 = b_8 = 0; b_6 = c_6; b_5 = c_5 + a b_6.
    P b1r = Splat<P>(c[kKruegerOrder - 1]);
    P b1i = Splat<P>(0.0);
    P b2r = Splat<P>(0.0);
    P b2i = Splat<P>(0.0);
    for (int j = kKruegerOrder - 2; j >= 0; --j) {
        const P nr = (ar * b1r - ai * b1i) - b2r + c[j];
        const P ni = (ar * b1i + ai * b1r) - b2i;
        b2r = b1r;
        b2i = b1i;
        b1r = nr;
        b1i = ni;
    }
    // sin(2 zeta) = sin 2xi cosh 2eta + i cos 2xi sinh 2eta
    const P sr = sin2Xi * cosh2Eta;
    const P si = cos2Xi * sinh2Eta;
    re = sr * b1r - si * b1i;
    im = sr * b1i + si * b1r;
}

// The derivative of Krueger's series: z = 1 + sum_j 2 j alpha_j cos(2 j zeta'), by
// Clenshaw's recurrence for cosines, sum = b_1 cos(2 zeta') - b_2.
template <class P>
GEOCONV_LANE_INLINE void KruegerDerivative(const double* alpha, const P& sin2Xi, const P& cos2Xi, const P& sinh2Eta,
                                           const P& cosh2Eta, P& re, P& im)
{
    const P cr = cos2Xi * cosh2Eta;  // cos(2 zeta')
    const P ci = -(sin2Xi * sinh2Eta);
    const P ar = 2 * cr;
    const P ai = 2 * ci;
    P b1r = Splat<P>(2 * kKruegerOrder * alpha[kKruegerOrder - 1]);
    P b1i = Splat<P>(0.0);
    P b2r = Splat<P>(0.0);
    P b2i = Splat<P>(0.0);
    for (int j = kKruegerOrder - 2; j >= 0; --j) {
        const P nr = (ar * b1r - ai * b1i) - b2r + 2 * (j + 1) * alpha[j];
        const P ni = (ar * b1i + ai * b1r) - b2i;
        b2r = b1r;
        b2i = b1i;
        b1r = nr;
        b1i = ni;
    }
    re = 1 + ((cr * b1r - ci * b1i) - b2r);
    im = (cr * b1i + ci * b1r) - b2i;
}

// Forward: latitude phi and longitude difference lambda (radians) become the northing x
// and the easting y (metres, unit scale on the meridian); with kScale also the meridian
// convergence gamma (radians, the angle from grid north to true north, positive east of
// the meridian in the northern hemisphere) and the point scale k (Karney 2011, eqs. 10,
// 12, 13, 26, 27):
//   gamma = atan2(sin lambda tau', cos lambda sqrt(1 + tau'^2)) - arg z,
//   k = sqrt(1 - e2 sin^2 phi) / (cos phi r) (A / a) |z|, z the series' derivative.
template <bool kScale, class P>
GEOCONV_LANE_INLINE void TransverseMercatorForwardAndScale(const TransverseMercatorConstants& k,
                                                           const SinCosTables& table, P& phi, P& lambda, P& gamma,
                                                           P& scale, MaskOf<P>& bad)
{
    P sinPhi, cosPhi, sinLambda, cosLambda;
    SinCos(table, phi, sinPhi, cosPhi, bad);
    SinCos(table, lambda, sinLambda, cosLambda, bad);
    const P sigma = ConformalSigma(k, sinPhi);
    const P tauP = (Sqrt(1 + sigma * sigma) * sinPhi - sigma) / cosPhi;  // tan of the conformal latitude

    // The conformal sphere's transverse Mercator: xi', eta' and their double angles.
    const P r2 = tauP * tauP + cosLambda * cosLambda;
    const P r = Sqrt(r2);
    const P xiP = Atan2(k, tauP, cosLambda);
    const P q = sinLambda / r;  // sinh eta'
    const P q2 = q * q;
    const P coshEtaP = Sqrt(1 + q2);
    const P etaP = Asinh(k, q, coshEtaP, bad);
    const P sin2XiP = 2 * (tauP * cosLambda) / r2;
    const P cos2XiP = (cosLambda * cosLambda - tauP * tauP) / r2;
    const P sinh2EtaP = 2 * (q * coshEtaP);
    const P cosh2EtaP = 1 + 2 * q2;

    P re, im;
    KruegerSum(k.alpha, sin2XiP, cos2XiP, sinh2EtaP, cosh2EtaP, re, im);
    if constexpr (kScale) {
        P zr, zi;
        KruegerDerivative(k.alpha, sin2XiP, cos2XiP, sinh2EtaP, cosh2EtaP, zr, zi);
        gamma = Atan2(k, sinLambda * tauP, cosLambda * Sqrt(1 + tauP * tauP)) - Atan2(k, zi, zr);
        scale = Sqrt(1 - k.e * k.e * (sinPhi * sinPhi)) / (cosPhi * r) * (k.A / k.a) * Sqrt(zr * zr + zi * zi);
    }
    phi = k.A * (xiP + re);
    lambda = k.A * (etaP + im);
}

template <class P>
GEOCONV_LANE_INLINE void TransverseMercatorForward(const TransverseMercatorConstants& k, const SinCosTables& table,
                                                   P& phi, P& lambda, MaskOf<P>& bad)
{
    P unusedGamma, unusedScale;
    TransverseMercatorForwardAndScale<false>(k, table, phi, lambda, unusedGamma, unusedScale, bad);
}

// phi from the conformal latitude chi: phi = chi + sum_j c_j sin(2 j chi), j = 1..6 (the
// coefficients in n of TransverseMercatorConstants::chiToPhi), by Clenshaw's recurrence,
// given sin 2chi and cos 2chi.
template <class P>
GEOCONV_LANE_INLINE P LatitudeFromConformal(const TransverseMercatorConstants& k, const P& chi, const P& sin2Chi,
                                            const P& cos2Chi)
{
    const P a = 2 * cos2Chi;
    P b1 = Splat<P>(k.chiToPhi[kKruegerOrder - 1]);
    P b2 = Splat<P>(0.0);
    for (int j = kKruegerOrder - 2; j >= 0; --j) {
        const P next = (a * b1 - b2) + k.chiToPhi[j];
        b2 = b1;
        b1 = next;
    }
    return chi + sin2Chi * b1;
}

// Inverse: the northing x and easting y (metres) become phi and lambda (radians).
template <class P>
GEOCONV_LANE_INLINE void TransverseMercatorInverse(const TransverseMercatorConstants& k, const SinCosTables& table,
                                                   P& x, P& y, MaskOf<P>& bad)
{
    const P xi = x / k.A;
    const P eta = y / k.A;
    P sin2Xi, cos2Xi;
    SinCos(table, 2 * xi, sin2Xi, cos2Xi, bad);
    P sinh2Eta, cosh2Eta;
    SinhCosh(k, 2 * eta, sinh2Eta, cosh2Eta, bad);

    P re, im;
    KruegerSum(k.beta, sin2Xi, cos2Xi, sinh2Eta, cosh2Eta, re, im);
    const P xiP = xi - re;
    const P etaP = eta - im;

    P sinXiP, cosXiP;
    SinCos(table, xiP, sinXiP, cosXiP, bad);
    P sinhEtaP, coshEtaP;
    SinhCosh(k, etaP, sinhEtaP, coshEtaP, bad);
    const P c = Select(Less(cosXiP, 0.0), Splat<P>(0.0), cosXiP);
    const P r2 = sinhEtaP * sinhEtaP + c * c;
    const P r = Sqrt(r2);
    const P lambda = Atan2(k, sinhEtaP, c);
    // The conformal latitude: tan chi = sin xi' / r; at the poles r = 0 and chi = +-pi/2.
    const P chi = Atan2(k, sinXiP, r);
    const P h2 = sinXiP * sinXiP + r2;
    const P sin2Chi = 2 * (sinXiP * r) / h2;
    const P cos2Chi = (r2 - sinXiP * sinXiP) / h2;
    x = LatitudeFromConformal(k, chi, sin2Chi, cos2Chi);
    y = lambda;
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

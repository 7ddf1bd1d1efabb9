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
//   lambda = atan2(sinh eta', cos xi'), tau' = sin xi' / hypot(sinh eta', cos xi'),
//   and tau = tan phi from tau' by Newton's method on the conformal tangent above
//   (three steps from tau' / (1 - e2), or tau' exp(e atanh e) near the poles), phi = atan tau.
// The sums are Clenshaw's recurrence in complex numbers, b_j = alpha_j + 2 cos(2 zeta') b_(j+1)
// - b_(j+2), sum = sin(2 zeta') b_1. sin 2 xi', cos 2 xi', sinh 2 eta', cosh 2 eta' come from
// the sine and cosine of xi' and the hyperbolic sine and cosine of eta', which the
// forward has as quotients (no library call); the small atanh and sinh of the conformal
// latitude are their power series (|e sin phi| < 0.082: terms to the 15th power).
//
// Transcendental functions: sines and cosines from the table of geodesy/detail/SinCosKernel.h;
// atan2, asinh, atan and expm1 are the C library's, called lane by lane, so every lane
// has the bits of the width-1 result.
//
// Accuracy: the series' truncation is below 5 nm within 3,900 km of the central meridian
// (Karney 2011); measured against GeographicLib's TransverseMercatorExact on WGS 84 and
// GRS 1980 (tests/oracle_transverse_mercator.cpp keeps the bounds): forward within 5 nm,
// inverse within 5 nm on the ground, out to 3,900 km from the meridian.
//
// Domain: |phi| <= 90 degrees, |lambda| < 90 degrees (beyond, the series no longer
// converges to the projection); the figures hold within 3,900 km of the meridian. The
// inverse's poles (cos xi' = sinh eta' = 0) give phi = +-90 degrees, lambda = 0. NaN gives
// NaN. Lanes of a pack whose angles leave the sine table are marked in bad, their values
// meaningless, for the caller to convert at width 1.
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
                    + z2 * (1.0 / 5 + z2 * (1.0 / 7 + z2 * (1.0 / 9 + z2 * (1.0 / 11 + z2 * (1.0 / 13 + z2 * (1.0 / 15)))))));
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

// One lane's library call: f(a) (f(a, b)) at each lane.
template <class P>
GEOCONV_LANE_INLINE P LaneAtan2(const P& y, const P& x)
{
    return EachLane(y, x, [](double u, double v) { return atan2(u, v); });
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

// Forward: latitude phi and longitude difference lambda (radians) become the northing x
// and the easting y (metres, unit scale on the meridian).
template <class P>
GEOCONV_LANE_INLINE void TransverseMercatorForward(const TransverseMercatorConstants& k, const SinCosTables& table,
                                                   P& phi, P& lambda, MaskOf<P>& bad)
{
    P sinPhi, cosPhi, sinLambda, cosLambda;
    SinCos(table, phi, sinPhi, cosPhi, bad);
    SinCos(table, lambda, sinLambda, cosLambda, bad);
    const P sigma = ConformalSigma(k, sinPhi);
    const P tauP = (Sqrt(1 + sigma * sigma) * sinPhi - sigma) / cosPhi;   // tan of the conformal latitude

    // The conformal sphere's transverse Mercator: xi', eta' and their double angles.
    const P r2 = tauP * tauP + cosLambda * cosLambda;
    const P r = Sqrt(r2);
    const P xiP = LaneAtan2(tauP, cosLambda);
    const P q = sinLambda / r;                                             // sinh eta'
    const P etaP = EachLane(q, [](double v) { return asinh(v); });
    const P sin2XiP = 2 * (tauP * cosLambda) / r2;
    const P cos2XiP = (cosLambda * cosLambda - tauP * tauP) / r2;
    const P q2 = q * q;
    const P sinh2EtaP = 2 * (q * Sqrt(1 + q2));
    const P cosh2EtaP = 1 + 2 * q2;

    P re, im;
    KruegerSum(k.alpha, sin2XiP, cos2XiP, sinh2EtaP, cosh2EtaP, re, im);
    phi = k.A * (xiP + re);
    lambda = k.A * (etaP + im);
}

// tau = tan phi from the conformal tangent tau': Newton's method on
//   tau'(tau) = sqrt(1 + sigma^2) tau - sigma sqrt(1 + tau^2), sigma = sinh(e atanh(e tau / sqrt(1 + tau^2))),
//   dtau = (tau' - tau'(tau)) (1 + (1 - e2) tau^2) / ((1 - e2) sqrt(1 + tau^2) sqrt(1 + tau'(tau)^2)),
// a fixed count of steps from tau' / (1 - e2) (|tau'| > 70: tau' exp(e atanh e)).
template <class P>
GEOCONV_LANE_INLINE P TangentFromConformal(const TransverseMercatorConstants& k, const P& tauP)
{
    P tau = Select(Greater(Abs(tauP), kPolarConformalTangent), tauP * k.polarFactor, tauP * (1 / k.e2m));
    for (int i = 0; i < kConformalNewtonSteps; ++i) {
        const P tau1 = Sqrt(1 + tau * tau);
        const P sigma = ConformalSigma(k, tau / tau1);
        const P tauPOfTau = Sqrt(1 + sigma * sigma) * tau - sigma * tau1;
        const P dtau = (tauP - tauPOfTau) * (1 + k.e2m * (tau * tau))
                       / (k.e2m * tau1 * Sqrt(1 + tauPOfTau * tauPOfTau));
        tau = tau + dtau;
    }
    return tau;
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
    // sinh 2eta and cosh 2eta from m = exp(2 eta) - 1: sinh = (m + m / (1 + m)) / 2,
    // cosh = 1 + m^2 / (2 (1 + m)).
    const P m = EachLane(2 * eta, [](double v) { return expm1(v); });
    const P sinh2Eta = 0.5 * (m + m / (1 + m));
    const P cosh2Eta = 1 + (m * m) / (2 * (1 + m));

    P re, im;
    KruegerSum(k.beta, sin2Xi, cos2Xi, sinh2Eta, cosh2Eta, re, im);
    const P xiP = xi - re;
    const P etaP = eta - im;

    P sinXiP, cosXiP;
    SinCos(table, xiP, sinXiP, cosXiP, bad);
    const P mP = EachLane(etaP, [](double v) { return expm1(v); });
    const P sinhEtaP = 0.5 * (mP + mP / (1 + mP));
    const P c = Select(Less(cosXiP, 0.0), Splat<P>(0.0), cosXiP);
    const P r = Sqrt(sinhEtaP * sinhEtaP + c * c);
    const P lambda = LaneAtan2(sinhEtaP, c);
    const P tau = TangentFromConformal(k, sinXiP / r);
    const P phi = EachLane(tau, [](double v) { return atan(v); });
    // The poles: r = 0.
    const MaskOf<P> pole = LessEqual(r, 0.0);
    x = Select(pole, SignOf(xiP, Splat<P>(kTransverseMercatorHalfPi)), phi);
    y = Select(pole, Splat<P>(0.0), lambda);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

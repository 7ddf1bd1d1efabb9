// SPDX-License-Identifier: MIT
// The constants of the Krovak oblique conformal conic (IOGP Guidance Note 7-2, "Krovak");
// the kernel is geodesy/detail/KrovakKernel.h.
#include "geodesy/detail/KrovakConstants.h"

#include <geoconv/geodesy/Ellipsoid.h>

#include <cmath>
#include <limits>

namespace {

// Derives once, from the defining parameters, every constant of the cone that does not depend on
// the point. RefusalOf returns the first reason the parameters cannot be used, or nullptr.
// ConstantsOf computes first and asks RefusalOf last, so a refused set still yields a struct, with
// NaN in place of its radii and offsets.
constexpr double kQuarterPi = 0.7853981633974483;  // pi / 4
constexpr double kHalfPi = 1.5707963267948966;     // pi / 2

bool Finite(double x) { return std::isfinite(x); }

}  // namespace

const char* geoconv::krovak::RefusalOf(const MethodParameters& p)
{
    if (!CEllipsoid::IsUsableShape(p.a, p.f))
        return "the ellipsoid is no usable shape (a positive and finite, 0 <= f < 1)";
    if (!Finite(p.latitudeOfOrigin) || !Finite(p.centralMeridian) || !Finite(p.azimuth) || !Finite(p.standardParallel1)
        || !Finite(p.scaleFactor) || !Finite(p.falseEasting) || !Finite(p.falseNorthing))
        return "a parameter of the projection is not a finite number";
    // At 90 degrees tan(pi/4 + phiC/2) in t0 has its pole, and at -90 degrees it is the zero that
    // t0 divides by.
    if (!(std::fabs(p.latitudeOfOrigin) < kHalfPi))
        return "the latitude of the projection centre lies at a pole or beyond";
    // Zero would make n = 0 and r0 a division by tan 0.
    if (!(p.standardParallel1 > 0 && p.standardParallel1 < kHalfPi))
        return "the pseudo standard parallel is not between the equator and the pole of the cone";
    if (!(p.scaleFactor > 0)) return "the scale factor on the pseudo standard parallel is not positive";
    return nullptr;
}

geoconv::KrovakConstants geoconv::krovak::ConstantsOf(const MethodParameters& p)
{
    KrovakConstants k{};
    const double e2 = p.f * (2 - p.f);
    const double e = std::sqrt(e2);
    const double phiC = p.latitudeOfOrigin;
    const double phiP = p.standardParallel1;
    const double sinPhiC = std::sin(phiC);
    const double cosPhiC = std::cos(phiC);
    const double cos2 = cosPhiC * cosPhiC;
    const double A = p.a * std::sqrt(1 - e2) / (1 - e2 * sinPhiC * sinPhiC);
    const double B = std::sqrt(1 + e2 * (cos2 * cos2) / (1 - e2));
    // B is at least 1, so the argument stays within [-1, 1]. On a sphere B = 1, gamma0 = phiC and
    // t0 = 1.
    const double gamma0 = std::asin(sinPhiC / B);
    const double t0 = std::tan(kQuarterPi + gamma0 / 2) * std::pow((1 + e * sinPhiC) / (1 - e * sinPhiC), e * B / 2)
                      / std::pow(std::tan(kQuarterPi + phiC / 2), B);
    const double n = std::sin(phiP);
    const double r0 = p.scaleFactor * A / std::tan(phiP);
    k.e = e;
    k.B = B;
    k.t0 = t0;
    k.t0Root = std::pow(t0, -1 / B);
    k.n = n;
    k.tanHalfPhiP = std::tan(kQuarterPi + phiP / 2);
    k.r0 = r0;
    k.r0TanN = r0 * std::pow(k.tanHalfPhiP, n);
    k.sinAlphaC = std::sin(p.azimuth);
    k.cosAlphaC = std::cos(p.azimuth);
    k.falseEasting = p.falseEasting;
    k.falseNorthing = p.falseNorthing;
    // The arithmetic above may already have divided by zero here. Only the fields below are
    // overwritten; e, B, n and the sines and cosines keep what came out.
    if (RefusalOf(p) != nullptr) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        k.t0 = k.t0Root = k.r0 = k.r0TanN = nan;  // every result NaN
        k.falseEasting = k.falseNorthing = nan;
    }
    return k;
}

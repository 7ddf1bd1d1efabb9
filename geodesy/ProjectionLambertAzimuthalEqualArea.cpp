// SPDX-License-Identifier: MIT
// Lambert azimuthal equal-area: the constants of IOGP Guidance Note 7-2,
// and the kernel of geodesy/detail/LambertAzimuthalEqualAreaKernel.h at width 1.
#include <geoconv/geodesy/ProjectionLambertAzimuthalEqualArea.h>

#include "geodesy/detail/LambertAzimuthalEqualAreaConstants.h"
#include "geodesy/detail/LambertAzimuthalEqualAreaKernel.h"

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>
#include <limits>

namespace {

const char* RefusalOf(const geoconv::MethodParameters& p)
{
    if (!CEllipsoid::IsUsableShape(p.a, p.f)) return "the semi-major axis or the flattening gives no usable ellipsoid";
    if (!(std::fabs(p.latitudeOfOrigin) <= geoconv::kHalfPi + geoconv::kPolarAspectMargin))
        return "the latitude of natural origin is not a latitude";
    if (!std::isfinite(p.centralMeridian)) return "the longitude of natural origin is not a finite number";
    if (!std::isfinite(p.falseEasting) || !std::isfinite(p.falseNorthing))
        return "the false easting or the false northing is not a finite number";
    return nullptr;
}

// qP - |q| of the latitude with the sine s >= 0 and the cosine c, as the kernel computes it.
double FromPole(const geoconv::LambertAzimuthalEqualAreaConstants& k, double s, double c)
{
    return geoconv::lanes_scalar::AuthalicQFromPole(k, s, c);
}

geoconv::LambertAzimuthalEqualAreaConstants ConstantsOf(const geoconv::MethodParameters& p)
{
    geoconv::LambertAzimuthalEqualAreaConstants k{};
    const double e2 = p.f * (2 - p.f);
    const double e4 = e2 * e2;
    const double e6 = e4 * e2;
    k.spherical = p.f == 0 ? 1 : 0;
    k.a = p.a;
    k.e2 = e2;
    k.e = std::sqrt(e2);
    k.oneMinusE2 = 1 - e2;
    k.oneMinusE = 1 - k.e;
    k.halfInverseE = k.spherical != 0 ? 0 : 1 / (2 * k.e);
    k.logFactor = k.oneMinusE2 * k.halfInverseE;
    // qP = (1 - e^2) (1 / (1 - e^2) - (1 / 2e) ln((1 - e) / (1 + e))), 2 on the sphere.
    k.qP = k.spherical != 0 ? 2 : k.oneMinusE2 * (1 / k.oneMinusE2 - k.halfInverseE * std::log((1 - k.e) / (1 + k.e)));
    k.Rq = p.a * std::sqrt(k.qP / 2);
    k.FE = p.falseEasting;
    k.FN = p.falseNorthing;
    // phi from beta', IOGP Guidance Note 7-2 (the Newton steps' start).
    k.betaToPhi[0] = e2 / 3 + 31 * e4 / 180 + 517 * e6 / 5040;
    k.betaToPhi[1] = 23 * e4 / 360 + 251 * e6 / 3780;
    k.betaToPhi[2] = 761 * e6 / 45360;
    const double phi0 = p.latitudeOfOrigin;
    if (std::fabs(std::fabs(phi0) - geoconv::kHalfPi) < geoconv::kPolarAspectMargin) {
        k.aspect = phi0 > 0 ? geoconv::LaeaAspect::northPolar : geoconv::LaeaAspect::southPolar;
        k.beta0 = phi0 > 0 ? geoconv::kHalfPi : -geoconv::kHalfPi;
        k.sinBeta0 = phi0 > 0 ? 1 : -1;
        k.cosBeta0 = 0;
        k.m0 = 0;
        k.D = 1;  // not used by the polar formulas
        return k;
    }
    k.aspect = geoconv::LaeaAspect::oblique;
    const double sinPhi0 = std::sin(phi0);
    const double cosPhi0 = std::cos(phi0);
    // qP - |q0|, and cos beta0 = ((qP - |q0|) (qP + |q0|))^0.5 / qP, which keeps its
    // digits for a centre near a pole, where 1 - sin^2 beta0 would lose them.
    k.m0 = FromPole(k, std::fabs(sinPhi0), cosPhi0);
    if (k.spherical != 0) {
        k.beta0 = phi0;
        k.sinBeta0 = sinPhi0;
        k.cosBeta0 = cosPhi0;
    } else {
        k.sinBeta0 = std::copysign((k.qP - k.m0) / k.qP, sinPhi0);
        k.cosBeta0 = std::sqrt(k.m0 * (2 * k.qP - k.m0)) / k.qP;
        k.beta0 = std::atan2(k.sinBeta0, k.cosBeta0);
    }
    k.D = p.a * (cosPhi0 / std::sqrt(1 - e2 * sinPhi0 * sinPhi0)) / (k.Rq * k.cosBeta0);
    return k;
}

geoconv::LambertAzimuthalEqualAreaConstants Unusable()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    geoconv::LambertAzimuthalEqualAreaConstants k{};
    k.aspect = geoconv::LaeaAspect::oblique;
    k.spherical = 0;
    k.a = k.e = k.e2 = k.oneMinusE2 = k.oneMinusE = k.halfInverseE = k.logFactor = k.qP = k.Rq = k.D = nan;
    k.beta0 = k.sinBeta0 = k.cosBeta0 = k.m0 = k.FE = k.FN = nan;
    for (double& c : k.betaToPhi) c = nan;
    return k;
}

}  // namespace

CProjectionLambertAzimuthalEqualArea::CProjectionLambertAzimuthalEqualArea(const geoconv::MethodParameters& parameters)
{
    const char* refusal = RefusalOf(parameters);
    Hold(refusal == nullptr ? ConstantsOf(parameters) : Unusable(), refusal);
}

int CProjectionLambertAzimuthalEqualArea::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::LambertAzimuthalEqualAreaForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionLambertAzimuthalEqualArea::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::LambertAzimuthalEqualAreaInverse(Constants(), north, east);
    return Outcome(north, east);
}

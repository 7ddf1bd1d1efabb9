// SPDX-License-Identifier: MIT
// The oblique stereographic projection's constants (IOGP Guidance Note 7-2, EPSG method
// 9809); the kernel and its formulas are in geodesy/detail/ObliqueStereographicKernel.h.
#include <geoconv/geodesy/ProjectionObliqueStereographic.h>

#include "geodesy/detail/ObliqueStereographicKernel.h"
#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A latitude of origin this close to a pole is the polar aspect (radians).
constexpr double kPoleTolerance = 1e-10;

bool IsFinite(double v) { return std::fabs(v) <= std::numeric_limits<double>::max(); }

const char* RefusalOf(const geoconv::MethodParameters& p)
{
    if (!CEllipsoid::IsUsableShape(p.a, p.f))
        return "the ellipsoid is no usable shape (the semi-major axis must be positive, the flattening "
               "at least 0 and below 1)";
    if (!(std::fabs(p.latitudeOfOrigin) <= geoconv::kHalfPi + kPoleTolerance))
        return "the latitude of natural origin lies beyond 90 degrees north or south";
    if (std::fabs(p.latitudeOfOrigin) >= geoconv::kHalfPi - kPoleTolerance)
        return "the latitude of natural origin lies at a pole, the aspect of the polar stereographic";
    if (!IsFinite(p.centralMeridian)) return "the longitude of natural origin is not a finite number";
    if (!(p.scaleFactor > 0 && IsFinite(p.scaleFactor)))
        return "the scale factor at natural origin is not a positive number";
    if (!IsFinite(p.falseEasting) || !IsFinite(p.falseNorthing))
        return "the false easting or northing is not a finite number";
    return nullptr;
}

geoconv::ObliqueStereographicConstants RefusedConstants()
{
    geoconv::ObliqueStereographicConstants k{};
    k.e = k.e2 = k.phi0 = k.lambda0 = k.k0 = k.FE = k.FN = kNaN;
    k.R = k.n = k.c = k.chi0 = k.sinChi0 = k.cosChi0 = k.twoRk0 = k.g = k.h = kNaN;
    return k;
}

// The conformal sphere at phi0 and the constants of the inverse, in the Guidance Note's
// order of operations, with its differences that vanish towards a pole written out so
// that they keep their digits (an origin at 89 degrees lost 1e-12 of its scale through
// 1 - sin chi00 otherwise):
//   1 - sin phi0 = cos^2 phi0 / (1 + sin phi0) north of the equator, 1 + sin phi0 likewise
//   south of it, n -+ sin phi0 = (n - 1) + (1 -+ sin phi0), n - 1 = x / (1 + n);
//   c = (n + sin phi0) / ((n - sin phi0) w1), the Guidance Note's c with 1 - sin chi00 =
//   2 / (w1 + 1) and 1 + sin chi00 = 2 w1 / (w1 + 1);
//   w2 = c w1 = (n + sin phi0) / (n - sin phi0), so sin chi0 = sin phi0 / n and
//   cos chi0 = sqrt((n - sin phi0)(n + sin phi0)) / n;
//   tan(pi/4 - chi0/2) = cos chi0 / (1 + sin chi0) = (1 - sin chi0) / cos chi0.
geoconv::ObliqueStereographicConstants ConstantsOf(const geoconv::MethodParameters& p)
{
    geoconv::ObliqueStereographicConstants k{};
    const double phi0 = p.latitudeOfOrigin;
    const double e2 = p.f * (2 - p.f);
    const double e = std::sqrt(e2);
    const double sinPhi0 = std::sin(phi0);
    const double cosPhi0 = std::cos(phi0);
    const double q = 1 - e2 * sinPhi0 * sinPhi0;
    const double rho0 = p.a * (1 - e2) / std::pow(q, 1.5);
    const double nu0 = p.a / std::sqrt(q);
    const double cos2 = cosPhi0 * cosPhi0;
    const double x = e2 * cos2 * cos2 / (1 - e2);
    const double n = std::sqrt(1 + x);
    const double nMinus1 = x / (1 + n);
    const double oneMinusSin = phi0 > 0 ? cos2 / (1 + sinPhi0) : 1 - sinPhi0;
    const double onePlusSin = phi0 > 0 ? 1 + sinPhi0 : cos2 / (1 - sinPhi0);
    const double nMinusSin = nMinus1 + oneMinusSin;
    const double nPlusSin = nMinus1 + onePlusSin;
    const double S1 = onePlusSin / oneMinusSin;
    const double S2 = (1 - e * sinPhi0) / (1 + e * sinPhi0);
    const double w1 = std::pow(S1 * std::pow(S2, e), n);
    const double c = nPlusSin / (nMinusSin * w1);
    const double sinChi0 = sinPhi0 / n;
    const double cosChi0 = std::sqrt(nMinusSin * nPlusSin) / n;
    k.e = e;
    k.e2 = e2;
    k.phi0 = phi0;
    k.lambda0 = p.centralMeridian;
    k.k0 = p.scaleFactor;
    k.FE = p.falseEasting;
    k.FN = p.falseNorthing;
    k.R = std::sqrt(rho0 * nu0);
    k.n = n;
    k.c = c;
    k.chi0 = std::atan2(sinChi0, cosChi0);
    k.sinChi0 = sinChi0;
    k.cosChi0 = cosChi0;
    k.twoRk0 = 2 * k.R * p.scaleFactor;
    k.g = k.twoRk0 * (sinChi0 > 0 ? cosChi0 / (1 + sinChi0) : (1 - sinChi0) / cosChi0);
    k.h = 2 * k.twoRk0 * (sinChi0 / cosChi0) + k.g;
    return k;
}

}  // namespace

CProjectionObliqueStereographic::CProjectionObliqueStereographic(const geoconv::MethodParameters& parameters)
{
    const char* refusal = RefusalOf(parameters);
    Hold(refusal == nullptr ? ConstantsOf(parameters) : RefusedConstants(), refusal);
}

// The kernel at width 1.
int CProjectionObliqueStereographic::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::ObliqueStereographicForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionObliqueStereographic::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::ObliqueStereographicInverse(Constants(), north, east);
    return Outcome(north, east);
}

// SPDX-License-Identifier: MIT
// The polar stereographic projection's constants, variant A (IOGP Guidance Note 7-2, EPSG
// method 9810), and those that variants B and C share with it; the kernel and its
// formulas are in geodesy/detail/PolarStereographicKernel.h.
#include <geoconv/geodesy/ProjectionPolarStereographicA.h>

#include "geodesy/detail/PolarStereographicKernel.h"
#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>
#include <limits>

namespace {

// Derives the constants on which the polar stereographic kernel runs, and holds the checks and
// helper formulas that are shared between the variants. Variant A reads its pole and scale factor
// directly from the parameters, passes them to CommonConstants and holds the result. Parameters
// that draw a refusal reason are held as a set of NaN with that reason instead.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// NaN fails the comparison and an infinity exceeds the largest double, so one test rejects both.
bool IsFinite(double v) { return std::fabs(v) <= std::numeric_limits<double>::max(); }

const char* RefusalOf(const geoconv::MethodParameters& p)
{
    if (const char* common = geoconv::polarstereo::CommonRefusal(p)) return common;
    // The inner fabs folds the two poles into one: -pi/2 becomes pi/2 and the difference is 0. The
    // tolerance absorbs rounding in the conversion from degrees.
    if (!(std::fabs(std::fabs(p.latitudeOfOrigin) - geoconv::kHalfPi) <= geoconv::kPolarStereographicPoleTolerance))
        return "the latitude of natural origin is not a pole (90 degrees north or south)";
    if (!(p.scaleFactor > 0 && IsFinite(p.scaleFactor)))
        return "the scale factor at natural origin is not a positive number";
    return nullptr;
}

}  // namespace

const char* geoconv::polarstereo::CommonRefusal(const MethodParameters& p)
{
    if (!CEllipsoid::IsUsableShape(p.a, p.f))
        return "the ellipsoid is no usable shape (the semi-major axis must be positive, the flattening "
               "at least 0 and below 1)";
    if (!IsFinite(p.centralMeridian)) return "the longitude of origin is not a finite number";
    if (!IsFinite(p.falseEasting) || !IsFinite(p.falseNorthing))
        return "the false easting or northing is not a finite number";
    return nullptr;
}

const char* geoconv::polarstereo::StandardParallelRefusal(const MethodParameters& p)
{
    // A parallel at the pole itself passes; variants B and C branch on it before they divide by
    // tF.
    if (!(std::fabs(p.standardParallel1) <= kHalfPi + kPolarStereographicPoleTolerance))
        return "the latitude of the standard parallel lies beyond 90 degrees north or south";
    // The sign of the parallel chooses the pole, and 0 has none to offer.
    if (p.standardParallel1 == 0)
        return "the latitude of the standard parallel is 0: it must lie north or south of the equator to name a pole";
    return nullptr;
}

double geoconv::polarstereo::PoleRoot(double e) { return std::sqrt(std::pow(1 + e, 1 + e) * std::pow(1 - e, 1 - e)); }

// Expects phiF as in the north pole case, so a southern parallel must be mirrored to a positive
// value first. On a sphere phiF = 0 gives tan(pi/4) = 1; towards the pole the result falls to 0.
double geoconv::polarstereo::StandardParallelT(double e, double phiF)
{
    const double eSinPhiF = e * std::sin(phiF);
    return std::tan(kQuarterPi - phiF / 2) * std::pow((1 + eSinPhiF) / (1 - eSinPhiF), e / 2);
}

double geoconv::polarstereo::StandardParallelM(double e, double phiF)
{
    const double sinPhiF = std::sin(phiF);
    return std::cos(phiF) / std::sqrt(1 - e * e * sinPhiF * sinPhiF);
}

// Takes k0 as an argument because variants B and C derive it from the parallel instead of reading
// scaleFactor.
geoconv::PolarStereographicConstants geoconv::polarstereo::CommonConstants(const MethodParameters& p, double pole,
                                                                           double k0)
{
    PolarStereographicConstants k{};
    const double e2 = p.f * (2 - p.f);
    const double e = std::sqrt(e2);
    const double e4 = e2 * e2;
    const double e6 = e4 * e2;
    const double e8 = e4 * e4;
    k.pole = pole;
    k.e = e;
    k.lambda0 = p.centralMeridian;
    k.k0 = k0;
    k.FE = p.falseEasting;
    k.FN = p.falseNorthing;
    // Variant C overwrites this when its false origin lies on a parallel away from the pole.
    k.rhoF = 0;
    k.rhoPerT = 2 * p.a * k0 / PoleRoot(e);
    // The reciprocal of rhoPerT: code that replaces one must replace the other, or forward and
    // inverse no longer match.
    k.tPerRho = PoleRoot(e) / (2 * p.a * k0);
    // Each coefficient has e2 as a factor, so on a sphere all four are 0 and the series adds
    // nothing to the conformal latitude.
    k.chiToPhi[0] = e2 / 2 + 5 * e4 / 24 + e6 / 12 + 13 * e8 / 360;
    k.chiToPhi[1] = 7 * e4 / 48 + 29 * e6 / 240 + 811 * e8 / 11520;
    k.chiToPhi[2] = 7 * e6 / 120 + 81 * e8 / 1120;
    k.chiToPhi[3] = 4279 * e8 / 161280;
    return k;
}

geoconv::PolarStereographicConstants geoconv::polarstereo::RefusedConstants()
{
    PolarStereographicConstants k{};
    k.pole = k.e = k.lambda0 = k.k0 = k.FE = k.FN = k.rhoF = k.rhoPerT = k.tPerRho = kNaN;
    for (double& c : k.chiToPhi) c = kNaN;
    return k;
}

CProjectionPolarStereographicA::CProjectionPolarStereographicA(const geoconv::MethodParameters& parameters)
{
    const char* refusal = RefusalOf(parameters);
    // Evaluated even for refused parameters; a NaN latitude yields -1 here, which is then unused.
    const double pole = parameters.latitudeOfOrigin > 0 ? 1.0 : -1.0;
    Hold(refusal == nullptr ? geoconv::polarstereo::CommonConstants(parameters, pole, parameters.scaleFactor)
                            : geoconv::polarstereo::RefusedConstants(),
         refusal);
}

// The kernel at width 1.
int CProjectionPolarStereographicA::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::PolarStereographicForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionPolarStereographicA::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::PolarStereographicInverse(Constants(), north, east);
    return Outcome(north, east);
}

// SPDX-License-Identifier: MIT
// Lambert Conic Conformal (1SP) and the constants of the one-parallel forms (also those
// of the west-orientated variant); the kernel and its method are in
// geodesy/detail/LambertConicConformalKernel.h.
#include <geoconv/geodesy/ProjectionLambertConicConformal1SP.h>

#include "geodesy/detail/LambertConicConformalKernel.h"

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>
#include <limits>
#include <type_traits>

// Turns the parameters of a one-parallel cone into the constant block that the shared conic kernel
// reads for every point. OneParallel checks the parameters first, then derives the cone with
// ParallelRadiusRatio, ConformalT and SetLatitudeSeries. The constructor hands the block and the
// refusal text to Hold; Forward and Inverse run the kernel on Constants() and let Outcome form the
// return value.
static_assert(std::is_trivially_copyable_v<geoconv::LambertConicConformalConstants>,
              "the kernel's constants are plain data, copied into the compiled side and the batch plan");

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The constants of a refused cone: every call gives NaN.
geoconv::LambertConicConformalConstants Refused(double eastSign)
{
    // The values fill the struct by position: eastSign must stay eighth, and a member added or
    // moved in the struct must be matched here.
    return {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, eastSign, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
}

}  // namespace

namespace geoconv::lcc {

// Radius of the parallel at phi divided by a; on a sphere at 60 degrees it is 0.5.
double ParallelRadiusRatio(double e2, double phi)
{
    const double s = std::sin(phi);
    return std::cos(phi) / std::sqrt(1 - e2 * s * s);
}

// Equals exp(-psi) for the isometric latitude psi: 1 on the equator, falling towards 0 at the
// north pole and growing without bound towards the south pole. On a sphere the divisor is 1, so 30
// degrees gives tan(30 degrees) = 0.577.
double ConformalT(double e, double phi)
{
    const double esinphi = e * std::sin(phi);
    return std::tan(kQuarterPi - phi * 0.5) / std::pow((1 - esinphi) / (1 + esinphi), e / 2);
}

// Coefficients of sin 2chi to sin 8chi in the series giving phi from the conformal latitude chi,
// cut after e^8; all are 0 on a sphere, where phi = chi.
void SetLatitudeSeries(LambertConicConformalConstants& k, double e2)
{
    const double e4 = e2 * e2;
    const double e6 = e4 * e2;
    const double e8 = e4 * e4;
    k.chi2 = e2 / 2 + 5 * e4 / 24 + e6 / 12 + 13 * e8 / 360;
    k.chi4 = 7 * e4 / 48 + 29 * e6 / 240 + 811 * e8 / 11520;
    k.chi6 = 7 * e6 / 120 + 81 * e8 / 1120;
    k.chi8 = 4279 * e8 / 161280;
}

LambertConicConformalConstants OneParallel(const MethodParameters& p, double eastSign, const char*& refusal)
{
    const double phi0 = p.latitudeOfOrigin;
    const double k0 = p.scaleFactor;
    refusal = nullptr;
    if (!CEllipsoid::IsUsableShape(p.a, p.f))
        refusal = "the ellipsoid is no usable shape (a must be positive and 0 <= f < 1)";
    else if (!(std::isfinite(phi0) && std::isfinite(k0) && std::isfinite(p.falseEasting)
               && std::isfinite(p.falseNorthing)))
        refusal = "a parameter of the cone is no finite number";
    else if (!(std::fabs(phi0) < kHalfPi))
        refusal = "the latitude of natural origin lies at or beyond a pole";
    else if (!(std::fabs(phi0) >= kLeastParallelSum))
        refusal = "the latitude of natural origin lies on the equator, where the cone is a cylinder";
    else if (!(k0 > 0))
        refusal = "the scale factor at the natural origin is not positive";
    // Leaving here keeps phi0 = 0 from reaching the divisions by n below.
    if (refusal != nullptr) return Refused(eastSign);

    LambertConicConformalConstants k{};
    const double e2 = p.f * (2 - p.f);
    k.e = std::sqrt(e2);
    k.halfE = k.e / 2;
    const double m0 = ParallelRadiusRatio(e2, phi0);
    const double t0 = ConformalT(k.e, phi0);
    // The cone touches the ellipsoid at phi0: 30 degrees gives n = 0.5, and a southern phi0 gives
    // a negative n, which makes aF and rF negative too.
    k.n = std::sin(phi0);
    k.invN = 1 / k.n;
    const double F = m0 / (k.n * std::pow(t0, k.n));
    k.aF = p.a * F * k0;
    // The power cancels the one in F, leaving a k0 m0 / n; on a sphere at 30 degrees that is 1.732
    // a k0.
    k.rF = k.aF * std::pow(t0, k.n);
    k.sign = k.n > 0 ? 1 : -1;
    k.eastSign = eastSign;
    k.falseEasting = p.falseEasting;
    k.falseNorthing = p.falseNorthing;
    SetLatitudeSeries(k, e2);
    return k;
}

}  // namespace geoconv::lcc

CProjectionLambertConicConformal1SP::CProjectionLambertConicConformal1SP(const geoconv::MethodParameters& parameters)
{
    const char* refusal = nullptr;
    const geoconv::LambertConicConformalConstants constants = geoconv::lcc::OneParallel(parameters, 1, refusal);
    Hold(constants, refusal);
}

int CProjectionLambertConicConformal1SP::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::LambertConicConformalForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionLambertConicConformal1SP::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::LambertConicConformalInverse(Constants(), north, east);
    return Outcome(north, east);
}

// SPDX-License-Identifier: MIT
// Lambert Conic Conformal (2SP) and the constants of the two-parallel form; the kernel
// and its method are in geodesy/detail/LambertConicConformalKernel.h.
#include <geoconv/geodesy/ProjectionLambertConicConformal2SP.h>

#include "geodesy/detail/LambertConicConformalKernel.h"

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>
#include <limits>

namespace geoconv::lcc {

// Builds the conic kernel's constants from two standard parallels and serves the class that
// projects with them. TwoParallels returns an all-NaN cone, apart from the east sign, with a
// reason in refusal if a check fails; otherwise refusal is null. It fixes n from the parallels,
// then the radius factor from the first one, then the radius at the false origin, each step
// needing the one before. The constructor passes both results to Hold, and the two conversions
// read them back through Constants().
LambertConicConformalConstants TwoParallels(const MethodParameters& p, const char*& refusal)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double phiF = p.latitudeOfOrigin;
    const double phi1 = p.standardParallel1;
    const double phi2 = p.standardParallel2;
    refusal = nullptr;
    // The first failing test names the reason. Comparisons are negated so that a NaN would fail
    // them as well.
    if (!CEllipsoid::IsUsableShape(p.a, p.f))
        refusal = "the ellipsoid is no usable shape (a must be positive and 0 <= f < 1)";
    else if (!(std::isfinite(phiF) && std::isfinite(phi1) && std::isfinite(phi2) && std::isfinite(p.falseEasting)
               && std::isfinite(p.falseNorthing)))
        refusal = "a parameter of the cone is no finite number";
    else if (!(std::fabs(phi1) < kHalfPi && std::fabs(phi2) < kHalfPi))
        refusal = "a standard parallel lies at or beyond a pole";
    else if (!(std::fabs(phi1 + phi2) >= kLeastParallelSum))
        refusal = "the standard parallels lie on opposite sides of the equator at equal distance (no cone)";
    else if (!(std::fabs(phiF) <= kHalfPi))
        refusal = "the latitude of the false origin lies beyond a pole";
    else if (std::fabs(phiF) == kHalfPi && (phiF > 0) != (phi1 + phi2 > 0))
        refusal = "the latitude of the false origin lies at the pole opposite the cone's apex";
    // Filled by position, with the east sign eighth, so the order must follow the struct.
    if (refusal != nullptr) return {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, 1, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};

    LambertConicConformalConstants k{};
    const double e2 = p.f * (2 - p.f);
    k.e = std::sqrt(e2);
    k.halfE = k.e / 2;
    const double m1 = ParallelRadiusRatio(e2, phi1);
    const double t1 = ConformalT(k.e, phi1);
    // At the south pole tan gives a huge finite number, not infinity, so a power of tF would not
    // be exactly 0; rF therefore bypasses tF at a pole.
    const double tF = ConformalT(k.e, phiF);
    // Equal parallels would make the quotient below 0/0, and nearly equal ones would leave it
    // mostly rounding error.
    if (std::fabs(phi1 - phi2) < kLeastParallelSeparation) {
        k.n = std::sin(phi1);  // one parallel: n = sin phi1
    } else {
        const double m2 = ParallelRadiusRatio(e2, phi2);
        const double t2 = ConformalT(k.e, phi2);
        // Makes m / t^n the same on both parallels. On a sphere with 30 and 60 degrees: 0.5493 /
        // 0.7677 = 0.7155, between the two sines.
        k.n = (std::log(m1) - std::log(m2)) / (std::log(t1) - std::log(t2));
    }
    k.invN = 1 / k.n;
    // Gives scale 1 on phi1, and on phi2 through the choice of n; p.scaleFactor is not read.
    const double F = m1 / (k.n * std::pow(t1, k.n));
    k.aF = p.a * F;
    // A false origin at the apex's pole is the apex, as the kernel has it.
    k.rF = std::fabs(phiF) == kHalfPi ? 0 : k.aF * std::pow(tF, k.n);
    k.sign = k.n > 0 ? 1 : -1;
    k.eastSign = 1;
    k.falseEasting = p.falseEasting;
    k.falseNorthing = p.falseNorthing;
    SetLatitudeSeries(k, e2);
    return k;
}

}  // namespace geoconv::lcc

CProjectionLambertConicConformal2SP::CProjectionLambertConicConformal2SP(const geoconv::MethodParameters& parameters)
{
    const char* refusal = nullptr;
    const geoconv::LambertConicConformalConstants constants = geoconv::lcc::TwoParallels(parameters, refusal);
    Hold(constants, refusal);
}

int CProjectionLambertConicConformal2SP::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::LambertConicConformalForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionLambertConicConformal2SP::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::LambertConicConformalInverse(Constants(), north, east);
    return Outcome(north, east);
}

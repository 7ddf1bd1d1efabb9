// SPDX-License-Identifier: MIT
// Albers Equal Area and its constants; the kernel and its method are in
// geodesy/detail/AlbersEqualAreaKernel.h.
#include <geoconv/geodesy/ProjectionAlbersEqualArea.h>

#include "geodesy/detail/AlbersEqualAreaKernel.h"

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>
#include <limits>
#include <type_traits>

// Derives the constants of the equal-area cone once, in the constructor, and converts single
// points with them. ConstantsOf checks the parameters, computes, and reports a reason through
// refusal; the constructor passes both results to Hold. Forward and Inverse let the kernel change
// the point in place, and Outcome then reads the changed values to return 1 or 0.
static_assert(std::is_trivially_copyable_v<geoconv::AlbersEqualAreaConstants>,
              "the kernel's constants are plain data, copied into the compiled side and the batch plan");

namespace {

// Parallels at 30 and -30 degrees have equal m^2, so n would be 0, and rho0 divides by n.
constexpr double kLeastParallelSum = 1e-10;         // |phi1 + phi2| below it: no cone (n = 0)
constexpr double kLeastParallelSeparation = 1e-10;  // |phi1 - phi2| below it: one parallel, n = sin phi1

// m^2 = cos^2 phi / (1 - e^2 sin^2 phi).
double SquaredRadiusRatio(double e2, double phi)
{
    const double s = std::sin(phi);
    const double c = std::cos(phi);
    return c * c / (1 - e2 * s * s);
}

geoconv::AlbersEqualAreaConstants ConstantsOf(const geoconv::MethodParameters& p, const char*& refusal)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double phiF = p.latitudeOfOrigin;
    const double phi1 = p.standardParallel1;
    const double phi2 = p.standardParallel2;
    refusal = nullptr;
    if (!CEllipsoid::IsUsableShape(p.a, p.f))
        refusal = "the ellipsoid is no usable shape (a must be positive and 0 <= f < 1)";
    else if (!(std::isfinite(phiF) && std::isfinite(phi1) && std::isfinite(phi2) && std::isfinite(p.falseEasting)
               && std::isfinite(p.falseNorthing)))
        refusal = "a parameter of the cone is no finite number";
    else if (!(std::fabs(phi1) < geoconv::kHalfPi && std::fabs(phi2) < geoconv::kHalfPi))
        refusal = "a standard parallel lies at or beyond a pole";
    else if (!(std::fabs(phi1 + phi2) >= kLeastParallelSum))
        refusal = "the standard parallels lie on opposite sides of the equator at equal distance (no cone)";
    else if (!(std::fabs(phiF) <= geoconv::kHalfPi))
        refusal = "the latitude of the false origin lies beyond a pole";

    geoconv::AlbersEqualAreaConstants k{};
    if (refusal == nullptr) {
        k.a = p.a;
        k.e2 = p.f * (2 - p.f);
        k.e = std::sqrt(k.e2);
        // AlbersAlpha receives k while only a, e2 and e are filled, so those assignments must stay
        // above.
        const double alpha1 = geoconv::lanes_scalar::AlbersAlpha(k, std::sin(phi1));
        const double alpha2 = geoconv::lanes_scalar::AlbersAlpha(k, std::sin(phi2));
        const double alphaF = geoconv::lanes_scalar::AlbersAlpha(k, std::sin(phiF));
        const double m1Squared = SquaredRadiusRatio(k.e2, phi1);
        // Equal parallels would make the quotient below 0/0, and nearly equal ones would lose its
        // digits to cancellation.
        if (std::fabs(phi1 - phi2) < kLeastParallelSeparation)
            k.n = std::sin(phi1);  // one parallel: n = sin phi1
        else
            k.n = (m1Squared - SquaredRadiusRatio(k.e2, phi2)) / (alpha2 - alpha1);
        // On a sphere, where alpha = 2 sin phi, parallels of 30 and 60 degrees give n = (0.75 -
        // 0.25) / (1.7321 - 1) = 0.6830 and C = 0.75 + 0.6830 = 1.4330.
        k.C = m1Squared + k.n * alpha1;
        k.rho0 = k.a * std::sqrt(k.C - k.n * alphaF) / k.n;
        // With both parallels in the south n is negative, and so is rho0.
        k.sign = k.n > 0 ? 1 : -1;
        k.alphaPole = geoconv::lanes_scalar::AlbersAlpha(k, 1.0);
        const double e4 = k.e2 * k.e2;
        const double e6 = e4 * k.e2;
        k.beta2 = k.e2 / 3 + 31 * e4 / 180 + 517 * e6 / 5040;
        k.beta4 = 23 * e4 / 360 + 251 * e6 / 3780;
        k.beta6 = 761 * e6 / 45360;
        k.falseEasting = p.falseEasting;
        k.falseNorthing = p.falseNorthing;
        // This test needs the computed values, so it cannot join the checks above. A negative C -
        // n alphaF shows up here as a NaN rho0.
        if (!(std::isfinite(k.n) && k.n != 0 && std::isfinite(k.C) && std::isfinite(k.rho0)))
            refusal = "the latitude of the false origin lies outside the cone";
    }
    // One NaN for each of the thirteen fields; a field added to the struct but not to this list
    // would become zero instead. The test is repeated because the block above can set refusal too.
    if (refusal != nullptr) k = {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
    return k;
}

}  // namespace

CProjectionAlbersEqualArea::CProjectionAlbersEqualArea(const geoconv::MethodParameters& parameters)
{
    const char* refusal = nullptr;
    const geoconv::AlbersEqualAreaConstants constants = ConstantsOf(parameters, refusal);
    // The refusal is a string literal or nullptr, so the stored pointer stays valid for the life
    // of the object.
    Hold(constants, refusal);
}

int CProjectionAlbersEqualArea::Forward(double& north, double& east) const
{
    // The input is not kept, so a caller that needs it after a 0 must copy it first.
    geoconv::lanes_scalar::AlbersEqualAreaForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionAlbersEqualArea::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::AlbersEqualAreaInverse(Constants(), north, east);
    return Outcome(north, east);
}

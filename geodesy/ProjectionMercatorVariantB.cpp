// SPDX-License-Identifier: MIT
// Mercator variant B: variant A's kernel (geodesy/detail/MercatorKernel.h) at width 1,
// with the scale factor of the standard parallel.
#include <geoconv/geodesy/ProjectionMercatorVariantB.h>

#include "geodesy/detail/MercatorConstants.h"
#include "geodesy/detail/MercatorKernel.h"

#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>

namespace {

// Turns the standard parallel into the scale factor that the shared Mercator kernel expects. The
// constructor asks first for a refusal reason and derives constants only when there is none;
// otherwise it holds the unusable set together with the reason. Forward and Inverse then run the
// kernel on the held constants, overwriting their arguments in place, and Outcome supplies the
// return code.
const char* RefusalOf(const geoconv::MethodParameters& p)
{
    if (const char* shared = geoconv::mercator::SharedRefusal(p)) return shared;
    // Written as a negated comparison so that NaN, which fails every ordering test, is refused
    // too.
    if (!(std::fabs(p.standardParallel1) < geoconv::kHalfPi))
        return "the first standard parallel is not a latitude short of the poles";
    return nullptr;
}

// k0 = cos phi1 / (1 - e^2 sin^2 phi1)^0.5, IOGP Guidance Note 7-2.
geoconv::MercatorConstants ConstantsOf(const geoconv::MethodParameters& p)
{
    const double e2 = p.f * (2 - p.f);
    const double sinPhi1 = std::sin(p.standardParallel1);
    // On a sphere e2 is 0, so a parallel at 60 degrees gives k0 = 0.5.
    const double k0 = std::cos(p.standardParallel1) / std::sqrt(1 - e2 * sinPhi1 * sinPhi1);
    return geoconv::mercator::ConstantsOf(p.a, p.f, k0, p.falseEasting, p.falseNorthing);
}

}  // namespace

CProjectionMercatorVariantB::CProjectionMercatorVariantB(const geoconv::MethodParameters& parameters)
{
    const char* refusal = RefusalOf(parameters);
    Hold(refusal == nullptr ? ConstantsOf(parameters) : geoconv::mercator::Unusable(), refusal);
}

int CProjectionMercatorVariantB::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::MercatorForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionMercatorVariantB::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::MercatorInverse(Constants(), north, east);
    return Outcome(north, east);
}

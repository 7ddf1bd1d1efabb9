// SPDX-License-Identifier: MIT
// The polar stereographic projection's constants, variant B (IOGP Guidance Note 7-2, EPSG
// method 9829): k0 = mF sqrt((1 + e)^(1 + e) (1 - e)^(1 - e)) / (2 tF), then variant A's
// formulas (geodesy/detail/PolarStereographicKernel.h).
#include <geoconv/geodesy/ProjectionPolarStereographicB.h>

#include "geodesy/detail/PolarStereographicKernel.h"
#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>

namespace {

const char* RefusalOf(const geoconv::MethodParameters& p)
{
    if (const char* common = geoconv::polarstereo::CommonRefusal(p)) return common;
    return geoconv::polarstereo::StandardParallelRefusal(p);
}

geoconv::PolarStereographicConstants ConstantsOf(const geoconv::MethodParameters& p)
{
    using namespace geoconv::polarstereo;
    const double pole = p.standardParallel1 > 0 ? 1.0 : -1.0;
    const double phiF = pole * p.standardParallel1;  // of the north pole case
    const double e = std::sqrt(p.f * (2 - p.f));
    double k0 = 1;  // the limit at the pole
    if (phiF < geoconv::kHalfPi - geoconv::kPolarStereographicPoleTolerance) {
        const double tF = StandardParallelT(e, phiF);
        const double mF = StandardParallelM(e, phiF);
        k0 = mF * PoleRoot(e) / (2 * tF);
    }
    return CommonConstants(p, pole, k0);
}

}  // namespace

CProjectionPolarStereographicB::CProjectionPolarStereographicB(const geoconv::MethodParameters& parameters)
{
    const char* refusal = RefusalOf(parameters);
    Hold(refusal == nullptr ? ConstantsOf(parameters) : geoconv::polarstereo::RefusedConstants(), refusal);
}

// The kernel at width 1.
int CProjectionPolarStereographicB::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::PolarStereographicForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionPolarStereographicB::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::PolarStereographicInverse(Constants(), north, east);
    return Outcome(north, east);
}

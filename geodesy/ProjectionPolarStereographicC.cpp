// SPDX-License-Identifier: MIT
// The polar stereographic projection's constants, variant C (IOGP Guidance Note 7-2, EPSG
// method 9830): rhoF = a mF and rho = rhoF t / tF, the false origin on the standard
// parallel; the kernel and its formulas are in geodesy/detail/PolarStereographicKernel.h.
#include <geoconv/geodesy/ProjectionPolarStereographicC.h>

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
    if (!(phiF < geoconv::kHalfPi - geoconv::kPolarStereographicPoleTolerance))
        return CommonConstants(p, pole, 1);  // the false origin at the pole
    const double tF = StandardParallelT(e, phiF);
    const double mF = StandardParallelM(e, phiF);
    geoconv::PolarStereographicConstants k = CommonConstants(p, pole, mF * PoleRoot(e) / (2 * tF));
    k.rhoF = p.a * mF;
    k.rhoPerT = k.rhoF / tF;
    k.tPerRho = tF / k.rhoF;
    return k;
}

}  // namespace

CProjectionPolarStereographicC::CProjectionPolarStereographicC(const geoconv::MethodParameters& parameters)
{
    const char* refusal = RefusalOf(parameters);
    Hold(refusal == nullptr ? ConstantsOf(parameters) : geoconv::polarstereo::RefusedConstants(), refusal);
}

// The kernel at width 1.
int CProjectionPolarStereographicC::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::PolarStereographicForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionPolarStereographicC::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::PolarStereographicInverse(Constants(), north, east);
    return Outcome(north, east);
}

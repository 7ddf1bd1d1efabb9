// SPDX-License-Identifier: MIT
// The hyperbolic Cassini-Soldner projection: the constants of the Cassini-Soldner
// projection and the width-1 calls of geodesy/detail/HyperbolicCassiniSoldnerKernel.h.
#include <geoconv/geodesy/ProjectionHyperbolicCassiniSoldner.h>

#include <geoconv/geodesy/ProjectionCassiniSoldner.h>

#include "geodesy/detail/HyperbolicCassiniSoldnerKernel.h"

namespace {

const char* RefusalOf(const geoconv::MethodParameters& p)
{
    if (const char* refusal = CProjectionCassiniSoldner::RefusalOf(p)) return refusal;
    if (p.f == 0) return "the hyperbolic form is defined on an ellipsoid: the flattening is 0";
    return nullptr;
}

}  // namespace

CProjectionHyperbolicCassiniSoldner::CProjectionHyperbolicCassiniSoldner(const geoconv::MethodParameters& parameters)
{
    const char* refusal = RefusalOf(parameters);
    Hold(CProjectionCassiniSoldner::ConstantsOf(parameters, refusal == nullptr), refusal);
}

int CProjectionHyperbolicCassiniSoldner::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::HyperbolicCassiniSoldnerForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionHyperbolicCassiniSoldner::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::HyperbolicCassiniSoldnerInverse(Constants(), north, east);
    return Outcome(north, east);
}

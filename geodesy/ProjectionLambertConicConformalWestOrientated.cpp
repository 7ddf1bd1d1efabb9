// SPDX-License-Identifier: MIT
// Lambert Conic Conformal (West Orientated): the one-parallel constants with the westing's
// sign (geodesy/ProjectionLambertConicConformal1SP.cpp); the kernel and its method are in
// geodesy/detail/LambertConicConformalKernel.h.
#include <geoconv/geodesy/ProjectionLambertConicConformalWestOrientated.h>

#include "geodesy/detail/LambertConicConformalKernel.h"

namespace {

constexpr double kWesting = -1;  // W = FE - r sin(theta)

}  // namespace

CProjectionLambertConicConformalWestOrientated::CProjectionLambertConicConformalWestOrientated(
    const geoconv::MethodParameters& parameters)
{
    const char* refusal = nullptr;
    const geoconv::LambertConicConformalConstants constants = geoconv::lcc::OneParallel(parameters, kWesting, refusal);
    Hold(constants, refusal);
}

int CProjectionLambertConicConformalWestOrientated::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::LambertConicConformalForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionLambertConicConformalWestOrientated::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::LambertConicConformalInverse(Constants(), north, east);
    return Outcome(north, east);
}

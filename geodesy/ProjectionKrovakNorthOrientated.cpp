// SPDX-License-Identifier: MIT
// Krovak (North Orientated): the kernel of geodesy/detail/KrovakKernel.h at width 1.
#include <geoconv/geodesy/ProjectionKrovakNorthOrientated.h>

#include "geodesy/detail/KrovakKernel.h"

CProjectionKrovakNorthOrientated::CProjectionKrovakNorthOrientated(const geoconv::MethodParameters& parameters)
{
    Hold(geoconv::krovak::ConstantsOf(parameters), geoconv::krovak::RefusalOf(parameters));
}

int CProjectionKrovakNorthOrientated::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::KrovakNorthOrientatedForward(Constants(), north, east);
    return OutcomeNaNInBoth(north, east);
}

int CProjectionKrovakNorthOrientated::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::KrovakNorthOrientatedInverse(Constants(), north, east);
    return OutcomeNaNInBoth(north, east);
}

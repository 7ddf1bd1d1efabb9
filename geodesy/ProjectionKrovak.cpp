// SPDX-License-Identifier: MIT
// Krovak: the kernel of geodesy/detail/KrovakKernel.h at width 1.
#include <geoconv/geodesy/ProjectionKrovak.h>

#include "geodesy/detail/KrovakKernel.h"

CProjectionKrovak::CProjectionKrovak(const geoconv::MethodParameters& parameters)
{
    Hold(geoconv::krovak::ConstantsOf(parameters), geoconv::krovak::RefusalOf(parameters));
}

int CProjectionKrovak::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::KrovakForward(Constants(), north, east);
    return OutcomeNaNInBoth(north, east);
}

int CProjectionKrovak::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::KrovakInverse(Constants(), north, east);
    return OutcomeNaNInBoth(north, east);
}

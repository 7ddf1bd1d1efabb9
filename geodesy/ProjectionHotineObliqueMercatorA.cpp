// SPDX-License-Identifier: MIT
// The Hotine oblique Mercator, variant A: the kernel of
// geodesy/detail/HotineObliqueMercatorKernel.h at width 1.
#include <geoconv/geodesy/ProjectionHotineObliqueMercatorA.h>

#include "geodesy/detail/HotineObliqueMercatorKernel.h"

CProjectionHotineObliqueMercatorA::CProjectionHotineObliqueMercatorA(const geoconv::MethodParameters& parameters)
{
    Hold(geoconv::hotine::ConstantsOf(parameters, false), geoconv::hotine::RefusalOf(parameters));
}

int CProjectionHotineObliqueMercatorA::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::HotineObliqueMercatorForward(Constants(), north, east);
    return OutcomeNaNInBoth(north, east);
}

int CProjectionHotineObliqueMercatorA::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::HotineObliqueMercatorInverse(Constants(), north, east);
    return OutcomeNaNInBoth(north, east);
}

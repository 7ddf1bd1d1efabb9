// SPDX-License-Identifier: MIT
// The Hotine oblique Mercator, variant B: the kernel of
// geodesy/detail/HotineObliqueMercatorKernel.h at width 1.
#include <geoconv/geodesy/ProjectionHotineObliqueMercatorB.h>

#include "geodesy/detail/HotineObliqueMercatorKernel.h"

CProjectionHotineObliqueMercatorB::CProjectionHotineObliqueMercatorB(const geoconv::MethodParameters& parameters)
{
    Hold(geoconv::hotine::ConstantsOf(parameters, true), geoconv::hotine::RefusalOf(parameters));
}

int CProjectionHotineObliqueMercatorB::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::HotineObliqueMercatorForward(Constants(), north, east);
    return OutcomeNaNInBoth(north, east);
}

int CProjectionHotineObliqueMercatorB::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::HotineObliqueMercatorInverse(Constants(), north, east);
    return OutcomeNaNInBoth(north, east);
}

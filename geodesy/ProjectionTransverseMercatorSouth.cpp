// SPDX-License-Identifier: MIT
// The transverse Mercator (South Orientated): the constants of the general transverse
// Mercator and the width-1 calls of geodesy/detail/TransverseMercatorSouthKernel.h.
#include <geoconv/geodesy/ProjectionTransverseMercatorSouth.h>

#include <geoconv/geodesy/ProjectionTransverseMercatorOrigin.h>

#include "geodesy/detail/TransverseMercatorSouthKernel.h"

CProjectionTransverseMercatorSouth::CProjectionTransverseMercatorSouth(const geoconv::MethodParameters& parameters)
{
    const CProjectionTransverseMercatorOrigin origin(parameters);
    Hold(origin.Constants(), origin.Refusal());
}

int CProjectionTransverseMercatorSouth::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::TransverseMercatorSouthForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionTransverseMercatorSouth::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::TransverseMercatorSouthInverse(Constants(), north, east);
    return Outcome(north, east);
}

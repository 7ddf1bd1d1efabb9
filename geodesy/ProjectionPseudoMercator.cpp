// SPDX-License-Identifier: MIT
// Popular Visualisation Pseudo-Mercator: the Mercator kernel (geodesy/detail/
// MercatorKernel.h) at width 1 with e = 0 and k0 = 1, which makes its formulas those of
// IOGP Guidance Note 7-2 for this method, operation for operation: the power of the
// eccentricity term is pow(1, 0) = 1 and every term of the latitude series is 0.
#include <geoconv/geodesy/ProjectionPseudoMercator.h>

#include "geodesy/detail/MercatorConstants.h"
#include "geodesy/detail/MercatorKernel.h"

namespace {

const char* RefusalOf(const geoconv::MethodParameters& p)
{
    if (const char* shared = geoconv::mercator::SharedRefusal(p)) return shared;
    if (!(p.latitudeOfOrigin == 0)) return "the latitude of natural origin is not the equator";
    return nullptr;
}

}  // namespace

CProjectionPseudoMercator::CProjectionPseudoMercator(const geoconv::MethodParameters& parameters)
{
    const char* refusal = RefusalOf(parameters);
    Hold(refusal == nullptr
             ? geoconv::mercator::ConstantsOf(parameters.a, 0, 1, parameters.falseEasting, parameters.falseNorthing)
             : geoconv::mercator::Unusable(),
         refusal);
}

int CProjectionPseudoMercator::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::MercatorForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionPseudoMercator::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::MercatorInverse(Constants(), north, east);
    return Outcome(north, east);
}

// SPDX-License-Identifier: MIT
// Mercator variant A: the kernel of geodesy/detail/MercatorKernel.h at width 1, and the
// constants and checks that variant B and the pseudo-Mercator share with it.
#include <geoconv/geodesy/ProjectionMercatorVariantA.h>

#include "geodesy/detail/MercatorConstants.h"
#include "geodesy/detail/MercatorKernel.h"

#include <geoconv/geodesy/Ellipsoid.h>

#include <cmath>
#include <limits>

// Prepares the constants of the Mercator kernel, decides which parameters are refused, and runs
// single points through the kernel. ConstantsOf checks nothing itself, so the constructor calls
// RefusalOf first and takes the NaN block of Unusable when a reason comes back. Hold receives the
// block together with that reason, and Forward and Inverse only read it. The latitude coefficients
// depend on f alone and vanish on a sphere, where the conformal latitude is the latitude.
geoconv::MercatorConstants geoconv::mercator::ConstantsOf(double a, double f, double k0, double FE, double FN)
{
    const double e2 = f * (2 - f);
    const double e4 = e2 * e2;
    const double e6 = e4 * e2;
    const double e8 = e4 * e4;
    MercatorConstants k{};
    k.a = a;
    k.e = std::sqrt(e2);
    k.k0 = k0;
    k.ak0 = a * k0;
    k.FE = FE;
    k.FN = FN;
    // phi from chi, IOGP Guidance Note 7-2 (Mercator).
    k.chiToPhi[0] = e2 / 2 + 5 * e4 / 24 + e6 / 12 + 13 * e8 / 360;
    k.chiToPhi[1] = 7 * e4 / 48 + 29 * e6 / 240 + 811 * e8 / 11520;
    k.chiToPhi[2] = 7 * e6 / 120 + 81 * e8 / 1120;
    k.chiToPhi[3] = 4279 * e8 / 161280;
    return k;
}

// Filling each constant with NaN lets the kernel's arithmetic carry the refusal into the results.
geoconv::MercatorConstants geoconv::mercator::Unusable()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    MercatorConstants k{};
    k.a = k.e = k.k0 = k.ak0 = k.FE = k.FN = nan;
    for (double& c : k.chiToPhi) c = nan;
    return k;
}

// Returns a string literal, which nobody frees, or null if these checks pass. The central meridian
// is checked although it does not enter the constants.
const char* geoconv::mercator::SharedRefusal(const MethodParameters& p)
{
    if (!CEllipsoid::IsUsableShape(p.a, p.f)) return "the semi-major axis or the flattening gives no usable ellipsoid";
    if (!std::isfinite(p.centralMeridian)) return "the longitude of natural origin is not a finite number";
    if (!std::isfinite(p.falseEasting) || !std::isfinite(p.falseNorthing))
        return "the false easting or the false northing is not a finite number";
    return nullptr;
}

namespace {

const char* RefusalOf(const geoconv::MethodParameters& p)
{
    if (const char* shared = geoconv::mercator::SharedRefusal(p)) return shared;
    // An exact comparison: -0.0 passes, while 1e-20 rad or a NaN is refused.
    if (!(p.latitudeOfOrigin == 0)) return "the latitude of natural origin is not the equator";
    // The upper bound shuts out infinity, and a NaN fails the first comparison.
    if (!(p.scaleFactor > 0 && p.scaleFactor <= std::numeric_limits<double>::max()))
        return "the scale factor at the natural origin is not a positive number";
    return nullptr;
}

}  // namespace

CProjectionMercatorVariantA::CProjectionMercatorVariantA(const geoconv::MethodParameters& parameters)
{
    const char* refusal = RefusalOf(parameters);
    // Only the chosen branch is evaluated, so ConstantsOf never sees refused parameters.
    Hold(refusal == nullptr ? geoconv::mercator::ConstantsOf(parameters.a, parameters.f, parameters.scaleFactor,
                                                             parameters.falseEasting, parameters.falseNorthing)
                            : geoconv::mercator::Unusable(),
         refusal);
}

// The kernel works in place, so a caller that still needs the input angles must copy them first.
int CProjectionMercatorVariantA::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::MercatorForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionMercatorVariantA::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::MercatorInverse(Constants(), north, east);
    return Outcome(north, east);
}

// SPDX-License-Identifier: MIT
// Internal to the library: the constants of the general transverse Mercator (EPSG
// method 9807) and of its south-orientated form (9808), plain data derived once from
// MethodParameters by CProjectionTransverseMercatorOrigin and CProjectionTransverseMercatorSouth
// for the kernels of geodesy/detail/TransverseMercatorOriginKernel.h and
// TransverseMercatorSouthKernel.h. Lengths in metres, angles in radians.
#pragma once

#include "geodesy/detail/TransverseMercatorConstants.h"

namespace geoconv {

struct TransverseMercatorOriginConstants {
    TransverseMercatorConstants tm;  // the ellipsoid's series at scale 1
    const double* sine;              // the library's sine table (geodesy/detail/SinCos.h)
    const double* cosine;
    double k0;            // scale factor on the central meridian
    double FE;            // false easting
    double FN;            // false northing
    double M0;            // the series' northing of the natural origin (phi0, lambda0)
    double xPole;         // the pole's northing A pi/2 and a millimetre: the
                          // inverse's reach along the meridian
    double sinhEtaReach;  // sinh kMillimetreEtaPrime: the forward's reach
};

// The south-orientated form takes the same constants.
using TransverseMercatorSouthConstants = TransverseMercatorOriginConstants;

}  // namespace geoconv

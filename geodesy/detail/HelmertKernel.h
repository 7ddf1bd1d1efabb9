// SPDX-License-Identifier: MIT
// Internal to the library: the geocentric datum transformations over a lane type
// (geodesy/detail/Lanes.h). The point pipeline's datum stage takes them at width 1, the
// batch kernels at the width of their instruction set.
//
// Method: the three-parameter shift (type 1)
//   X' = X + dX,  Y' = Y + dY,  Z' = Z + dZ,
// and the seven-parameter similarity (type 2) with small rotations eX, eY, eZ (radians)
// and the scale m = 1 + k, all from the old X, Y, Z:
//   X' = m X + dX + eZ Y - eY Z
//   Y' = m Y + dY - eZ X + eX Z
//   Z' = m Z + dZ + eY X - eX Y
// each sum evaluated from left to right as written (the parameter file's datum lines);
// and the seven-parameter transformation of the EPSG Dataset and PROJ (Helmert7), the
// scale applied to the rotated coordinates:
//   X' = dX + m (X + eZ Y - eY Z)
//   Y' = dY + m (Y - eZ X + eX Z)
//   Z' = dZ + m (Z + eY X - eX Y)
// which differs from the similarity by k times the rotation (1.5e-2 m for a scale of
// 17 ppm and rotations of 30 arc-seconds).
//
// Accuracy: exact formulas (the rotation linearised, as the records define it); rounding
// of a few units in the last place. Domain: any double. Assumptions: binary64, round to
// nearest, no fusing or reassociation (-ffp-contract=off).
#pragma once

#include "geodesy/detail/KernelConstants.h"
#include "geodesy/detail/Lanes.h"

namespace geoconv::GEOCONV_LANE_NAMESPACE {

template <class P>
GEOCONV_LANE_INLINE void Shift3(const HelmertConstants& h, P& X, P& Y, P& Z)
{
    X = X + h.dX;
    Y = Y + h.dY;
    Z = Z + h.dZ;
}

template <class P>
GEOCONV_LANE_INLINE void Similarity7(const HelmertConstants& h, P& X, P& Y, P& Z)
{
    const P X0 = X;
    const P Y0 = Y;
    const P Z0 = Z;
    X = h.m * X0 + h.dX + h.eZ * Y0 - h.eY * Z0;
    Y = h.m * Y0 + h.dY - h.eZ * X0 + h.eX * Z0;
    Z = h.m * Z0 + h.dZ + h.eY * X0 - h.eX * Y0;
}

template <class P>
GEOCONV_LANE_INLINE void Helmert7(const HelmertConstants& h, P& X, P& Y, P& Z)
{
    const P X0 = X;
    const P Y0 = Y;
    const P Z0 = Z;
    X = h.dX + h.m * (X0 + h.eZ * Y0 - h.eY * Z0);
    Y = h.dY + h.m * (Y0 - h.eZ * X0 + h.eX * Z0);
    Z = h.dZ + h.m * (Z0 + h.eY * X0 - h.eX * Y0);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

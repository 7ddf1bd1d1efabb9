// SPDX-License-Identifier: MIT
// Internal to the projection engine: the constants of the datum kernels read off a
// conversion record and its ellipsoids, for the point pipeline's datum stage and the
// batch plan alike (rotations from seconds of arc to radians, r / 3600 / rho).
#pragma once

#include "geodesy/detail/KernelConstants.h"
#include "geodesy/detail/Lanes.h"

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/geodesy/GeodesyConstants.h>

#if GEOCONV_LANE_TARGET != 0
#error "the point pipeline's functions are compiled for the baseline only"
#endif

namespace geoconv::detail {

// Seconds of arc to radians.
inline double SecondsToRadians(double r) { return r / geoconv::kSecondsPerDegree / geoconv::kRho; }

// A record of type 1 or 2: the shift, the rotations and m = 1 + k.
inline HelmertConstants HelmertOf(const CConversionParameter& c)
{
    const double* v = c.m_dParameter;
    return HelmertConstants{v[0],    v[1], v[2], SecondsToRadians(v[3]), SecondsToRadians(v[4]), SecondsToRadians(v[5]),
                            1 + v[6]};
}

// The record of source (types 3 to 6) toward target.
inline GeodeticDatumConstants GeodeticDatumOf(const CEllipsoid& source, const CEllipsoid& target)
{
    const CConversionParameter& c = source.m_Conversion;
    const double* v = c.m_dParameter;
    return GeodeticDatumConstants{c.m_nType,
                                  v[0],
                                  v[1],
                                  v[2],
                                  SecondsToRadians(v[3]),
                                  SecondsToRadians(v[4]),
                                  SecondsToRadians(v[5]),
                                  v[6],
                                  target.m_dSemiMajor,
                                  target.m_dFlattening,
                                  target.m_dE2,
                                  target.m_dSemiMajor - source.m_dSemiMajor,
                                  target.m_dE2 - source.m_dE2,
                                  target.m_dFlattening - source.m_dFlattening,
                                  source.m_dArcA,
                                  source.m_dArcB,
                                  source.m_dArcC,
                                  source.m_dArcD};
}

}  // namespace geoconv::detail

// SPDX-License-Identifier: MIT
// Internal to the projection engine: the caller's units decoded to the kernels' radians
// and metres and encoded back, over a lane type (geodesy/detail/Lanes.h). The point
// pipeline takes them at width 1, the batch kernels at the width of their instruction set.
//
// Method, by the side's unit code (CProjectionParameter): packed DMS (ddd.mmss) through
// DMSToDegree and DegreeToDMS lane by lane, then divided or multiplied by rho (degrees
// per radian); decimal degrees divided or multiplied by rho; kilometres multiplied or
// divided by 1000; metres and radians as they are.
//
// Accuracy: one rounding per operation; the packed DMS conversions as textutil states
// them. Domain: any double. Assumptions: binary64, round to nearest.
#pragma once

#include "geodesy/detail/Lanes.h"

#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/textutil/AngleFormat.h>

#include <cstdint>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

constexpr double kMetresPerKilometre = 1000.0;

// The caller's unit to radians (geodetic) or metres (plane).
template <class P>
GEOCONV_LANE_INLINE P DecodeUnit(std::int32_t unit, const P& v)
{
    constexpr double rho = geoconv::kRho;
    switch (unit) {
    case CProjectionParameter::unitPackedDMS: return EachLane(v, [](double dms) { return DMSToDegree(dms) / rho; });
    case CProjectionParameter::unitDegrees: return v / rho;
    case CProjectionParameter::unitKilometres: return v * kMetresPerKilometre;
    default: return v;  // metres and radians as they are
    }
}

// Radians or metres to the caller's unit.
template <class P>
GEOCONV_LANE_INLINE P EncodeUnit(std::int32_t unit, const P& v)
{
    constexpr double rho = geoconv::kRho;
    switch (unit) {
    case CProjectionParameter::unitPackedDMS: return EachLane(v, [](double r) { return DegreeToDMS(r * rho); });
    case CProjectionParameter::unitDegrees: return v * rho;
    case CProjectionParameter::unitKilometres: return v / kMetresPerKilometre;
    default: return v;
    }
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE

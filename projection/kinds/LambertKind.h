// Internal to the projection engine: the projection kind "Lambert" (also written
// "Taper"), the Lambert conformal conic with two standard parallels about its central
// meridian (decimal degrees), no false easting or northing, no zones or rules; a side
// with flag bit 0 runs no stage. A kind of the registry (KindRegistry.h).
#pragma once

#include "projection/detail/CompiledSide.h"
#include "projection/detail/PlaneRuleKernel.h"

#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct LambertKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeLambert;
    static constexpr const char* kNames[] = {"Taper", "Lambert"};   // the first is the one printed
    static constexpr detail::PlaneKind kPlane = detail::PlaneKind::Lambert;
    static constexpr detail::ZoneNumbering kZones = detail::kWithoutZones;
    static constexpr const char* kSummary = "Lambert conformal conic with two standard parallels";
    static constexpr bool kShowsScale = false;

    // No scale factor of the side's own.
    static GEOCONV_LANE_INLINE double ScaleOf(const CProjectionParameter&) { return 1; }
    static inline void TakeDefaults(CProjectionParameter&) {}   // the scale factor stays

    static GEOCONV_LANE_INLINE void Compile(const CProjectionParameter& side, detail::CompiledSide& c)
    {
        if (c.custom)
            return;
        c.meridian = side.m_dCentralMeridian / geoconv::kRho;
        if (c.plane)
            c.kind = detail::PlaneKind::Lambert;
    }

    // The cone's inverse, then the central meridian; the longitude difference from it
    // into the cone's forward. kernels.LambertEnter sees the stage's values first.
    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Inverse(const detail::CompiledSide& side, const Kernels& kernels, P& north, P& east)
    {
        kernels.LambertEnter(north, east);
        P x = north;                               // on copies: they stay in registers
        P y = east;
        kernels.LambertInverse(x, y);
        north = x;
        east = ReduceLongitude(y + side.meridian, planerule::kPi);
    }
    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Forward(const detail::CompiledSide& side, const Kernels& kernels, P& north, P& east)
    {
        kernels.LambertEnter(north, east);
        P B = north;
        P l = ReduceLongitudeDifference(east - side.meridian, planerule::kPi);
        kernels.LambertForward(B, l);
        north = B;
        east = l;
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

// Internal to the projection engine: the projection kinds without a kernel, "Mercator"
// and "Albers": a plane value passes the middle stages unchanged. Kinds of the registry
// (KindRegistry.h).
#pragma once

#include "projection/detail/CompiledSide.h"
#include "geodesy/detail/Lanes.h"

#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

// What the pass-through kinds share: no kernel, no zones, no stage.
struct PassThroughKind {
    static constexpr detail::PlaneKind kPlane = detail::PlaneKind::None;
    static constexpr detail::ZoneNumbering kZones = detail::kWithoutZones;
    static constexpr const char* kSummary = "no projection: plane values pass unchanged";
    static constexpr bool kShowsScale = false;

    static inline void TakeDefaults(CProjectionParameter&) {}   // the scale factor stays
    static GEOCONV_LANE_INLINE double ScaleOf(const CProjectionParameter&) { return 1; }
    static GEOCONV_LANE_INLINE void Compile(const CProjectionParameter&, detail::CompiledSide&) {}   // no stage

    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Inverse(const detail::CompiledSide&, const Kernels&, P&, P&) {}
    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Forward(const detail::CompiledSide&, const Kernels&, P&, P&) {}
};

struct MercatorKind : PassThroughKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeMercator;
    static constexpr const char* kNames[] = {"Mercator"};
};

struct AlbersKind : PassThroughKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeAlbers;
    static constexpr const char* kNames[] = {"Albers"};
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

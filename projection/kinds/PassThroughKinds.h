// Internal to the projection engine: the projection kinds without a kernel, "Mercator"
// and "Albers": a plane value passes the middle stages unchanged. Kinds of the registry
// (KindRegistry.h).
#pragma once

#include "projection/detail/CompiledSide.h"
#include "geodesy/detail/Lanes.h"

#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

template <std::int32_t type>
struct PassThroughKind {
    static constexpr std::int32_t kType = type;
    static constexpr const char* kSummary = "no projection: plane values pass unchanged";
    static constexpr bool kShowsScale = false;

    static GEOCONV_LANE_INLINE double ScaleOf(const CProjectionParameter&) { return 1; }
    static GEOCONV_LANE_INLINE void Compile(const CProjectionParameter&, detail::CompiledSide&) {}   // no stage

    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Inverse(const detail::CompiledSide&, const Kernels&, P&, P&) {}
    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Forward(const detail::CompiledSide&, const Kernels&, P&, P&) {}
};

using MercatorKind = PassThroughKind<CProjectionParameter::typeMercator>;
using AlbersKind = PassThroughKind<CProjectionParameter::typeAlbers>;

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

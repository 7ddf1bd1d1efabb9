// Internal to the projection engine: the projection kind "UTM", Gauss-Krueger with the
// side's scale factor (0.9996 by default) and the UTM zone numbers (30 zones of 6
// degrees, 60 of 3, apart from Gauss's), over the stages of the Gauss kind. A kind of the
// registry (KindRegistry.h).
#pragma once

#include "projection/kinds/GaussKind.h"

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct UtmKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeUTM;
    static constexpr const char* kSummary = GaussKind::kSummary;
    static constexpr bool kShowsScale = true;

    static GEOCONV_LANE_INLINE double ScaleOf(const CProjectionParameter& side) { return side.m_dScaleFactor; }

    // The zone numbers are the plane rules' (the side's type code selects them there).
    static GEOCONV_LANE_INLINE void Compile(const CProjectionParameter& side, detail::CompiledSide& c)
    {
        GaussKind::Compile(side, c, ScaleOf(side));
    }

    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Inverse(const detail::CompiledSide& side, const Kernels& kernels, P& north, P& east)
    {
        GaussKind::Inverse(side, kernels, north, east);
    }
    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Forward(const detail::CompiledSide& side, const Kernels& kernels, P& north, P& east)
    {
        GaussKind::Forward(side, kernels, north, east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "LongLat", geographic latitude and
// longitude on the side's own ellipsoid about its prime meridian: no projection, the
// values pass in radians. A kind of the defined registry (DefinedKinds.h).
#pragma once

#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct LongLatKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeLongLat;
    static constexpr const char* kSummary = "geographic latitude and longitude";

    static inline std::string Build(const geoconv::MethodParameters&, detail::DefinedSide&) { return std::string(); }

    template <class P>
    static GEOCONV_LANE_INLINE void Inverse(const detail::DefinedSide&, const SinCosTables&, P&, P&, MaskOf<P>&)
    {}
    template <class P>
    static GEOCONV_LANE_INLINE void Forward(const detail::DefinedSide&, const SinCosTables&, P&, P&, MaskOf<P>&)
    {}
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

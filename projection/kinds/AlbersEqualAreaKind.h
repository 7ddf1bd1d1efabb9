// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "AlbersEqualArea", the Albers equal-area conic, EPSG method
// 9822, over the kernel of geodesy/detail/AlbersEqualAreaKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/AlbersEqualAreaKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionAlbersEqualArea.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct AlbersEqualAreaKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeAlbersEqualArea;
    static constexpr const char* kSummary = "Albers equal-area conic";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionAlbersEqualArea>(parameters, side);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Forward(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        AlbersEqualAreaForward(MethodConstantsOf<geoconv::AlbersEqualAreaConstants>(side), north, east);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Inverse(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        AlbersEqualAreaInverse(MethodConstantsOf<geoconv::AlbersEqualAreaConstants>(side), north, east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

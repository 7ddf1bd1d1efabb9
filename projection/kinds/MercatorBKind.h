// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "MercatorB", the Mercator with a standard parallel, EPSG method
// 9805, over the kernel of geodesy/detail/MercatorKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/MercatorKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionMercatorVariantB.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct MercatorBKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeMercatorB;
    static constexpr const char* kSummary = "Mercator (variant B: standard parallel)";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionMercatorVariantB>(parameters, side);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Forward(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        MercatorForward(MethodConstantsOf<geoconv::MercatorConstants>(side), north, east);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Inverse(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        MercatorInverse(MethodConstantsOf<geoconv::MercatorConstants>(side), north, east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "MercatorA", the Mercator with a scale on the equator, EPSG method
// 9804, over the kernel of geodesy/detail/MercatorKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/MercatorKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionMercatorVariantA.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct MercatorAKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeMercatorA;
    static constexpr const char* kSummary = "Mercator (variant A: scale on the equator)";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionMercatorVariantA>(parameters, side);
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

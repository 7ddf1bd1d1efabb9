// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "PseudoMercator", the Popular Visualisation Pseudo-Mercator of web maps, EPSG method
// 1024, over the kernel of geodesy/detail/MercatorKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/MercatorKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionPseudoMercator.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct PseudoMercatorKind {
    static constexpr std::int32_t kType = CProjectionParameter::typePseudoMercator;
    static constexpr const char* kSummary =
        "Popular Visualisation Pseudo-Mercator (spherical formulas on the semi-major axis)";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionPseudoMercator>(parameters, side);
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

// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "HotineB", the Hotine oblique Mercator with its origin at the projection centre, EPSG method
// 9815, over the kernel of geodesy/detail/HotineObliqueMercatorKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/HotineObliqueMercatorKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionHotineObliqueMercatorB.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct HotineBKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeHotineB;
    static constexpr const char* kSummary = "Hotine oblique Mercator (variant B: origin at the centre)";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionHotineObliqueMercatorB>(parameters, side);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Forward(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        HotineObliqueMercatorForward(MethodConstantsOf<geoconv::HotineObliqueMercatorConstants>(side), north, east);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Inverse(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        HotineObliqueMercatorInverse(MethodConstantsOf<geoconv::HotineObliqueMercatorConstants>(side), north, east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

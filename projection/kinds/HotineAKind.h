// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "HotineA", the Hotine oblique Mercator with its natural origin, EPSG method
// 9812, over the kernel of geodesy/detail/HotineObliqueMercatorKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/HotineObliqueMercatorKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionHotineObliqueMercatorA.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct HotineAKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeHotineA;
    static constexpr const char* kSummary = "Hotine oblique Mercator (variant A: natural origin)";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionHotineObliqueMercatorA>(parameters, side);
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

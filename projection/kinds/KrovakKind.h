// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "Krovak", the Krovak oblique conic (southing and westing), EPSG method
// 9819, over the kernel of geodesy/detail/KrovakKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/KrovakKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionKrovak.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct KrovakKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeKrovak;
    static constexpr const char* kSummary = "Krovak oblique conformal conic (southing, westing)";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionKrovak>(parameters, side);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Forward(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        KrovakForward(MethodConstantsOf<geoconv::KrovakConstants>(side), north, east);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Inverse(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        KrovakInverse(MethodConstantsOf<geoconv::KrovakConstants>(side), north, east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "KrovakNorth", the Krovak oblique conic, north orientated, EPSG method
// 1041, over the kernel of geodesy/detail/KrovakNorthOrientatedKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/KrovakKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionKrovakNorthOrientated.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct KrovakNorthKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeKrovakNorth;
    static constexpr const char* kSummary = "Krovak oblique conformal conic (north orientated)";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionKrovakNorthOrientated>(parameters, side);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Forward(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        KrovakNorthOrientatedForward(MethodConstantsOf<geoconv::KrovakConstants>(side), north, east);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Inverse(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        KrovakNorthOrientatedInverse(MethodConstantsOf<geoconv::KrovakConstants>(side), north, east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

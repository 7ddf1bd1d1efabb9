// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "ObliqueStereographic", the oblique stereographic through the conformal sphere, EPSG method
// 9809, over the kernel of geodesy/detail/ObliqueStereographicKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/ObliqueStereographicKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionObliqueStereographic.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct ObliqueStereographicKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeObliqueStereographic;
    static constexpr const char* kSummary = "oblique stereographic";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionObliqueStereographic>(parameters, side);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Forward(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        ObliqueStereographicForward(MethodConstantsOf<geoconv::ObliqueStereographicConstants>(side), north, east);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Inverse(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        ObliqueStereographicInverse(MethodConstantsOf<geoconv::ObliqueStereographicConstants>(side), north, east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "PolarStereographicB", the polar stereographic with a standard parallel, EPSG method
// 9829, over the kernel of geodesy/detail/PolarStereographicKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/PolarStereographicKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionPolarStereographicB.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct PolarStereographicBKind {
    static constexpr std::int32_t kType = CProjectionParameter::typePolarStereographicB;
    static constexpr const char* kSummary = "polar stereographic (variant B: standard parallel)";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionPolarStereographicB>(parameters, side);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Forward(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        PolarStereographicForward(MethodConstantsOf<geoconv::PolarStereographicConstants>(side), north, east);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Inverse(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        PolarStereographicInverse(MethodConstantsOf<geoconv::PolarStereographicConstants>(side), north, east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

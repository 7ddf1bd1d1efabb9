// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "PolarStereographicC", the polar stereographic with a false origin on its standard parallel, EPSG method
// 9830, over the kernel of geodesy/detail/PolarStereographicKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/PolarStereographicKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionPolarStereographicC.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct PolarStereographicCKind {
    static constexpr std::int32_t kType = CProjectionParameter::typePolarStereographicC;
    static constexpr const char* kSummary = "polar stereographic (variant C: false origin on the standard parallel)";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionPolarStereographicC>(parameters, side);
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

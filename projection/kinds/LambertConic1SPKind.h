// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "LambertConic1SP", the Lambert conic conformal with one standard parallel, EPSG method
// 9801, over the kernel of geodesy/detail/LambertConicConformalKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/LambertConicConformalKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionLambertConicConformal1SP.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct LambertConic1SPKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeLambertConic1SP;
    static constexpr const char* kSummary = "Lambert conic conformal, one standard parallel (scale at the origin)";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionLambertConicConformal1SP>(parameters, side);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Forward(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        LambertConicConformalForward(MethodConstantsOf<geoconv::LambertConicConformalConstants>(side), north, east);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Inverse(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        LambertConicConformalInverse(MethodConstantsOf<geoconv::LambertConicConformalConstants>(side), north, east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

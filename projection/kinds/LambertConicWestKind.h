// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "LambertConicWest", the Lambert conic conformal, west orientated, EPSG method
// 9826, over the kernel of geodesy/detail/LambertConicConformalKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/LambertConicConformalKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionLambertConicConformalWestOrientated.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct LambertConicWestKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeLambertConicWest;
    static constexpr const char* kSummary = "Lambert conic conformal, west orientated (westing, northing)";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionLambertConicConformalWestOrientated>(parameters, side);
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

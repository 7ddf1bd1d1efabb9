// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "LambertAzimuthal", the Lambert azimuthal equal-area, EPSG method
// 9820, over the kernel of geodesy/detail/LambertAzimuthalEqualAreaKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/LambertAzimuthalEqualAreaKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionLambertAzimuthalEqualArea.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct LambertAzimuthalKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeLambertAzimuthal;
    static constexpr const char* kSummary = "Lambert azimuthal equal-area";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionLambertAzimuthalEqualArea>(parameters, side);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Forward(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        LambertAzimuthalEqualAreaForward(MethodConstantsOf<geoconv::LambertAzimuthalEqualAreaConstants>(side), north,
                                         east);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Inverse(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        LambertAzimuthalEqualAreaInverse(MethodConstantsOf<geoconv::LambertAzimuthalEqualAreaConstants>(side), north,
                                         east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

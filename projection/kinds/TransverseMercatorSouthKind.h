// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "TransverseMercatorSouth", the transverse Mercator, south orientated, EPSG method
// 9808, over the kernel of geodesy/detail/TransverseMercatorSouthKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/SinCosKernel.h"
#include "geodesy/detail/TransverseMercatorSouthKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionTransverseMercatorSouth.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct TransverseMercatorSouthKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeTransverseMercatorSouth;
    static constexpr const char* kSummary = "transverse Mercator, south orientated (westing, southing)";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionTransverseMercatorSouth>(parameters, side);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Forward(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        TransverseMercatorSouthForward(MethodConstantsOf<geoconv::TransverseMercatorSouthConstants>(side), north, east);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Inverse(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        TransverseMercatorSouthInverse(MethodConstantsOf<geoconv::TransverseMercatorSouthConstants>(side), north, east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

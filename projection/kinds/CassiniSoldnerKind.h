// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "CassiniSoldner", the Cassini-Soldner, EPSG method
// 9806, over the kernel of geodesy/detail/CassiniSoldnerKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/CassiniSoldnerKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionCassiniSoldner.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct CassiniSoldnerKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeCassiniSoldner;
    static constexpr const char* kSummary = "Cassini-Soldner";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionCassiniSoldner>(parameters, side);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Forward(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        CassiniSoldnerForward(MethodConstantsOf<geoconv::CassiniSoldnerConstants>(side), north, east);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Inverse(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        CassiniSoldnerInverse(MethodConstantsOf<geoconv::CassiniSoldnerConstants>(side), north, east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

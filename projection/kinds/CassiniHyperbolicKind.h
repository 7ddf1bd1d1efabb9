// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "CassiniHyperbolic", the hyperbolic Cassini-Soldner, EPSG method
// 9833, over the kernel of geodesy/detail/HyperbolicCassiniSoldnerKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/HyperbolicCassiniSoldnerKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionHyperbolicCassiniSoldner.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct CassiniHyperbolicKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeCassiniHyperbolic;
    static constexpr const char* kSummary = "hyperbolic Cassini-Soldner";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionHyperbolicCassiniSoldner>(parameters, side);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Forward(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        HyperbolicCassiniSoldnerForward(MethodConstantsOf<geoconv::HyperbolicCassiniSoldnerConstants>(side), north,
                                        east);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Inverse(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        HyperbolicCassiniSoldnerInverse(MethodConstantsOf<geoconv::HyperbolicCassiniSoldnerConstants>(side), north,
                                        east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "PolarStereographicA", the polar stereographic with a scale at the pole, EPSG method
// 9810, over the kernel of geodesy/detail/PolarStereographicKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/PolarStereographicKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionPolarStereographicA.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct PolarStereographicAKind {
    static constexpr std::int32_t kType = CProjectionParameter::typePolarStereographicA;
    static constexpr const char* kSummary = "polar stereographic (variant A: scale at the pole)";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionPolarStereographicA>(parameters, side);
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

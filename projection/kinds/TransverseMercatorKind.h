// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined kind "TransverseMercator", the transverse Mercator with a false origin (Krueger series to n^6), EPSG method
// 9807, over the kernel of geodesy/detail/TransverseMercatorOriginKernel.h (its method, accuracy and
// domain there; points outside it give NaN). A kind of the defined registry
// (DefinedKinds.h).
#pragma once

#include "geodesy/detail/SinCosKernel.h"
#include "geodesy/detail/TransverseMercatorOriginKernel.h"
#include "projection/kinds/DefinedKindSupport.h"

#include <geoconv/geodesy/ProjectionTransverseMercatorOrigin.h>
#include <geoconv/projection/ProjectionParameter.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct TransverseMercatorKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeTransverseMercator;
    static constexpr const char* kSummary =
        "transverse Mercator (Krueger series to n^6, within a millimetre of the exact projection)";

    static inline std::string Build(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
    {
        return BuildThrough<CProjectionTransverseMercatorOrigin>(parameters, side);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Forward(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        TransverseMercatorOriginForward(MethodConstantsOf<geoconv::TransverseMercatorOriginConstants>(side), north,
                                        east);
    }
    template <class P>
    static GEOCONV_LANE_INLINE void Inverse(const detail::DefinedSide& side, const SinCosTables&, P& north, P& east,
                                            MaskOf<P>&)
    {
        TransverseMercatorOriginInverse(MethodConstantsOf<geoconv::TransverseMercatorOriginConstants>(side), north,
                                        east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

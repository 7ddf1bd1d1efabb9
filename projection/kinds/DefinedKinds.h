// SPDX-License-Identifier: MIT
// Internal to the projection engine: the registry of the defined kinds, the projection
// methods of the EPSG dataset and geographic coordinates, whose sides carry their
// definition (CProjectionParameter::IsDefinedType). A defined kind is one header of this
// folder giving a struct with
//   kType                       its CProjectionParameter type code,
//   kSummary                    what it is, for the explanation of a side,
//   Build(parameters, side)     its constants from the method's parameters into the
//                               side (nullptr, or why the parameters make no projection),
//   Forward, Inverse            over lanes: latitude and the longitude difference from
//                               the central meridian (radians) to the method's northing
//                               and easting (metres, false origin included), and back;
//                               lanes they do not follow are marked in bad;
// and one line below. The defined route (projection/detail/DefinedRouteKernel.h) runs
// them, the point pipeline at width 1, the batch in its lanes.
#pragma once

#include "projection/kinds/AlbersEqualAreaKind.h"
#include "projection/kinds/CassiniHyperbolicKind.h"
#include "projection/kinds/CassiniSoldnerKind.h"
#include "projection/kinds/HotineAKind.h"
#include "projection/kinds/HotineBKind.h"
#include "projection/kinds/KrovakKind.h"
#include "projection/kinds/KrovakNorthKind.h"
#include "projection/kinds/LambertAzimuthalKind.h"
#include "projection/kinds/LambertConic1SPKind.h"
#include "projection/kinds/LambertConic2SPKind.h"
#include "projection/kinds/LambertConicWestKind.h"
#include "projection/kinds/LongLatKind.h"
#include "projection/kinds/MercatorAKind.h"
#include "projection/kinds/MercatorBKind.h"
#include "projection/kinds/ObliqueStereographicKind.h"
#include "projection/kinds/PolarStereographicAKind.h"
#include "projection/kinds/PolarStereographicBKind.h"
#include "projection/kinds/PolarStereographicCKind.h"
#include "projection/kinds/PseudoMercatorKind.h"
#include "projection/kinds/TransverseMercatorKind.h"
#include "projection/kinds/TransverseMercatorSouthKind.h"

#define GEOCONV_DEFINED_KINDS(KIND)   \
    KIND(LongLatKind)                 \
    KIND(ObliqueStereographicKind)    \
    KIND(PolarStereographicAKind)     \
    KIND(PolarStereographicBKind)     \
    KIND(PolarStereographicCKind)     \
    KIND(HotineAKind)                 \
    KIND(HotineBKind)                 \
    KIND(KrovakKind)                  \
    KIND(KrovakNorthKind)             \
    KIND(LambertConic1SPKind)         \
    KIND(LambertConic2SPKind)         \
    KIND(LambertConicWestKind)        \
    KIND(AlbersEqualAreaKind)         \
    KIND(TransverseMercatorKind)      \
    KIND(TransverseMercatorSouthKind) \
    KIND(CassiniSoldnerKind)          \
    KIND(CassiniHyperbolicKind)       \
    KIND(MercatorAKind)               \
    KIND(MercatorBKind)               \
    KIND(PseudoMercatorKind)          \
    KIND(LambertAzimuthalKind)

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

// Calls f with the defined kind of type code type (a value of its struct); false when
// no defined kind has that code.
template <class F>
GEOCONV_LANE_INLINE bool VisitDefinedKind(std::int32_t type, F&& f)
{
#define GEOCONV_VISIT_DEFINED_KIND(K) \
    if (type == K::kType) {           \
        f(K{});                       \
        return true;                  \
    }
    GEOCONV_DEFINED_KINDS(GEOCONV_VISIT_DEFINED_KIND)
#undef GEOCONV_VISIT_DEFINED_KIND
    return false;
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

// SPDX-License-Identifier: MIT
// Internal to the projection engine: the registry of projection kinds. A kind is one
// header of this folder giving a struct with
//   kType                       its CProjectionParameter type code,
//   kNames                      the names SetPrjectionType takes (case aside), the first
//                               the one GetPrjectionType gives,
//   TakeDefaults(side)          what selecting it by name (or loading it) sets,
//   kPlane                      which kernel a plane side of it loads and runs
//                               (detail::PlaneKind),
//   kZones                      its zone numbers (detail::ZoneNumbering; kWithoutZones),
//   ReadParameters, ParametersText
//                               its parameter token as SetArgv reads it and GetArgv
//                               writes it,
//   StoreParameters, LoadParameters
//                               its items of the archive form (Serialize),
//   kParameterTokenName, kParameterFields, kParameterReadAs
//                               its token's values as CArgvReading checks them,
//   CentralMeridian(side, deg)  its fixed central meridian (GetCentralMeridian),
//   CheckSide(side, input)      why the kernels cannot serve a plane side of it
//                               (CSideCheck::Side),
//   ExplainRow, ExplainRules, PlaneNumbers, kReadsParameterToken,
//   kWithoutParameterToken, ParameterTokenDefaults
//                               its rows, rules and numbers in CArgvExplanation,
//   kSummary                    what it is, for the explanation of a side,
//   kShowsScale                 whether the explanation names its scale factor,
//   ScaleOf(side)               its scale factor on the central meridian,
//   Compile(side, compiled)     its part of the compiled side (projection/detail/SideCompiler.h),
//   Inverse, Forward            its plane stages over lanes about a set of kernels: the
//                               point pipeline's at width 1 (ProjectionStages.cpp), the
//                               batch's lanes (BatchKernel.h);
// and one line below. A type code no kind claims has no name, kernel, zones, parameters
// or stage (plane values pass).
#pragma once

#include "projection/kinds/GaussKind.h"
#include "projection/kinds/LambertKind.h"
#include "projection/kinds/PassThroughKinds.h"
#include "projection/kinds/UtmKind.h"

#define GEOCONV_PROJECTION_KINDS(KIND) \
    KIND(GaussKind)                    \
    KIND(UtmKind)                      \
    KIND(LambertKind)                  \
    KIND(MercatorKind)                 \
    KIND(AlbersKind)

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

// Calls f with the kind of type code type (a value of its struct); false when no kind
// has that code.
template <class F>
GEOCONV_LANE_INLINE bool VisitKind(std::int32_t type, F&& f)
{
#define GEOCONV_VISIT_KIND(K) \
    if (type == K::kType) {   \
        f(K{});               \
        return true;          \
    }
    GEOCONV_PROJECTION_KINDS(GEOCONV_VISIT_KIND)
#undef GEOCONV_VISIT_KIND
    return false;
}

// Calls f with each kind in the order of the list; stops at the first call giving true
// and returns whether one did.
template <class F>
GEOCONV_LANE_INLINE bool AnyKind(F&& f)
{
#define GEOCONV_ANY_KIND(K) \
    if (f(K{})) return true;
    GEOCONV_PROJECTION_KINDS(GEOCONV_ANY_KIND)
#undef GEOCONV_ANY_KIND
    return false;
}

// The kernel a plane side of type code type runs; None for a code no kind claims.
constexpr detail::PlaneKind PlaneKindOf(std::int32_t type)
{
#define GEOCONV_PLANE_KIND_OF(K) \
    if (type == K::kType) return K::kPlane;
    GEOCONV_PROJECTION_KINDS(GEOCONV_PLANE_KIND_OF)
#undef GEOCONV_PLANE_KIND_OF
    return detail::PlaneKind::None;
}

// The zone numbers of type code type; kWithoutZones for a code no kind claims.
constexpr const detail::ZoneNumbering& ZoneNumberingOf(std::int32_t type)
{
#define GEOCONV_ZONES_OF(K) \
    if (type == K::kType) return K::kZones;
    GEOCONV_PROJECTION_KINDS(GEOCONV_ZONES_OF)
#undef GEOCONV_ZONES_OF
    return detail::kWithoutZones;
}

// The name GetPrjectionType gives type code type; nullptr for a code no kind claims.
constexpr const char* NameOfKind(std::int32_t type)
{
#define GEOCONV_NAME_OF(K) \
    if (type == K::kType) return K::kNames[0];
    GEOCONV_PROJECTION_KINDS(GEOCONV_NAME_OF)
#undef GEOCONV_NAME_OF
    return nullptr;
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

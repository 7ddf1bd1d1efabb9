// Internal to the projection engine: the registry of projection kinds. A kind is one
// header of this folder giving a struct with
//   kType                       its CProjectionParameter type code,
//   kSummary                    what it is, for the explanation of a side,
//   kShowsScale                 whether the explanation names its scale factor,
//   ScaleOf(side)               its scale factor on the central meridian,
//   Compile(side, compiled)     its part of the compiled side (projection/detail/SideCompiler.h),
//   Inverse, Forward            its plane stages over lanes about a set of kernels: the
//                               point pipeline's at width 1 (ProjectionStages.cpp), the
//                               batch's lanes (BatchKernel.h);
// and one line below. A type code no kind claims has no stage (plane values pass).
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

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds

// SPDX-License-Identifier: MIT
// Internal to the projection engine: the plan of a batch conversion and the lane
// kernels that carry it out.
//
// A plan holds everything of a conversion that depends only on its two sides, read off
// a CProjection once per ExchangeArray call: the unit and axis order of each side, which
// of the three middle stages (plane to geodetic, datum shift, geodetic to plane) runs
// and in which form, the zone of each side when it is fixed, and the constants of the
// kernels' ellipsoids. The lane kernels convert several tuples at once with the same
// IEEE operations in the same order as the point pipeline does for each of them, so the
// results are the point pipeline's bit for bit; a tuple outside the domain they follow
// (an angle beyond the sine table, a footpoint or geocentric iteration that does not end
// within a few corrections, a zero distance from the polar axis, ...) is handed back to
// the point pipeline. The geodetic datum routes carry the heights through the lanes.
//
// The plan is plain data (built and copied freely, no constructor in the kernels'
// translation units, which may be compiled for a wider instruction set).
#pragma once

#include "geodesy/detail/KernelConstants.h"
#include "geodesy/detail/TransverseMercatorConstants.h"
#include "projection/detail/CompiledSide.h"
#include "projection/detail/DefinedSide.h"

#include <geoconv/platform/Export.h>

#include <cstddef>
#include <cstdint>

class CProjection;
class CWorkerPool;

namespace geoconv::batch {

// The instruction sets of the lane kernels. PerTuple: no kernel, the point pipeline.
enum class Isa : int { PerTuple = 0, Sse2 = 1, Avx2 = 2, Avx512 = 3 };

// Constants of one kernel's ellipsoid, as the point pipeline derives them.
using EllipsoidPlan = geoconv::EllipsoidConstants;

// A side as the stages take it: unit, axis order, plane stage, zone rule, prefix,
// scale, rules (projection/detail/CompiledSide.h).
using SidePlan = geoconv::detail::CompiledSide;
using geoconv::detail::PlaneKind;

struct Plan {
    SidePlan in;   // the input side (plane to geodetic)
    SidePlan out;  // the output side (geodetic to plane)
    bool middle;   // one side is plane: the middle stages run

    EllipsoidPlan kernelIn;                  // the input side's Gauss-Krueger kernel
    TransverseMercatorConstants accurateIn;  // with flag bit 3: its accurate transverse Mercator
    LambertConstants lambertIn;              // a Lambert plane side: its cone

    bool geocentric;              // the geocentric datum route runs
    std::int32_t conversionType;  // 1 shift, 2 similarity
    HelmertConstants helmert;     // its parameters, rotations in radians, m = 1 + k
    EllipsoidPlan source;         // the input side's kernel
    bool hasTarget;               // the output side has a kernel
    EllipsoidPlan target;

    bool geodetic;                 // the geodetic datum route runs (types 3 to 6)
    GeodeticDatumConstants datum;  // its record and ellipsoids

    EllipsoidPlan kernelOut;
    TransverseMercatorConstants accurateOut;
    LambertConstants lambertOut;

    bool perTuple;  // some stage is not followed: the whole call per tuple

    // Both sides of defined kinds: their route (the fields above unused), the
    // conversion's own, alive for the call.
    const geoconv::detail::DefinedRoute* defined;

    const double* sine;  // the sine table of the point pipeline
    const double* cosine;
};

// The strided arrays of a call.
struct Arrays {
    double* x;
    std::ptrdiff_t strideX;
    double* y;
    std::ptrdiff_t strideY;
    double* z;  // null: two coordinates
    std::ptrdiff_t strideZ;
};

// The point pipeline for the tuples a kernel hands back: p holds three values.
using PerTupleFunction = void (*)(void* context, double* p, int n);

// Converts tuples [begin, end) of arrays by plan with the kernels of isa, handing the
// tuples they do not follow to perTuple.
void ConvertSliceSse2(const Plan& plan, const Arrays& arrays, std::size_t begin, std::size_t end,
                      PerTupleFunction perTuple, void* context);
void ConvertSliceAvx2(const Plan& plan, const Arrays& arrays, std::size_t begin, std::size_t end,
                      PerTupleFunction perTuple, void* context);
void ConvertSliceAvx512(const Plan& plan, const Arrays& arrays, std::size_t begin, std::size_t end,
                        PerTupleFunction perTuple, void* context);

// Whether this processor runs the kernels of isa; the widest one it runs.
GEOCONV_API bool IsaAvailable(Isa isa);
GEOCONV_API Isa BestIsa();

// Whether the kernels follow the conversion of projection's sides (else every tuple goes
// per tuple).
GEOCONV_API bool ServedByLanes(const CProjection& projection);

// ExchangeArray with the kernels of isa (PerTuple: the point pipeline for every tuple),
// for the tests of each kernel; isa must be available.
GEOCONV_API std::size_t ExchangeArrayWith(Isa isa, CProjection& projection, std::size_t count, double* x,
                                          std::ptrdiff_t strideX, double* y, std::ptrdiff_t strideY, double* z,
                                          std::ptrdiff_t strideZ, unsigned threads);
GEOCONV_API std::size_t ExchangeArrayWith(Isa isa, CProjection& projection, std::size_t count, double* x,
                                          std::ptrdiff_t strideX, double* y, std::ptrdiff_t strideY, double* z,
                                          std::ptrdiff_t strideZ, CWorkerPool& pool);

}  // namespace geoconv::batch

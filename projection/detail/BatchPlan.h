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

// A Gauss-Krueger or UTM side.
struct GaussSidePlan {
    std::int32_t type;                 // 0 Gauss, 1 UTM
    std::int32_t width;                // zone width: 6, 3 or another (no central meridian)
    std::int64_t zone;                 // the side's zone, negative: automatic
    bool withZone;                     // zone prefix on the east value
    bool custom;                       // custom central meridian
    bool south;                        // southern false northing
    double customL0;                   // its longitude, radians
    double k;                          // scale factor on the central meridian
    bool divideByK;                    // plane input: k differs from 1
};

enum class Stage : std::int32_t { None = 0, Gauss = 1, PerTuple = 2, Lambert = 3 };

struct Plan {
    // Units and axis orders of the caller's values.
    std::int32_t unitIn, unitOut;
    bool eastFirstIn, eastFirstOut;
    bool middle;                       // one side is plane: the middle stages run
    std::int32_t earchX, earchY;       // north and east rules

    Stage planeToGeodetic;             // input side
    GaussSidePlan in;
    EllipsoidPlan kernelIn;
    LambertConstants lambertIn;        // a Lambert plane side: its cone
    double lambertMeridianIn;          // and central meridian, radians

    bool geocentric;                   // the geocentric datum route runs
    std::int32_t conversionType;       // 1 shift, 2 similarity
    HelmertConstants helmert;          // its parameters, rotations in radians, m = 1 + k
    EllipsoidPlan source;              // the input side's kernel
    bool hasTarget;                    // the output side has a kernel
    EllipsoidPlan target;

    bool geodetic;                     // the geodetic datum route runs (types 3 to 6)
    GeodeticDatumConstants datum;      // its record and ellipsoids

    Stage geodeticToPlane;             // output side
    GaussSidePlan out;
    EllipsoidPlan kernelOut;
    LambertConstants lambertOut;
    double lambertMeridianOut;

    bool perTuple;                     // some stage is not followed: the whole call per tuple

    const double* sine;                // the sine table of the point pipeline
    const double* cosine;
};

// The strided arrays of a call.
struct Arrays {
    double* x;
    std::ptrdiff_t strideX;
    double* y;
    std::ptrdiff_t strideY;
    double* z;                         // null: two coordinates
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

// SPDX-License-Identifier: MIT
// CProjection's batch conversion: the plan of a call read off the two sides, the choice
// of the lane kernels by the processor, and the split of the arrays into contiguous
// slices converted on threads (started by the call, or a host's pool), each with its own
// copy of the conversion object.
#include <geoconv/projection/Projection.h>

#include "geodesy/detail/SinCos.h"
#include "projection/detail/AccurateKernel.h"
#include "projection/detail/BatchPlan.h"
#include "projection/detail/DatumConstants.h"
#include "projection/detail/SideCompiler.h"
#include "system/detail/WorkerSignals.h"

#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/system/WorkerPool.h>
#include <geoconv/textutil/AngleFormat.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

using Side = CProjectionParameter;
using Conversion = CConversionParameter;

namespace geoconv::batch {

namespace {


// Tuples below which a further thread is not worth starting.
constexpr std::size_t kTuplesPerThread = 16384;
// Threads of one call at most, whatever the caller asks for.
constexpr std::size_t kMaxThreads = 256;
// Tuples of one slice of a call on several threads.
constexpr std::size_t kTuplesPerSlice = 8192;

EllipsoidPlan EllipsoidOf(const CEllipsoid& e)
{
    // The footpoint's scale as CEllipsoid derives it from the fields.
    const double footpointScale = 1 / ((1 - e.m_dE2) * e.m_dSemiMajor * e.m_dArcA);
    return EllipsoidPlan{e.m_dSemiMajor, e.m_dFlattening, e.m_dE2,        e.m_dArcA,     e.m_dArcB,
                         e.m_dArcC,      e.m_dArcD,       e.m_dTolerance, footpointScale};
}

LambertConstants ConeOf(const CProjectionLambert& lambert)
{
    return LambertConstants{lambert.m_dSemiMajor,   lambert.m_dFlattening,   lambert.m_dE2,
                            lambert.m_dTolerance,   lambert.m_dConeConstant, lambert.m_dRadiusFactor,
                            lambert.m_dOriginRadius};
}

const CEllipsoid* SideKernel(std::int32_t type, const CProjectionGaussKruger& gauss, const CProjectionLambert& lambert)
{
    switch (geoconv::lanes_scalar::kinds::PlaneKindOf(type)) {  // the kernel the side's kind runs
    case geoconv::detail::PlaneKind::Gauss: return &gauss;
    case geoconv::detail::PlaneKind::Lambert: return &lambert;
    default: return nullptr;
    }
}

}  // namespace
}  // namespace geoconv::batch

// The batch plan's view of a conversion's defined route.
struct CProjectionDefinedAccess {
    static const geoconv::detail::DefinedRoute* RouteOf(const CProjection& projection)
    {
        return projection.m_pDefinedRoute.get();
    }
};

namespace geoconv::batch {
namespace {

Plan MakePlan(const CProjection& projection)
{
    const CProjectionParameter& in = projection.m_ParameterIn;
    const CProjectionParameter& out = projection.m_ParameterOut;
    Plan plan{};
    if (Side::IsDefinedType(in.m_nProjectionType) || Side::IsDefinedType(out.m_nProjectionType)) {
        // Both sides defined and built: the defined route in the lanes; else every
        // tuple takes the point pipeline (which gives NaN until a successful Initial).
        plan.defined = CProjectionDefinedAccess::RouteOf(projection);
        plan.perTuple = plan.defined == nullptr || plan.defined->in.legacyPlane || plan.defined->out.legacyPlane;
        return plan;
    }
    plan.in = geoconv::detail::CompileSide(in, projection.m_nEarchX, projection.m_nEarchY, true);
    plan.out = geoconv::detail::CompileSide(out, projection.m_nEarchX, projection.m_nEarchY, false);
    plan.middle = plan.in.plane || plan.out.plane;
    plan.sine = geoconv::detail::kSinCosTable.sine;
    plan.cosine = geoconv::detail::kSinCosTable.cosine;

    plan.kernelIn = EllipsoidOf(projection.m_GaussIn);
    if (plan.in.kind == PlaneKind::Lambert) plan.lambertIn = ConeOf(projection.m_LambertIn);
    // The constants of the kernel the point pipeline's side takes (AccurateKernel.h).
    if (plan.in.accurate) plan.accurateIn = geoconv::detail::AccurateConstantsOf(projection.m_GaussIn);
    plan.kernelOut = EllipsoidOf(projection.m_GaussOut);
    if (plan.out.kind == PlaneKind::Lambert) plan.lambertOut = ConeOf(projection.m_LambertOut);
    if (plan.out.accurate) plan.accurateOut = geoconv::detail::AccurateConstantsOf(projection.m_GaussOut);

    if (in.m_strEllipsoid.str() != out.m_strEllipsoid.str()) {
        const CEllipsoid* source = SideKernel(in.m_nProjectionType, projection.m_GaussIn, projection.m_LambertIn);
        const CEllipsoid* target = SideKernel(out.m_nProjectionType, projection.m_GaussOut, projection.m_LambertOut);
        if (source != nullptr) {
            const CConversionParameter& c = source->m_Conversion;
            if (c.m_nType == Conversion::typeShift3 || c.m_nType == Conversion::typeSimilarity7) {
                plan.geocentric = true;
                plan.conversionType = c.m_nType;
                plan.helmert = geoconv::detail::HelmertOf(c);
                plan.source = EllipsoidOf(*source);
                plan.hasTarget = target != nullptr;
                if (target != nullptr) plan.target = EllipsoidOf(*target);
            } else if (c.m_nType >= Conversion::typeMolodensky && c.m_nType <= Conversion::typeArcWeighted) {
                // A side without kernel gives the geodetic routes the source as target.
                plan.geodetic = true;
                plan.datum = geoconv::detail::GeodeticDatumOf(*source, target != nullptr ? *target : *source);
            }
        }
    }
    return plan;
}

// The point pipeline for one tuple of a kernel's block.
void PerTuple(void* context, double* p, int n) { static_cast<CProjection*>(context)->Exchange(p, n); }

// Element i of a strided array (any alignment: strides of overlapping layouts may be odd).
double Get(const double* base, std::ptrdiff_t stride, std::size_t i)
{
    double v = 0;
    std::memcpy(&v, reinterpret_cast<const char*>(base) + static_cast<std::ptrdiff_t>(i) * stride, sizeof v);
    return v;
}

void Put(double* base, std::ptrdiff_t stride, std::size_t i, double v)
{
    std::memcpy(reinterpret_cast<char*>(base) + static_cast<std::ptrdiff_t>(i) * stride, &v, sizeof v);
}

// Tuples [begin, end) through the point pipeline, one after the other.
void ConvertPerTuple(CProjection& projection, const Arrays& a, std::size_t begin, std::size_t end)
{
    for (std::size_t i = begin; i < end; ++i) {
        double p[3] = {Get(a.x, a.strideX, i), Get(a.y, a.strideY, i), a.z != nullptr ? Get(a.z, a.strideZ, i) : 0.0};
        projection.Exchange(p, a.z != nullptr ? 3 : 2);
        Put(a.x, a.strideX, i, p[0]);
        Put(a.y, a.strideY, i, p[1]);
        if (a.z != nullptr) Put(a.z, a.strideZ, i, p[2]);
    }
}

void ConvertSlice(Isa isa, CProjection& projection, const Arrays& a, std::size_t begin, std::size_t end)
{
    const Plan plan = MakePlan(projection);
    if (plan.perTuple) isa = Isa::PerTuple;
    switch (isa) {
#if defined(__SSE2__)
    case Isa::Sse2: ConvertSliceSse2(plan, a, begin, end, &PerTuple, &projection); break;
#endif
#if defined(GEOCONV_HAVE_AVX2)
    case Isa::Avx2: ConvertSliceAvx2(plan, a, begin, end, &PerTuple, &projection); break;
#endif
#if defined(GEOCONV_HAVE_AVX512)
    case Isa::Avx512: ConvertSliceAvx512(plan, a, begin, end, &PerTuple, &projection); break;
#endif
    default: ConvertPerTuple(projection, a, begin, end); break;
    }
}

// Whether two strided arrays of count values share memory anywhere: values at the same
// stride share none when their offset is not within a value of a multiple of the stride;
// arrays of unequal strides share none when their address ranges are apart.
bool ArraysOverlap(const double* a, std::ptrdiff_t strideA, const double* b, std::ptrdiff_t strideB, std::size_t count)
{
    constexpr auto kValue = static_cast<std::ptrdiff_t>(sizeof(double));
    const auto range = [count](const double* base, std::ptrdiff_t stride, std::uintptr_t& lo, std::uintptr_t& hi) {
        const auto start = reinterpret_cast<std::uintptr_t>(base);
        const auto span = static_cast<std::uintptr_t>(stride < 0 ? -stride : stride) * (count - 1);
        lo = stride < 0 ? start - span : start;
        hi = (stride < 0 ? start : start + span) + sizeof(double);
    };
    std::uintptr_t loA = 0, hiA = 0, loB = 0, hiB = 0;
    range(a, strideA, loA, hiA);
    range(b, strideB, loB, hiB);
    if (hiA <= loB || hiB <= loA) return false;
    if (strideA != strideB) return true;
    const auto s = static_cast<std::uintptr_t>(strideA < 0 ? -strideA : strideA);
    const std::uintptr_t offset = (loA > loB ? loA - loB : loB - loA) % s;
    return offset < sizeof(double) || offset > s - static_cast<std::uintptr_t>(kValue);
}

// Whether one tuple's values may share memory with another's: a stride shorter than a
// value (0 included), or coordinate arrays that overlap.
bool StridesOverlap(const Arrays& a, std::size_t count)
{
    if (count < 2) return false;
    const auto shortStride = [](std::ptrdiff_t s) {
        return s > -static_cast<std::ptrdiff_t>(sizeof(double)) && s < static_cast<std::ptrdiff_t>(sizeof(double));
    };
    if (shortStride(a.strideX) || shortStride(a.strideY) || (a.z != nullptr && shortStride(a.strideZ))) return true;
    if (ArraysOverlap(a.x, a.strideX, a.y, a.strideY, count)) return true;
    return a.z != nullptr
           && (ArraysOverlap(a.x, a.strideX, a.z, a.strideZ, count)
               || ArraysOverlap(a.y, a.strideY, a.z, a.strideZ, count));
}

}  // namespace

bool IsaAvailable(Isa isa)
{
    switch (isa) {
    case Isa::PerTuple: return true;
#if defined(__SSE2__)
    case Isa::Sse2: return true;
#endif
#if defined(GEOCONV_HAVE_AVX2)
    case Isa::Avx2: __builtin_cpu_init(); return __builtin_cpu_supports("avx2") != 0;
#endif
#if defined(GEOCONV_HAVE_AVX512)
    case Isa::Avx512:
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512dq") != 0;
#endif
    default: return false;
    }
}

bool ServedByLanes(const CProjection& projection) { return !MakePlan(projection).perTuple; }

Isa BestIsa()
{
    if (IsaAvailable(Isa::Avx512)) return Isa::Avx512;
    if (IsaAvailable(Isa::Avx2)) return Isa::Avx2;
    if (IsaAvailable(Isa::Sse2)) return Isa::Sse2;
    return Isa::PerTuple;
}

namespace {

// Splits the call: converts in order where tuples share memory, on this thread where
// one thread is worth it; else returns false, the slices' count in slices.
bool ConvertedAlone(Isa isa, CProjection& projection, const Arrays& arrays, std::size_t count, std::size_t& slices)
{
    if (StridesOverlap(arrays, count)) {
        // In order, one tuple after the other, as a loop over Exchange would go.
        ConvertPerTuple(projection, arrays, 0, count);
        return true;
    }
    if (slices > kMaxThreads) slices = kMaxThreads;
    const std::size_t worthwhile = (count + kTuplesPerThread - 1) / kTuplesPerThread;
    if (slices > worthwhile) slices = worthwhile;
    if (slices <= 1) {
        ConvertSlice(isa, projection, arrays, 0, count);
        return true;
    }
    return false;
}

// A thread's own copy of the conversion object, on cache lines of its own: the point
// pipeline writes its working values into the object, and copies side by side would
// otherwise share the lines at their ends between two threads.
struct alignas(128) OwnCopy {
    explicit OwnCopy(const CProjection& original) : projection(original) {}
    CProjection projection;
};

// The array cut into contiguous slices of kTuplesPerSlice tuples, which the threads take
// in turn from a shared counter, so that a thread the system holds back leaves its
// share to the others.
class Slices {
public:
    Slices(Isa isa, const Arrays& arrays, std::size_t count)
        : m_isa(isa), m_arrays(arrays), m_count(count), m_total((count + kTuplesPerSlice - 1) / kTuplesPerSlice)
    {}

    // Converts slices with own until none is left.
    void Work(CProjection& own)
    {
        for (std::size_t s = m_next.fetch_add(1); s < m_total; s = m_next.fetch_add(1)) {
            const std::size_t begin = s * kTuplesPerSlice;
            const std::size_t end = m_count - begin < kTuplesPerSlice ? m_count : begin + kTuplesPerSlice;
            ConvertSlice(m_isa, own, m_arrays, begin, end);
        }
    }

private:
    Isa m_isa;
    const Arrays& m_arrays;
    std::size_t m_count;
    std::size_t m_total;
    std::atomic<std::size_t> m_next{0};
};

}  // namespace

std::size_t ExchangeArrayWith(Isa isa, CProjection& projection, std::size_t count, double* x, std::ptrdiff_t strideX,
                              double* y, std::ptrdiff_t strideY, double* z, std::ptrdiff_t strideZ, unsigned threads)
{
    if (count == 0 || x == nullptr || y == nullptr) return 0;
    if (!IsaAvailable(isa)) isa = Isa::PerTuple;
    const Arrays arrays{x, strideX, y, strideY, z, z != nullptr ? strideZ : 0};
    std::size_t slices = threads != 0 ? threads : std::thread::hardware_concurrency();
    if (ConvertedAlone(isa, projection, arrays, count, slices)) return count;

    // This thread works with the object itself, each further thread with a copy of it of
    // its own. A thread that cannot be started leaves its share to the others.
    Slices work(isa, arrays, count);
    std::vector<OwnCopy> copies;
    copies.reserve(slices - 1);
    for (std::size_t w = 1; w < slices; ++w) copies.emplace_back(projection);
    std::vector<std::thread> workers;
    workers.reserve(slices - 1);
    for (OwnCopy& copy : copies) {
        try {
            workers.emplace_back(
                [&work](CProjection& own) {
                    geoconv::detail::BlockEndingSignalsInWorker();
                    work.Work(own);
                },
                std::ref(copy.projection));
        } catch (const std::exception&) {
            break;
        }
    }
    work.Work(projection);
    for (std::thread& t : workers) t.join();
    return count;
}

std::size_t ExchangeArrayWith(Isa isa, CProjection& projection, std::size_t count, double* x, std::ptrdiff_t strideX,
                              double* y, std::ptrdiff_t strideY, double* z, std::ptrdiff_t strideZ, CWorkerPool& pool)
{
    if (count == 0 || x == nullptr || y == nullptr) return 0;
    if (!IsaAvailable(isa)) isa = Isa::PerTuple;
    const Arrays arrays{x, strideX, y, strideY, z, z != nullptr ? strideZ : 0};
    std::size_t slices = pool.Threads();
    if (ConvertedAlone(isa, projection, arrays, count, slices)) return count;

    // Worker 0 (this thread) works with the object itself, each other worker of the pool
    // with a copy of it of its own; workers beyond the slices worth it find none left.
    Slices work(isa, arrays, count);
    std::vector<OwnCopy> copies;
    copies.reserve(pool.Threads() - 1);
    for (unsigned w = 1; w < pool.Threads(); ++w) copies.emplace_back(projection);
    pool.Run([&work, &copies, &projection](unsigned w) { work.Work(w == 0 ? projection : copies[w - 1].projection); });
    return count;
}

}  // namespace geoconv::batch

std::size_t CProjection::ExchangeArray(std::size_t count, double* x, std::ptrdiff_t strideX, double* y,
                                       std::ptrdiff_t strideY, double* z, std::ptrdiff_t strideZ, unsigned threads)
{
    using namespace geoconv::batch;
    return ExchangeArrayWith(BestIsa(), *this, count, x, strideX, y, strideY, z, strideZ, threads);
}

std::size_t CProjection::ExchangeArray(std::size_t count, double* x, std::ptrdiff_t strideX, double* y,
                                       std::ptrdiff_t strideY, double* z, std::ptrdiff_t strideZ, CWorkerPool& pool)
{
    using namespace geoconv::batch;
    return ExchangeArrayWith(BestIsa(), *this, count, x, strideX, y, strideY, z, strideZ, pool);
}

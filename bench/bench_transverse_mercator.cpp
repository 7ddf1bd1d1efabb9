// SPDX-License-Identifier: MIT
// The transverse Mercator of Krueger's series (CProjectionTransverseMercator) beside PROJ's
// tmerc, default (Poder/Engsager) and +approx (Evenden/Snyder), on the same 100,000 random
// points of WGS 84, latitude -80..84 degrees, within 6 degrees of the central meridian,
// in radians and metres (the conversion of units outside the timing for all). Rows:
// the point call in a loop, the array call on the lanes of one instruction set (0 width 1,
// 1 SSE2, 2 AVX2, 3 AVX-512; skipped where the processor lacks it), the public array call
// on the set it chooses, and PROJ's
// proj_trans_generic on one thread. max_diff_m: the largest distance from our result.
#include <geoconv/geodesy/ProjectionTransverseMercator.h>

#include "geodesy/detail/TransverseMercatorConstants.h"

#include <benchmark/benchmark.h>

#if defined(GEOCONV_HAVE_PROJ)
#include <proj.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kPoints = 100000;
constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kA = 6378137.0;
constexpr double kInvF = 298.257223563;

struct Points {
    std::vector<double> north, east;  // latitude and longitude difference, or x and y
};

const Points& Geodetic()
{
    static const Points points = [] {
        Points p;
        std::mt19937_64 rng(20270102);
        std::uniform_real_distribution<double> lat(-80, 84), lon(-6, 6);
        for (std::size_t i = 0; i < kPoints; ++i) {
            p.north.push_back(lat(rng) / kRho);
            p.east.push_back(lon(rng) / kRho);
        }
        return p;
    }();
    return points;
}

const CProjectionTransverseMercator& Projection()
{
    static const CProjectionTransverseMercator tm(kA, 1 / kInvF);
    return tm;
}

// Our forward results: the plane points of the inverse rows and the reference of max_diff_m.
const Points& Plane()
{
    static const Points points = [] {
        Points p = Geodetic();
        Projection().Forward(p.north.data(), p.east.data(), kPoints);
        return p;
    }();
    return points;
}

void Finish(benchmark::State& state, const Points& result, const Points& expected, bool angles)
{
    double worst = 0;
    const double scale = angles ? kA : 1.0;
    for (std::size_t i = 0; i < kPoints; ++i)
        worst = std::max(worst, std::hypot((result.north[i] - expected.north[i]) * scale,
                                           (result.east[i] - expected.east[i]) * scale));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
    state.counters["max_diff_m"] = worst;
}

void BM_TmercPoint(benchmark::State& state, bool forward)
{
    const Points& input = forward ? Geodetic() : Plane();
    Points work = input;
    for (auto _ : state) {
        state.PauseTiming();
        work = input;
        state.ResumeTiming();
        for (std::size_t i = 0; i < kPoints; ++i) {
            if (forward)
                Projection().Forward(work.north[i], work.east[i]);
            else
                Projection().Inverse(work.north[i], work.east[i]);
        }
        benchmark::DoNotOptimize(work.north.data());
        benchmark::ClobberMemory();
    }
    Finish(state, work, forward ? Plane() : Geodetic(), !forward);
}
void BM_TmercPoint_Forward(benchmark::State& state) { BM_TmercPoint(state, true); }
void BM_TmercPoint_Inverse(benchmark::State& state) { BM_TmercPoint(state, false); }
BENCHMARK(BM_TmercPoint_Forward)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TmercPoint_Inverse)->UseRealTime()->Unit(benchmark::kMillisecond);

using ArrayFunction = void (*)(const geoconv::TransverseMercatorConstants&, double*, double*, std::size_t);

ArrayFunction ArrayOf(int set, bool forward)
{
    switch (set) {
#if defined(__x86_64__) || defined(_M_X64)
    case 1: return forward ? geoconv::tmerc::ForwardSse2 : geoconv::tmerc::InverseSse2;
    case 2: return forward ? geoconv::tmerc::ForwardAvx2 : geoconv::tmerc::InverseAvx2;
    case 3: return forward ? geoconv::tmerc::ForwardAvx512 : geoconv::tmerc::InverseAvx512;
#endif
    default: return forward ? geoconv::tmerc::ForwardScalar : geoconv::tmerc::InverseScalar;
    }
}

void BM_TmercArray(benchmark::State& state, bool forward)
{
    const int set = static_cast<int>(state.range(0));
    if (!geoconv::tmerc::SetAvailable(set)) {
        state.SkipWithError("the processor lacks this instruction set");
        return;
    }
    const ArrayFunction convert = ArrayOf(set, forward);
    const geoconv::TransverseMercatorConstants k = geoconv::tmerc::ConstantsOf(kA, 1 / kInvF);
    const Points& input = forward ? Geodetic() : Plane();
    Points work = input;
    for (auto _ : state) {
        state.PauseTiming();
        work = input;
        state.ResumeTiming();
        convert(k, work.north.data(), work.east.data(), kPoints);
        benchmark::DoNotOptimize(work.north.data());
        benchmark::ClobberMemory();
    }
    Finish(state, work, forward ? Plane() : Geodetic(), !forward);
}
void BM_TmercArray_Forward(benchmark::State& state) { BM_TmercArray(state, true); }
void BM_TmercArray_Inverse(benchmark::State& state) { BM_TmercArray(state, false); }
BENCHMARK(BM_TmercArray_Forward)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TmercArray_Inverse)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The public array call, CProjectionTransverseMercator::Forward/Inverse(double*, double*,
// n), on the lanes it takes on this processor (the counter isa: 0 width 1, 1 SSE2, 2 AVX2,
// 3 AVX-512).
void BM_TmercBest(benchmark::State& state, bool forward)
{
    const Points& input = forward ? Geodetic() : Plane();
    Points work = input;
    for (auto _ : state) {
        state.PauseTiming();
        work = input;
        state.ResumeTiming();
        if (forward)
            Projection().Forward(work.north.data(), work.east.data(), kPoints);
        else
            Projection().Inverse(work.north.data(), work.east.data(), kPoints);
        benchmark::DoNotOptimize(work.north.data());
        benchmark::ClobberMemory();
    }
    Finish(state, work, forward ? Plane() : Geodetic(), !forward);
    state.counters["isa"] = geoconv::tmerc::BestSet();
}
void BM_TmercBest_Forward(benchmark::State& state) { BM_TmercBest(state, true); }
void BM_TmercBest_Inverse(benchmark::State& state) { BM_TmercBest(state, false); }
BENCHMARK(BM_TmercBest_Forward)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TmercBest_Inverse)->UseRealTime()->Unit(benchmark::kMillisecond);

#if defined(GEOCONV_HAVE_PROJ)

// PROJ's axes: x east, y north; range(0) 0 the default tmerc, 1 +approx.
void BM_ProjTmerc(benchmark::State& state, bool forward)
{
    const char* definition = state.range(0) == 0 ? "+proj=tmerc +lon_0=0 +k=1 +ellps=WGS84"
                                                 : "+proj=tmerc +approx +lon_0=0 +k=1 +ellps=WGS84";
    PJ_CONTEXT* ctx = proj_context_create();
    PJ* pj = proj_create(ctx, definition);
    if (pj == nullptr) {
        state.SkipWithError("PROJ rejected the definition");
        proj_context_destroy(ctx);
        return;
    }
    const Points& input = forward ? Geodetic() : Plane();
    const auto size = static_cast<std::size_t>(sizeof(double));
    const PJ_DIRECTION direction = forward ? PJ_FWD : PJ_INV;
    Points work = input;
    for (auto _ : state) {
        state.PauseTiming();
        work = input;
        state.ResumeTiming();
        proj_trans_generic(pj, direction, work.east.data(), size, kPoints, work.north.data(), size, kPoints, nullptr, 0,
                           0, nullptr, 0, 0);
        benchmark::DoNotOptimize(work.east.data());
        benchmark::ClobberMemory();
    }
    Finish(state, work, forward ? Plane() : Geodetic(), !forward);
    proj_destroy(pj);
    proj_context_destroy(ctx);
}
void BM_ProjTmerc_Forward(benchmark::State& state) { BM_ProjTmerc(state, true); }
void BM_ProjTmerc_Inverse(benchmark::State& state) { BM_ProjTmerc(state, false); }
BENCHMARK(BM_ProjTmerc_Forward)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjTmerc_Inverse)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);

#endif

}  // namespace

BENCHMARK_MAIN();

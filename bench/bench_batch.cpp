// SPDX-License-Identifier: MIT
// The batch interface, CProjection::ExchangeArray, beside PROJ's proj_trans_generic on
// the same arrays of 1,000,000 points (separate x, y, z arrays for both), in the three
// conversions of bench_pipeline:
//   Forward:  geodetic degrees on China-1954 (Krasovsky) to Gauss-Krueger zone 20 with prefix;
//   Inverse:  the same zone back to degrees;
//   Datum:    Gauss zone 20 on China-1954 to UTM zone 50 on WGS-84, three-parameter shift.
// BM_Batch_* take the count of threads as their argument (1, 2, 4, 8, ... and the count
// of cores) and run on a CWorkerPool of that many threads made before the timing, as a
// host converting many arrays keeps one; BM_BatchStarted_* start and join the threads
// in each call instead (ExchangeArray's threads argument), at 8 threads and all cores.
// BM_BatchIsa_* run on one thread with the lane kernels of one instruction set (the
// argument: 0 the point pipeline per tuple, 1 SSE2, 2 AVX2, 3 AVX-512), skipped where the
// processor lacks it.
// The copy of the input into the work arrays is outside the timing for both libraries.
// The counter max_diff_m is the largest distance between the two libraries' results.
#include "BenchConversions.h"
#include "projection/detail/BatchPlan.h"

#include <geoconv/projection/Projection.h>
#include <geoconv/system/WorkerPool.h>

#include <benchmark/benchmark.h>

#if defined(GEOCONV_HAVE_PROJ)
#include <proj.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kPoints = 1000000;
using bench::kDegrees1954;
using bench::kGauss1954;
using bench::kRho;
using bench::kUtm84;

const std::string& ParameterFile()
{
    static const std::string path = [] {
        return bench::WriteParameterFile(std::filesystem::temp_directory_path()
                                         / ("geoconv_bench_batch_" + std::to_string(std::random_device{}()) + ".ini"));
    }();
    return path;
}

struct RemoveParameterFile {
    ~RemoveParameterFile()
    {
        std::error_code ec;
        std::filesystem::remove(ParameterFile(), ec);
    }
};

// Points as separate north, east and height arrays.
struct Points {
    std::vector<double> north, east, height;
};

CProjection MakeProjection(const char* in, const char* out) { return bench::MakeProjection(in, out, ParameterFile()); }

constexpr auto kStride = static_cast<std::ptrdiff_t>(sizeof(double));

Points Convert(const char* in, const char* out, Points p)
{
    CProjection projection = MakeProjection(in, out);
    projection.ExchangeArray(kPoints, p.north.data(), kStride, p.east.data(), kStride, p.height.data(), kStride, 0);
    return p;
}

// Random geodetic points, latitude 20..50 N, longitude 114..120 E, in degrees.
const Points& GeodeticPoints()
{
    static const Points points = [] {
        Points p;
        bench::GenerateGeodeticPoints(kPoints, [&p](double latitude, double longitude) {
            p.north.push_back(latitude);
            p.east.push_back(longitude);
            p.height.push_back(0);
        });
        return p;
    }();
    return points;
}

const Points& PlanePoints()
{
    static const Points points = Convert(kDegrees1954, kGauss1954, GeodeticPoints());
    return points;
}

const Points& DatumPoints()
{
    static const Points points = Convert(kGauss1954, kUtm84, PlanePoints());
    return points;
}

// The batch interface on state.range(0) threads: on a pool made before the timing, as a
// host converting many arrays keeps one, or (pooled false) started and joined by each
// call (ExchangeArray's threads).
void RunBatch(benchmark::State& state, const char* in, const char* out, const Points& source, bool pooled = true)
{
    const auto threads = static_cast<unsigned>(state.range(0));
    CProjection projection = MakeProjection(in, out);
    CWorkerPool pool(pooled ? threads : 1);
    Points work = source;
    for (auto _ : state) {
        state.PauseTiming();
        work = source;
        state.ResumeTiming();
        if (pooled)
            projection.ExchangeArray(kPoints, work.north.data(), kStride, work.east.data(), kStride, work.height.data(),
                                     kStride, pool);
        else
            projection.ExchangeArray(kPoints, work.north.data(), kStride, work.east.data(), kStride, work.height.data(),
                                     kStride, threads);
        benchmark::DoNotOptimize(work.north.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
    state.counters["threads"] = threads;
}

void ThreadCounts(benchmark::internal::Benchmark* b)
{
    const auto cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int n = 1; n < cores; n *= 2) b->Arg(n);
    b->Arg(cores);
}

void BM_Batch_Forward(benchmark::State& state) { RunBatch(state, kDegrees1954, kGauss1954, GeodeticPoints()); }
void BM_Batch_Inverse(benchmark::State& state) { RunBatch(state, kGauss1954, kDegrees1954, PlanePoints()); }
void BM_Batch_Datum(benchmark::State& state) { RunBatch(state, kGauss1954, kUtm84, PlanePoints()); }
BENCHMARK(BM_Batch_Forward)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Batch_Inverse)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Batch_Datum)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);

// The lane kernels of the instruction set state.range(0) on this thread alone.
void RunIsa(benchmark::State& state, const char* in, const char* out, const Points& source)
{
    const auto isa = static_cast<geoconv::batch::Isa>(state.range(0));
    if (!geoconv::batch::IsaAvailable(isa)) {
        state.SkipWithError("the processor lacks this instruction set");
        return;
    }
    CProjection projection = MakeProjection(in, out);
    Points work = source;
    for (auto _ : state) {
        state.PauseTiming();
        work = source;
        state.ResumeTiming();
        geoconv::batch::ExchangeArrayWith(isa, projection, kPoints, work.north.data(), kStride, work.east.data(),
                                          kStride, work.height.data(), kStride, 1u);
        benchmark::DoNotOptimize(work.north.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
}

void BM_BatchIsa_Forward(benchmark::State& state) { RunIsa(state, kDegrees1954, kGauss1954, GeodeticPoints()); }
void BM_BatchIsa_Inverse(benchmark::State& state) { RunIsa(state, kGauss1954, kDegrees1954, PlanePoints()); }
void BM_BatchIsa_Datum(benchmark::State& state) { RunIsa(state, kGauss1954, kUtm84, PlanePoints()); }
BENCHMARK(BM_BatchIsa_Forward)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchIsa_Inverse)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchIsa_Datum)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);
// The same lanes on the accurate transverse Mercator (flag bit 3).
void BM_BatchIsa_AccurateForward(benchmark::State& state)
{
    RunIsa(state, kDegrees1954, bench::kAccurate1954, GeodeticPoints());
}
void BM_BatchIsa_AccurateInverse(benchmark::State& state)
{
    RunIsa(state, bench::kAccurate1954, kDegrees1954, PlanePoints());
}
BENCHMARK(BM_BatchIsa_AccurateForward)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchIsa_AccurateInverse)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);

void StartedThreadCounts(benchmark::internal::Benchmark* b)
{
    const auto cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (cores > 8) b->Arg(8);
    b->Arg(cores);
}

void BM_BatchStarted_Forward(benchmark::State& state)
{
    RunBatch(state, kDegrees1954, kGauss1954, GeodeticPoints(), false);
}
void BM_BatchStarted_Inverse(benchmark::State& state)
{
    RunBatch(state, kGauss1954, kDegrees1954, PlanePoints(), false);
}
void BM_BatchStarted_Datum(benchmark::State& state) { RunBatch(state, kGauss1954, kUtm84, PlanePoints(), false); }
BENCHMARK(BM_BatchStarted_Forward)->Apply(StartedThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchStarted_Inverse)->Apply(StartedThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchStarted_Datum)->Apply(StartedThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);

#if defined(GEOCONV_HAVE_PROJ)

using bench::kProjDatum;
using bench::kProjGauss;

// PROJ's axes: x east, y north; angles in radians (converted outside the timing).
void RunProj(benchmark::State& state, const char* definition, PJ_DIRECTION direction, bool fromDegrees,
             const Points& source, const Points& expected, bool toDegrees)
{
    PJ_CONTEXT* ctx = proj_context_create();
    PJ* pj = proj_create(ctx, definition);
    if (pj == nullptr) {
        state.SkipWithError("PROJ rejected the definition");
        proj_context_destroy(ctx);
        return;
    }
    Points input;
    for (std::size_t i = 0; i < kPoints; ++i) {
        input.east.push_back(fromDegrees ? source.east[i] / kRho : source.east[i]);
        input.north.push_back(fromDegrees ? source.north[i] / kRho : source.north[i]);
        input.height.push_back(source.height[i]);
    }
    const auto size = static_cast<std::size_t>(sizeof(double));
    Points work = input;
    proj_trans_generic(pj, direction, work.east.data(), size, kPoints, work.north.data(), size, kPoints,
                       work.height.data(), size, kPoints, nullptr, 0, 0);
    double maxDiff = 0;
    for (std::size_t i = 0; i < kPoints; ++i) {
        const double north = toDegrees ? work.north[i] * kRho : work.north[i];
        const double east = toDegrees ? work.east[i] * kRho : work.east[i];
        const double scale = toDegrees ? 111000.0 : 1.0;
        maxDiff = std::max(maxDiff, std::hypot((north - expected.north[i]) * scale, (east - expected.east[i]) * scale));
    }
    for (auto _ : state) {
        state.PauseTiming();
        work = input;
        state.ResumeTiming();
        proj_trans_generic(pj, direction, work.east.data(), size, kPoints, work.north.data(), size, kPoints,
                           work.height.data(), size, kPoints, nullptr, 0, 0);
        benchmark::DoNotOptimize(work.east.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
    state.counters["max_diff_m"] = maxDiff;
    proj_destroy(pj);
    proj_context_destroy(ctx);
}

void BM_ProjGeneric_Forward(benchmark::State& state)
{
    RunProj(state, kProjGauss, PJ_FWD, true, GeodeticPoints(), PlanePoints(), false);
}
void BM_ProjGeneric_Inverse(benchmark::State& state)
{
    RunProj(state, kProjGauss, PJ_INV, false, PlanePoints(), GeodeticPoints(), true);
}
void BM_ProjGeneric_Datum(benchmark::State& state)
{
    RunProj(state, kProjDatum, PJ_FWD, false, PlanePoints(), DatumPoints(), false);
}
BENCHMARK(BM_ProjGeneric_Forward)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjGeneric_Inverse)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjGeneric_Datum)->UseRealTime()->Unit(benchmark::kMillisecond);

#endif

}  // namespace

int main(int argc, char** argv)
{
    RemoveParameterFile cleanup;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

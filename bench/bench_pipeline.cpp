// SPDX-License-Identifier: MIT
// The point pipeline, CProjection::Exchange(double*, int), beside PROJ's
// proj_trans_generic on the same conversions of the same points:
//   Forward:  geodetic degrees on China-1954 (Krasovsky) to Gauss-Krueger zone 20 with prefix;
//   Inverse:  the same zone back to degrees;
//   Datum:    Gauss zone 20 on China-1954 to UTM zone 50 on WGS-84, three-parameter shift.
// The forward and inverse also on the accurate transverse Mercator (flag bit 3;
// BM_Geoconv_Accurate*, against the same PROJ tmerc).
// Each benchmark converts a batch of points per iteration; items are points. The
// counter max_diff_m is the largest distance between the two libraries' results.
#include "BenchConversions.h"

#include <geoconv/projection/Projection.h>

#include <benchmark/benchmark.h>

#if defined(GEOCONV_HAVE_PROJ)
#include <proj.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBatch = 10000;  // points per iteration
using bench::kAccurate1954;
using bench::kDegrees1954;
using bench::kGauss1954;
using bench::kRho;
using bench::kUtm84;

#if defined(GEOCONV_HAVE_PROJ)
using bench::kProjDatum;
using bench::kProjGauss;
#endif

// The default parameter file with the three-parameter record of the datum case.
const std::string& ParameterFile()
{
    static const std::string path = [] {
        return bench::WriteParameterFile(std::filesystem::temp_directory_path() / "geoconv_bench_Projection.ini");
    }();
    return path;
}

// Points as (north, east, height) triples.
struct Points {
    std::vector<double> xyz;
};

// Random geodetic points, latitude 20..50 N, longitude 114..120 E, in degrees.
const Points& GeodeticPoints()
{
    static const Points points = [] {
        Points p;
        bench::GenerateGeodeticPoints(kBatch, [&p](double latitude, double longitude) {
            p.xyz.push_back(latitude);
            p.xyz.push_back(longitude);
            p.xyz.push_back(0);
        });
        return p;
    }();
    return points;
}

CProjection MakeProjection(const char* in, const char* out) { return bench::MakeProjection(in, out, ParameterFile()); }

Points Convert(CProjection& projection, const Points& source)
{
    Points p = source;
    for (std::size_t i = 0; i < kBatch; ++i) projection.Exchange(&p.xyz[3 * i], 2);
    return p;
}

// The Gauss plane points of the geodetic points (X north, Y east with prefix).
const Points& PlanePoints()
{
    static const Points points = [] {
        CProjection forward = MakeProjection(kDegrees1954, kGauss1954);
        return Convert(forward, GeodeticPoints());
    }();
    return points;
}

void RunGeoconv(benchmark::State& state, const char* in, const char* out, const Points& source)
{
    CProjection projection = MakeProjection(in, out);
    std::vector<double> work(source.xyz.size());
    for (auto _ : state) {
        std::copy(source.xyz.begin(), source.xyz.end(), work.begin());
        for (std::size_t i = 0; i < kBatch; ++i) projection.Exchange(&work[3 * i], 2);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
}

void BM_Geoconv_Forward(benchmark::State& state) { RunGeoconv(state, kDegrees1954, kGauss1954, GeodeticPoints()); }
void BM_Geoconv_Inverse(benchmark::State& state) { RunGeoconv(state, kGauss1954, kDegrees1954, PlanePoints()); }
void BM_Geoconv_Datum(benchmark::State& state) { RunGeoconv(state, kGauss1954, kUtm84, PlanePoints()); }
void BM_Geoconv_AccurateForward(benchmark::State& state)
{
    RunGeoconv(state, kDegrees1954, kAccurate1954, GeodeticPoints());
}
void BM_Geoconv_AccurateInverse(benchmark::State& state)
{
    RunGeoconv(state, kAccurate1954, kDegrees1954, PlanePoints());
}
BENCHMARK(BM_Geoconv_Forward);
BENCHMARK(BM_Geoconv_Inverse);
BENCHMARK(BM_Geoconv_Datum);
BENCHMARK(BM_Geoconv_AccurateForward);
BENCHMARK(BM_Geoconv_AccurateInverse);

#if defined(GEOCONV_HAVE_PROJ)

// PROJ's axes: x east, y north; angles in radians. fromDegrees: the source is geodetic.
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
    std::vector<double> x(kBatch), y(kBatch), z(kBatch);
    auto load = [&] {
        for (std::size_t i = 0; i < kBatch; ++i) {
            const double* p = &source.xyz[3 * i];
            x[i] = fromDegrees ? p[1] / kRho : p[1];
            y[i] = fromDegrees ? p[0] / kRho : p[0];
            z[i] = p[2];
        }
    };
    const auto size = static_cast<std::size_t>(sizeof(double));
    // Agreement with geoconv's results, in metres (degrees taken at 111 km).
    load();
    proj_trans_generic(pj, direction, x.data(), size, kBatch, y.data(), size, kBatch, z.data(), size, kBatch, nullptr,
                       0, 0);
    double maxDiff = 0;
    for (std::size_t i = 0; i < kBatch; ++i) {
        const double* e = &expected.xyz[3 * i];
        const double north = toDegrees ? y[i] * kRho : y[i], east = toDegrees ? x[i] * kRho : x[i];
        const double scale = toDegrees ? 111000.0 : 1.0;
        maxDiff = std::max(maxDiff, std::hypot((north - e[0]) * scale, (east - e[1]) * scale));
    }
    for (auto _ : state) {
        load();
        proj_trans_generic(pj, direction, x.data(), size, kBatch, y.data(), size, kBatch, z.data(), size, kBatch,
                           nullptr, 0, 0);
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
    state.counters["max_diff_m"] = maxDiff;
    proj_destroy(pj);
    proj_context_destroy(ctx);
}

const Points& DatumPoints()
{
    static const Points points = [] {
        CProjection datum = MakeProjection(kGauss1954, kUtm84);
        return Convert(datum, PlanePoints());
    }();
    return points;
}

void BM_Proj_Forward(benchmark::State& state)
{
    RunProj(state, kProjGauss, PJ_FWD, true, GeodeticPoints(), PlanePoints(), false);
}
void BM_Proj_Inverse(benchmark::State& state)
{
    RunProj(state, kProjGauss, PJ_INV, false, PlanePoints(), GeodeticPoints(), true);
}
void BM_Proj_Datum(benchmark::State& state)
{
    RunProj(state, kProjDatum, PJ_FWD, false, PlanePoints(), DatumPoints(), false);
}
BENCHMARK(BM_Proj_Forward);
BENCHMARK(BM_Proj_Inverse);
BENCHMARK(BM_Proj_Datum);

#endif

}  // namespace

BENCHMARK_MAIN();

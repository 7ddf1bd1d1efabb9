// SPDX-License-Identifier: MIT
// The defined kinds (the EPSG methods) beside PROJ on the same points: for each kind,
// CProjection::ExchangeArray on one thread from geographic degrees on its ellipsoid to
// its plane coordinates and back (the lanes of the widest instruction set), and PROJ's
// proj_trans_generic of the same projection on one thread (radians in, the conversion
// of units outside its timing). 100,000 random points of each kind's area. Rows:
// BM_Defined/<kind>/<0 forward, 1 inverse> and BM_ProjDefined/<kind>/<0, 1>;
// max_diff_m is the largest distance between the two results (the inverse's in metres
// on the ground, about 111 km per degree).
#include <geoconv/projection/Projection.h>

#include <benchmark/benchmark.h>

#if defined(GEOCONV_HAVE_PROJ)
#include <proj.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// The conversion calls take their count from here and not from the vectors, so both arrays of a
// Points must hold this many values.
constexpr std::size_t kPoints = 100000;
constexpr double kRho = 57.29577951308232;     // degrees per radian
constexpr double kMetresPerDegree = 111320.0;  // for the inverse's differences

struct KindCase {
    // Goes into the benchmark's row name only; the argument string uses type. The two differ for
    // Krovak, whose type is KrovakNorth.
    const char* name;
    const char* ellipsoid;  // by value, as the argument string takes it
    const char* type;
    // Must stay one word without spaces, because Conversion joins the fields with spaces.
    // PseudoMercator sets no parameters and gives "-", as the LongLat string does in the same
    // position.
    const char* definition;
    // Has to state the same parameters and ellipsoid as the fields above; a mismatch shows up as a
    // large max_diff_m rather than as an error.
    const char* proj;  // the same projection for PROJ
    // Degrees; each minimum must not exceed its maximum, as uniform_real_distribution requires.
    double lonMin, lonMax, latMin, latMax;
};

// clang-format off
const KindCase kKinds[] = {
    {"TransverseMercator", "a=6378137;rf=298.257222101", "TransverseMercator",
     "lat_0=49,lon_0=-2,k_0=0.9996012717,x_0=400000,y_0=-100000",
     "+proj=tmerc +lat_0=49 +lon_0=-2 +k_0=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=GRS80", -8, 4, 49, 61},
    {"TransverseMercatorSouth", "a=6378137;rf=298.257222101", "TransverseMercatorSouth", "lon_0=29",
     "+proj=tmerc +lon_0=29 +ellps=GRS80 +axis=wsu", 26, 32, -34, -22},
    {"CassiniSoldner", "a=6378137;rf=298.257222101", "CassiniSoldner", "lat_0=10,lon_0=-61",
     "+proj=cass +lat_0=10 +lon_0=-61 +ellps=GRS80", -63, -59, 8, 12},
    {"LambertConic1SP", "a=6378206.4;rf=294.9786982", "LambertConic1SP",
     "lat_0=18,lon_0=-77,k_0=1,x_0=250000,y_0=150000",
     "+proj=lcc +lat_1=18 +lat_0=18 +lon_0=-77 +k_0=1 +x_0=250000 +y_0=150000 +ellps=clrk66", -80, -74, 16, 20},
    {"LambertConic2SP", "a=6378137;rf=298.257222101", "LambertConic2SP",
     "lat_0=46.5,lon_0=3,lat_1=49,lat_2=44,x_0=700000,y_0=6600000",
     "+proj=lcc +lat_0=46.5 +lon_0=3 +lat_1=49 +lat_2=44 +x_0=700000 +y_0=6600000 +ellps=GRS80", -5, 9, 41, 52},
    {"AlbersEqualArea", "a=6378137;rf=298.257222101", "AlbersEqualArea", "lat_0=23,lon_0=-96,lat_1=29.5,lat_2=45.5",
     "+proj=aea +lat_0=23 +lon_0=-96 +lat_1=29.5 +lat_2=45.5 +ellps=GRS80", -125, -65, 20, 50},
    {"MercatorA", "a=6377397.155;rf=299.1528128", "MercatorA", "lon_0=110,k_0=0.997,x_0=3900000,y_0=900000",
     "+proj=merc +lon_0=110 +k=0.997 +x_0=3900000 +y_0=900000 +ellps=bessel", 90, 140, -10, 10},
    {"PseudoMercator", "a=6378137;rf=298.257223563", "PseudoMercator", "-",
     "+proj=webmerc +ellps=WGS84", -180, 180, -85, 85},
    {"LambertAzimuthal", "a=6378137;rf=298.257222101", "LambertAzimuthal",
     "lat_0=52,lon_0=10,x_0=4321000,y_0=3210000",
     "+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +ellps=GRS80", -30, 40, 30, 72},
    {"ObliqueStereographic", "a=6377397.155;rf=299.1528128", "ObliqueStereographic",
     "lat_0=52.1561605555556,lon_0=5.38763888888889,k_0=0.9999079,x_0=155000,y_0=463000",
     "+proj=sterea +lat_0=52.1561605555556 +lon_0=5.38763888888889 +k=0.9999079 +x_0=155000 +y_0=463000 "
     "+ellps=bessel",
     2, 8, 50, 54},
    {"PolarStereographicB", "a=6378137;rf=298.257223563", "PolarStereographicB", "lat_ts=-71,lon_0=70",
     "+proj=stere +lat_0=-90 +lat_ts=-71 +lon_0=70 +ellps=WGS84", -180, 180, -90, -60},
    {"HotineB", "a=6377298.556;rf=300.8017", "HotineB",
     "lat_0=4,lonc=115,alpha=53.3158204722222,gamma=53.1301023611111,k_0=0.99984,x_0=590476.87,y_0=442857.65",
     "+proj=omerc +lat_0=4 +lonc=115 +alpha=53.3158204722222 +gamma=53.1301023611111 +k=0.99984 +x_0=590476.87 "
     "+y_0=442857.65 +a=6377298.556 +rf=300.8017",
     109, 120, 1, 7},
    {"Krovak", "a=6377397.155;rf=299.1528128", "KrovakNorth",
     "lat_0=49.5,lon_0=24.8333333333333,alpha=30.2881397527778,lat_ts=78.5,k_0=0.9999",
     "+proj=krovak +lat_0=49.5 +lon_0=24.8333333333333 +alpha=30.2881397527778 +k=0.9999 +ellps=bessel +axis=enu",
     12, 19, 48, 51},
};
// clang-format on

struct Points {
    std::vector<double> x, y;  // longitude and latitude (degrees), or E and N
};

// Seeds a new generator on each call, so the geoconv and PROJ rows of a kind work on identical
// points without sharing any state. Longitude is drawn before latitude from the one generator;
// swapping the draws would give other points.
Points Geographic(const KindCase& k)
{
    Points p;
    std::mt19937_64 rng(20270102);
    std::uniform_real_distribution<double> lon(k.lonMin, k.lonMax), lat(k.latMin, k.latMax);
    for (std::size_t i = 0; i < kPoints; ++i) {
        p.x.push_back(lon(rng));
        p.y.push_back(lat(rng));
    }
    return p;
}

CProjection Conversion(const KindCase& k, bool forward)
{
    const std::string geographic = std::string(k.ellipsoid) + " LongLat - 1,2 0,0";
    const std::string plane = std::string(k.ellipsoid) + " " + k.type + " " + k.definition + " 1,1 0,0";
    CProjection p;
    p.SetArgv(CString(forward ? geographic : plane), CString(forward ? plane : geographic));
    p.Initial(CString());
    return p;
}

// One untimed conversion, used to make plane input and reference results. ExchangeArray overwrites
// its arrays, so it runs on a copy and the caller's input stays as it was.
Points Ours(const KindCase& k, bool forward, const Points& input)
{
    CProjection p = Conversion(k, forward);
    Points r = input;
    p.ExchangeArray(kPoints, r.x.data(), sizeof(double), r.y.data(), sizeof(double));
    return r;
}

void BM_Defined(benchmark::State& state, const KindCase* k, bool forward)
{
    const Points geographic = Geographic(*k);
    // The inverse starts from geoconv's own forward results, which keeps its plane coordinates
    // inside the kind's area.
    const Points input = forward ? geographic : Ours(*k, true, geographic);
    CProjection p = Conversion(*k, forward);
    Points work = input;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous pass left its results in work; without this refill the next pass would
        // convert output instead of input. The clock is paused so that the copy does not count.
        work = input;
        state.ResumeTiming();
        p.ExchangeArray(kPoints, work.x.data(), sizeof(double), work.y.data(), sizeof(double));
        benchmark::DoNotOptimize(work.x.data());
    }
    // Makes the reported rate points per second: 10 iterations count as 1,000,000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
}

#if defined(GEOCONV_HAVE_PROJ)
// Times PROJ first, then compares the results of its last pass with geoconv's. The context is
// released on both ways out, and after the operation that was created in it.
void BM_ProjDefined(benchmark::State& state, const KindCase* k, bool forward)
{
    PJ_CONTEXT* context = proj_context_create();
    PJ* op = proj_create(context, k->proj);
    if (op == nullptr) {
        state.SkipWithError("PROJ cannot build the projection");
        proj_context_destroy(context);
        return;
    }
    const Points geographic = Geographic(*k);
    // Both libraries invert the same plane coordinates, those of geoconv's forward, so max_diff_m
    // compares the two inverses alone.
    Points input = forward ? geographic : Ours(*k, true, geographic);
    if (forward)
        for (std::size_t i = 0; i < kPoints; ++i) {
            // PROJ expects radians here: a longitude of -2 degrees becomes about -0.0349. Only
            // input changes; geographic stays in degrees for the call of Ours below.
            input.x[i] /= kRho;
            input.y[i] /= kRho;
        }
    Points work = input;
    const auto stride = sizeof(double);
    for (auto _ : state) {
        state.PauseTiming();
        work = input;
        state.ResumeTiming();
        // Strides are in bytes. The null height and time arrays with a count of 0 leave those two
        // coordinates out.
        proj_trans_generic(op, forward ? PJ_FWD : PJ_INV, work.x.data(), stride, kPoints, work.y.data(), stride,
                           kPoints, nullptr, 0, 0, nullptr, 0, 0);
        benchmark::DoNotOptimize(work.x.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
    // Here work still holds the output of the last timed pass. Ours needs degrees for the forward,
    // hence geographic and not the radians in input; for the inverse, input is already in plane
    // units.
    const Points ours = Ours(*k, forward, forward ? geographic : input);
    double worst = 0;
    for (std::size_t i = 0; i < kPoints; ++i) {
        // For the inverse, PROJ's radians go to degrees and then to metres, while geoconv's
        // degrees need the second factor only. A difference of 1e-9 radians thus counts as about
        // 0.0064 m. Both axes use the same factor.
        const double scale = forward ? 1.0 : kRho * kMetresPerDegree;
        worst = std::max(worst, std::hypot(work.x[i] * scale - ours.x[i] * (forward ? 1.0 : kMetresPerDegree),
                                           work.y[i] * scale - ours.y[i] * (forward ? 1.0 : kMetresPerDegree)));
    }
    state.counters["max_diff_m"] = worst;
    proj_destroy(op);
    proj_context_destroy(context);
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    // Registration has to come before RunSpecifiedBenchmarks, which runs what is registered by
    // then. The benchmarks keep the address of k, which stays valid because kKinds has static
    // storage.
    for (const KindCase& k : kKinds)
        for (int forward = 1; forward >= 0; --forward) {
            // The suffix is the opposite of the flag: forward = 1 gives "Krovak/0" and forward = 0
            // gives "Krovak/1".
            const std::string suffix = std::string(k.name) + "/" + (forward ? "0" : "1");
            benchmark::RegisterBenchmark(("BM_Defined/" + suffix).c_str(), BM_Defined, &k, forward != 0)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
#if defined(GEOCONV_HAVE_PROJ)
            benchmark::RegisterBenchmark(("BM_ProjDefined/" + suffix).c_str(), BM_ProjDefined, &k, forward != 0)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
#endif
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

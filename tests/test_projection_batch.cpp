// SPDX-License-Identifier: MIT
// The batch interface CProjection::ExchangeArray against the point pipeline
// Exchange(double*, int) on each tuple, bit for bit: over a table of side pairs (every
// unit, axis order, zone rule, north and east rule, Gauss, UTM, Lambert, Mercator, every
// datum type), with each instruction set this processor runs, on interleaved, separate
// and reversed arrays, with and without heights, for counts of 0, 1, odd and large, on
// one and on several threads; and the layouts with overlapping values.
#include <geoconv/projection/Projection.h>
#include <geoconv/system/WorkerPool.h>

#include "projection/detail/BatchPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using geoconv::batch::Isa;

struct Shape {
    double a, invF;
};
constexpr Shape kKrasovsky = {6378245, 298.3};
constexpr Shape kWgs84 = {6378137, 298.257223563};

struct Record {
    std::int32_t type;
    double v[7];
};
constexpr Record kNoRecord = {0, {0, 0, 0, 0, 0, 0, 0}};
constexpr Record kShift = {1, {-100, -248, 259, 0, 0, 0, 0}};
constexpr Record kSimilarity = {2, {23.57, -140.95, -79.8, 0.1, -0.35, -0.79, -0.00000022}};
constexpr Record kMolodensky = {3, {-100, -248, 259, 0, 0, 0, 0}};
constexpr Record kDifferential = {4, {23.57, -140.95, -79.8, 0.1, -0.35, -0.79, -0.00000022}};
constexpr Record kFirstOrder = {5, {23.57, -140.95, -79.8, 0.1, -0.35, -0.79, -0.00000022}};
constexpr Record kArcWeighted = {6, {-100, -248, 259, 0.1, -0.35, -0.79, 0.0000002}};

// A side pair: argument strings, east and north rules, the output ellipsoid (another
// name than the input's when a record is given) and the record.
struct PairCase {
    const char* what;
    const char* in;
    const char* out;
    int eastRule, northRule;
    Record record;
    bool lanes;  // the kernels follow it (else all per tuple)
};

// clang-format off
const PairCase kPairs[] = {
    {"degrees to Gauss zone 20 with prefix", "A Gauss 6,20,0,2 2,2", "A Gauss 6,20,0,2 2,1", 0, 0, kNoRecord, true},
    {"Gauss zone 20 to degrees", "A Gauss 6,20,0,2 2,1", "A Gauss 6,20,0,2 2,2", 0, 0, kNoRecord, true},
    {"packed DMS to automatic 6-degree Gauss", "A Gauss 6,-1,0,2 2,0", "A Gauss 6,-1,0,2 2,1", 0, 0, kNoRecord, true},
    {"automatic Gauss with prefix to packed DMS", "A Gauss 6,-1,0,2 2,1", "A Gauss 6,-1,0,2 2,0", 0, 0, kNoRecord, true},
    {"radians east first to 3-degree Gauss km", "A Gauss 3,-1,0,2 0,7", "A Gauss 3,-1,0,2 1,3", 0, 0, kNoRecord, true},
    {"3-degree Gauss km to radians", "A Gauss 3,-1,0,2 1,3", "A Gauss 3,-1,0,2 0,7", 0, 0, kNoRecord, true},
    {"UTM automatic to Gauss fixed, no prefix", "A UTM 6,-1,0,2 2,1", "A Gauss 6,20,0,0 2,1", 0, 0, kNoRecord, true},
    {"degrees to UTM zone 50", "A UTM 6,50,0,0 2,2", "A UTM 6,50,0,0 2,1", 0, 0, kNoRecord, true},
    {"degrees to automatic UTM with prefix", "A UTM 6,-1,0,2 2,2", "A UTM 6,-1,0,2 2,1", 0, 0, kNoRecord, true},
    {"3-degree UTM zone 40 to 3-degree UTM auto", "A UTM 3,40,0,2 2,1", "A UTM 3,-1,0,2 2,1", 0, 0, kNoRecord, true},
    {"mirror rules both ways", "A Gauss 6,-1,0,2 2,1", "A Gauss 6,20,0,2 2,1", 1, 1, kNoRecord, true},
    {"mirror rules from degrees", "A Gauss 6,20,0,2 2,2", "A Gauss 6,-1,0,2 2,1", 1, 1, kNoRecord, true},
    {"plain rules (2) from degrees", "A Gauss 6,20,0,2 2,2", "A Gauss 6,20,0,2 2,1", 2, 2, kNoRecord, true},
    {"plain rules (2) to degrees", "A UTM 6,-1,0,2 2,1", "A UTM 6,-1,0,2 2,2", 2, 2, kNoRecord, true},
    {"custom meridian both sides", "A Gauss 6,-1,1173000 2,1", "A UTM 6,-1,1203000 0,1", 0, 0, kNoRecord, true},
    {"custom meridian, mirror rules", "A UTM 6,-1,1173000 2,2", "A Gauss 6,-1,1203000 2,1", 1, 1, kNoRecord, true},
    {"UTM zone 33 south from degrees", "A UTM 6,33,0,4 2,2", "A UTM 6,33,0,4 2,1", 0, 0, kNoRecord, true},
    {"automatic UTM south with prefix to degrees", "A UTM 6,-1,0,6 2,1", "A UTM 6,-1,0,6 0,2", 0, 0, kNoRecord, true},
    {"southern custom meridian, mirror rules", "A Gauss 6,-1,1173000,5 2,1", "A Gauss 6,-1,1203000,5 2,1", 1, 1,
     kNoRecord, true},
    {"zone width 4 with a zone", "A Gauss 4,20,0,2 2,2", "A Gauss 4,20,0,2 2,1", 0, 0, kNoRecord, true},
    {"zone width 4 automatic", "A Gauss 4,-1,0,2 2,1", "A Gauss 4,-1,0,2 2,2", 0, 0, kNoRecord, true},
    {"geodetic to geodetic only", "A Gauss 6,20,0,2 0,0", "A Gauss 6,20,0,2 2,7", 0, 0, kNoRecord, true},
    {"Mercator plane sides (no kernel)", "A Mercator 0 2,1", "A Mercator 0 2,1", 0, 0, kNoRecord, true},
    {"Lambert plane to degrees", "A Taper 117,25,47,0 2,1", "A Gauss 6,20,0,2 2,2", 0, 0, kNoRecord, true},
    {"degrees to Lambert plane", "A Gauss 6,20,0,2 2,2", "A Taper 117,25,47,0 2,1", 0, 0, kNoRecord, true},
    {"Lambert degrees to Gauss (Lambert kernel as source)", "A Taper 117,25,47,0 2,2", "B Gauss 6,20,0,2 2,1", 0, 0,
     kShift, true},
    {"names differ, no record", "A Gauss 6,20,0,2 2,1", "B UTM 6,50,0,0 2,1", 0, 0, kNoRecord, true},
    {"Gauss to UTM 50, three-parameter shift", "A Gauss 6,20,0,2 2,1", "B UTM 6,50,0,0 2,1", 0, 0, kShift, true},
    {"degrees to auto Gauss, seven parameters", "A Gauss 6,20,0,2 2,2", "B Gauss 6,-1,0,2 2,1", 0, 0, kSimilarity, true},
    {"shift to a Mercator side (X, Y out)", "A Gauss 6,20,0,2 2,1", "B Mercator 0 2,1", 0, 0, kShift, true},
    {"Molodensky", "A Gauss 6,20,0,2 2,1", "B UTM 6,50,0,0 2,1", 0, 0, kMolodensky, true},
    {"seven-parameter differential", "A Gauss 6,20,0,2 2,2", "B Gauss 6,20,0,2 2,1", 0, 0, kDifferential, true},
    {"differential to first order", "A Gauss 6,20,0,2 2,1", "B Gauss 6,20,0,2 2,2", 0, 0, kFirstOrder, true},
    {"arc weighted", "A Gauss 6,20,0,2 2,1", "B Gauss 6,20,0,2 2,1", 0, 0, kArcWeighted, true},
    // Flag bit 3: the accurate transverse Mercator in place of the Gauss-Krueger series.
    {"degrees to accurate Gauss zone 20 with prefix", "A Gauss 6,20,0,10 2,2", "A Gauss 6,20,0,10 2,1", 0, 0,
     kNoRecord, true},
    {"accurate Gauss zone 20 to degrees", "A Gauss 6,20,0,10 2,1", "A Gauss 6,20,0,10 2,2", 0, 0, kNoRecord, true},
    {"packed DMS to automatic accurate UTM south", "A UTM 6,-1,0,14 2,0", "A UTM 6,-1,0,14 2,1", 0, 0, kNoRecord,
     true},
    {"accurate 3-degree UTM km to radians", "A UTM 3,-1,0,10 1,3", "A UTM 3,-1,0,10 0,7", 0, 0, kNoRecord, true},
    {"accurate custom meridians, mirror rules", "A Gauss 6,-1,1173000,9 2,1", "A UTM 6,-1,1203000,9 0,1", 1, 1,
     kNoRecord, true},
    {"accurate to Gauss-Krueger, plain rules", "A UTM 6,50,0,8 2,1", "A Gauss 6,20,0,2 2,1", 2, 2, kNoRecord, true},
    {"Gauss-Krueger to accurate UTM 50, shift", "A Gauss 6,20,0,2 2,1", "B UTM 6,50,0,8 2,1", 0, 0, kShift, true},
    {"accurate UTM to Gauss-Krueger, Molodensky", "A UTM 6,50,0,8 2,1", "B Gauss 6,20,0,2 2,1", 0, 0, kMolodensky,
     true},
};
// clang-format on

// The conversion of a pair: A on Krasovsky, B on WGS-84, the record on the input kernel.
CProjection MakeProjection(const PairCase& c, const char* in, const char* out, Shape a = kKrasovsky, Shape b = kWgs84)
{
    CProjection p;
    p.SetArgv(in, out);
    p.SetEarch(c.eastRule, c.northRule);
    p.Initial(a.a, 1 / a.invF);
    if (p.m_ParameterOut.m_strEllipsoid != p.m_ParameterIn.m_strEllipsoid) {
        p.m_GaussOut.Initial(b.a, 1 / b.invF);
        p.m_LambertOut.Initial(b.a, 1 / b.invF);
    }
    for (CEllipsoid* e : {static_cast<CEllipsoid*>(&p.m_GaussIn), static_cast<CEllipsoid*>(&p.m_LambertIn)}) {
        e->m_Conversion.m_nType = c.record.type;
        for (int i = 0; i < 7; ++i) e->m_Conversion.m_dParameter[i] = c.record.v[i];
    }
    return p;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Tuples in the input side's terms: random points of the globe and around the zones
// (converted from degrees by the per-tuple pipeline), then hostile values as they are.
std::vector<double> Inputs(const PairCase& c, std::size_t count)
{
    // A geodetic side in degrees, north first, on the input side's ellipsoid name.
    std::string degrees = std::string(c.in).substr(0, 1) + " Gauss 6,-1,0,2 2,2";
    CProjection toInput = MakeProjection(c, degrees.c_str(), c.in);
    toInput.m_ParameterOut.m_strEllipsoid = toInput.m_ParameterIn.m_strEllipsoid;  // no datum step
    std::mt19937_64 rng(20261223);
    std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180), near(110, 125), mid(20, 50);
    const double hostile[][2] = {{kNaN, 1},       {1, kNaN},         {kInf, 0},    {0, -kInf},
                                 {0, 0},          {-0.0, -0.0},      {90, 0},      {-90, 180},
                                 {1e300, 1e300},  {-1e18, 3e15},     {7.99, 8.01}, {1e-310, -1e-310},
                                 {3.4e6, 2.05e7}, {-3.4e6, -2.05e7}, {1e7, 6e7},   {458.123, 12345}};
    std::vector<double> v;
    for (std::size_t i = 0; i < count; ++i) {
        double p[3] = {0, 0, 0};
        const std::size_t h = i % 97;
        if (h < sizeof hostile / sizeof hostile[0] && i > 40) {
            p[0] = hostile[h][0];
            p[1] = hostile[h][1];
        } else {
            p[0] = i % 3 == 0 ? lat(rng) : mid(rng);
            p[1] = i % 3 == 0 ? lon(rng) : near(rng);
            toInput.Exchange(p, 2);
        }
        v.push_back(p[0]);
        v.push_back(p[1]);
        v.push_back(static_cast<double>(i % 7) * 100.5 - 50);  // heights
    }
    return v;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Where the arrays of one call come from.
enum class Layout { InterleavedXYZ, InterleavedXY, Separate, Reversed };

// ExchangeArray with isa on tuples (x, y, h) laid out by layout; back as triples.
std::vector<double> RunBatch(Isa isa, CProjection& p, const std::vector<double>& tuples, Layout layout,
                             unsigned threads)
{
    const std::size_t n = tuples.size() / 3;
    std::vector<double> result = tuples;
    // Room for one tuple more: with no tuples, data() is then no null pointer that the
    // offsets of y and z would be added to.
    result.reserve(result.size() + 3);
    const auto d = static_cast<std::ptrdiff_t>(sizeof(double));
    switch (layout) {
    case Layout::InterleavedXYZ:
        geoconv::batch::ExchangeArrayWith(isa, p, n, result.data(), 3 * d, result.data() + 1, 3 * d, result.data() + 2,
                                          3 * d, threads);
        break;
    case Layout::InterleavedXY: {
        std::vector<double> xy(2 * n + 1);  // one double of offset: any alignment
        for (std::size_t i = 0; i < n; ++i) {
            xy[1 + 2 * i] = tuples[3 * i];
            xy[2 + 2 * i] = tuples[3 * i + 1];
        }
        geoconv::batch::ExchangeArrayWith(isa, p, n, xy.data() + 1, 2 * d, xy.data() + 2, 2 * d, nullptr, 0, threads);
        for (std::size_t i = 0; i < n; ++i) {
            result[3 * i] = xy[1 + 2 * i];
            result[3 * i + 1] = xy[2 + 2 * i];
        }
        break;
    }
    case Layout::Separate:
    case Layout::Reversed: {
        std::vector<double> x(n + 1), y(n + 1), z(n + 1);
        for (std::size_t i = 0; i < n; ++i) {
            x[i] = tuples[3 * i];
            y[i] = tuples[3 * i + 1];
            z[i] = tuples[3 * i + 2];
        }
        if (layout == Layout::Separate) {
            geoconv::batch::ExchangeArrayWith(isa, p, n, x.data(), d, y.data(), d, z.data(), d, threads);
        } else {
            // Tuple i at the end minus i: negative strides from the last values.
            std::vector<double> xr(x.rbegin() + 1, x.rend()), yr(y.rbegin() + 1, y.rend()),
                zr(z.rbegin() + 1, z.rend());
            if (n > 0)
                geoconv::batch::ExchangeArrayWith(isa, p, n, &xr[n - 1], -d, &yr[n - 1], -d, &zr[n - 1], -d, threads);
            for (std::size_t i = 0; i < n; ++i) {
                x[i] = xr[n - 1 - i];
                y[i] = yr[n - 1 - i];
                z[i] = zr[n - 1 - i];
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            result[3 * i] = x[i];
            result[3 * i + 1] = y[i];
            result[3 * i + 2] = z[i];
        }
        break;
    }
    }
    return result;
}

// The point pipeline on each tuple (heights as 0 without them, and left as they were).
std::vector<double> RunPerTuple(CProjection& p, const std::vector<double>& tuples, bool heights)
{
    std::vector<double> result = tuples;
    for (std::size_t i = 0; i < tuples.size() / 3; ++i) {
        double t[3] = {tuples[3 * i], tuples[3 * i + 1], heights ? tuples[3 * i + 2] : 0.0};
        p.Exchange(t, heights ? 3 : 2);
        result[3 * i] = t[0];
        result[3 * i + 1] = t[1];
        if (heights) result[3 * i + 2] = t[2];
    }
    return result;
}

std::vector<Isa> Isas()
{
    std::vector<Isa> isas;
    for (Isa isa : {Isa::PerTuple, Isa::Sse2, Isa::Avx2, Isa::Avx512})
        if (geoconv::batch::IsaAvailable(isa)) isas.push_back(isa);
    return isas;
}

const char* IsaName(Isa isa)
{
    switch (isa) {
    case Isa::Avx512: return "AVX-512";
    case Isa::Avx2: return "AVX2";
    case Isa::Sse2: return "SSE2";
    default: return "per tuple";
    }
}

// The first tuple whose values differ in any bit, or -1.
long FirstDifference(const std::vector<double>& a, const std::vector<double>& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameBits(a[i], b[i])) return static_cast<long>(i / 3);
    return -1;
}

// The bit-for-bit tests run the kernels of every instruction set this processor has
// (asked of the processor here, not of the library), and the widest is the default.
TEST(ProjectionBatch, EveryInstructionSetOfTheProcessorIsTested)
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    const bool avx2 = __builtin_cpu_supports("avx2") != 0;
    const bool avx512 = __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512dq") != 0;
    EXPECT_TRUE(geoconv::batch::IsaAvailable(Isa::Sse2));
    EXPECT_EQ(geoconv::batch::IsaAvailable(Isa::Avx2), avx2);
    EXPECT_EQ(geoconv::batch::IsaAvailable(Isa::Avx512), avx512);
    EXPECT_EQ(geoconv::batch::BestIsa(), avx512 ? Isa::Avx512 : avx2 ? Isa::Avx2 : Isa::Sse2);
#else
    EXPECT_EQ(geoconv::batch::BestIsa(), Isa::PerTuple);
#endif
}

TEST(ProjectionBatch, EqualsThePointPipelineBitForBit)
{
    const Layout layouts[] = {Layout::InterleavedXYZ, Layout::InterleavedXY, Layout::Separate, Layout::Reversed};
    for (const PairCase& c : kPairs) {
        const std::vector<double> tuples = Inputs(c, 1001);
        CProjection reference = MakeProjection(c, c.in, c.out);
        const std::vector<double> withHeights = RunPerTuple(reference, tuples, true);
        const std::vector<double> withoutHeights = RunPerTuple(reference, tuples, false);
        for (Isa isa : Isas()) {
            for (Layout layout : layouts) {
                for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{1001}}) {
                    const std::vector<double> part(tuples.begin(), tuples.begin() + static_cast<long>(3 * count));
                    CProjection p = MakeProjection(c, c.in, c.out);
                    const std::vector<double> got = RunBatch(isa, p, part, layout, 1);
                    const std::vector<double>& all = layout == Layout::InterleavedXY ? withoutHeights : withHeights;
                    const std::vector<double> expected(all.begin(), all.begin() + static_cast<long>(3 * count));
                    const long at = FirstDifference(got, expected);
                    EXPECT_EQ(at, -1) << c.what << ", " << IsaName(isa) << ", layout " << static_cast<int>(layout)
                                      << ", count " << count << ": tuple " << at << " ("
                                      << (at >= 0 ? tuples[3 * at] : 0) << ", " << (at >= 0 ? tuples[3 * at + 1] : 0)
                                      << ") gives " << (at >= 0 ? got[3 * at] : 0) << ", "
                                      << (at >= 0 ? got[3 * at + 1] : 0) << " instead of "
                                      << (at >= 0 ? expected[3 * at] : 0) << ", "
                                      << (at >= 0 ? expected[3 * at + 1] : 0);
                }
            }
        }
    }
}

// Flat shapes, whose footpoint or geocentric latitude the point pipeline takes by
// bisection (flattenings from about 1/4 and 1/5), and one just inside both iterations.
TEST(ProjectionBatch, FlatShapesAsThePointPipeline)
{
    const Shape shapes[] = {{6378137, 1 / 0.15}, {6378137, 1 / 0.21}, {6378137, 1 / 0.3}, {6378137, 1 / 0.6}};
    for (const PairCase& c : kPairs) {
        if (!c.lanes) continue;
        for (const Shape& shape : shapes) {
            const std::vector<double> tuples = Inputs(c, 203);
            CProjection reference = MakeProjection(c, c.in, c.out, shape, shape);
            const std::vector<double> expected = RunPerTuple(reference, tuples, true);
            for (Isa isa : Isas()) {
                CProjection p = MakeProjection(c, c.in, c.out, shape, shape);
                const std::vector<double> got = RunBatch(isa, p, tuples, Layout::Separate, 1);
                EXPECT_EQ(FirstDifference(got, expected), -1)
                    << c.what << ", f = " << 1 / shape.invF << ", " << IsaName(isa);
            }
        }
    }
}

// A host changes the public fields of one conversion object between calls, with no
// Initial or SetArgv: each call, per tuple and in lanes, follows the fields as they are
// then (the sides are compiled from them), and each change shows in the results.
TEST(ProjectionBatch, FieldsChangedBetweenCallsAreFollowed)
{
    const PairCase c = {"degrees to Gauss", "A Gauss 6,20,0,2 2,2", "A Gauss 6,20,0,2 2,1", 0, 0, kNoRecord, true};
    const std::vector<double> tuples = Inputs(c, 203);
    struct Edit {
        const char* what;
        void (*apply)(CProjection&);
    };
    // clang-format off
    const Edit edits[] = {
        {"as set up", [](CProjection&) {}},
        {"output zone 21", [](CProjection& p) { p.m_ParameterOut.m_nZone = 21; }},
        {"no zone prefix", [](CProjection& p) { p.m_ParameterOut.m_nFlags = 0; }},
        {"east rule 1", [](CProjection& p) { p.m_nEarchY = 1; }},
        {"north rule 1", [](CProjection& p) { p.m_nEarchX = 1; }},
        {"southern false northing", [](CProjection& p) { p.m_ParameterOut.m_nFlags = CProjectionParameter::flagSouth; }},
        {"UTM, scale 0.9996", [](CProjection& p) {
             p.m_ParameterOut.m_nProjectionType = CProjectionParameter::typeUTM;
             p.m_ParameterOut.m_dScaleFactor = 0.9996;
             p.m_ParameterOut.m_nZone = 50;
         }},
        {"scale 0.9", [](CProjection& p) { p.m_ParameterOut.m_dScaleFactor = 0.9; }},
        {"automatic 3-degree zones", [](CProjection& p) {
             p.m_ParameterOut.m_nZoneWidth = 3;
             p.m_ParameterOut.m_nZone = -1;
             p.m_ParameterOut.m_nFlags = CProjectionParameter::flagWithZone;
         }},
        {"custom central meridian 117", [](CProjection& p) {
             p.m_ParameterOut.m_nFlags = CProjectionParameter::flagCustomCenterLongitude;
             p.m_ParameterOut.m_dCustomCenterLongitude = 117;
         }},
        {"kilometres, north first", [](CProjection& p) {
             p.m_ParameterOut.m_nUnit = CProjectionParameter::unitKilometres;
             p.m_ParameterOut.m_nAxisOrder = CProjectionParameter::axisNorthFirst;
         }},
        {"input east first", [](CProjection& p) { p.m_ParameterIn.m_nAxisOrder = CProjectionParameter::axisEastFirst; }},
    };
    // clang-format on
    for (Isa isa : Isas()) {
        CProjection p = MakeProjection(c, c.in, c.out);
        std::vector<double> before;
        for (const Edit& edit : edits) {
            edit.apply(p);
            const std::vector<double> expected = RunPerTuple(p, tuples, true);
            const std::vector<double> got = RunBatch(isa, p, tuples, Layout::Separate, 1);
            EXPECT_EQ(FirstDifference(got, expected), -1) << edit.what << ", " << IsaName(isa);
            if (!before.empty()) {
                EXPECT_NE(FirstDifference(expected, before), -1) << edit.what << " changed nothing";
            }
            before = expected;
        }
    }
}

// The kernels follow every pair of sides themselves (the plan of the call runs the lanes).
TEST(ProjectionBatch, TheKernelsServeTheCommonSides)
{
    for (const PairCase& c : kPairs) {
        CProjection p = MakeProjection(c, c.in, c.out);
        EXPECT_EQ(geoconv::batch::ServedByLanes(p), c.lanes) << c.what;
    }
}

TEST(ProjectionBatch, ThreadsGiveTheSameResults)
{
    const std::size_t count = 70001;
    for (const PairCase& c : kPairs) {
        if (std::string(c.what).find("zone 20") == std::string::npos && c.record.type == 0)
            continue;  // the datum routes and the zone-20 pairs
        const std::vector<double> tuples = Inputs(c, count);
        CProjection reference = MakeProjection(c, c.in, c.out);
        const std::vector<double> expected = RunPerTuple(reference, tuples, true);
        const auto d = static_cast<std::ptrdiff_t>(sizeof(double));
        for (unsigned threads : {1u, 2u, 3u, 8u, 0u}) {
            CProjection p = MakeProjection(c, c.in, c.out);
            std::vector<double> got = tuples;
            EXPECT_EQ(p.ExchangeArray(count, got.data(), 3 * d, got.data() + 1, 3 * d, got.data() + 2, 3 * d, threads),
                      count);
            EXPECT_EQ(FirstDifference(got, expected), -1) << c.what << ", " << threads << " threads";
        }
        // A pool serves call after call, arrays of one slice and of many.
        for (unsigned threads : {1u, 3u, 0u}) {
            CWorkerPool pool(threads);
            CProjection p = MakeProjection(c, c.in, c.out);
            for (std::size_t part : {count, std::size_t{5}, count / 2}) {
                std::vector<double> got(tuples.begin(), tuples.begin() + static_cast<long>(3 * part));
                EXPECT_EQ(p.ExchangeArray(part, got.data(), 3 * d, got.data() + 1, 3 * d, got.data() + 2, 3 * d, pool),
                          part);
                const std::vector<double> want(expected.begin(), expected.begin() + static_cast<long>(3 * part));
                EXPECT_EQ(FirstDifference(got, want), -1) << c.what << ", pool of " << threads << ", " << part;
            }
        }
    }
}

// Values of different tuples in the same memory (stride 0, a stride shorter than a
// double): the tuples go one after the other, as a loop over Exchange would take them.
// Missing arrays convert nothing.
TEST(ProjectionBatch, OverlappingAndMissingArrays)
{
    const PairCase& c = kPairs[0];
    CProjection reference = MakeProjection(c, c.in, c.out);
    CProjection p = MakeProjection(c, c.in, c.out);

    double same[2] = {30, 117};
    double expected[3] = {30, 117, 0};
    for (int i = 0; i < 5; ++i) reference.Exchange(expected, 2);
    EXPECT_EQ(p.ExchangeArray(5, &same[0], 0, &same[1], 0, nullptr, 0, 4), 5u);
    EXPECT_TRUE(SameBits(same[0], expected[0]) && SameBits(same[1], expected[1]));

    // x of tuple i + 1 is y of tuple i; then x and y of one tuple swap places with the
    // next tuple's through unequal strides.
    double chain[6] = {30, 117, 31, 118, 32, 119};
    double loop[6] = {30, 117, 31, 118, 32, 119};
    for (int i = 0; i < 5; ++i) {
        double t[3] = {loop[i], loop[i + 1], 0};
        reference.Exchange(t, 2);
        loop[i] = t[0];
        loop[i + 1] = t[1];
    }
    const auto d = static_cast<std::ptrdiff_t>(sizeof(double));
    EXPECT_EQ(p.ExchangeArray(5, &chain[0], d, &chain[1], d), 5u);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(SameBits(chain[i], loop[i])) << i;

    double mixed[6] = {30, 117, 31, 118, 32, 119};
    double mixedLoop[6] = {30, 117, 31, 118, 32, 119};
    for (int i = 0; i < 2; ++i) {
        double t[3] = {mixedLoop[i], mixedLoop[2 * i + 1], 0};
        reference.Exchange(t, 2);
        mixedLoop[i] = t[0];
        mixedLoop[2 * i + 1] = t[1];
    }
    EXPECT_EQ(p.ExchangeArray(2, &mixed[0], d, &mixed[1], 2 * d), 2u);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(SameBits(mixed[i], mixedLoop[i])) << i;

    // Strides of 4 bytes: each tuple's values overlap the next one's, at odd addresses.
    unsigned char bytes[64], bytesLoop[64];
    for (int i = 0; i < 64; ++i) bytes[i] = bytesLoop[i] = static_cast<unsigned char>(i * 37 + 11);
    for (int i = 0; i < 3; ++i) {
        double t[3] = {0, 0, 0};
        std::memcpy(&t[0], bytesLoop + 1 + 4 * i, sizeof(double));
        std::memcpy(&t[1], bytesLoop + 21 + 4 * i, sizeof(double));
        reference.Exchange(t, 2);
        std::memcpy(bytesLoop + 1 + 4 * i, &t[0], sizeof(double));
        std::memcpy(bytesLoop + 21 + 4 * i, &t[1], sizeof(double));
    }
    EXPECT_EQ(p.ExchangeArray(3, reinterpret_cast<double*>(bytes + 1), 4, reinterpret_cast<double*>(bytes + 21), 4),
              3u);
    EXPECT_EQ(std::memcmp(bytes, bytesLoop, sizeof bytes), 0);

    double x = 30;
    EXPECT_EQ(p.ExchangeArray(1, &x, d, nullptr, d), 0u);
    EXPECT_EQ(p.ExchangeArray(1, nullptr, d, &x, d), 0u);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(p.ExchangeArray(0, &x, d, &x, d), 0u);
}

}  // namespace

// SPDX-License-Identifier: MIT
// Conversions between sides of defined kinds (the EPSG methods, geographic coordinates
// on their own ellipsoids): the batch lanes of every instruction set against the point
// pipeline bit for bit, with and without heights, over a table of side pairs; round
// trips; the archive and argument string keep a definition; the refusals of Initial and
// the NaN of a conversion that was never built.
#include <geoconv/platform/Archive.h>
#include <geoconv/platform/File.h>
#include <geoconv/projection/ArgvShorthand.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/projection/SideCheck.h>

#include "projection/detail/BatchPlan.h"

#include "TempIni.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using geoconv::batch::Isa;

// Argument strings for two sides are built from a table, turned into a CProjection by Conversion,
// and fed with pseudo-random points of the case's domain. Converting those points one at a time
// gives the reference, against which the array conversion is compared for each instruction set the
// machine has. The forward results serve as input for the inverse, so the inverse gets points that
// lie on the projection. The later tests use the same string builders for parsing, archiving,
// refusals, older sides, units, point checks and statements inside data files.
constexpr const char* kGrs80 = "a=6378137;rf=298.257222101";

// A side pair with the domain of its geographic side (degrees).
struct RouteCase {
    const char* what;
    std::string in, out;
    // The bounds apply to the geographic side, here the input. The reverse direction needs none of
    // its own, as its points come from converting these forward.
    double lonMin, lonMax, latMin, latMax;
};

// The result has five parts separated by spaces: ellipsoid, kind, definition, and two closing
// groups. A definition must therefore hold no spaces; its keys are joined by commas. The default
// pm=0 fills the third place when a case has nothing to define.
std::string LongLat(const std::string& ellipsoid, const std::string& definition = "pm=0")
{
    return ellipsoid + " LongLat " + definition + " 1,2 0,0";
}

// The same five parts as LongLat, but the fourth is 1,1 where the geographic side has 1,2. A kind
// without keys passes "-" to keep the third place filled, as the pseudo-Mercator row does.
std::string Projected(const std::string& ellipsoid, const char* type, const std::string& definition)
{
    return ellipsoid + " " + type + " " + definition + " 1,1 0,0";
}

// Pairs from geographic coordinates to a kind (the reverse pair is tested too).
std::vector<RouteCase> Cases()
{
    // Used by two rows: once as it stands, and once with towgs84 appended, so the same grid is run
    // with and without a datum shift.
    const std::string tm = "lat_0=49,lon_0=-2,k_0=0.9996012717,x_0=400000,y_0=-100000";
    // Ellipsoids are spelled out by axis and inverse flattening, so these cases can be initialised
    // without a parameter file.
    const std::string airy = "a=6377563.396;rf=299.3249646";
    const std::string bessel = "a=6377397.155;rf=299.1528128";
    const std::string everest = "a=6377298.556;rf=300.8017";
    const std::string clarke66 = "a=6378206.4;rf=294.9786982";
    const std::string clarke58 = "a=6378293.645208759;rf=294.2606763692606";
    const std::string clarke80 = "a=6378301;rf=293.465";
    // Apart from the two rows named as shifts, both sides of a row have the same ellipsoid and no
    // towgs84, so a difference there comes from the projection itself. A new row is picked up by
    // both the lane test and the round trip test, so its bounds must stay where the projection can
    // be inverted to the round trip's tolerance.
    return {
        {"transverse Mercator, false origin", LongLat(kGrs80), Projected(kGrs80, "TransverseMercator", tm), -8, 4, 48,
         62},
        {"transverse Mercator in feet", LongLat(kGrs80),
         Projected(kGrs80, "TransverseMercator", "lon_0=-120,k_0=0.9999,x_0=500000,to_meter=0.3048006096012192"), -125,
         -115, 30, 45},
        {"transverse Mercator, Paris meridian", LongLat(kGrs80),
         Projected(kGrs80, "TransverseMercator", "lon_0=3,pm=2.33722917,x_0=500000"), 0, 10, 40, 50},
        {"shift of seven parameters through WGS 84", LongLat(kGrs80, "towgs84=0,0,0"),
         Projected(airy, "TransverseMercator", tm + ",towgs84=446.448,-125.157,542.06,0.15,0.247,0.842,-20.489"), -8, 4,
         49, 60},
        {"shift of three parameters, geographic both", LongLat(kGrs80, "towgs84=0,0,0"),
         LongLat("a=6378388;rf=297", "towgs84=-87,-98,-121"), -10, 30, 35, 70},
        {"Lambert conic, one parallel", LongLat(clarke66),
         Projected(clarke66, "LambertConic1SP", "lat_0=18,lon_0=-77,k_0=1,x_0=250000,y_0=150000"), -80, -74, 16, 20},
        {"Lambert conic, two parallels, US feet", LongLat(clarke66),
         Projected(clarke66, "LambertConic2SP",
                   "lat_0=27.8333333333,lon_0=-99,lat_1=28.3833333333,lat_2=30.2833333333,x_0=609601.2192,"
                   "to_meter=0.3048006096012192"),
         -104, -94, 26, 32},
        {"Lambert conic, southern cone", LongLat(kGrs80),
         Projected(kGrs80, "LambertConic2SP", "lat_0=-32,lon_0=135,lat_1=-28,lat_2=-36,x_0=1000000,y_0=2000000"), 120,
         150, -45, -15},
        {"Lambert conic, west orientated", LongLat(kGrs80),
         Projected(kGrs80, "LambertConicWest", "lat_0=45,lon_0=10,k_0=0.9998,x_0=500000,y_0=300000"), 0, 20, 40, 50},
        {"Albers", LongLat(kGrs80), Projected(kGrs80, "AlbersEqualArea", "lat_0=23,lon_0=-96,lat_1=29.5,lat_2=45.5"),
         -125, -65, 20, 50},
        {"transverse Mercator, south orientated", LongLat(kGrs80),
         Projected(kGrs80, "TransverseMercatorSouth", "lon_0=29,x_0=0,y_0=0"), 26, 32, -34, -22},
        {"Cassini-Soldner in links", LongLat(clarke58),
         Projected(clarke58, "CassiniSoldner",
                   "lat_0=10.4416666666667,lon_0=-61.3333333333333,x_0=86501.46392052,y_0=65379.0134283,"
                   "to_meter=0.201166195164"),
         -62, -60.5, 9.8, 11},
        {"hyperbolic Cassini-Soldner", LongLat(clarke80),
         Projected(clarke80, "CassiniHyperbolic",
                   "lat_0=-16.25,lon_0=179.333333333333,x_0=251727.9155,y_0=334519.9537"),
         178, 180, -17.5, -15.5},
        {"Mercator A", LongLat(bessel), Projected(bessel, "MercatorA", "lon_0=110,k_0=0.997,x_0=3900000,y_0=900000"),
         90, 140, -10, 10},
        {"Mercator B", LongLat(kGrs80), Projected(kGrs80, "MercatorB", "lat_ts=42,lon_0=51"), 40, 60, 30, 50},
        {"pseudo-Mercator", LongLat(kGrs80), Projected(kGrs80, "PseudoMercator", "-"), -180, 180, -85, 85},
        {"Lambert azimuthal equal-area", LongLat(kGrs80),
         Projected(kGrs80, "LambertAzimuthal", "lat_0=52,lon_0=10,x_0=4321000,y_0=3210000"), -30, 40, 30, 72},
        {"oblique stereographic", LongLat(bessel),
         Projected(bessel, "ObliqueStereographic",
                   "lat_0=52.1561605555556,lon_0=5.38763888888889,k_0=0.9999079,x_0=155000,y_0=463000"),
         2, 8, 50, 54},
        {"polar stereographic A, north", LongLat(kGrs80),
         Projected(kGrs80, "PolarStereographicA", "lat_0=90,lon_0=0,k_0=0.994,x_0=2000000,y_0=2000000"), -180, 180, 60,
         90},
        {"polar stereographic B, south", LongLat(kGrs80),
         Projected(kGrs80, "PolarStereographicB", "lat_ts=-71,lon_0=70,x_0=6000000,y_0=6000000"), -180, 180, -90, -50},
        {"polar stereographic C, south", LongLat("a=6378388;rf=297"),
         Projected("a=6378388;rf=297", "PolarStereographicC", "lat_ts=-67,lon_0=140,x_0=300000,y_0=200000"), 120, 160,
         -80, -60},
        {"Hotine A, Borneo", LongLat(everest),
         Projected(everest, "HotineA", "lat_0=4,lonc=115,alpha=53.3158204722222,gamma=53.1301023611111,k_0=0.99984"),
         109, 120, 1, 7},
        {"Hotine B, Borneo", LongLat(everest),
         Projected(everest, "HotineB",
                   "lat_0=4,lonc=115,alpha=53.3158204722222,gamma=53.1301023611111,k_0=0.99984,x_0=590476.87,"
                   "y_0=442857.65"),
         109, 120, 1, 7},
        {"Krovak", LongLat(bessel),
         Projected(bessel, "Krovak", "lat_0=49.5,lon_0=24.8333333333333,alpha=30.2881397527778,lat_ts=78.5,k_0=0.9999"),
         12, 19, 48, 51},
        {"Krovak north orientated", LongLat(bessel),
         Projected(bessel, "KrovakNorth",
                   "lat_0=49.5,lon_0=24.8333333333333,alpha=30.2881397527778,lat_ts=78.5,k_0=0.9999"),
         12, 19, 48, 51},
    };
}

// The checks are EXPECT, as ASSERT cannot be used in a function that returns a value. A pair that
// fails to initialise is reported with its reason and still returned, and the caller's comparisons
// then run on it. The empty CString names no parameter file.
CProjection Conversion(const std::string& in, const std::string& out)
{
    CProjection p;
    EXPECT_EQ(p.SetArgv(CString(in), CString(out)), 1);
    EXPECT_EQ(p.Initial(CString()), 1) << p.GetDefinitionError().str();
    return p;
}

// Points of a case's geographic domain, with heights.
std::vector<double> Points(const RouteCase& c, std::size_t n)
{
    // The fixed seed gives the same points on every run, so a reported value index can be found
    // again. The three draws per point are taken in the order longitude, latitude, height;
    // changing that order changes every point.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<double> xyz;
    for (std::size_t i = 0; i < n; ++i) {
        xyz.push_back(c.lonMin + (c.lonMax - c.lonMin) * u(random));
        xyz.push_back(c.latMin + (c.latMax - c.latMin) * u(random));
        // Heights run from -500 to 8500.
        xyz.push_back(-500 + 9000 * u(random));
    }
    return xyz;
}

// The vector is taken by value and converted in place, so the caller keeps its input. The step is
// always three values, whatever n is; with n = 2 the third would only be carried along. Every
// caller here passes 3.
std::vector<double> PointPipeline(CProjection& p, std::vector<double> xyz, int n)
{
    for (std::size_t i = 0; i < xyz.size(); i += 3) p.Exchange(&xyz[i], n);
    return xyz;
}

void ExpectSameBits(const std::vector<double>& a, const std::vector<double>& b, const std::string& what)
{
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes is stricter than ==: 0.0 and -0.0 differ here, while two NaNs with the same
    // bits agree. Only the first difference is reported, so one broken lane does not flood the log
    // with thousands of lines.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(double)) != 0) {
            ADD_FAILURE() << what << ": value " << i << " is " << a[i] << " in the lanes, " << b[i] << " per point";
            return;
        }
}

// Two references are made from the points one by one, since a conversion with heights and one
// without may give different coordinates, for example across a datum shift. Each instruction set
// is then held to both.
void ExpectLanesAsPoints(CProjection& p, const std::vector<double>& input, const std::string& what)
{
    const std::vector<double> with = PointPipeline(p, input, 3);
    std::vector<double> without = input;
    for (std::size_t i = 0; i < without.size(); i += 3) {
        // Only two values are handed over, and the height in the third place stays as it was in
        // the input. The flat arrays below start from the same input, so the comparison also shows
        // that the lanes leave the heights alone when given no pointer to them.
        double q[2] = {without[i], without[i + 1]};
        p.Exchange(q, 2);
        without[i] = q[0];
        without[i + 1] = q[1];
    }
    for (Isa isa : {Isa::PerTuple, Isa::Sse2, Isa::Avx2, Isa::Avx512}) {
        // A set the processor lacks is skipped, so a passing run covers only the sets of the
        // machine it ran on.
        if (!geoconv::batch::IsaAvailable(isa)) continue;
        const std::size_t n = input.size() / 3;
        const auto d = static_cast<std::ptrdiff_t>(sizeof(double));
        std::vector<double> lanes = input;
        // The three pointers start at the first longitude, latitude and height of one interleaved
        // array, and the strides are in bytes: 3 * 8 = 24 from one point to the next.
        geoconv::batch::ExchangeArrayWith(isa, p, n, lanes.data(), 3 * d, lanes.data() + 1, 3 * d, lanes.data() + 2,
                                          3 * d, 1u);
        ExpectSameBits(lanes, with, what + ", heights, set " + std::to_string(static_cast<int>(isa)));
        std::vector<double> flat = input;
        geoconv::batch::ExchangeArrayWith(isa, p, n, flat.data(), 3 * d, flat.data() + 1, 3 * d, nullptr, 0, 1u);
        ExpectSameBits(flat, without, what + ", no heights, set " + std::to_string(static_cast<int>(isa)));
    }
}

TEST(DefinedRoute, LanesGiveThePointPipelinesBits)
{
    for (const RouteCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        // 1003 is odd and leaves 3 over when divided by 4 or 8, so vectors of 2, 4 and 8 doubles
        // each end with an incomplete group, and the handling of the rest is tested too.
        const std::vector<double> geographic = Points(c, 1003);
        CProjection forward = Conversion(c.in, c.out);
        // Without this check the comparison could pass with nothing tested, as a conversion the
        // lanes do not serve must also give the point pipeline's bits.
        EXPECT_TRUE(geoconv::batch::ServedByLanes(forward));
        ExpectLanesAsPoints(forward, geographic, std::string(c.what) + ", forward");
        CProjection inverse = Conversion(c.out, c.in);
        ExpectLanesAsPoints(inverse, PointPipeline(forward, geographic, 3), std::string(c.what) + ", inverse");
    }
}

// Within 1e-10 degrees and 1 um, but across a datum shift: the height passes
// the shift unchanged (as PROJ carries a two-dimensional system's), so the way back
// starts from a height some 50 m off its value on that datum (and a linearised
// rotation's transpose undoes it only to the square of the rotations): about 2 mm.
TEST(DefinedRoute, RoundTripsReturnThePoint)
{
    for (const RouteCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        CProjection forward = Conversion(c.in, c.out);
        CProjection inverse = Conversion(c.out, c.in);
        const std::vector<double> start = Points(c, 200);
        const std::vector<double> back = PointPipeline(inverse, PointPipeline(forward, start, 3), 3);
        // The looser limits are chosen by looking for towgs84 in the output side alone. Both shift
        // rows have it there; a row with the key only in its input side would be held to the tight
        // limits.
        const bool rotated = c.out.find("towgs84") != std::string::npos;
        // In latitude 5e-8 degrees is about 5.6 mm, and 1e-10 degrees about 0.01 mm. Longitudes
        // are compared without wrapping, so a point that came back 360 degrees away would fail.
        const double degrees = rotated ? 5e-8 : 1e-10;
        const double metres = rotated ? 2e-4 : 1e-6;
        for (std::size_t i = 0; i < start.size(); i += 3) {
            EXPECT_NEAR(back[i], start[i], degrees);
            EXPECT_NEAR(back[i + 1], start[i + 1], degrees);
            EXPECT_NEAR(back[i + 2], start[i + 2], metres);
        }
    }
}

TEST(DefinedRoute, ArgumentStringAndArchiveKeepTheDefinition)
{
    const std::string side = Projected(kGrs80, "TransverseMercator", "lat_0=49,lon_0=-2,k_0=0.9996,x_0=400000");
    CProjectionParameter p;
    // For a single side SetArgv returns the number of parts it read: five here, two for the bare
    // name below. For a pair of sides, as in Conversion, the expected result is 1.
    ASSERT_EQ(p.SetArgv(CString(side)), 5);
    EXPECT_EQ(p.m_nProjectionType, CProjectionParameter::typeTransverseMercator);
    EXPECT_EQ(p.GetArgv().str(), side);
    EXPECT_EQ(CProjectionParameter::EpsgMethodOf(p.m_nProjectionType), 9807);

    CMemFile file;
    {
        // The inner scope ends the storing archive before the file is rewound and read. Both
        // directions pass the same second argument to Serialize, and the loaded side is compared
        // through its argument string.
        CArchive store(&file, CArchive::store);
        p.Serialize(store, 2010);
    }
    file.SeekToBegin();
    CProjectionParameter loaded;
    CArchive load(&file, CArchive::load);
    loaded.Serialize(load, 2010);
    EXPECT_EQ(loaded.GetArgv().str(), side);

    // Named alone, a kind takes no keys and its own unit, and prints a string that reads
    // back to the same side.
    CProjectionParameter bare;
    // Two parts are read, yet GetArgv prints all five, with "-" for the empty definition. Reading
    // that text back gives five parts and the same text again, so the printed form is stable.
    ASSERT_EQ(bare.SetArgv(CString("WGS84 LongLat")), 2);
    EXPECT_EQ(bare.GetArgv().str(), "WGS84 LongLat - 1,2 0,0");
    CProjectionParameter back;
    ASSERT_EQ(back.SetArgv(bare.GetArgv()), 5);
    EXPECT_EQ(back.GetArgv().str(), "WGS84 LongLat - 1,2 0,0");
}

TEST(DefinedRoute, RefusedDefinitionsSayWhyAndGiveNaN)
{
    struct Refusal {
        // The reason is searched for inside the message, so a row may give just a part of it. Rows
        // that begin with "the output side" or "the input side" also check which side is blamed.
        std::string in, out, why;
    };
    // clang-format off
    const Refusal refusals[] = {
        {LongLat(kGrs80), Projected(kGrs80, "TransverseMercator", "k_0=0"), "the output side: Transverse Mercator: 'k_0=0' is not above 0"},
        {LongLat(kGrs80), Projected(kGrs80, "TransverseMercator", "lat_0=abc"), "'lat_0=abc' is not an angle"},
        {LongLat(kGrs80), Projected(kGrs80, "TransverseMercator", "foo=1"), "the key foo is not served"},
        {LongLat("a=-1;rf=298"), LongLat(kGrs80), "the input side: no ellipsoid 'a=-1;rf=298' in the parameter file, and the ellipsoid token 'a=-1;rf=298': a is not above 0"},
        {LongLat(kGrs80), "WGS-84 Gauss 6,20,0,2 2,1", "the output side: no ellipsoid 'WGS-84' in the parameter file"},
        {LongLat(kGrs80), "WGS-84 Mercator 0 2,1", "the output side: a plane side of type Mercator has no projection"},
    };
    // clang-format on
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.out);
        CProjection p;
        // The result of SetArgv is left unchecked, because the refusal under test is the one
        // Initial gives, by returning 0 and filling GetDefinitionError.
        p.SetArgv(CString(r.in), CString(r.out));
        EXPECT_EQ(p.Initial(CString()), 0);
        EXPECT_NE(p.GetDefinitionError().str().find(r.why), std::string::npos) << p.GetDefinitionError().str();
        // The point is an ordinary one, so the NaN can only come from the refused definition. A
        // caller that ignores the result of Initial thus gets no plausible coordinates, either
        // from the single point call or from the array call below.
        double q[3] = {10, 50, 0};
        p.Exchange(q, 3);
        EXPECT_TRUE(std::isnan(q[0]) && std::isnan(q[1]));
        std::vector<double> x = {10, 11}, y = {50, 51};
        p.ExchangeArray(2, x.data(), sizeof(double), y.data(), sizeof(double));
        EXPECT_TRUE(std::isnan(x[0]) && std::isnan(y[1]));
    }
}

// A side of the older kinds beside a defined one: a UTM side runs its own stages (the
// Gauss-Krueger series, zone and rules), within 0.1 mm of the accurate kernel within 3
// degrees of the meridian; a geodetic one is geographic on its ellipsoid, in the lanes.
TEST(DefinedRoute, OlderSidesConvertWithDefinedOnes)
{
    // The older sides name their ellipsoid WGS-84, which is looked up in the parameter file. The
    // refusal test above shows the same name failing when no file is given.
    const TempIni ini("[WGS-84]\na=6378137\n1/f=298.257223563\n");
    // This defines UTM zone 50 by its parameters: the central meridian is 50 * 6 - 183 = 117. The
    // older UTM side should therefore return the plane coordinates it is given.
    const std::string tm =
        Projected("a=6378137;rf=298.257223563", "TransverseMercator", "lon_0=117,k_0=0.9996,x_0=500000");
    struct Older {
        const char* argv;
        bool lanes;
    };
    for (const Older older :
         {Older{"WGS-84 UTM 6,50,0,0 1,1 0,0", false}, Older{"WGS-84 Gauss 6,50,0,0 1,2 0,0", true}}) {
        SCOPED_TRACE(older.argv);
        CProjection toDefined, toOlder;
        toDefined.SetArgv(CString(LongLat("a=6378137;rf=298.257223563")), CString(tm));
        ASSERT_EQ(toDefined.Initial(CString(ini.Path())), 1);
        toOlder.SetArgv(CString(tm), CString(older.argv));
        ASSERT_EQ(toOlder.Initial(CString(ini.Path())), 1) << toOlder.GetDefinitionError().str();
        EXPECT_EQ(geoconv::batch::ServedByLanes(toOlder), older.lanes);
        // Both sides have the same axis and flattening and neither gives a shift, so no datum step
        // is expected.
        EXPECT_EQ(toOlder.GetDefinedDatumStep(), 0);
        // 114 to 120 is 3 degrees either side of the meridian 117, the range for which the 0.1 mm
        // limit is stated.
        RouteCase c{"", "", "", 114, 120, 20, 50};
        const std::vector<double> geographic = Points(c, 301);
        const std::vector<double> plane = PointPipeline(toDefined, geographic, 3);
        const std::vector<double> result = PointPipeline(toOlder, plane, 3);
        for (std::size_t i = 0; i < result.size(); i += 3) {
            // The two older sides need different references: the geodetic one undoes the
            // projection and must return the starting degrees, while the UTM one must repeat the
            // plane coordinates. Heights are not compared.
            if (older.lanes) {
                EXPECT_NEAR(result[i], geographic[i], 1e-10);
                EXPECT_NEAR(result[i + 1], geographic[i + 1], 1e-10);
            } else {
                EXPECT_NEAR(result[i], plane[i], 1e-4);
                EXPECT_NEAR(result[i + 1], plane[i + 1], 1e-4);
            }
        }
        // This runs for the UTM side as well, which the lanes do not serve: the array call must
        // still give the bits of the point pipeline.
        ExpectLanesAsPoints(toOlder, plane, older.argv);
    }
}

// A geographic side's units key gives the unit of its values (grads here), and a
// prime meridian by PROJ's name means in a definition what it means in a PROJ string
// (paris: EPSG's 2.5969213 grad).
TEST(DefinedRoute, GradsAndTheParisMeridian)
{
    CProjection p;
    ASSERT_EQ(p.SetArgv(CString("a=6378249.2;rf=293.4660212936269 LongLat pm=paris,units=grad 1,2 0,0"),
                        CString(LongLat("a=6378249.2;rf=293.4660212936269"))),
              1);
    ASSERT_EQ(p.Initial(CString()), 1) << p.GetDefinitionError().str();
    double q[3] = {10, 50, 0};
    p.Exchange(q, 3);
    // One grad is 0.9 degrees, so 10 grads are 9 degrees east of Paris. Paris itself lies at
    // 2.5969213 * 0.9 = 2.33722917 degrees, which makes 11.33722917 from Greenwich; the latitude
    // of 50 grads becomes 45 degrees.
    EXPECT_NEAR(q[0], 9 + 2.5969213 * 0.9, 1e-12);
    EXPECT_NEAR(q[1], 45, 1e-12);
    CString argv, message;
    // The expansion must keep the meridian's name in the definition instead of dropping it, as
    // losing it would move every longitude by about 2.34 degrees.
    ASSERT_EQ(CArgvShorthand::Expand(CString("+proj=longlat +a=6378249.2 +rf=293.4660212936269 +pm=paris"), argv,
                                     message),
              1);
    EXPECT_NE(argv.str().find("pm=paris"), std::string::npos) << argv.str();
}

// The point checks of defined sides read the sides' own units: a plane point off the
// projection's image (which the inverse takes to a pole) is refused, as is a latitude
// beyond 90 degrees in grads; the prepared checks say what Point says.
TEST(DefinedRoute, PointChecksReadTheDefinedSides)
{
    const std::string lcc = Projected(kGrs80, "LambertConic2SP",
                                      "lat_0=46.5,lon_0=3,lat_1=49,lat_2=44,x_0=700000,"
                                      "y_0=6600000");
    struct CheckCase {
        std::string in, out;
        double p[2];
        const char* reason;  // empty: passes
    };
    // The first plane point is the false origin, which is on the projection. In grads, 95 is 85.5
    // degrees and passes, though it would be refused if read as degrees, and 101 is 90.9 degrees
    // and fails. The last row uses the south pole, which a cone with parallels at 44 and 49
    // degrees north sends to infinity.
    const CheckCase cases[] = {
        {lcc, LongLat(kGrs80), {700000, 6600000}, ""},
        {lcc, LongLat(kGrs80), {1e300, 1e300}, "lies off the projection of the LambertConic2SP side it comes from"},
        {LongLat(kGrs80, "units=grad"), lcc, {2, 95}, ""},
        {LongLat(kGrs80, "units=grad"), lcc, {2, 101}, "its latitude is beyond 90 degrees"},
        {LongLat(kGrs80), lcc, {2, -90}, "lies outside the domain of the LambertConic2SP side it goes to"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.in + " -> " + c.out);
        CProjection p = Conversion(c.in, c.out);
        // The check takes the point both before and after the conversion, so the conversion works
        // on a copy and c.p keeps the original values.
        double q[3] = {c.p[0], c.p[1], 0};
        p.Exchange(q, 2);
        const std::string reason = CSideCheck::Point(p, c.p, q, 2).str();
        // An empty reason needs its own comparison, since find with an empty string succeeds on
        // any text and would let a wrong refusal pass.
        if (*c.reason == 0)
            EXPECT_EQ(reason, "");
        else
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(CSideCheck::CPointCheck(p).Point(p, c.p, q, 2).str(), reason);
    }
}

// A PROJECTION statement of a data file may be a PROJ string, and its side, with its own
// datum shift, is the input side from there on: the tuples after it convert as the same
// sides would alone.
TEST(DefinedRoute, StatementsTakeProjStrings)
{
    const TempIni ini("[WGS-84]\na=6378137\n1/f=298.257223563\n");
    const std::string grid =
        "airy TransverseMercator lat_0=49,lon_0=-2,k_0=0.9996012717,x_0=400000,y_0=-100000,"
        "towgs84=446.448,-125.157,542.06,0.15,0.247,0.842,-20.489 1,1 0,0";
    const std::string input = ini.MissingPath() + ".dat";
    const std::string output = ini.MissingPath() + ".out";
    {
        // The scope closes the stream, so the whole input is on disk before Exchange opens it.
        std::ofstream file(input, std::ios::binary);
        // The same tuple stands before and after the statement, so a difference between the two
        // results comes from the change of input side alone.
        file << "0.5,50.5\nPROJECTION\n+proj=longlat +datum=WGS84\n0.5,50.5\n";
    }
    CProjection p;
    ASSERT_EQ(p.SetArgv(CString("airy LongLat - 1,2 0,0"), CString(grid)), 1);
    ASSERT_EQ(p.Initial(CString(ini.Path())), 1) << p.GetDefinitionError().str();
    ASSERT_EQ(p.Exchange(CString(input), CString(output), "w"), 0);
    std::ifstream result(output, std::ios::binary);
    std::stringstream text;
    text << result.rdbuf();
    // This gives the expected text: a fresh conversion with fixed sides turns the same tuple into
    // text, in place, within a 64-byte buffer. Using the text form keeps its number format the
    // same as that of the file.
    const auto Converted = [&](const char* from) {
        CProjection q;
        q.SetArgv(CString(from), CString(grid));
        q.Initial(CString(ini.Path()));
        char tuple[64] = "0.5,50.5";
        q.Exchange(tuple);
        return std::string(tuple);
    };
    const std::string before = Converted("airy LongLat - 1,2 0,0");
    const std::string after = Converted("WGS84 LongLat towgs84=0,0,0 1,2 0,0");
    // If both sides gave the same text, the comparison below could not tell whether the statement
    // had been obeyed.
    EXPECT_NE(before, after);
    // The statement is kept in the output, but the side after it is now the output side's argument
    // string, which describes the converted tuples that follow.
    EXPECT_EQ(text.str(), before + "\nPROJECTION\n" + grid + "\n" + after + "\n\n\n");  // the two closing line ends
    // The new input side stays in the object after the file is done. The +datum=WGS84 of the
    // statement has become towgs84=0,0,0, the same side used for the second expected tuple.
    EXPECT_EQ(p.m_ParameterIn.GetArgv().str(), "WGS84 LongLat towgs84=0,0,0 1,2 0,0");
    std::remove(input.c_str());
    std::remove(output.c_str());
}

}  // namespace

// SPDX-License-Identifier: MIT
// Conversions between sides of defined kinds against PROJ on the same definitions
// (proj_create_crs_to_crs of the equivalent PROJ strings): projections with false
// origins, feet and a prime meridian, and datum shifts of three and seven parameters
// through WGS 84 with ellipsoidal heights, over a grid of each case's area; within
// 0.1 mm (1e-9 degrees) and 0.1 mm in height.
#include <geoconv/projection/ArgvShorthand.h>
#include <geoconv/projection/Projection.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#ifdef GEOCONV_HAVE_PROJ
#include <proj.h>
#endif

namespace {

#ifdef GEOCONV_HAVE_PROJ

// One route spelt twice, for geoconv in argument strings and for PROJ in PROJ strings. The test
// compares only converted coordinates, so a parameter changed in one spelling must be changed in
// the other, or the difference shows up as a disagreement of the libraries.
struct OracleCase {
    const char* what;
    const char* in;  // argument strings
    const char* out;
    const char* projIn;  // PROJ strings of the same sides
    const char* projOut;
    // Chooses how the test scales the horizontal difference: true leaves it in the output side's
    // own unit, false takes it as degrees and turns it into metres.
    bool planeOut;
    // Degrees, fed to both libraries unchanged, so longitudes count from the input side's own
    // prime meridian: the -4 to 7 of the Paris case are degrees from Paris, not from Greenwich.
    double lonMin, lonMax, latMin, latMax;
};

// clang-format off
const OracleCase kCases[] = {
    {"British National Grid from GRS 1980 geographic (no shift)", "a=6378137;rf=298.257222101 LongLat pm=0 1,2 0,0",
     "a=6377563.396;rf=299.3249646 TransverseMercator lat_0=49,lon_0=-2,k_0=0.9996012717,x_0=400000,y_0=-100000 1,1 0,0",
     "+proj=longlat +ellps=GRS80 +type=crs",
     "+proj=tmerc +lat_0=49 +lon_0=-2 +k_0=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy +type=crs", true, -8, 2,
     49, 61},
    {"British National Grid with its seven-parameter shift and heights",
     "a=6378137;rf=298.257223563 LongLat towgs84=0,0,0 1,2 0,0",
     "a=6377563.396;rf=299.3249646 TransverseMercator "
     "lat_0=49,lon_0=-2,k_0=0.9996012717,x_0=400000,y_0=-100000,towgs84=446.448,-125.157,542.06,0.15,0.247,0.842,-20.489"
     " 1,1 0,0",
     "+proj=longlat +ellps=WGS84 +towgs84=0,0,0 +type=crs",
     "+proj=tmerc +lat_0=49 +lon_0=-2 +k_0=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy "
     "+towgs84=446.448,-125.157,542.06,0.15,0.247,0.842,-20.489 +type=crs",
     true, -8, 2, 49, 61},
    {"State plane in US survey feet", "a=6378137;rf=298.257222101 LongLat pm=0 1,2 0,0",
     "a=6378137;rf=298.257222101 TransverseMercator lat_0=31,lon_0=-110.1666666667,k_0=0.9999,x_0=213360,"
     "to_meter=0.3048006096012192 1,1 0,0",
     "+proj=longlat +ellps=GRS80 +type=crs",
     "+proj=tmerc +lat_0=31 +lon_0=-110.1666666667 +k_0=0.9999 +x_0=213360 +ellps=GRS80 +to_meter=0.3048006096012192 "
     "+type=crs",
     true, -112, -108, 31, 37},
    {"Paris meridian", "a=6378249.2;rf=293.4660212936269 LongLat pm=2.3372291666666667 1,2 0,0",
     "a=6378137;rf=298.257222101 LongLat pm=0 1,2 0,0",
     "+proj=longlat +a=6378249.2 +rf=293.4660212936269 +pm=paris +type=crs",
     "+proj=longlat +ellps=GRS80 +type=crs", false, -4, 7, 42, 51},
    {"three-parameter shift between geographic sides with heights",
     "a=6378388;rf=297 LongLat towgs84=-87,-98,-121 1,2 0,0", "a=6378137;rf=298.257223563 LongLat towgs84=0,0,0 1,2 0,0",
     "+proj=longlat +ellps=intl +towgs84=-87,-98,-121 +type=crs", "+proj=longlat +ellps=WGS84 +towgs84=0,0,0 +type=crs",
     false, -10, 30, 35, 70},
    // Helle 1954 to WGS 84 (1): rotations of 30 arc-seconds and a scale of 17 ppm, where
    // a scale left off the rotated terms is 1.5 cm off.
    {"seven-parameter shift with large rotations and scale",
     "a=6378388;rf=297 LongLat towgs84=982.6087,552.753,-540.873,6.681626625276941,-31.61149240864225,"
     "-19.848161004816845,16.805 1,2 0,0",
     "a=6378137;rf=298.257223563 LongLat towgs84=0,0,0 1,2 0,0",
     "+proj=longlat +ellps=intl +towgs84=982.6087,552.753,-540.873,6.681626625276941,-31.61149240864225,"
     "-19.848161004816845,16.805 +type=crs",
     "+proj=longlat +ellps=WGS84 +towgs84=0,0,0 +type=crs", false, -9.17, -7.87, 70.75, 71.24},
};
// clang-format on

class ProjConversion {
public:
    // The context is made first because the operation is created in it and depends on it until
    // destroyed. A failed creation does not throw; it leaves m_op null, which Valid reports.
    ProjConversion(const char* from, const char* to) : m_context(proj_context_create())
    {
        // The result is used without normalising its axes: CRSs given as PROJ longlat strings
        // already take longitude first, in degrees, which is the order the tests pass.
        m_op = proj_create_crs_to_crs(m_context, from, to, nullptr);
    }
    // The operation goes before the context it belongs to. The context is released even where no
    // operation could be built.
    ~ProjConversion()
    {
        if (m_op != nullptr) proj_destroy(m_op);
        proj_context_destroy(m_context);
    }
    // The object owns two raw PROJ handles, so a copy would destroy both of them a second time.
    ProjConversion(const ProjConversion&) = delete;
    ProjConversion& operator=(const ProjConversion&) = delete;
    bool Valid() const { return m_op != nullptr; }
    // Runs from the first CRS to the second only; a reverse conversion needs an object built with
    // the strings swapped. The fourth coordinate is time, fixed at 0. PROJ marks a failed point
    // with HUGE_VAL, so against a finite result of ours the difference is infinite and breaks the
    // bound.
    PJ_COORD Trans(double a, double b, double c) const { return proj_trans(m_op, PJ_FWD, proj_coord(a, b, c, 0)); }

private:
    PJ_CONTEXT* m_context;
    PJ* m_op;
};

#endif

// Sends the same grid points through both libraries and keeps only the worst horizontal and height
// differences of each case, so a failing case gives one message per bound rather than one per
// point.
TEST(DefinedRouteOracle, AgreesWithProj)
{
#ifndef GEOCONV_HAVE_PROJ
    PEER_MISSING("PROJ was not found at build time");
#else
    for (const OracleCase& c : kCases) {
        SCOPED_TRACE(c.what);
        ProjConversion proj(c.projIn, c.projOut);
        // A definition PROJ cannot build is reported as a missing peer, not as a disagreement,
        // since there is nothing to compare with.
        if (!proj.Valid()) PEER_MISSING("PROJ cannot build the operation");
        CProjection p;
        ASSERT_EQ(p.SetArgv(CString(c.in), CString(c.out)), 1);
        // The input side comes first, then the output side, matching projIn and projOut above.
        // Both calls must return 1 before Exchange is used.
        ASSERT_EQ(p.Initial(CString()), 1) << p.GetDefinitionError().str();
        double worst = 0, worstHeight = 0;
        // Indices 0 to 40 include both edges, giving 41 by 41 points; the span from -8 to 2
        // degrees of longitude is walked in steps of 0.25.
        for (int i = 0; i <= 40; ++i)
            for (int j = 0; j <= 40; ++j) {
                // The span is multiplied by i before the division, which keeps the arithmetic in
                // double; i / 40 on its own would be integer division and give 0 for every i below
                // 40.
                const double lon = c.lonMin + (c.lonMax - c.lonMin) * i / 40;
                const double lat = c.latMin + (c.latMax - c.latMin) * j / 40;
                // Cycles through -200, 4800 and 9800 m as i + j grows, so neighbouring points
                // differ in height and heights below the ellipsoid are covered too.
                const double h = 5000.0 * ((i + j) % 3) - 200;
                const PJ_COORD expected = proj.Trans(lon, lat, h);
                // Exchange overwrites this array with the result, so PROJ's value is computed from
                // lon, lat and h and not from q.
                double q[3] = {lon, lat, h};
                p.Exchange(q, 3);
                // The same factor serves longitude and latitude, though a degree of longitude
                // shrinks with the cosine of latitude: at 60 degrees an east-west difference
                // counts about double, which makes the check stricter. The bound of 1e-4 comes to
                // about 9e-10 degrees.
                const double scale = c.planeOut ? 1.0 : 111319.49;  // metres per degree, roughly
                const double d = std::hypot(q[0] - expected.v[0], q[1] - expected.v[1]) * scale;
                worst = std::fmax(worst, d);
                worstHeight = std::fmax(worstHeight, std::fabs(q[2] - expected.v[2]));
            }
        EXPECT_LT(worst, 1e-4) << "metres";
        EXPECT_LT(worstHeight, 1e-4) << "metres of height";
    }
#endif
}

}  // namespace

namespace {

// PROJ strings through the whole chain: the shorthand expansion into the argument
// strings of the defined kinds, the conversion, against PROJ's reading of the same
// strings as CRSs, forward and back, over a grid of each case's area.
#ifdef GEOCONV_HAVE_PROJ

struct ProjStringCase {
    // Kept without the suffix because the same text also goes to the shorthand expansion, which is
    // given the string as it stands here.
    const char* projected;  // "+type=crs" is added for PROJ
    // Shares the ellipsoid or datum, and any prime meridian, of the projected string, so a case
    // exercises the projection and its units and axes without a datum shift.
    const char* geographic;
    double lonMin, lonMax, latMin, latMax;
};

// clang-format off
const ProjStringCase kProjStrings[] = {
    {"+proj=tmerc +lat_0=49 +lon_0=-2 +k_0=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy",
     "+proj=longlat +ellps=airy", -8, 2, 49, 61},
    {"+proj=utm +zone=33 +south +datum=WGS84", "+proj=longlat +datum=WGS84", 10, 20, -60, 0},
    {"+proj=tmerc +lat_0=31 +lon_0=-110.1666666667 +k_0=0.9999 +x_0=213360 +ellps=GRS80 +units=us-ft",
     "+proj=longlat +ellps=GRS80", -112, -108, 31, 37},
    {"+proj=tmerc +lon_0=29 +ellps=WGS84 +axis=wsu", "+proj=longlat +ellps=WGS84", 26, 32, -34, -22},
    {"+proj=cass +lat_0=10.4416666666667 +lon_0=-61.3333333333333 +x_0=86501.46392052 +y_0=65379.0134283"
     " +a=6378293.645208759 +b=6356617.987679838 +to_meter=0.201166195164",
     "+proj=longlat +a=6378293.645208759 +b=6356617.987679838", -62, -60.5, 9.8, 11},
    {"+proj=lcc +lat_1=18 +lat_0=18 +lon_0=-77 +k_0=1 +x_0=250000 +y_0=150000 +ellps=clrk66",
     "+proj=longlat +ellps=clrk66", -80, -74, 16, 20},
    {"+proj=lcc +lat_0=46.5 +lon_0=3 +lat_1=49 +lat_2=44 +x_0=700000 +y_0=6600000 +ellps=GRS80",
     "+proj=longlat +ellps=GRS80", -5, 9, 41, 52},
    {"+proj=lcc +lat_0=-32 +lon_0=135 +lat_1=-28 +lat_2=-36 +x_0=1000000 +y_0=2000000 +ellps=GRS80",
     "+proj=longlat +ellps=GRS80", 120, 150, -45, -15},
    {"+proj=aea +lat_0=23 +lon_0=-96 +lat_1=29.5 +lat_2=45.5 +x_0=0 +y_0=0 +datum=NAD83",
     "+proj=longlat +datum=NAD83", -125, -65, 20, 50},
    {"+proj=merc +lon_0=110 +k=0.997 +x_0=3900000 +y_0=900000 +ellps=bessel", "+proj=longlat +ellps=bessel", 90, 140,
     -10, 10},
    {"+proj=merc +lat_ts=42 +lon_0=51 +ellps=krass", "+proj=longlat +ellps=krass", 40, 60, 30, 50},
    {"+proj=webmerc +datum=WGS84", "+proj=longlat +datum=WGS84", -179, 179, -85, 85},
    {"+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +ellps=GRS80", "+proj=longlat +ellps=GRS80", -30, 40,
     30, 72},
    {"+proj=sterea +lat_0=52.1561605555556 +lon_0=5.38763888888889 +k=0.9999079 +x_0=155000 +y_0=463000"
     " +ellps=bessel",
     "+proj=longlat +ellps=bessel", 2, 8, 50, 54},
    {"+proj=stere +lat_0=90 +lon_0=0 +k=0.994 +x_0=2000000 +y_0=2000000 +datum=WGS84", "+proj=longlat +datum=WGS84",
     -180, 180, 60, 89},
    {"+proj=stere +lat_0=-90 +lat_ts=-71 +lon_0=0 +datum=WGS84", "+proj=longlat +datum=WGS84", -180, 180, -89, -60},
    {"+proj=omerc +lat_0=4 +lonc=115 +alpha=53.31582047222222 +gamma=53.13010236111111 +k=0.99984 +x_0=590476.87"
     " +y_0=442857.65 +ellps=evrstSS",
     "+proj=longlat +ellps=evrstSS", 109, 120, 1, 7},
    {"+proj=omerc +no_uoff +lat_0=4 +lonc=102.25 +alpha=323.0257964666666 +gamma=323.1301023611111 +k=0.99984"
     " +x_0=804671 +y_0=0 +ellps=evrst69",
     "+proj=longlat +ellps=evrst69", 99, 105, 1, 7},
    {"+proj=krovak +lat_0=49.5 +lon_0=24.8333333333333 +alpha=30.2881397527778 +k=0.9999 +ellps=bessel",
     "+proj=longlat +ellps=bessel", 12, 19, 48, 51},
    {"+proj=tmerc +lat_0=0 +lon_0=3 +k=0.9996 +x_0=500000 +ellps=clrk80ign +pm=paris",
     "+proj=longlat +ellps=clrk80ign +pm=paris", -1, 7, 42, 51},
};
// clang-format on

std::string Expanded(const std::string& proj)
{
    CString argv, message;
    // An EXPECT is used because googletest's ASSERT macros need a function returning void. After a
    // failure the caller still receives whatever argv holds.
    EXPECT_EQ(CArgvShorthand::Expand(CString(proj), argv, message), 1) << proj << ": " << message.str();
    return argv.str();
}
#endif

// PROJ runs only from geographic to projected. Its plane point is both the reference for our
// forward result and the input of our inverse, which is then compared with the starting longitude
// and latitude. An error in our forward conversion therefore cannot hide or cause one in the
// inverse.
TEST(DefinedRouteOracle, ProjStringsAgreeWithProjBothWays)
{
#ifndef GEOCONV_HAVE_PROJ
    PEER_MISSING("PROJ was not found at build time");
#else
    for (const ProjStringCase& c : kProjStrings) {
        SCOPED_TRACE(c.projected);
        const std::string projected = std::string(c.projected) + " +type=crs";
        const std::string geographic = std::string(c.geographic) + " +type=crs";
        ProjConversion forward(geographic.c_str(), projected.c_str());
        if (!forward.Valid()) PEER_MISSING("PROJ cannot build the operation");
        // One object per direction, set up with the two sides swapped.
        CProjection ours, back;
        ASSERT_EQ(ours.SetArgv(CString(Expanded(c.geographic)), CString(Expanded(c.projected))), 1);
        ASSERT_EQ(ours.Initial(CString()), 1) << ours.GetDefinitionError().str();
        ASSERT_EQ(back.SetArgv(CString(Expanded(c.projected)), CString(Expanded(c.geographic))), 1);
        ASSERT_EQ(back.Initial(CString()), 1) << back.GetDefinitionError().str();
        double worst = 0, worstBack = 0;
        for (int i = 0; i <= 30; ++i)
            for (int j = 0; j <= 30; ++j) {
                const double lon = c.lonMin + (c.lonMax - c.lonMin) * i / 30;
                const double lat = c.latMin + (c.latMax - c.latMin) * j / 30;
                const PJ_COORD expected = forward.Trans(lon, lat, 0);
                double q[3] = {lon, lat, 0};
                ours.Exchange(q, 3);
                worst = std::fmax(worst, std::hypot(q[0] - expected.v[0], q[1] - expected.v[1]));
                // Starts from PROJ's plane point rather than from q, which keeps the two
                // directions independent.
                double r[3] = {expected.v[0], expected.v[1], 0};
                back.Exchange(r, 3);
                // The longitude of a pole's neighbourhood or of the antimeridian may come back
                // a turn apart.
                worstBack = std::fmax(worstBack, std::hypot(std::remainder(r[0] - lon, 360.0), r[1] - lat) * 111319.49);
            }
        // Metres (or the side's unit: feet and links are smaller) and degrees at 111 km.
        EXPECT_LT(worst, 1e-4);
        // Longitudes are compared modulo a turn: -180 against 180 differs by -360, whose remainder
        // is 0. The longitude difference is not reduced by the cosine of latitude, so at 89
        // degrees it counts about 57 times its true length on the ground.
        EXPECT_LT(worstBack, 1e-4);
    }
#endif
}

}  // namespace

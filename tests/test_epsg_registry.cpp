// SPDX-License-Identifier: MIT
// The EPSG registry: every system's argument string is one the library reads back as
// itself and can convert with, in EPSG axis order and east first; the facts of known
// systems; reading codes; searching by words and by a point; the Chinese Gauss-Kruger
// zones as the older Gauss sides on the parameter file's sections, bit for bit the
// conversion of the same string written by hand. tests/oracle_epsg_registry.cpp holds
// the systems to PROJ.
#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/projection/EpsgRegistry.h>
#include <geoconv/projection/EpsgSearch.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/projection/ProjectionParameter.h>

#include "TempIni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Argv(long code, const CEpsgRegistry::CSideForm& form = CEpsgRegistry::CSideForm())
{
    std::string argv, why;
    EXPECT_TRUE(CEpsgRegistry::SideArgv(code, form, argv, why)) << code << ": " << why;
    return argv;
}

// A point inside the area of use (its centre; across the antimeridian too), in the
// base geographic CRS's order and degrees.
void Centre(const CEpsgRegistry::CCrs& crs, double& longitude, double& latitude)
{
    const CEpsgRegistry::CArea& a = crs.area;
    const double east = a.west > a.east ? a.east + 360 : a.east;
    longitude = std::remainder((a.west + east) / 2, 360.0);
    latitude = (a.south + a.north) / 2;
}

// Every entry in both forms: read back as written, and a side that Initial takes; its
// east-first form gives the same values in the other order.
TEST(EpsgRegistry, EveryEntryIsAnArgumentStringThatConverts)
{
    const TempIni ini{std::string(NProjectionParameterFile::DefaultParameterFileText())};
    CEpsgRegistry::CSideForm epsgOrder, eastFirst;
    epsgOrder.parameterFile = eastFirst.parameterFile = ini.Path();
    eastFirst.eastFirst = true;
    for (std::size_t i = 0; i < CEpsgRegistry::Count(); ++i) {
        const CEpsgRegistry::CCrs& crs = CEpsgRegistry::Entry(i);
        SCOPED_TRACE(crs.code);
        const std::string argv = Argv(crs.code, epsgOrder), xy = Argv(crs.code, eastFirst);
        for (const std::string& text : {argv, xy}) {
            CProjectionParameter side;
            ASSERT_EQ(side.SetArgv(CString(text)), 5) << text;
            EXPECT_EQ(std::string(side.GetArgv().str()), text);
        }
        if (crs.kind != CEpsgRegistry::kindProjected) continue;
        // A projected system converts the centre of its area, in both orders.
        double lon = 0, lat = 0;
        Centre(crs, lon, lat);
        const CEpsgRegistry::CCrs* base = CEpsgRegistry::Find(crs.baseCode);
        ASSERT_NE(base, nullptr);
        double values[2][2];
        const std::string bases[2] = {Argv(base->code, eastFirst), Argv(base->code, eastFirst)};
        const std::string targets[2] = {argv, xy};
        for (int form = 0; form < 2; ++form) {
            CProjection p;
            ASSERT_EQ(p.SetArgv(CString(bases[form]), CString(targets[form])), 1);
            ASSERT_EQ(p.Initial(CString(ini.Path())), 1) << p.GetDefinitionError().str();
            double q[3] = {lon, lat, 0};
            p.Exchange(q, 2);
            values[form][0] = q[0];
            values[form][1] = q[1];
        }
        ASSERT_TRUE(std::isfinite(values[0][0]) && std::isfinite(values[0][1])) << argv;
        const bool swapped = !crs.eastFirst;
        EXPECT_EQ(values[0][0], values[1][swapped ? 1 : 0]) << argv << " | " << xy;
        EXPECT_EQ(values[0][1], values[1][swapped ? 0 : 1]) << argv << " | " << xy;
    }
}

TEST(EpsgRegistry, EntriesAreByCodeAndFoundByIt)
{
    ASSERT_GT(CEpsgRegistry::Count(), 0u);
    for (std::size_t i = 0; i < CEpsgRegistry::Count(); ++i) {
        const CEpsgRegistry::CCrs& crs = CEpsgRegistry::Entry(i);
        if (i > 0) {
            EXPECT_LT(CEpsgRegistry::Entry(i - 1).code, crs.code);
        }
        EXPECT_EQ(CEpsgRegistry::Find(crs.code), &crs);
        const CEpsgRegistry::CCrs* base = CEpsgRegistry::Find(crs.baseCode);
        ASSERT_NE(base, nullptr) << crs.code;
        EXPECT_EQ(base->kind, CEpsgRegistry::kindGeographic2D);
        EXPECT_EQ(base->datumCode, crs.datumCode) << crs.code;
        EXPECT_TRUE(crs.area.south <= crs.area.north) << crs.code;
    }
    for (const long code : {0L, -4326L, 2036L, 4979L, 32600L, 99999L})
        EXPECT_EQ(CEpsgRegistry::Find(code), nullptr) << code;
    EXPECT_EQ(std::string(CEpsgRegistry::DatasetVersion()), "v10.076 (PROJ 9.1.1 proj.db)");
}

// Facts of known systems as the EPSG dataset states them.
struct FactCase {
    long code;
    CEpsgRegistry::Kind kind;
    const char* name;
    long baseCode, datumCode, ellipsoidCode, primeMeridianCode, methodCode;
    const char* unitName;
    double unitFactor;
    const char* axes;
    bool eastFirst;
    const char* areaName;
};

const FactCase kFacts[] = {
    {4548, CEpsgRegistry::kindProjected, "CGCS2000 / 3-degree Gauss-Kruger CM 117E", 4490, 1043, 1024, 8901, 9807,
     "metre", 1, "Northing (X):north, Easting (Y):east", false,
     "China - 115.5\xC2\xB0"
     "E to 118.5\xC2\xB0"
     "E"},
    {4326, CEpsgRegistry::kindGeographic2D, "WGS 84", 4326, 6326, 7030, 8901, 0, "degree", 0.017453292519943295,
     "Geodetic latitude (Lat):north, Geodetic longitude (Lon):east", false, "World"},
    {2249, CEpsgRegistry::kindProjected, "NAD83 / Massachusetts Mainland (ftUS)", 4269, 6269, 7019, 8901, 9802,
     "US survey foot", 0.30480060960121924, "Easting (X):east, Northing (Y):north", true,
     "USA - Massachusetts - SPCS - mainland"},
    {2065, CEpsgRegistry::kindProjected, "S-JTSK (Ferro) / Krovak", 4818, 6818, 7004, 8909, 9819, "metre", 1,
     "Southing (X):south, Westing (Y):west", false, "Europe - Czechoslovakia"},
    {4807, CEpsgRegistry::kindGeographic2D, "NTF (Paris)", 4807, 6807, 7011, 8903, 0, "grad", 0.015707963267948967,
     "Geodetic latitude (Lat):north, Geodetic longitude (Lon):east", false, "France - onshore"},
};

TEST(EpsgRegistry, KnownSystemsHoldTheirFacts)
{
    for (const FactCase& c : kFacts) {
        SCOPED_TRACE(c.code);
        const CEpsgRegistry::CCrs* crs = CEpsgRegistry::Find(c.code);
        ASSERT_NE(crs, nullptr);
        EXPECT_EQ(crs->kind, c.kind);
        EXPECT_STREQ(crs->name, c.name);
        EXPECT_EQ(crs->baseCode, c.baseCode);
        EXPECT_EQ(crs->datumCode, c.datumCode);
        EXPECT_EQ(crs->ellipsoidCode, c.ellipsoidCode);
        EXPECT_EQ(crs->primeMeridianCode, c.primeMeridianCode);
        EXPECT_EQ(crs->methodCode, c.methodCode);
        EXPECT_STREQ(crs->unitName, c.unitName);
        EXPECT_DOUBLE_EQ(crs->unitFactor, c.unitFactor);
        EXPECT_STREQ(crs->axes, c.axes);
        EXPECT_EQ(crs->eastFirst, c.eastFirst);
        EXPECT_EQ(std::string(crs->area.name).rfind(c.areaName, 0), 0u) << crs->area.name;
    }
}

struct ReadCase {
    const char* text;
    int result;
    long code;
};

const ReadCase kReads[] = {
    {"EPSG:4548", 1, 4548},
    {" epsg:4548\n", 1, 4548},
    {"urn:ogc:def:crs:EPSG::4548", 1, 4548},
    {"URN:OGC:DEF:CRS:epsg:10.076:4548", 1, 4548},
    {"EPSG:0004326", 1, 4326},
    {"EPSG:", -1, 0},
    {"EPSG:4548x", -1, 0},
    {"EPSG:-4548", -1, 0},
    {"EPSG:1234567890", -1, 0},
    {"urn:ogc:def:crs:EPSG:4548", -1, 0},
    {"urn:ogc:def:crs:EPSG::", -1, 0},
    {"China-1980 Gauss 6,20,0,2 1,1 0,0", 0, 0},
    {"EPSG4548", 0, 0},
    {"+init=epsg:4548", 0, 0},
    {"", 0, 0},
};

TEST(EpsgRegistry, ReadsTheThreeFormsOfACode)
{
    for (const ReadCase& c : kReads) {
        long code = 0;
        std::string message;
        EXPECT_EQ(CEpsgRegistry::ReadCode(c.text, code, message), c.result) << c.text;
        if (c.result == 1) {
            EXPECT_EQ(code, c.code) << c.text;
        }
        if (c.result < 0) {
            EXPECT_NE(message.find("is no EPSG code that can be read"), std::string::npos) << message;
        } else {
            EXPECT_EQ(message, "") << c.text;
        }
    }
}

std::vector<long> Codes(const std::vector<const CEpsgRegistry::CCrs*>& found)
{
    std::vector<long> codes;
    for (const CEpsgRegistry::CCrs* crs : found) codes.push_back(crs->code);
    return codes;
}

bool Holds(const std::vector<long>& codes, long code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

struct SearchCase {
    const char* words;
    std::vector<long> include;  // all of them, among the first results
    long first;                 // 0: any
};

TEST(EpsgRegistry, SearchMatchesNamesCodesZonesAndMeridians)
{
    const SearchCase cases[] = {
        // The central meridian 117 is zone 39 of the 3-degree zones.
        {"CGCS2000 117", {4548, 4527}, 0},
        {"cgcs2000 117e", {4548, 4509}, 0},
        {"UTM 33N", {32633, 25833}, 0},
        {"Lambert-93", {2154}, 2154},
        {"4548", {4548}, 4548},
        {"beijing 1954 zone 13", {21413}, 0},
    };
    for (const SearchCase& c : cases) {
        const std::vector<long> codes = Codes(CEpsgSearch::Search(c.words, 20));
        for (const long code : c.include) EXPECT_TRUE(Holds(codes, code)) << c.words << ": " << code;
        if (c.first != 0) {
            ASSERT_FALSE(codes.empty()) << c.words;
            EXPECT_EQ(codes.front(), c.first) << c.words;
        }
    }
    EXPECT_TRUE(CEpsgSearch::Search("no-such-system-name", 20).empty());
    EXPECT_TRUE(CEpsgSearch::Search("   ", 20).empty());
    EXPECT_EQ(CEpsgSearch::Search("UTM", 3).size(), 3u);
}

TEST(EpsgRegistry, ContainingListsTheAreasThatHoldAPointSmallestFirst)
{
    const auto size = [](const CEpsgRegistry::CCrs* crs) { return CEpsgSearch::AreaSize(crs->area); };
    const std::vector<const CEpsgRegistry::CCrs*> beijing = CEpsgSearch::Containing(116.4, 39.9, 10000);
    const std::vector<long> codes = Codes(beijing);
    for (const long code : {4548L, 4490L, 4326L, 32650L}) EXPECT_TRUE(Holds(codes, code)) << code;
    EXPECT_FALSE(Holds(codes, 4549));  // CM 120E: 118.5 to 121.5 degrees east
    for (std::size_t i = 1; i < beijing.size(); ++i) EXPECT_LE(size(beijing[i - 1]), size(beijing[i]));
    // An area across the antimeridian (PDC Mercator: 98.69 E to 69.31 W) holds both ends.
    EXPECT_TRUE(Holds(Codes(CEpsgSearch::Containing(-170, 0, 10000)), 3832));
    EXPECT_TRUE(Holds(Codes(CEpsgSearch::Containing(170, 0, 10000)), 3832));
    EXPECT_TRUE(CEpsgSearch::Containing(190, 0, 10000).empty());  // longitudes are -180 to 180
    EXPECT_FALSE(Holds(Codes(CEpsgSearch::Containing(0, 0, 10000)), 3832));
    EXPECT_TRUE(CEpsgSearch::Containing(std::nan(""), 0, 10).empty());
    EXPECT_EQ(CEpsgSearch::Containing(116.4, 39.9, 2).size(), 2u);
}

// The Chinese Gauss-Kruger zones, a sample of each family: the older Gauss side where the
// file holds a section of the ellipsoid by its values, else the defined kind.
struct GaussCase {
    long code;
    const char* ini;  // nullptr: the built-in default content
    const char* argv;
};

const char* const kCgcs2000Ini = "[ellipsoid]\nCGCS2000\n\n[CGCS2000]\na=6378137\n1/f=298.257222101\n";
// A section named as the built-in one with other values, and one of another name with
// Krassovsky's values.
const char* const kRenamedIni =
    "[ellipsoid]\nChina-1954\nKrassowsky\n\n[China-1954]\na=6378245\n1/f=298.25\n\n[Krassowsky]\na=6378245\n1/"
    "f=298.3\n";

const GaussCase kGaussCases[] = {
    {21413, nullptr, "China-1954 Gauss 6,13,0,10 2,1 0,0"},  // Beijing 1954 zone 13, FE 13500000
    {21453, nullptr, "China-1954 Gauss 6,13,0,8 2,1 0,0"},   // Beijing 1954 CM 75E, FE 500000
    {2401, nullptr, "China-1954 Gauss 3,25,0,10 2,1 0,0"},   // Beijing 1954 3-degree zone 25
    {2422, nullptr, "China-1954 Gauss 3,25,0,8 2,1 0,0"},    // Beijing 1954 3-degree CM 75E
    {4578, nullptr, "China-1954 Gauss 6,23,0,10 2,1 0,0"},   // New Beijing zone 23
    {2338, nullptr, "China-1975 Gauss 6,13,0,8 2,1 0,0"},    // Xian 1980 CM 75E
    {2364, nullptr, "China-1975 Gauss 3,40,0,10 2,1 0,0"},   // Xian 1980 3-degree zone 40
    {4214, nullptr, "China-1954 Gauss 6,-1,0,2 2,2 0,0"},
    {4610, nullptr, "China-1975 Gauss 6,-1,0,2 2,2 0,0"},
    {4548, nullptr, "a=6378137;rf=298.257222101 TransverseMercator lat_0=0,lon_0=117,k_0=1,x_0=500000,y_0=0 2,1 0,0"},
    {4490, nullptr, "a=6378137;rf=298.257222101 LongLat - 2,2 0,0"},
    {4548, kCgcs2000Ini, "CGCS2000 Gauss 3,39,0,8 2,1 0,0"},
    {4527, kCgcs2000Ini, "CGCS2000 Gauss 3,39,0,10 2,1 0,0"},
    {4490, kCgcs2000Ini, "CGCS2000 Gauss 6,-1,0,2 2,2 0,0"},
    {21413, kCgcs2000Ini, "a=6378245;rf=298.3 TransverseMercator lat_0=0,lon_0=75,k_0=1,x_0=13500000,y_0=0 2,1 0,0"},
    {21413, kRenamedIni, "Krassowsky Gauss 6,13,0,10 2,1 0,0"},
};

TEST(EpsgRegistry, ChineseGaussKrugerZonesTakeTheParameterFilesSections)
{
    for (const GaussCase& c : kGaussCases) {
        SCOPED_TRACE(c.code);
        CEpsgRegistry::CSideForm form;
        std::unique_ptr<TempIni> ini;
        if (c.ini != nullptr) {
            ini = std::make_unique<TempIni>(c.ini);
            form.parameterFile = ini->Path();
        }
        EXPECT_EQ(Argv(c.code, form), c.argv);
        // A datum shift or the defined kind asked for: never the older form.
        form.definedOnly = true;
        EXPECT_EQ(Argv(c.code, form).find(" Gauss "), std::string::npos);
    }
}

// The older Gauss side of a zone converts bit for bit as the same string written by
// hand, both ways, and within 1 um of the defined transverse Mercator of the code.
TEST(EpsgRegistry, GaussZonesConvertAsTheHandWrittenStrings)
{
    struct Zone {
        long code;
        const char* base;   // hand-written
        const char* plane;  // hand-written
        double lon, lat;
    };
    const Zone zones[] = {
        {21413, "China-1954 Gauss 6,-1,0,2 2,2 0,0", "China-1954 Gauss 6,13,0,10 2,1 0,0", 76.7, 39.9},
        {21453, "China-1954 Gauss 6,-1,0,2 2,2 0,0", "China-1954 Gauss 6,13,0,8 2,1 0,0", 73.2, 30.1},
        {2401, "China-1954 Gauss 6,-1,0,2 2,2 0,0", "China-1954 Gauss 3,25,0,10 2,1 0,0", 76.4, 38.0},
        {4578, "China-1954 Gauss 6,-1,0,2 2,2 0,0", "China-1954 Gauss 6,23,0,10 2,1 0,0", 134.5, 47.1},
        {2364, "China-1975 Gauss 6,-1,0,2 2,2 0,0", "China-1975 Gauss 3,40,0,10 2,1 0,0", 120.9, 31.2},
        {2338, "China-1975 Gauss 6,-1,0,2 2,2 0,0", "China-1975 Gauss 6,13,0,8 2,1 0,0", 76.1, 37.0},
        {4527, "CGCS2000 Gauss 6,-1,0,2 2,2 0,0", "CGCS2000 Gauss 3,39,0,10 2,1 0,0", 116.4, 39.9},
    };
    const TempIni ini{std::string(NProjectionParameterFile::DefaultParameterFileText())
                      + "[CGCS2000]\na=6378137\n1/f=298.257222101\n"};
    CEpsgRegistry::CSideForm form, defined;
    form.parameterFile = defined.parameterFile = ini.Path();
    defined.definedOnly = true;
    const auto convert = [&](const std::string& in, const std::string& out, double a, double b, double& x, double& y) {
        CProjection p;
        ASSERT_EQ(p.SetArgv(CString(in), CString(out)), 1);
        ASSERT_EQ(p.Initial(CString(ini.Path())), 1) << p.GetDefinitionError().str();
        double q[3] = {a, b, 0};
        p.Exchange(q, 2);
        x = q[0];
        y = q[1];
    };
    for (const Zone& z : zones) {
        SCOPED_TRACE(z.code);
        const long baseCode = CEpsgRegistry::Find(z.code)->baseCode;
        ASSERT_EQ(Argv(z.code, form), z.plane);
        ASSERT_EQ(Argv(baseCode, form), z.base);
        double n = 0, e = 0, handN = 0, handE = 0, lat = 0, lon = 0, handLat = 0, handLon = 0, defN = 0, defE = 0;
        convert(Argv(baseCode, form), Argv(z.code, form), z.lat, z.lon, n, e);
        convert(z.base, z.plane, z.lat, z.lon, handN, handE);
        EXPECT_EQ(n, handN);
        EXPECT_EQ(e, handE);
        convert(Argv(z.code, form), Argv(baseCode, form), n, e, lat, lon);
        convert(z.plane, z.base, n, e, handLat, handLon);
        EXPECT_EQ(lat, handLat);
        EXPECT_EQ(lon, handLon);
        EXPECT_NEAR(lat, z.lat, 1e-11);
        EXPECT_NEAR(lon, z.lon, 1e-11);
        convert(Argv(baseCode, defined), Argv(z.code, defined), z.lat, z.lon, defN, defE);
        EXPECT_NEAR(n, defN, 1e-6);
        EXPECT_NEAR(e, defE, 1e-6);
    }
}

// Codes that are not held say why.
TEST(EpsgRegistry, CodesNotHeldSayWhy)
{
    const struct {
        long code;
        const char* why;
    } cases[] = {
        {2036,
         "EPSG:2036 is deprecated in the EPSG dataset v10.076 (PROJ 9.1.1 proj.db); its replacement is EPSG:2953"},
        {27200,
         "EPSG:27200 is projected by the method New Zealand Map Grid (EPSG method 9811), which no kind of geoconv"
         " serves"},
        {4978, "EPSG:4978 is a geocentric CRS: geoconv serves geographic 2D and projected CRSs"},
        {9518, "EPSG:9518 is a compound CRS: geoconv serves geographic 2D and projected CRSs"},
        {1, "EPSG:1 is no CRS of the EPSG dataset v10.076 (PROJ 9.1.1 proj.db)"},
    };
    for (const auto& c : cases) {
        std::string argv = "unchanged", why;
        EXPECT_FALSE(CEpsgRegistry::SideArgv(c.code, CEpsgRegistry::CSideForm(), argv, why));
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(argv, "unchanged");
    }
}

}  // namespace

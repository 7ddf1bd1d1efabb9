// SPDX-License-Identifier: MIT
// EPSG shorthands: the codes that expand to an argument string, the EPSG codes and PROJ
// strings that are refused with a message saying what to write, and the texts that are
// no shorthand at all. The expanded strings are checked against PROJ's own EPSG
// definitions in oracle_zones.
#include <geoconv/projection/ArgvShorthand.h>
#include <geoconv/projection/ProjectionParameter.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct ShorthandCase {
    const char* text;
    int result;
    const char* argvOrMessagePart;  // the argument string (1) or a part of the message (-1)
};

// clang-format off
const ShorthandCase kCases[] = {
    {"EPSG:4326", 1, "WGS-84 Gauss 6,-1,0,2 2,2 0,0"},
    {"  epsg:32633\t", 1, "WGS-84 UTM 6,33,0,0 1,1 0,0"},
    {"EPSG:32601", 1, "WGS-84 UTM 6,1,0,0 1,1 0,0"},
    {"EPSG:32660", 1, "WGS-84 UTM 6,60,0,0 1,1 0,0"},
    {"EPSG:32701", 1, "WGS-84 UTM 6,1,0,4 1,1 0,0"},
    {"Epsg:32733", 1, "WGS-84 UTM 6,33,0,4 1,1 0,0"},
    {"EPSG:32760", 1, "WGS-84 UTM 6,60,0,4 1,1 0,0"},
    {"EPSG:004326", 1, "WGS-84 Gauss 6,-1,0,2 2,2 0,0"},
    // The other codes of the registry: the defined kind's string in EPSG axis order, among
    // them the neighbours of the UTM ranges (UPS north and south, northing first).
    {"EPSG:32661", 1,
     "a=6378137;rf=298.257223563 PolarStereographicA lat_0=90,lon_0=0,k_0=0.994,x_0=2000000,y_0=2000000 2,1 0,0"},
    {"EPSG:32761", 1,
     "a=6378137;rf=298.257223563 PolarStereographicA lat_0=-90,lon_0=0,k_0=0.994,x_0=2000000,y_0=2000000 2,1 0,0"},
    {"EPSG:3857", 1, "a=6378137;rf=298.257223563 PseudoMercator lon_0=0,x_0=0,y_0=0 1,1 0,0"},
    {"EPSG:4490", 1, "a=6378137;rf=298.257222101 LongLat - 2,2 0,0"},
    {"urn:ogc:def:crs:EPSG::4548", 1,
     "a=6378137;rf=298.257222101 TransverseMercator lat_0=0,lon_0=117,k_0=1,x_0=500000,y_0=0 2,1 0,0"},
    {" URN:OGC:DEF:CRS:EPSG:10.076:27700 ", 1,
     "a=6377563.396;rf=299.3249646 TransverseMercator lat_0=49,lon_0=-2,k_0=0.9996012717,x_0=400000,y_0=-100000 1,1"
     " 0,0"},
    // The Chinese Gauss-Kruger zones on the built-in file's sections of their ellipsoids:
    // the older Gauss side, zone prefix (flag bit 1) where the false easting has it.
    {"EPSG:21413", 1, "China-1954 Gauss 6,13,0,10 2,1 0,0"},
    {"EPSG:21453", 1, "China-1954 Gauss 6,13,0,8 2,1 0,0"},
    {"EPSG:2349", 1, "China-1975 Gauss 3,25,0,10 2,1 0,0"},
    {"EPSG:4214", 1, "China-1954 Gauss 6,-1,0,2 2,2 0,0"},
    // Codes not held say why.
    {"EPSG:32600", -1, "EPSG:32600 is projected by the method Transverse Mercator Zoned Grid System (EPSG method 9824)"},
    {"EPSG:32700", -1, "which no kind of geoconv serves; for anything else write an argument string"},
    {"EPSG:2036", -1, "EPSG:2036 is deprecated in the EPSG dataset v10.076 (PROJ 9.1.1 proj.db); its replacement is"
                      " EPSG:2953"},
    {"EPSG:4979", -1, "EPSG:4979 is a geographic 3D CRS"},
    {"EPSG:5773", -1, "EPSG:5773 is a vertical CRS"},
    {"EPSG:99999", -1, "EPSG:99999 is no CRS of the EPSG dataset"},
    {"EPSG:1", -1, "write an argument string 'ellipsoid type parameters axis,unit rules'"},
    {"urn:ogc:def:crs:EPSG:4326", -1, "is no EPSG code that can be read"},
    {"urn:ogc:def:crs:EPSG::", -1, "is no EPSG code that can be read"},
    {"EPSG:", -1, "is no EPSG code that can be read"},
    {"EPSG:abc", -1, "'EPSG:abc' is no EPSG code"},
    {"EPSG:32633 1,1 0,0", -1, "is no EPSG code that can be read"},
    {"EPSG:1234567890", -1, "is no EPSG code"},
    // PROJ strings: the argument strings of their defined kinds, or refused with the key.
    {"+proj=utm +zone=33 +south +datum=WGS84 +units=m +no_defs", 1,
     "WGS84 TransverseMercator lat_0=0,lon_0=15,k_0=0.9996,x_0=500000,y_0=10000000,towgs84=0,0,0 1,1 0,0"},
    {"+proj=utm +zone=18 +ellps=WGS84", 1, "WGS84 TransverseMercator lat_0=0,lon_0=-75,k_0=0.9996,x_0=500000,y_0=0 1,1 0,0"},
    {"+proj=utm +zone=33 +datum=WGS84 +units=us-ft", 1,
     "WGS84 TransverseMercator lat_0=0,lon_0=15,k_0=0.9996,x_0=500000,y_0=0,units=us-ft,towgs84=0,0,0 1,1 0,0"},
    {"+proj=longlat +datum=WGS84 +no_defs", 1, "WGS84 LongLat towgs84=0,0,0 1,2 0,0"},
    {"+proj=tmerc +lon_0=117 +k=1 +x_0=500000 +ellps=krass", 1,
     "krass TransverseMercator lat_0=0,lon_0=117,k_0=1,x_0=500000,y_0=0 1,1 0,0"},
    {"+proj=utm +zone=61 +datum=WGS84", -1, "+zone"},
    {"+proj=tmerc +foo=1 +ellps=GRS80", -1, "+proj=tmerc: the key +foo is not served"},
    {"proj=utm zone=33", -1, "a PROJ string writes '+' before each key"},
    {"+init=epsg:32633", -1, "+init is not served"},
};
// clang-format on

TEST(ArgvShorthand, ExpandsOrRefusesEachForm)
{
    for (const ShorthandCase& c : kCases) {
        CString argv("unchanged"), message("unchanged");
        EXPECT_EQ(CArgvShorthand::Expand(CString(c.text), argv, message), c.result) << c.text;
        if (c.result == 1) {
            EXPECT_EQ(std::string(argv.str()), c.argvOrMessagePart) << c.text;
            EXPECT_EQ(std::string(message.str()), "unchanged") << c.text;
            // The expansion is an argument string that the library prints back as itself.
            CProjectionParameter side;
            EXPECT_EQ(side.SetArgv(argv), 5) << c.text;
            EXPECT_EQ(std::string(side.GetArgv().str()), c.argvOrMessagePart) << c.text;
        } else {
            EXPECT_NE(std::string(message.str()).find(c.argvOrMessagePart), std::string::npos)
                << c.text << ": " << message.str();
            EXPECT_EQ(std::string(argv.str()), "unchanged") << c.text;
        }
    }
}

TEST(ArgvShorthand, ArgumentStringsAndOtherTextAreNoShorthand)
{
    for (const char* text : {"China-1980 Gauss 6,20,0,2 1,1 0,0", "WGS-84 UTM 6,33,0,4 1,1 0,0", "", "   ", "EPSG4326",
                             "EPSG 4326", "54 utm 6,auto 2,1", "WGS-84(GPS) Lambert 105,25,47,0"}) {
        CString argv("unchanged"), message("unchanged");
        EXPECT_EQ(CArgvShorthand::Expand(CString(text), argv, message), 0) << text;
        EXPECT_EQ(std::string(argv.str()), "unchanged") << text;
        EXPECT_EQ(std::string(message.str()), "unchanged") << text;
    }
}

}  // namespace

// SPDX-License-Identifier: MIT
// The geoconv tool on zones west of Greenwich, southern UTM zones and EPSG shorthands:
// what it prints, its notes and refusals, and its exit codes. The plane values are
// PROJ's (cs2cs with the same EPSG codes) to the digits printed.
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using cli_test::RunTool;
using cli_test::ToolRun;

namespace {

struct PointCase {
    const char* what;
    std::vector<std::string> args;
    const char* out;
};

// clang-format off
const PointCase kPointCases[] = {
    // A fixed western zone takes its longitudes as negative numbers or as 180 to 360.
    {"fixed zone 18, longitude -73.5",
     {"point", "--digits", "4", "--from", "WGS-84 UTM 6,18,0,0 2,2 0,0", "--to", "WGS-84 UTM 6,18,0,0 2,1 0,0",
      "40.5,-73.5", "40.5,286.5"},
     "4484335.4017,627103.0873\n4484335.4017,627103.0873\n"},
    // Inverses of western zones give longitudes in (-180, 180], packed DMS too.
    {"automatic zone from the prefix 18",
     {"point", "--digits", "6", "--from", "WGS-84 UTM 6,-1,0,2 1,1 0,0", "--to", "EPSG:4326",
      "18627103.0873,4484335.4017"},
     "40.5,-73.5\n"},
    {"New York in packed DMS",
     {"point", "--digits", "2", "--from", "WGS-84 UTM 6,18,0,0 1,1 0,0", "--to", "WGS-84 UTM 6,18,0,0 2,0 0,0",
      "583959.372,4507350.99"},
     "404246.08,-740021.6\n"},
    // Southern zones: N = 10000000 + x, both ways.
    {"EPSG:4326 to EPSG:32733", {"point", "--digits", "4", "--from", "EPSG:4326", "--to", "EPSG:32733", "-33.9,18.4"},
     "814420.3311,6243724.84\n"},
    {"EPSG:32733 to EPSG:4326",
     {"point", "--digits", "6", "--from", "EPSG:32733", "--to", "EPSG:4326", "814420.3311,6243724.84"},
     "-33.9,18.4\n"},
    {"flag bit 2 written out",
     {"point", "--digits", "4", "--from", "EPSG:4326", "--to", "WGS-84 UTM 6,33,0,4 1,1 0,0", "-33.9,18.4"},
     "814420.3311,6243724.84\n"},
    {"EPSG:32618", {"point", "--digits", "4", "--from", "EPSG:4326", "--to", "EPSG:32618", "40.5,-73.5"},
     "627103.0873,4484335.4017\n"},
};
// clang-format on

TEST(CliZones, PointsWestOfGreenwichAndSouthOfTheEquator)
{
    for (const PointCase& c : kPointCases) {
        const ToolRun r = RunTool(c.args);
        EXPECT_EQ(r.code, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.what;
    }
}

TEST(CliZones, ArgvShowsWhatAShorthandStandsFor)
{
    const ToolRun r = RunTool({"argv", "EPSG:32733"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "WGS-84 UTM 6,33,0,4 1,1 0,0");
    EXPECT_NE(r.out.find("southern hemisphere: 10000000 added to the north value"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "geoconv: note: EPSG:32733 stands for 'WGS-84 UTM 6,33,0,4 1,1 0,0'\n");

    const ToolRun geographic = RunTool({"argv", "EPSG:4326"});
    EXPECT_EQ(geographic.code, 0);
    EXPECT_EQ(geographic.out.substr(0, geographic.out.find('\n')), "WGS-84 Gauss 6,-1,0,2 2,2 0,0");
}

TEST(CliZones, UnsupportedCodesAndRefusedProjStringsAreUsageErrors)
{
    struct Refusal {
        std::vector<std::string> args;
        const char* err;
    };
    const Refusal refusals[] = {
        {{"point", "--from", "EPSG:4326", "--to", "EPSG:32600", "1,2"},
         "geoconv: --to 'EPSG:32600': EPSG:32600 is projected by the method Transverse Mercator Zoned Grid System"},
        {{"point", "--from", "+proj=utm +zone=33 +south +approx +datum=WGS84", "--to", "EPSG:4326", "1,2"},
         "geoconv: --from '+proj=utm +zone=33 +south +approx +datum=WGS84': +proj=utm: the key +approx is not served"},
        {{"argv", "EPSG:2036"}, "geoconv: the argument string 'EPSG:2036': EPSG:2036 is deprecated"},
    };
    for (const Refusal& c : refusals) {
        const ToolRun r = RunTool(c.args);
        EXPECT_EQ(r.code, 2) << c.args[0];
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    }
}

// What an automatic output zone writes, west of Greenwich too (negative Gauss prefixes),
// the tool reads back as an automatic input zone to the longitude it came from.
TEST(CliZones, AutomaticZonePrefixesReadBack)
{
    const std::string geodetic = "WGS-84 Gauss 6,-1,0,2 2,2 0,0";
    const char* planeSides[] = {"WGS-84 Gauss 6,-1,0,2 1,1 0,0", "WGS-84 Gauss 3,-1,0,2 1,1 0,0",
                                "WGS-84 UTM 6,-1,0,2 1,1 0,0", "WGS-84 UTM 3,-1,0,2 1,1 0,0"};
    struct Longitude {
        const char* written;
        const char* back;
    };
    const Longitude longitudes[] = {{"-180", "180"},    {"-179.9", "-179.9"}, {"-73.5", "-73.5"}, {"-6", "-6"},
                                    {"-3", "-3"},       {"-0.1", "-0.1"},     {"0", "0"},         {"2", "2"},
                                    {"179.9", "179.9"}, {"200", "-160"},      {"359.9", "-0.1"}};
    for (const char* plane : planeSides) {
        for (const Longitude& l : longitudes) {
            const ToolRun there = RunTool({"point", "--from", geodetic, "--to", plane, std::string("40,") + l.written});
            ASSERT_EQ(there.code, 0) << plane << " " << l.written << ": " << there.err;
            const std::string tuple = there.out.substr(0, there.out.find('\n'));
            const ToolRun back = RunTool({"point", "--digits", "6", "--from", plane, "--to", geodetic, tuple});
            EXPECT_EQ(back.code, 0) << plane << " " << tuple << ": " << back.err;
            // 6 digits: the longitude to a micro-degree (0 may come back as -0, a tiny negative)
            ASSERT_EQ(back.out.rfind("40,", 0), 0u) << back.out;
            EXPECT_NEAR(std::stod(back.out.substr(3)), std::stod(l.back), 1e-6)
                << plane << " " << l.written << " via " << tuple;
        }
    }
    // The documented western prefix: -73.5 in a 6-degree Gauss zone is zone -12.
    const ToolRun west = RunTool({"point", "--digits", "3", "--from", geodetic, "--to", planeSides[0], "40,-73.5"});
    EXPECT_EQ(west.out.rfind("-11371906.641,", 0), 0u) << west.out;
}

// An automatic output zone refuses a longitude outside [-180, 360), whose prefix would
// name no zone, as it refuses other tuples: the others are converted, exit 1.
TEST(CliZones, AutomaticOutputZoneRefusesLongitudesOutsideItsRange)
{
    // clang-format off
    struct Case { const char* to; const char* longitude; };
    const Case cases[] = {{"WGS-84 UTM 6,-1,0,2 2,1 0,0", "-200"}, {"WGS-84 UTM 6,-1,0,2 2,1 0,0", "720"},
                          {"WGS-84 UTM 6,-1,0,2 2,1 0,0", "1e10"}, {"WGS-84 UTM 6,-1,0,2 2,1 0,0", "360"},
                          {"WGS-84 Gauss 6,-1,0,2 2,1 0,0", "-180.5"}, {"WGS-84 Gauss 3,-1,0,2 2,1 0,0", "400"},
                          {"WGS-84 UTM 3,-1,0,2 2,1 0,0", "-1000"}};
    // clang-format on
    for (const Case& c : cases) {
        const ToolRun r = RunTool({"point", "--digits", "3", "--from", "WGS-84 Gauss 6,-1,0,2 2,2 0,0", "--to", c.to,
                                   std::string("40,") + c.longitude, "40,-73.5"});
        EXPECT_EQ(r.code, 1) << c.to << " " << c.longitude;
        EXPECT_NE(r.err.find("tuple 1: the tuple 40,"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("outside the range [-180, 360) degrees that the automatic output zone serves"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;  // the second tuple converted
    }
    // A fixed zone keeps its rule: the same meridian a turn away is served.
    const ToolRun fixed = RunTool({"point", "--digits", "3", "--from", "WGS-84 Gauss 6,-1,0,2 2,2 0,0", "--to",
                                   "WGS-84 UTM 6,18,0,2 2,1 0,0", "40,-793.5"});
    EXPECT_EQ(fixed.code, 0) << fixed.err;
}

}  // namespace

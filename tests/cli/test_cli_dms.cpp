// SPDX-License-Identifier: MIT
// geoconv point with latitudes and longitudes written as angle texts: every notation
// converts as the same point written as numbers, the refused texts are named with
// their reason, and --dms prints results as angle texts that read back.
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using cli_test::RunTool;
using cli_test::ToolRun;

namespace {

const std::string kUtm50 = "WGS-84 UTM 6,50,0,0 1,1 0,0";
const std::string kLatLon = "EPSG:4326";                         // latitude first, degrees
const std::string kLonLatDms = "WGS-84 Gauss 6,-1,0,2 1,0 0,0";  // longitude first, packed DMS

// 39°54'27.1"N 116°23'29.5"E as numbers (17 digits: the same doubles the texts give).
const std::string kNumbers = "39.907527777777778,116.39152777777778";

TEST(CliDms, EveryNotationConvertsAsTheSamePointInNumbers)
{
    const ToolRun numbers = RunTool({"point", "--from", kLatLon, "--to", kUtm50, kNumbers});
    ASSERT_EQ(numbers.code, 0) << numbers.err;
    const std::vector<std::string> texts = {
        "39°54'27.1\"N 116°23'29.5\"E", "39 54 27.1 N, 116 23 29.5 E",
        "116°23′29.5″E 39°54′27.1″N",  // the letters say which is which
        "39d54m27.1s 116d23m29.5s",    // no letters: the side's order
        "39:54:27.1 116:23:29.5",       "39度54分27.1秒 116度23分29.5秒", "39 54 27.1 116 23 29.5",
    };
    for (const auto& text : texts) {
        const ToolRun r = RunTool({"point", "--from", kLatLon, "--to", kUtm50, text});
        EXPECT_EQ(r.code, 0) << text << ": " << r.err;
        EXPECT_EQ(r.out, numbers.out) << text;
    }
    // A side of the other order and unit reads the same texts as the same point.
    for (const auto& text : {texts[0], texts[2]}) {
        const ToolRun r = RunTool({"point", "--from", kLonLatDms, "--to", kUtm50, text});
        EXPECT_EQ(r.code, 0) << text << ": " << r.err;
        EXPECT_EQ(r.out.substr(0, 12), numbers.out.substr(0, 12)) << text;
    }
}

TEST(CliDms, RefusedTextsAreNamedWithTheirReasonAndTheOthersConvert)
{
    const ToolRun r = RunTool({"point", "--from", kLonLatDms, "--to", kUtm50},
                              "39 54 27.1 116 23 29.5\n"
                              "39 30 40 50\n"
                              "-39N 116E\n"
                              "39°60'N 116E\n"
                              "39N 40N\n"
                              "39°54'27.1\"N 116°23'29.5\"E\n"
                              "not a tuple\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    const char* const expected[] = {
        // Without letters in the side's order, longitude first: 116°23'29.5" is no latitude.
        "line 1: '39 54 27.1 116 23 29.5' is no pair of angles: its latitude is more than 90 degrees\n",
        "line 2: '39 30 40 50' is ambiguous: it reads as two angles in more than one way",
        "line 3: '-39N 116E' is no pair of angles: '-39N' is no angle: the sign - and the letter N contradict",
        "line 4: '39°60'N 116E' is no pair of angles: '39°60'N' is no angle: the minutes 60 are not below 60\n",
        "line 5: '39N 40N' is no pair of angles: both are latitudes (N or S)\n",
        "line 7: 'not a tuple' is no coordinate tuple (two to four numbers joined by commas",
    };
    for (const char* e : expected) EXPECT_NE(r.err.find(e), std::string::npos) << e << "\n" << r.err;
}

TEST(CliDms, AmbiguousWithoutAnOrderAndPlaneSidesRefuseAngleTexts)
{
    const ToolRun plane = RunTool({"point", "--from", kUtm50, "--to", kLatLon, "39°54'27.1\"N 116°23'29.5\"E"});
    EXPECT_EQ(plane.code, 1);
    EXPECT_NE(plane.err.find("reads as angles, but the input side takes plane coordinates"), std::string::npos)
        << plane.err;
    // A number tuple stays a number tuple on a plane side.
    const ToolRun numbers = RunTool({"point", "--from", kUtm50, "--to", kLatLon, "448251.5,4417626.9"});
    EXPECT_EQ(numbers.code, 0) << numbers.err;
}

struct StyleCase {
    const char* style;
    const char* digits;  // nullptr: the style's own
    const char* printed;
};
const StyleCase kStyles[] = {
    {"dms", nullptr, "39°54'27.10\"N 116°23'29.50\"E\n"}, {"dm", nullptr, "39°54.4517'N 116°23.4917'E\n"},
    {"d", nullptr, "39.907528°N 116.391528°E\n"},         {"colon", nullptr, "39:54:27.10 116:23:29.50\n"},
    {"dms", "0", "39°54'27\"N 116°23'30\"E\n"},           {"colon", "4", "39:54:27.1000 116:23:29.5000\n"},
};

TEST(CliDms, PrintsGeographicResultsInEachStyleAndTheyReadBack)
{
    // The point of 39°54'27.1"N 116°23'29.5"E in UTM zone 50, to the millimetre.
    const ToolRun utm = RunTool({"point", "--from", kLatLon, "--to", kUtm50, "--digits", "3", kNumbers});
    ASSERT_EQ(utm.code, 0) << utm.err;
    const std::string plane = utm.out.substr(0, utm.out.size() - 1);
    for (const auto& c : kStyles) {
        std::vector<std::string> args = {"point", "--from", kUtm50, "--to", kLatLon, "--dms", c.style};
        if (c.digits) args.insert(args.end(), {"--digits", c.digits});
        args.push_back(plane);
        const ToolRun r = RunTool(args);
        EXPECT_EQ(r.code, 0) << c.style << ": " << r.err;
        EXPECT_EQ(r.out, c.printed) << c.style;
        // Read back, the text is the point again (to the rounding of its last field).
        const std::string text = r.out.substr(0, r.out.size() - 1);
        const ToolRun back = RunTool({"point", "--from", kLatLon, "--to", kUtm50, "--digits", "0", text});
        EXPECT_EQ(back.code, 0) << text << ": " << back.err;
        if (c.digits == nullptr) {
            EXPECT_EQ(back.out, "447991,4417671\n") << text;
        }
    }
    // In the output side's order, longitude first.
    const ToolRun lonLat = RunTool({"point", "--from", kUtm50, "--to", kLonLatDms, "--dms", "dms", plane});
    EXPECT_EQ(lonLat.out, "116°23'29.50\"E 39°54'27.10\"N\n") << lonLat.err;
}

TEST(CliDms, DmsOptionIsRefusedWhereItCannotApply)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"point", "--from", kLatLon, "--to", kUtm50, "--dms", "dms", "39,116"},
         "geoconv: --dms needs a geographic output side: the side takes plane coordinates (its unit is metres)\n"},
        {{"point", "--from", kUtm50, "--to", kLatLon, "--dms", "DMS", "1,2"},
         "geoconv: invalid value 'DMS' for --dms: expected dms, dm, d or colon\n"},
        {{"point", "--from", kUtm50, "--to", kLatLon, "--dms", "d", "--digits", "10", "1,2"},
         "geoconv: with --dms, --digits is the count of decimals of the last field, 0 to 9 (see 'geoconv point"
         " --help')\n"},
        {{"convert", "--from", kUtm50, "--to", kLatLon, "--dms", "d", "a", "b"},
         "geoconv: option '--dms' does not apply to 'convert' (see 'geoconv convert --help')\n"},
    };
    for (const auto& c : cases) {
        const ToolRun r = RunTool(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message);
    }
}

}  // namespace

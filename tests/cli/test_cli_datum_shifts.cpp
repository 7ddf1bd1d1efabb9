// SPDX-License-Identifier: MIT
// The geoconv tool between systems named by EPSG codes: the datum shift it chooses and
// tells (-v), the shift it warns of where the dataset has none, --via, --xy and --strict,
// and its exit codes. The values are pyproj's (PROJ 9.1.1): Transformer.from_crs for a
// pair without a datum shift, the EPSG operation's own pipeline for a transformation.
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cli_test::RunTool;
using cli_test::ToolRun;

namespace {

struct RunCase {
    const char* what;
    std::vector<std::string> args;
    int code;
    const char* out;  // standard output, exactly
    const char* err;  // in standard error ("" for nothing at all)
};

// clang-format off
const RunCase kRunCases[] = {
    // CGCS2000 and WGS 84 have no transformation in the dataset: latitude and longitude
    // pass unchanged, as PROJ's ballpark does (4418598.001258592, 448688.8557344164).
    {"WGS 84 to CGCS2000 / 3-degree Gauss-Kruger CM 117E",
     {"point", "--digits", "3", "--from", "EPSG:4326", "--to", "EPSG:4548", "39.9,116.4"}, 0, "4418598.001,448688.856\n",
     "geoconv: warning: EPSG:4326 to EPSG:4548: no transformation in the dataset between 'World Geodetic System 1984"
     " ensemble' (EPSG:4326) and 'China 2000' (EPSG:4548): no datum shift applied"},
    {"the same under --strict",
     {"point", "--strict", "--from", "EPSG:4326", "--to", "EPSG:4548", "39.9,116.4"}, 2, "",
     "strict refuses converting without a transformation for the points"},
    // EPSG:1314 (51.500511141501335, -0.13160574783739168).
    {"-v names the transformation of an OSGB36 pair",
     {"point", "-v", "--digits", "7", "--from", "EPSG:4277", "--to", "EPSG:4326", "51.5,-0.13"}, 0,
     "51.5005111,-0.1316057\n",
     "geoconv: EPSG:4277 to EPSG:4326: datum shift by EPSG:1314 'OSGB36 to WGS 84 (6)', accuracy 2 m, area 'UK - Great"
     " Britain onshore and nearshore; Isle of Man'\n"},
    {"without -v a chosen transformation is not told",
     {"point", "--digits", "7", "--from", "EPSG:4277", "--to", "EPSG:4326", "51.5,-0.13"}, 0, "51.5005111,-0.1316057\n",
     ""},
    // The point operand picks Spain's EPSG:1633 (40.398818911771, -3.701305137978959);
    // --via EPSG:1133 takes the European mean (40.398828200299924, -3.701218079877163).
    {"ED50 in Madrid", {"point", "--digits", "7", "--from", "EPSG:4230", "--to", "EPSG:4326", "40.4,-3.7"}, 0,
     "40.3988189,-3.7013051\n", ""},
    {"--via chooses", {"point", "-v", "--digits", "7", "--via", "EPSG:1133", "--from", "EPSG:4230", "--to", "EPSG:4326",
      "40.4,-3.7"}, 0, "40.3988282,-3.7012181\n", "datum shift by EPSG:1133 'ED50 to WGS 84 (1)'"},
    {"--via of a Molodensky-Badekas transformation",
     {"point", "--via", "EPSG:1066", "--from", "EPSG:4230", "--to", "EPSG:4326", "40.4,-3.7"}, 2, "",
     "it is of the method 'Molodensky-Badekas (CF geog2D domain)' (EPSG:9636), which geoconv does not apply"},
    {"--via that joins other datums",
     {"point", "--via", "EPSG:1314", "--from", "EPSG:4230", "--to", "EPSG:4326", "40.4,-3.7"}, 2, "",
     "it joins 'Ordnance Survey of Great Britain 1936' and 'World Geodetic System 1984', not 'European Datum 1950'"},
    {"--via that is no code", {"point", "--via", "1314", "--from", "EPSG:4230", "--to", "EPSG:4326", "40.4,-3.7"}, 2, "",
     "via '1314': expected the EPSG code of a transformation"},
    {"--via beside an argument string without a shift",
     {"point", "--via", "EPSG:1314", "--from", "EPSG:4277", "--to", "WGS-84 Gauss 6,-1,0,2 2,2 0,0", "51.5,-0.13"}, 2,
     "", "chooses the datum shift between two systems named by EPSG codes"},
    {"--via between two written sides",
     {"point", "--via", "EPSG:1314", "--from", "+proj=longlat +datum=WGS84", "--to", "+proj=longlat +ellps=airy",
      "-0.13,51.5"}, 2, "", "here neither side is such a code"},
    // A code beside a side written with its own shift takes its transformation to WGS 84,
    // as pyproj does: (-0.13160574783739168, 51.500511141501335), and the British
    // National Grid from WGS 84 (529897.1019091576, 179553.28611968306).
    {"a code beside a PROJ string with a shift",
     {"point", "-v", "--digits", "7", "--from", "EPSG:4277", "--to", "+proj=longlat +datum=WGS84", "51.5,-0.13"}, 0,
     "-0.1316057,51.5005111\n", "EPSG:4277 shifted to WGS 84 by EPSG:1314 'OSGB36 to WGS 84 (6)'"},
    {"a PROJ string with a shift to a code",
     {"point", "--digits", "4", "--from", "+proj=longlat +datum=WGS84", "--to", "EPSG:27700", "-0.13,51.5"}, 0,
     "529897.1019,179553.2861\n", ""},
    {"a code beside a PROJ string without a shift",
     {"point", "--from", "EPSG:4277", "--to", "+proj=longlat +ellps=WGS84", "51.5,-0.13"}, 0, "-0.13,51.5\n",
     "a side has no shift to WGS 84 (towgs84)"},
    {"a code without a transformation beside a shift, under --strict",
     {"point", "--strict", "--from", "EPSG:4490", "--to", "+proj=longlat +datum=WGS84", "39,116"}, 2, "",
     "no transformation in the dataset between 'China 2000' (EPSG:4490) and WGS 84; strict refuses"},
    // pyproj with always_xy: (500000.0000000011, 5761038.212590415) and back.
    {"--xy puts the longitude first", {"point", "--xy", "--digits", "4", "--from", "EPSG:4326", "--to", "EPSG:32633",
      "15,52"}, 0, "500000,5761038.2126\n", ""},
    {"--xy on the output side too", {"point", "--xy", "--digits", "6", "--from", "EPSG:32633", "--to", "EPSG:4326",
      "500000,5761038.2126"}, 0, "15,52\n", ""},
    {"--xy with a code beside an argument string",
     {"point", "--xy", "--digits", "6", "--from", "EPSG:4326", "--to", "WGS-84 Gauss 6,-1,0,2 2,2 0,0", "15,52"}, 0,
     "52,15\n", ""},
};
// clang-format on

TEST(CliDatumShifts, ChoosesTellsAndRefuses)
{
    for (const RunCase& c : kRunCases) {
        SCOPED_TRACE(c.what);
        const ToolRun r = RunTool(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(r.out, c.out);
        if (*c.err == '\0')
            EXPECT_EQ(r.err, "");
        else
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

// Points read from standard input are not known when the sides are set up: the centre
// of the two systems' common area chooses (Great Britain's EPSG:1314 for OSGB36).
TEST(CliDatumShifts, StandardInputTakesTheCommonAreasCentre)
{
    const ToolRun r =
        RunTool({"point", "-v", "--digits", "7", "--from", "EPSG:4277", "--to", "EPSG:4326"}, "51.5,-0.13\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "51.5005111,-0.1316057\n");
    EXPECT_NE(r.err.find("EPSG:1314"), std::string::npos) << r.err;
}

// A code in a PROJECTION statement, beside an output side that carries its shift to
// WGS 84, takes its own transformation to WGS 84 for the centre of its area (ED50's
// EPSG:1134, whose pipeline in PROJ gives 40.398835811960666, -3.7011945707618406), and -v says so.
TEST(CliDatumShifts, StatementCodesTakeTheirShiftToWgs84)
{
    std::string input = "51.5,-0.13\nPROJECTION\nEPSG:4230\n";
    for (int i = 0; i < 20000; ++i) input += "40.4,-3.7\n";  // chunks of their own under --jobs
    std::string serial;
    for (const char* jobs : {"1", "3"}) {
        SCOPED_TRACE(jobs);
        const ToolRun r =
            RunTool({"convert", "-v", "--jobs", jobs, "--from", "EPSG:4277", "--to", "EPSG:4326", "-", "-"}, input);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out.substr(0, r.out.find("PROJECTION")), "51.500511142,-0.131605748\n");
        EXPECT_NE(r.out.find("\n40.398835812,-3.701194571\n"), std::string::npos) << r.out.substr(0, 200);
        EXPECT_EQ(r.out.find("40.4,-3.7"), std::string::npos);
        EXPECT_NE(r.err.find("line 3: EPSG:4230 shifted to WGS 84 by EPSG:1134 'ED50 to WGS 84 (2)'"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("no datum shift"), std::string::npos) << r.err;
        if (serial.empty()) serial = r.out;
        EXPECT_EQ(r.out, serial);
    }
}

}  // namespace

// SPDX-License-Identifier: MIT
// The geoconv tool's crs commands: a system shown by its code, found by words and by a
// point, their usage errors and exit codes. What a system is (names, areas, axes) is
// EPSG's, proj.db of PROJ 9.1.1 (EPSG v10.076).
#include "ToolRun.h"

#include "../TempDirTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using cli_test::RunTool;
using cli_test::ToolRun;

namespace {

// The value of a row "label  value" of crs show's output; empty when there is none.
std::string Row(const std::string& out, const std::string& label)
{
    std::istringstream lines(out);
    // The label must be followed by two blanks, so a longer label that merely begins with the same
    // words does not match. The length test comes first and keeps both index accesses inside the
    // line. The first matching row wins.
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, label.size(), label) == 0 && line.size() > label.size() + 1 && line[label.size()] == ' '
            && line[label.size() + 1] == ' ') {
            // The value starts at the first character that is no blank, so the width of the label
            // column does not matter to the tests.
            const std::size_t start = line.find_first_not_of(' ', label.size());
            return line.substr(start);
        }
    return std::string();
}

std::vector<std::string> FirstColumn(const std::string& out)
{
    std::vector<std::string> codes;
    std::istringstream lines(out);
    // Takes the text up to the first blank, or the whole line when there is none. Output without
    // lines gives an empty vector, so the size of the result is the number of systems listed.
    for (std::string line; std::getline(lines, line);) codes.push_back(line.substr(0, line.find(' ')));
    return codes;
}

// One expected row of crs show: the system asked for, the row's label, and its complete value.
// Several cases may name the same code, and each runs the command again.
struct ShowCase {
    const char* code;
    const char* label;
    const char* value;
};

// EPSG:4548 and EPSG:4527 share the meridian 117 and differ in x_0: 39500000 is the zone number 39
// in front of the usual 500000. The polar system EPSG:3031 shows why axes are given with a
// meridian, as both of its axes point north.
const ShowCase kShowCases[] = {
    {"EPSG:4548", "name", "CGCS2000 / 3-degree Gauss-Kruger CM 117E"},
    {"EPSG:4548", "kind", "projected"},
    {"EPSG:4548", "method", "Transverse Mercator (EPSG method 9807)"},
    {"EPSG:4548", "parameters", "lat_0=0, lon_0=117, k_0=1, x_0=500000, y_0=0"},
    {"EPSG:4548", "unit", "metre"},
    {"EPSG:4548", "axes", "Northing (X) north, Easting (Y) east"},
    {"EPSG:4548", "base system", "China Geodetic Coordinate System 2000 (EPSG:4490)"},
    {"EPSG:4548", "ellipsoid", "CGCS2000 (EPSG:1024)"},
    {"EPSG:4548", "area of use", "China - 115.5°E to 118.5°E onshore"},
    {"EPSG:4548", "bounds", "west 115.5, south 22.6, east 118.5, north 49.88"},
    {"EPSG:4527", "parameters", "lat_0=0, lon_0=117, k_0=1, x_0=39500000, y_0=0"},
    {"EPSG:32633", "axes", "Easting (E) east, Northing (N) north"},
    {"EPSG:3031", "axes", "Easting (E) north along 90°E, Northing (N) north along 0°E"},
    {"EPSG:4326", "kind", "geographic 2D"},
    {"EPSG:4326", "axes", "Geodetic latitude (Lat) north, Geodetic longitude (Lon) east"},
    {"EPSG:4326", "unit", "degree"},
    {"EPSG:4326", "argument string", "WGS-84 Gauss 6,-1,0,2 2,2 0,0"},
    {"EPSG:2154", "method", "Lambert Conic Conformal (2SP) (EPSG method 9802)"},
    {"EPSG:2154", "area of use", "France"},
    {"EPSG:27700", "datum", "Ordnance Survey of Great Britain 1936 (EPSG:6277)"},
    {"EPSG:27700", "ellipsoid", "Airy 1830 (EPSG:7001)"},
    // The Paris meridian of NTF (Paris) / Lambert zone II, by its name as for Greenwich.
    {"EPSG:27572", "prime meridian", "Paris (EPSG:8903), 2.33722917 degrees east of Greenwich"},
    {"EPSG:4807", "prime meridian", "Paris (EPSG:8903), 2.33722917 degrees east of Greenwich"},
    {"EPSG:4548", "prime meridian", "Greenwich (EPSG:8901)"},
    // The transformations to WGS 84, the best stated accuracy first.
    {"EPSG:27700", "to WGS 84",
     "EPSG:1314 'OSGB36 to WGS 84 (6)', accuracy 2 m, area 'UK - Great Britain onshore and nearshore; Isle of Man'"},
    {"EPSG:4548", "to WGS 84", "no transformation in the dataset"},
    {"EPSG:32633", "to WGS 84", "none needed: the datum is WGS 84's"},
};

TEST(CliCrs, ShowsASystemsDefinitionAndArea)
{
    for (const ShowCase& c : kShowCases) {
        const ToolRun r = RunTool({"crs", "show", c.code});
        ASSERT_EQ(r.code, 0) << c.code << ": " << r.err;
        EXPECT_EQ(r.err, "");
        // Compares the complete value, so extra text in a row fails too. A missing row reads as
        // empty and fails in the same way, with the full output in the message.
        EXPECT_EQ(Row(r.out, c.label), c.value) << c.code << " " << c.label << "\n" << r.out;
    }
}

TEST(CliCrs, ShowsTheSameSystemForEachSpellingOfItsCode)
{
    const ToolRun plain = RunTool({"crs", "show", "EPSG:4548"});
    ASSERT_EQ(plain.code, 0) << plain.err;
    // Covers a lower-case prefix, the URN form with its version left empty between the colons,
    // digits alone, and blanks around the code. The whole output must agree, so it cannot echo the
    // code as it was typed.
    for (const char* text : {"epsg:4548", "urn:ogc:def:crs:EPSG::4548", "4548", " EPSG:4548 "}) {
        const ToolRun r = RunTool({"crs", "show", text});
        EXPECT_EQ(r.code, 0) << text << ": " << r.err;
        EXPECT_EQ(r.out, plain.out) << text;
    }
}

// The two numbers of a converted point.
std::vector<double> Numbers(const std::string& out)
{
    std::vector<double> values;
    std::istringstream in(out);
    // Splits at the commas. The last piece still carries the line break, which stod leaves unread
    // after the number. Empty output gives an empty vector, which the size check in the test then
    // reports.
    for (std::string value; std::getline(in, value, ',');) values.push_back(std::stod(value));
    return values;
}

// What crs show gives as the argument string and as the PROJ string names the same
// side as the code: a point of its area, in its base system (latitude, longitude in its
// unit; no datum shift between them), converts to the same values, in the same order,
// through each: through the argument string exactly; through
// the PROJ string, whose defined kind may run another transverse Mercator series than
// the older UTM and Gauss sides, within 0.1 mm.
struct SameSideCase {
    const char* code;
    const char* base;
    const char* point;
};

// clang-format off
const SameSideCase kSameSideCases[] = {
    {"EPSG:4548", "EPSG:4490", "39.9,116.4"},
    {"EPSG:4527", "EPSG:4490", "39.9,116.4"},
    {"EPSG:32633", "EPSG:4326", "52,15.5"},
    {"EPSG:2154", "EPSG:4171", "46.5,3.5"},
    {"EPSG:27700", "EPSG:4277", "52.5,-1.5"},
    {"EPSG:3857", "EPSG:4326", "39.9,116.4"},
    {"EPSG:27572", "EPSG:4807", "51.7,0.2"},      // grads, from the Paris meridian
    {"EPSG:2056", "EPSG:4150", "46.8,8.2"},
    {"EPSG:4214", "EPSG:4214", "39.9,116.4"},
    {"EPSG:2218", "EPSG:4195", "70.5,-23"},       // Lambert west orientated: westing
    {"EPSG:2053", "EPSG:4148", "-29,29.5"},       // transverse Mercator south orientated
    {"EPSG:5514", "EPSG:4156", "49.5,15.5"},      // Krovak east, north
    {"EPSG:3031", "EPSG:4326", "-75,30"},         // polar stereographic, axes along meridians
};
// clang-format on

TEST(CliCrs, ShownArgumentAndProjStringsConvertAsTheCode)
{
    // Converts one point three times, to the side named by the code, by the shown argument string
    // and by the shown PROJ string. The run by code is the reference for the other two, which is
    // why its failure ends the test.
    for (const SameSideCase& c : kSameSideCases) {
        const ToolRun shown = RunTool({"crs", "show", c.code});
        ASSERT_EQ(shown.code, 0) << c.code << ": " << shown.err;
        const std::string argv = Row(shown.out, "argument string");
        const std::string proj = Row(shown.out, "PROJ string");
        // Row returns an empty string for a missing label; stopping here keeps a missing row from
        // being passed on as an empty side.
        ASSERT_FALSE(argv.empty()) << shown.out;
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix "+proj=".
        ASSERT_EQ(proj.rfind("+proj=", 0), 0u) << c.code << ": " << proj;
        // Both sides of the comparison are true for a system that is its own base. EPSG:4214 must
        // not name itself in that row, while EPSG:4548 has to name EPSG:4490 there.
        EXPECT_EQ(Row(shown.out, "base system").find(c.base) == std::string::npos, std::string(c.code) == c.base)
            << shown.out;
        const ToolRun byCode = RunTool({"point", "--digits", "9", "--from", c.base, "--to", c.code, c.point});
        ASSERT_EQ(byCode.code, 0) << c.code << ": " << byCode.err;
        // The argument string contains blanks but travels as one element of the vector, so nothing
        // splits it before the tool reads it.
        const ToolRun byArgv = RunTool({"point", "--digits", "9", "--from", c.base, "--to", argv, c.point});
        EXPECT_EQ(byArgv.code, 0) << c.code << " as " << argv << ": " << byArgv.err;
        // Compared as text: the shown string has to reproduce the nine decimals, the order of the
        // values and the line break.
        EXPECT_EQ(byArgv.out, byCode.out) << c.code << " as " << argv;
        const ToolRun byProj = RunTool({"point", "--digits", "9", "--from", c.base, "--to", proj, c.point});
        EXPECT_EQ(byProj.code, 0) << c.code << " as " << proj << ": " << byProj.err;
        const std::vector<double> want = Numbers(byCode.out), got = Numbers(byProj.out);
        // Guards the loop below, which indexes both vectors by the length of the reference.
        ASSERT_EQ(got.size(), want.size()) << c.code << " as " << proj << ": " << byProj.out;
        // EPSG:4214 is the one target in the table whose values are degrees, so it gets 1e-9, one
        // unit of the last printed digit and about 0.1 mm on the ground. The others are compared
        // to 1e-4 m. A geographic system added to the table needs the finer bound as well.
        const double tolerance = std::string(c.code) == "EPSG:4214" ? 1e-9 : 1e-4;  // degrees, metres
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got[i], want[i], tolerance) << c.code << " as " << proj;
    }
}

// The argument string of a Chinese Gauss-Kruger zone names the parameter file's section
// of its ellipsoid: with --ini, a file that holds one for CGCS2000's, the older Gauss
// side, which converts as the code does with that file.
TEST(CliCrs, ShowsTheArgumentStringForTheParameterFileGiven)
{
    // Has to live to the end of the test, because the later runs read the parameter file from this
    // folder.
    TempDir temp;
    const std::string ini = (temp.Path() / "cgcs.ini").string();
    ASSERT_EQ(RunTool({"ini", "create", ini}).code, 0);
    std::string text = ReadFileBytes(ini);
    // Adds the new name to the file's list, behind the first "China-1954" that ends a line; 11 is
    // the length of that name with its line break. The default text must contain it, since replace
    // throws when the search finds nothing.
    text.replace(text.find("China-1954\n"), 11, "China-1954\nCGCS2000\n");
    // The name in the list and this section belong together: the list announces the ellipsoid, and
    // the section holds its numbers.
    text += "\n[CGCS2000]\na=6378137\n1/f=298.257222101\ndate=2000\nappend=\n";
    // Replaces the created file, and the unnamed stream closes it at the end of the statement,
    // before the next run reads it.
    std::ofstream(ini, std::ios::binary) << text;

    const ToolRun plain = RunTool({"crs", "show", "EPSG:4527"});
    // Without the extra section the ellipsoid has no name to be called by, so the string spells
    // out its axis and inverse flattening.
    EXPECT_EQ(Row(plain.out, "argument string").rfind("a=6378137;rf=298.257222101 TransverseMercator ", 0), 0u)
        << plain.out;
    const ToolRun withFile = RunTool({"crs", "show", "--ini", ini, "EPSG:4527"});
    ASSERT_EQ(withFile.code, 0) << withFile.err;
    const std::string argv = Row(withFile.out, "argument string");
    // Zone 39 of the three-degree zones has its meridian at 39 * 3 = 117 degrees, the same as
    // EPSG:4527.
    EXPECT_EQ(argv.rfind("CGCS2000 Gauss 3,39,", 0), 0u) << withFile.out;
    const ToolRun byCode =
        RunTool({"point", "--ini", ini, "--digits", "9", "--from", "EPSG:4490", "--to", "EPSG:4527", "39.9,116.4"});
    // Needs the same --ini as the run by code, because the name CGCS2000 in the string is looked
    // up in that file.
    const ToolRun byArgv =
        RunTool({"point", "--ini", ini, "--digits", "9", "--from", "EPSG:4490", "--to", argv, "39.9,116.4"});
    ASSERT_EQ(byCode.code, 0) << byCode.err;
    EXPECT_EQ(byArgv.out, byCode.out);
}

struct SearchCase {
    std::vector<std::string> args;
    // The codes expected at the head of the list, in this order; more results may follow them.
    std::vector<std::string> first;
};

// The first two cases give the same words once as two operands and once as a single one with a
// blank, and expect the same ranking.
const SearchCase kSearchCases[] = {
    {{"crs", "search", "CGCS2000", "117"}, {"EPSG:4548", "EPSG:4527"}},
    {{"crs", "search", "CGCS2000 117"}, {"EPSG:4548", "EPSG:4527"}},
    {{"crs", "search", "UTM", "33N"}, {"EPSG:32633"}},
    {{"crs", "search", "Lambert-93"}, {"EPSG:2154"}},
    {{"crs", "search", "--limit", "1", "UTM", "33N"}, {"EPSG:32633"}},
};

TEST(CliCrs, SearchListsTheBestMatchesFirstOneLineEach)
{
    for (const SearchCase& c : kSearchCases) {
        const ToolRun r = RunTool(c.args);
        ASSERT_EQ(r.code, 0) << c.args[2] << ": " << r.err;
        const std::vector<std::string> codes = FirstColumn(r.out);
        // Stops before the loop would index past the end of a list that is too short.
        ASSERT_GE(codes.size(), c.first.size()) << r.out;
        for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(codes[i], c.first[i]) << c.args[2] << "\n" << r.out;
    }
    const ToolRun one = RunTool({"crs", "search", "--limit", "1", "UTM", "33N"});
    // The substring includes the line break. A line holds the code, the name and the area, set
    // apart by two blanks.
    EXPECT_EQ(one.out.substr(0, one.out.find('\n') + 1),
              "EPSG:32633  WGS 84 / UTM zone 33N  World - N hemisphere - 12°E to 18°E - by country\n");
    EXPECT_EQ(FirstColumn(one.out).size(), 1u);
    // UTM matches more systems than are printed, so the count shows the limit that applies when
    // --limit is not given.
    EXPECT_EQ(FirstColumn(RunTool({"crs", "search", "UTM"}).out).size(), 20u);  // the default limit
}

TEST(CliCrs, AtListsTheSystemsOfThePointMostSpecificFirst)
{
    // The limit is the largest that --limit accepts, so that the world-wide systems at the end of
    // the list are not cut off. The point is longitude first here, unlike the latitude-first
    // tuples that the point command takes for EPSG:4326.
    const ToolRun r = RunTool({"crs", "at", "--limit", "100000", "116.4,39.9"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> codes = FirstColumn(r.out);
    // The world's systems come last, the 3-degree zone of 117E before the 6-degree one.
    auto at = [&](const std::string& code) { return std::find(codes.begin(), codes.end(), code) - codes.begin(); };
    // A code that is not in the list gets the position codes.size(), so a smaller position proves
    // that it is present. The positions compared below depend on the same convention.
    ASSERT_LT(at("EPSG:4548"), static_cast<long>(codes.size())) << r.out;
    EXPECT_LT(at("EPSG:4548"), at("EPSG:4509"));
    EXPECT_LT(at("EPSG:4509"), at("EPSG:4326"));
    // The position past the end means absent: the zone's area, 12 to 18 degrees east, does not
    // hold longitude 116.4.
    EXPECT_EQ(at("EPSG:32633"), static_cast<long>(codes.size()));  // 12 to 18 degrees east
    // A negative longitude is a point, not an option.
    EXPECT_EQ(RunTool({"crs", "at", "-73.98,40.75", "--limit", "1"}).code, 0);
}

TEST(CliCrs, JsonGivesTheSameSystems)
{
    const ToolRun shown = RunTool({"crs", "show", "--json", "EPSG:4548"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(shown.out.find("\"code\": \"EPSG:4548\""), std::string::npos) << shown.out;
    // These are the same name and limits that the plain output gives in its "area of use" and
    // "bounds" rows, with the limits as numbers and not as text.
    EXPECT_NE(shown.out.find(
                  "\"area\": {\"name\": \"China - 115.5°E to 118.5°E onshore\", \"west\": 115.5, \"south\": 22.6,"
                  " \"east\": 118.5, \"north\": 49.88}"),
              std::string::npos)
        << shown.out;
    const ToolRun listed = RunTool({"crs", "search", "--json", "--limit", "2", "CGCS2000", "117"});
    ASSERT_EQ(listed.code, 0) << listed.err;
    // Checks the start of the array together with its first system; the next check finds the
    // second behind a comma on a line of its own.
    EXPECT_EQ(listed.out.rfind("[\n {\"code\": \"EPSG:4548\"", 0), 0u) << listed.out;
    EXPECT_NE(listed.out.find(",\n {\"code\": \"EPSG:4527\""), std::string::npos) << listed.out;
    const ToolRun none = RunTool({"crs", "search", "--json", "no-such-system-anywhere"});
    EXPECT_EQ(none.code, 1);
    // A search without a match still prints a valid, empty array with --json, although the exit
    // code is 1. Without --json the same search leaves standard output empty and explains itself
    // on standard error.
    EXPECT_EQ(none.out, "[]\n");
}

struct RefusalCase {
    std::vector<std::string> args;
    int code;
    // The complete text expected on standard error, or null where the test checks only that the
    // message begins with the tool's name.
    const char* err;
};

// Code 2 stands for arguments that cannot be used, code 1 for a proper question without an answer:
// "EPSG:45x8" is no code and gives 2, while "EPSG:1" is well formed but not found and gives 1.
// Swapping the point to "39.9,116.4" is caught because 116.4 exceeds the largest latitude, 90. A
// blank search word counts as no word, and an option that belongs to another command is refused
// and not ignored.
const RefusalCase kRefusalCases[] = {
    {{"crs"}, 2, "geoconv: 'crs' needs a subcommand: show, search or at (see 'geoconv crs --help')\n"},
    {{"crs", "list"},
     2,
     "geoconv: unknown subcommand 'crs list': expected show, search or at (see 'geoconv crs --help')\n"},
    {{"crs", "show"},
     2,
     "geoconv: 'crs show' needs the CODE of a system, e.g. EPSG:4548 (see 'geoconv crs show --help')\n"},
    {{"crs", "show", "EPSG:4548", "EPSG:4527"},
     2,
     "geoconv: unexpected operand 'EPSG:4527' for 'crs show' (see 'geoconv crs show --help')\n"},
    {{"crs", "show", "CGCS2000"},
     2,
     "geoconv: 'CGCS2000' is no EPSG code: expected EPSG:NNNN, epsg:NNNN, urn:ogc:def:crs:EPSG::NNNN or the digits"
     " alone (see 'geoconv crs show --help')\n"},
    {{"crs", "show", "EPSG:45x8"}, 2, nullptr},
    {{"crs", "show", "EPSG:1"}, 1, nullptr},
    {{"crs", "search"},
     2,
     "geoconv: 'crs search' needs WORDS to look for, e.g. 'CGCS2000 117' (see 'geoconv crs search --help')\n"},
    {{"crs", "search", " "},
     2,
     "geoconv: 'crs search' needs WORDS to look for, e.g. 'CGCS2000 117' (see 'geoconv crs search --help')\n"},
    {{"crs", "search", "no-such-system-anywhere"},
     1,
     "geoconv: no system of the EPSG registry matches 'no-such-system-anywhere'\n"},
    {{"crs", "search", "--limit", "0", "UTM"},
     2,
     "geoconv: invalid value '0' for --limit: expected a whole number from 1 to 100000\n"},
    {{"crs", "search", "--limit", "x", "UTM"},
     2,
     "geoconv: invalid value 'x' for --limit: expected a whole number from 1 to 100000\n"},
    {{"crs", "at"},
     2,
     "geoconv: 'crs at' needs a point LON,LAT in degrees, e.g. 116.4,39.9 (see 'geoconv crs at --help')\n"},
    {{"crs", "at", "116.4"},
     2,
     "geoconv: '116.4' is no point LON,LAT: expected two numbers joined by a comma, longitude first, e.g. 116.4,39.9"
     " (see 'geoconv crs at --help')\n"},
    {{"crs", "at", "116.4,39.9,5"},
     2,
     "geoconv: '116.4,39.9,5' is no point LON,LAT: expected two numbers joined by a comma, longitude first, e.g."
     " 116.4,39.9 (see 'geoconv crs at --help')\n"},
    {{"crs", "at", "39.9,116.4"},
     2,
     "geoconv: the point '39.9,116.4' lies outside longitudes -180 to 180 and latitudes -90 to 90 degrees (LON,LAT:"
     " longitude first)\n"},
    {{"crs", "at", "nan,5"}, 2, nullptr},
    {{"crs", "show", "--limit", "3", "EPSG:4548"},
     2,
     "geoconv: option '--limit' does not apply to 'crs show' (see 'geoconv crs show --help')\n"},
    {{"point", "--json", "--from", "EPSG:4326", "--to", "EPSG:4326", "1,2"},
     2,
     "geoconv: option '--json' does not apply to 'point' (see 'geoconv point --help')\n"},
};

TEST(CliCrs, RefusesMalformedArgumentsAndSaysWhenNothingIsFound)
{
    for (const RefusalCase& c : kRefusalCases) {
        const ToolRun r = RunTool(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.back() << ": " << r.err;
        // A refused or fruitless command leaves standard output empty, so a script reading it gets
        // no partial result.
        EXPECT_EQ(r.out, "") << c.args.back();
        if (c.err != nullptr) {
            EXPECT_EQ(r.err, c.err);
        } else {
            EXPECT_EQ(r.err.rfind("geoconv: ", 0), 0u) << r.err;
        }
    }
    // A code the registry does not hold says why, as the sides do.
    EXPECT_EQ(RunTool({"crs", "show", "EPSG:5714"}).err,
              "geoconv: EPSG:5714 is a vertical CRS: geoconv serves geographic 2D and projected CRSs"
              " (see 'geoconv crs search')\n");
}

}  // namespace

// SPDX-License-Identifier: MIT
// The geoconv tool's commands run against in-memory streams: what they print, what
// they report on standard error, and their exit codes.
#include "ParameterFileSource.h"
#include "ProgressProjection.h"
#include "ToolRun.h"

#include <geoconv/paramfile/DefaultParameterFile.h>

#include "../TempDirTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using cli_test::RunTool;
using cli_test::ToolRun;

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A scratch folder of its own per test.
class CliFolder : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }
    TempDir m_temp;
    const std::filesystem::path m_dir = m_temp.Path();
};

const std::string kDegrees = "China-1980 Gauss 6,-1,0,2 2,2 0,0";  // north first, decimal degrees
const std::string kDegreesEastFirst = "China-1980 Gauss 6,-1,0,2 1,2 0,0";

TEST(CliPoint, ConvertsStdinLinesInOrderAndReportsBadLinesByNumber)
{
    // Geodetic on both sides with one ellipsoid: the axis orders swap, nothing else.
    const ToolRun r = RunTool({"point", "--from", kDegrees, "--to", kDegreesEastFirst},
                              "30.5,117.25\n\n  31,118  \r\nnot a tuple\n1,2,x\n32,119,7.5\n1;2\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "117.25,30.5\n118,31\n119,32,7.5\n");
    EXPECT_EQ(r.err,
              "geoconv: standard input, line 4: 'not a tuple' is no coordinate tuple (two to four numbers joined by"
              " commas, e.g. 20500000,3380000)\n"
              "geoconv: standard input, line 5: '1,2,x' is no coordinate tuple (two to four numbers joined by"
              " commas, e.g. 20500000,3380000)\n"
              "geoconv: standard input, line 7: '1;2' is no coordinate tuple (two to four numbers joined by"
              " commas, e.g. 20500000,3380000)\n");
}

// Standard input goes through the library in batches of up to 4096 tuples: a stream of
// several batches, with texts that are no tuple on both sides of each boundary, prints
// what the tuples give on their own (two, three and four values alike).
TEST(CliPoint, StdinInBatchesPrintsWhatEachTupleGivesOnItsOwn)
{
    const std::string plane = "China-1980 Gauss 6,-1,0,2 1,1 0,0";
    std::vector<std::string> lines;
    for (int i = 0; i < 9000; ++i) {
        char text[96];
        const double lat = 20 + (i % 997) * 0.03, lon = 114 + (i % 991) * 0.006;
        if (i == 4095 || i == 4096 || i == 8191)
            std::snprintf(text, sizeof text, "no tuple %d", i);
        else if (i % 3 == 0)
            std::snprintf(text, sizeof text, "%.9f,%.9f", lat, lon);
        else if (i % 3 == 1)
            std::snprintf(text, sizeof text, "%.9f,%.9f,%d.5", lat, lon, i % 50);
        else
            std::snprintf(text, sizeof text, "%.9f,%.9f,%d,%d", lat, lon, i % 50, i);
        lines.emplace_back(text);
    }
    std::string input;
    for (const std::string& line : lines) input += line + "\n";
    const ToolRun r = RunTool({"point", "--from", kDegrees, "--to", plane, "--digits", "4"}, input);
    EXPECT_EQ(r.code, 1);

    std::string out, err;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ToolRun one = RunTool({"point", "--from", kDegrees, "--to", plane, "--digits", "4", lines[i]});
        out += one.out;
        if (!one.err.empty())
            err += "geoconv: standard input, line " + std::to_string(i + 1) + one.err.substr(one.err.find(':', 9));
    }
    EXPECT_EQ(r.out, out);
    EXPECT_EQ(r.err, err);
}

TEST(CliPoint, ConvertsOperandTuplesWithTheirCountOfValues)
{
    const ToolRun r =
        RunTool({"point", "--from", kDegrees, "--to", kDegreesEastFirst, "--digits", "2", "10.126,20", "1,2,3,4", "5"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "20,10.13\n2,1,3,4\n");
    EXPECT_NE(r.err.find("geoconv: tuple 3: '5' is no coordinate tuple"), std::string::npos) << r.err;
}

TEST(CliPoint, RoundTripsPlaneToGeodeticAndBack)
{
    const std::string plane = "China-1980 Gauss 6,20,0,2 1,1 0,0";
    const ToolRun forward =
        RunTool({"point", "--from", plane, "--to", kDegrees, "--digits", "12", "20512345.678,3381234.567"});
    ASSERT_EQ(forward.code, 0) << forward.err;
    const std::string geodetic = forward.out.substr(0, forward.out.find('\n'));
    const ToolRun back = RunTool({"point", "--from", kDegrees, "--to", plane, "--digits", "3", geodetic});
    ASSERT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(back.out, "20512345.678,3381234.567\n");
}

// A side with flag bit 3 (the accurate transverse Mercator) serves points 20 degrees
// from its meridian, which the same side on the Gauss-Krueger series refuses, and is
// refused only beyond its own reach; geoconv argv names the bit.
TEST(CliPoint, AnAccurateSideServesBeyondTheSeriesLimitUpToItsReach)
{
    const std::string geodetic = "WGS-84 Gauss 6,-1,0,2 2,2";
    const ToolRun series = RunTool({"point", "--from", geodetic, "--to", "WGS-84 UTM 6,50,0,0 2,1 0,0", "30,137"});
    EXPECT_EQ(series.code, 1);
    EXPECT_NE(series.err.find("beyond 9 degrees the Gauss-Krueger series"), std::string::npos) << series.err;
    const ToolRun accurate = RunTool(
        {"point", "--from", geodetic, "--to", "WGS-84 UTM 6,50,0,8 2,1 0,0", "--digits", "3", "30,137", "10,-163"});
    EXPECT_EQ(accurate.code, 1);
    EXPECT_EQ(accurate.out.substr(0, accurate.out.find('\n')).find("nan"), std::string::npos) << accurate.out;
    EXPECT_EQ(accurate.err.find("tuple 1"), std::string::npos) << accurate.err;
    EXPECT_NE(accurate.err.find("tuple 2: the point at latitude 10 lies 80 degrees from the central meridian of zone"
                                " 50: there the accurate transverse Mercator (flag bit 3) is no longer within a"
                                " millimetre of the exact projection"),
              std::string::npos)
        << accurate.err;
    const ToolRun argv = RunTool({"argv", "WGS-84 UTM 6,50,0,8 2,1 0,0"});
    ASSERT_EQ(argv.code, 0) << argv.err;
    EXPECT_NE(argv.out.find("flags       8: no zone prefix; flag bit 3: the accurate transverse Mercator"),
              std::string::npos)
        << argv.out;
}

struct ArgvCase {
    const char* text;
    const char* printed;
};

// The argument string is printed back as the library reads it.
const ArgvCase kArgvCases[] = {
    {"80 Gauss 6,-1,0,2 1,1 0,0", "China-1980 Gauss 6,-1,0,2 1,1 0,0"},
    {"54 utm 6,auto 2,1", "China-1954 UTM 6,-1,0,2 2,1 0,0"},
    {"1975 Gauss 3,39,1170000 1,1", "China-1975 Gauss 3,39,1170000,3 1,1 0,0"},
    {"WGS-84(GPS) Lambert 105,25,47,0 1,1 0,1", "WGS-84 Taper 105,25,47,0 1,1 0,1"},
    {"China-1980 Mercator", "China-1980 Mercator  1,1 0,0"},
    {"WGS-84 utm 6,50,0,10 2,1", "WGS-84 UTM 6,50,0,10 2,1 0,0"},  // flag bit 3: the accurate kernel
};

TEST(CliArgv, PrintsTheArgumentStringNormalised)
{
    for (const auto& c : kArgvCases) {
        const ToolRun r = RunTool({"argv", c.text});
        EXPECT_EQ(r.code, 0) << c.text << ": " << r.err;
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')), c.printed) << c.text;
    }
}

TEST(CliArgv, ExplainsEveryToken)
{
    const ToolRun r = RunTool({"argv", "China-1975 Gauss 3,39,1170000 1,1 1,1"});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* part :
         {"ellipsoid   China-1975: a = 6378140 m, 1/f = 298.257 (the built-in default parameter file)",
          "projection  Gauss: Gauss-Krueger (transverse Mercator), scale factor 1",
          "zone        custom central meridian 117 degrees (packed DMS 1170000)",
          "flags       3: custom central meridian; the zone prefix (bit 1) is not applied with a custom"
          " central meridian",
          "axis,unit   1,1: east value first (Y,X or L,B); metres, plane coordinates",
          "rules       1,1: north X = 10000000 - x (mirrored); east Y = 500000 - y"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

TEST(CliArgv, RejectsWhatTheLibraryWouldReadSilently)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Gauss", "argument string 'Gauss' in the argument string has one token"},
        {"China-1980 Polar 6,20", "unrecognised projection type 'Polar' in the argument string"},
        {"China-1980 Gauss 6,20,0,2 1,1 0,0 extra", "has 6 tokens: at most five are read"},
        {"China-1980 Gauss 6;20", "cannot read '6;20' as a whole number in the zone token '6;20'"},
        {"China-1980 Gauss 6,20,0,2,9 1,1", "too many values in the zone token '6,20,0,2,9'"},
        {"China-1980 Lambert 105,25,4x7,0", "cannot read '4x7' as a number in the cone token"},
        {"China-1980 Gauss 6,20 ,1", "cannot read '' as a whole number in the axis,unit token ',1'"},
        {"China-1980 Gauss 6,20 1,1 0,0.5", "cannot read '0.5' as a whole number in the rules token '0,0.5'"},
    };
    for (const auto& c : cases) {
        const ToolRun r = RunTool({"argv", c.first});
        EXPECT_EQ(r.code, 2) << c.first;
        EXPECT_NE(r.err.find(c.second), std::string::npos) << c.first << ": " << r.err;
    }
}

TEST_F(CliFolder, VerboseCountsLinesAndTuplesAsTheFileConversionSeesThem)
{
    Write("in.dat",
          "PROJECTION\n"
          "China-1980 Gauss 6,20,0,2 1,1 0,0\n"  // argument line: no tuples
          "POINT 1,2 3,4,5 word\n"               // 2
          "new\n"
          "1,2 in a block\n"
          "ENDNEW\n"
          "  NEW indented: a data line 7,8\n"  // 1
          "1;2 5 6,x\n");                      // 0
    const ToolRun r = RunTool({"convert", "-v", "--from", "China-1980 Gauss 6,20,0,2 1,1 0,0", "--to",
                               "China-1980 Gauss 6,20,0,2 2,2 0,0", Path("in.dat"), "-"});
    EXPECT_NE(r.err.find("converted 8 lines with 3 tuples from '" + Path("in.dat") + "'"), std::string::npos) << r.err;
}

// The same plane values lie 3.9 degrees east of zone 20's meridian before the statement
// and of zone 21's after it, 9.9 degrees from the output's: only the second is refused,
// serially and on several threads.
TEST_F(CliFolder, TuplesAfterAStatementAreCheckedByItsSide)
{
    Write("in.dat",
          "POINT A 880000,3320000\n"
          "PROJECTION\n"
          "China-1980 Gauss 6,21,0,0 1,1 0,0\n"
          "POINT B 880000,3320000\n");
    for (const char* jobs : {"1", "4"}) {
        const ToolRun r = RunTool({"convert", "--jobs", jobs, "--from", "China-1980 Gauss 6,20,0,0 1,1 0,0", "--to",
                                   "China-1980 Gauss 6,20,0,0 1,1 0,0", Path("in.dat"), "-"});
        EXPECT_EQ(r.code, 1) << jobs << ": " << r.err;
        EXPECT_NE(r.err.find("in.dat', line 4: the point lies 9.9"), std::string::npos) << jobs << ": " << r.err;
        EXPECT_NE(r.err.find("from the central meridian of zone 20: beyond 9 degrees"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(": 1 tuple converted to values that are no coordinate"), std::string::npos) << r.err;
    }
}

// A statement's argument line may be an EPSG code: the side of its argument string on
// the parameter file in use, converting as the string written out does; a code that is
// not held stops the conversion with the reason.
TEST_F(CliFolder, AStatementMayNameAnEpsgCode)
{
    const std::string data = "POINT A 39.9,76.4\nPROJECTION\n%s\nPOINT B 4419442.207289196,13619729.751019474\n";
    const auto withLine = [&](const std::string& line) {
        std::string text = data;
        return text.replace(text.find("%s"), 2, line);
    };
    Write("code.dat", withLine("EPSG:21413"));
    Write("written.dat", withLine("China-1954 Gauss 6,13,0,10 2,1 0,0"));
    Write("missing.dat", withLine("EPSG:99999"));
    const std::vector<std::string> sides = {"--from",   "China-1954 Gauss 6,-1,0,2 2,2 0,0",
                                            "--to",     "China-1954 Gauss 6,-1,0,2 2,2 0,0",
                                            "--digits", "10"};
    const auto run = [&](const std::string& name) {
        std::vector<std::string> args = {"convert"};
        args.insert(args.end(), sides.begin(), sides.end());
        args.push_back(Path(name));
        args.push_back("-");
        return RunTool(args);
    };
    const ToolRun code = run("code.dat"), written = run("written.dat"), missing = run("missing.dat");
    EXPECT_EQ(code.code, 0) << code.err;
    EXPECT_EQ(code.out, written.out);
    EXPECT_NE(code.out.find("POINT B 39.9,76.4\n"), std::string::npos) << code.out;
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("EPSG:99999 is no CRS of the EPSG dataset"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("line 3"), std::string::npos) << missing.err;
}

TEST_F(CliFolder, IniCreateWritesTheDefaultFileAndRefusesToReplaceIt)
{
    const ToolRun created = RunTool({"ini", "create", Path("p.ini")});
    ASSERT_EQ(created.code, 0) << created.err;
    EXPECT_EQ(ReadAll(m_dir / "p.ini"), std::string(NProjectionParameterFile::DefaultParameterFileText()));

    Write("p.ini", "changed");
    const ToolRun again = RunTool({"ini", "create", Path("p.ini")});
    EXPECT_EQ(again.code, 2);
    EXPECT_EQ(ReadAll(m_dir / "p.ini"), "changed");

    const ToolRun forced = RunTool({"ini", "create", "--force", Path("p.ini")});
    EXPECT_EQ(forced.code, 0) << forced.err;
    EXPECT_EQ(ReadAll(m_dir / "p.ini"), std::string(NProjectionParameterFile::DefaultParameterFileText()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator()), 1);

    // An empty PATH is a file name that names nothing, as for any other file operand.
    const ToolRun empty = RunTool({"ini", "create", ""});
    EXPECT_EQ(empty.code, 1);
    EXPECT_EQ(empty.err, "geoconv: cannot write parameter file '': No such file or directory\n");
}

TEST_F(CliFolder, ListsAGivenParameterFile)
{
    Write("p.ini",
          "[ellipsoid]\nMars-2000\n\n[Mars-2000]\na=3396190\n1/f=169.894447224\ndate=2000\nappend=IAU\n\n"
          "[OldToNew]\n1:Mars-2000->Mars-2000=1 2 3\n");
    const ToolRun r = RunTool({"ini", "list", Path("p.ini")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "Ellipsoids (1):\n"
              "name       a [m]    1/f            b [m]    date  note\n"
              "Mars-2000  3396190  169.894447224  3376200  2000  IAU\n"
              "\n"
              "Datum conversions (1):\n"
              "type  from       to         values  kind\n"
              "1     Mars-2000  Mars-2000  1 2 3   geocentric 3-parameter shift\n");
    Write("empty.ini", "");
    const ToolRun empty = RunTool({"ini", "list", Path("empty.ini")});
    EXPECT_EQ(empty.code, 1);
    EXPECT_NE(empty.err.find("holds no entries"), std::string::npos) << empty.err;
}

TEST_F(CliFolder, ConvertLeavesNoFileBehindWhenItFails)
{
    Write("in.dat", "POINT 20500000,3380000\n");
    const std::string from = "China-1980 Gauss 6,20,0,2 1,1 0,0";
    const ToolRun ok =
        RunTool({"convert", "--from", from, "--to", kDegrees, "--digits", "4", Path("in.dat"), Path("out.dat")});
    ASSERT_EQ(ok.code, 0) << ok.err;
    EXPECT_EQ(ReadAll(m_dir / "out.dat").substr(0, 6), "POINT ");

    const ToolRun same =
        RunTool({"convert", "--from", from, "--to", kDegrees, Path("in.dat"), (m_dir / "." / "in.dat").string()});
    EXPECT_EQ(same.code, 2);
    EXPECT_EQ(ReadAll(m_dir / "in.dat"), "POINT 20500000,3380000\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator()), 2);
}

TEST_F(CliFolder, ConvertDrawsProgressOnlyOnATerminalWithoutQuiet)
{
    std::string text;
    for (int i = 0; i < 50; ++i) text += "POINT 20500000," + std::to_string(3380000 + i) + "\n";
    Write("in.dat", text);
    const std::vector<std::string> args = {"convert",      "--from", "China-1980 Gauss 6,20,0,2 1,1 0,0",
                                           "--to",         kDegrees, Path("in.dat"),
                                           Path("out.dat")};
    const ToolRun terminal = RunTool(args, "", true);
    ASSERT_EQ(terminal.code, 0) << terminal.err;
    EXPECT_NE(terminal.err.find("\rconverting ["), std::string::npos);
    EXPECT_NE(terminal.err.find("] 100%"), std::string::npos);

    std::vector<std::string> quiet = args;
    quiet.insert(quiet.begin() + 1, "--quiet");
    const ToolRun silent = RunTool(quiet, "", true);
    ASSERT_EQ(silent.code, 0) << silent.err;
    EXPECT_EQ(silent.err, "");
    EXPECT_EQ(RunTool(args, "", false).err, "");
}

TEST(CliParameterFile, TheBuiltInDefaultLivesOnlyAsLongAsTheRun)
{
    std::string path;
    {
        const auto source = geoconv::cli::ParameterFileSource::Resolve(std::nullopt);
        ASSERT_EQ(source.GetKind(), geoconv::cli::ParameterFileSource::Kind::BuiltIn);
        path = source.Path();
        EXPECT_EQ(ReadAll(path), std::string(NProjectionParameterFile::DefaultParameterFileText()));
        EXPECT_EQ(source.Describe(), "the built-in default parameter file");
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(CliProgress, DrawsABarOnlyWhenEnabledAndClearsIt)
{
    std::ostringstream quiet;
    geoconv::cli::ProgressProjection silent(quiet, false);
    silent.SetProgressPos(0.5);
    silent.Finish();
    EXPECT_EQ(quiet.str(), "");
    EXPECT_EQ(silent.ProgressCalls(), 1);

    std::ostringstream terminal;
    geoconv::cli::ProgressProjection bar(terminal, true);
    bar.SetProgressPos(0.25);
    bar.SetProgressPos(0.251);  // same percent: not drawn again
    bar.SetProgressPos(1.0);
    const std::string drawn = terminal.str();
    EXPECT_NE(drawn.find("\rconverting [##########                              ]  25%"), std::string::npos);
    EXPECT_NE(drawn.find("] 100%"), std::string::npos);
    EXPECT_EQ(drawn.find("25%"), drawn.rfind("25%"));
    bar.Finish();
    EXPECT_EQ(terminal.str().back(), '\r');
}

}  // namespace

// SPDX-License-Identifier: MIT
// The geoconv tool on hostile input: parameter files whose values are no ellipsoid,
// parameter and data files that are no regular files, numbers in argument strings that
// do not fit. Each is refused with a message that names what was wrong, or read within
// bounds.
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

using cli_test::RunTool;
using cli_test::ToolRun;
using namespace std::string_literals;

namespace {

// A scratch folder of its own per test, unique across build trees run side by side.
class CliHostile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "geoconv_cli_hostile_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    std::string Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }
    std::string m_dir;
};

// What a message quotes of a data file (tokens, the side of a PROJECTION statement)
// and of the command line (paths) reaches the terminal with its control bytes and its
// bytes that are no UTF-8 escaped: no raw NUL or escape sequence in the output.
TEST_F(CliHostile, MessagesEscapeControlBytesOfTheTextTheyQuote)
{
    using namespace std::string_literals;
    const std::string side = "China-1980 Gauss 6,-1,0,2 2,2 0,0";
    const std::string data = Write("in.dat", "36.5\0x 1\n36.5;\x01\n36.5\xFF,1\n"s);
    ToolRun r = RunTool({"convert", "-q", "--from", side, "--to", side, data, Path("out.dat")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "geoconv: warning: '" + data + "': 3 lines of numbers were not wholly converted: line 1 "
                     "('36.5\\x00x': '\\x00' after the number 36.5: the token is no tuple), line 2 ('36.5;\\x01': "
                     "';' after the number 36.5: the token is no tuple), line 3 ('36.5\\xFF,1': '\\xFF' after the "
                     "number 36.5: the token is no tuple) (--strict makes this an error)\n");

    const std::string statement = Write("statement.dat", "PROJECTION\nChina-1980 Po\x1B[2Jlar 6\n");
    r = RunTool({"convert", "-q", "--from", side, "--to", side, statement, Path("out.dat")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("unrecognised projection type 'Po\\x1B[2Jlar'"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << r.err;

    const std::string missing = Path("no\tsuch\x7F.dat");
    r = RunTool({"convert", "-q", "--from", side, "--to", side, missing, Path("out.dat")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "geoconv: cannot open input file '" + Path("no\\x09such\\x7F.dat") + "': No such file or directory\n");
}

TEST_F(CliHostile, RefusesAnEllipsoidThatIsNoShapeNamingTheSectionAndItsValues)
{
    const std::string ini = Write("bad.ini",
                                  "[ellipsoid]\nChina-1980\nFlat\n\n[China-1980]\na=637813\n1/f=.257\n\n"
                                  "[Flat]\na=-5\n1/f=298.257\n\n[Good]\na=6378137\n1/f=298.257\n");
    const ToolRun r = RunTool({"point", "--ini", ini, "--from", "80 Gauss 6,-1,0,2 1,1 0,0", "--to",
                               "80 Gauss 6,-1,0,2 2,2 0,0", "3500000,20500000"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "geoconv: the ellipsoid 'China-1980' of --from is no usable shape: section [China-1980] of"
                     " parameter file '" + ini + "' has a=637813 and 1/f=.257 (a must be a positive number of"
                     " metres, 1/f a number above 1)\n");

    const ToolRun out = RunTool({"point", "--ini", ini, "--from", "Good Gauss 6,-1,0,2 2,2 0,0", "--to",
                                 "Flat Gauss 6,-1,0,2 1,1 0,0", "30,117"});
    EXPECT_EQ(out.code, 1);
    EXPECT_NE(out.err.find("'Flat' of --to is no usable shape: section [Flat] of parameter file '" + ini
                           + "' has a=-5 and 1/f=298.257"),
              std::string::npos)
        << out.err;
}

// A value with anything after its number is no number: "6,378,137" was read as 6 m,
// "6378 137" and "6378\0" "137" as 6378 m, "298,257" as 298 and a datum line
// "111,00697 ..." as the shift (111, 0, 0), and each converted with exit 0. Each is
// refused before any tuple, naming the file, the section, the key and the text.
TEST_F(CliHostile, RefusesParameterValuesThatAreNoNumberNamingWhereAndWhat)
{
    const std::string ini =
        Write("values.ini", ("[ellipsoid]\nGood\nOther\nComma\nBlank\nNul\nCommaF\nAround\n\n"
                             "[Good]\na=6378137\n1/f=298.257\n\n[Other]\na=6378245\n1/f=298.3\n\n"
                             "[Comma]\na=6,378,137\n1/f=298.257\n\n[Blank]\na=6378 137\n1/f=298.257\n\n"
                             "[Nul]\na=6378\0"
                             "137\n1/f=298.257\n\n[CommaF]\na=6378137\n1/f=298,257\n\n"
                             "[Around]\na= +6.378137e6 \n1/f=\t0x1.2a41cac083127p+8\n\n"
                             "[OldToNew]\n1:Good->Other=111,00697 -94.97846 -74.97962\n"
                             "1:Around->Other=111.00697 -94.97846 -74.97962\n"s));
    const std::string number = "', which is no number (one number alone, blanks around it allowed)\n";
    // clang-format off
    struct Case { std::string from, to, err; };
    const Case cases[] = {
        {"Comma", "Good", "the ellipsoid 'Comma' of --from cannot be read: section [Comma] of parameter file '" + ini
                              + "': the value of 'a' is '6,378,137" + number},
        {"Good", "Blank", "the ellipsoid 'Blank' of --to cannot be read: section [Blank] of parameter file '" + ini
                              + "': the value of 'a' is '6378 137" + number},
        {"Nul", "Good", "the ellipsoid 'Nul' of --from cannot be read: section [Nul] of parameter file '" + ini
                            + "': the value of 'a' is '6378\\x00137" + number},
        {"Good", "CommaF", "the ellipsoid 'CommaF' of --to cannot be read: section [CommaF] of parameter file '" + ini
                               + "': the value of '1/f' is '298,257" + number},
        {"Good", "Other", "the datum conversion from 'Good' to 'Other' cannot be read: section [OldToNew] of"
                          " parameter file '" + ini + "': the value of '1:Good->Other' is '111,00697 -94.97846"
                          " -74.97962', which is no list of numbers (up to seven numbers separated by blanks)\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::string from = "--from=" + c.from + " Gauss 6,20,0,2 1,1 0,0";
        const std::string to = "--to=" + c.to + " Gauss 6,20,0,2 1,1 0,0";
        const ToolRun point = RunTool({"point", "--ini", ini, from, to, "20512345.678,3381234.567"});
        EXPECT_EQ(point.code, 1) << c.from << "->" << c.to;
        EXPECT_EQ(point.out, "");
        EXPECT_EQ(point.err, "geoconv: " + c.err);
        const std::string input = Write("in.dat", "20512345.678,3381234.567\n");
        const ToolRun convert = RunTool({"convert", "--ini", ini, from, to, input, Path("out.dat")});
        EXPECT_EQ(convert.code, 1) << c.from << "->" << c.to;
        EXPECT_EQ(convert.err, "geoconv: " + c.err);
        EXPECT_FALSE(std::filesystem::exists(Path("out.dat")));
    }
    // A PROJECTION statement of a data file is held to the same rule.
    const std::string statement = Write("statement.dat",
                                        "PROJECTION\nComma Gauss 6,20,0,2 1,1 0,0\n"
                                        "POINT A 20512345.678,3381234.567\n");
    const ToolRun fromFile = RunTool({"convert", "--ini", ini, "--from=Good Gauss 6,20,0,2 1,1 0,0",
                                      "--to=Good Gauss 6,20,0,2 2,2 0,0", statement, Path("out.dat")});
    EXPECT_EQ(fromFile.code, 1);
    EXPECT_NE(fromFile.err.find("line 2 cannot be read: section [Comma] of parameter file '" + ini
                                + "': the value of 'a' is '6,378,137', which is no number"),
              std::string::npos)
        << fromFile.err;
    EXPECT_FALSE(std::filesystem::exists(Path("out.dat")));

    // Blanks around a number, a sign, an exponent and hexadecimal are numbers: the same
    // result as the plain texts.
    const ToolRun plain = RunTool({"point", "--ini", ini, "--from=Good Gauss 6,20,0,2 1,1 0,0",
                                   "--to=Other Gauss 6,20,0,2 1,1 0,0", "20512345.678,3381234.567"});
    const ToolRun around = RunTool({"point", "--ini", ini, "--from=Around Gauss 6,20,0,2 1,1 0,0",
                                    "--to=Other Gauss 6,20,0,2 1,1 0,0", "20512345.678,3381234.567"});
    EXPECT_EQ(around.code, 0) << around.err;
    EXPECT_EQ(plain.code, 1);  // the datum line above
    const std::string good = Write("good.ini",
                                   "[ellipsoid]\nGood\nOther\n\n[Good]\na=6378137\n1/f=298.257\n\n"
                                   "[Other]\na=6378245\n1/f=298.3\n\n[OldToNew]\n"
                                   "1:Good->Other=111.00697 -94.97846 -74.97962\n");
    const ToolRun same = RunTool({"point", "--ini", good, "--from=Good Gauss 6,20,0,2 1,1 0,0",
                                  "--to=Other Gauss 6,20,0,2 1,1 0,0", "20512345.678,3381234.567"});
    EXPECT_EQ(same.code, 0) << same.err;
    EXPECT_EQ(around.out, same.out);

    // The ini commands read every entry: a file with such a value is refused whole.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"ini", "show", "Good", "--ini", ini},
                                                 {"ini", "list", ini},
                                                 {"ini", "find", "--a", "6378137", "--rf", "298.257", "--ini", ini}}) {
        const ToolRun r = RunTool(args);
        EXPECT_EQ(r.code, 1) << args[1];
        EXPECT_EQ(r.out, "") << args[1];
        EXPECT_EQ(r.err,
                  "geoconv: section [Comma] of parameter file '" + ini + "': the value of 'a' is '6,378,137" + number)
            << args[1];
    }
    const std::string line = Write("line.ini",
                                   "[ellipsoid]\nGood\n\n[Good]\na=6378137\n1/f=298.257\n\n"
                                   "[OldToNew]\n2:Good->Other=1 2 3 4 5 6 7 8\n");
    const ToolRun show = RunTool({"ini", "show", "Good", "--ini", line});
    EXPECT_EQ(show.code, 1);
    EXPECT_EQ(show.err, "geoconv: section [OldToNew] of parameter file '" + line + "': the value of '2:Good->Other'"
                        " is '1 2 3 4 5 6 7 8', which is no list of numbers (up to seven numbers separated by blanks)\n");
}

// A flattening so close to 1 that e2 rounds to 1 is a usable shape by its numbers but
// a degenerate one: Lambert was refused for "parallels symmetric about the equator" (25
// and 47), a geodetic side converted with a NaN datum warning. The ellipsoid is named.
TEST_F(CliHostile, RefusesADegenerateEllipsoidNamingIt)
{
    const std::string ini = Write("flat.ini",
                                  "[ellipsoid]\nFlat\nGood\n\n[Flat]\na=6378137\n1/f=1.0000000000001\n\n"
                                  "[Good]\na=6378137\n1/f=298.257\n");
    const std::string reason = "geoconv: cannot use the ellipsoid 'Flat' of --from from parameter file '" + ini
                               + "': the ellipsoid a = 6378137 m, 1/f = 1.0000000000001 is degenerate: its flattening"
                                 " is so close to 1 that e2 rounds to 1 (the semi-minor axis b = 0.000000637304 m"
                                 " vanishes beside a), and the projections divide by 1 - e2\n";
    for (const auto& [from, to, tuple] :
         {std::tuple{"Flat Lambert 105,25,47,0 1,1 0,0", "Flat Lambert 105,25,47,0 2,2 0,0", "100000,200000"},
          std::tuple{"Flat Lambert 105,25,47,0 2,2 0,0", "Good Lambert 105,25,47,0 1,1 0,0", "30,110"},
          std::tuple{"Flat Gauss 6,20,0,2 1,1 0,0", "Good Gauss 6,20,0,2 1,1 0,0", "20500654.5,573.7"}}) {
        const ToolRun r =
            RunTool({"point", "--ini", ini, std::string("--from=") + from, std::string("--to=") + to, tuple});
        EXPECT_EQ(r.code, 1) << from;
        EXPECT_EQ(r.out, "") << from;
        EXPECT_EQ(r.err, reason) << from;
    }
}

// A section of the name whose a is empty or missing is a fault of the file, not an
// unknown name; a name with no section at all stays a usage error.
TEST_F(CliHostile, RefusesASectionWithoutItsSemiMajorAxisNamingTheSection)
{
    const std::string ini = Write("noa.ini",
                                  "[ellipsoid]\nEmpty\nNoA\n\n[Empty]\na=\n1/f=298.257\n\n"
                                  "[NoA]\n1/f=298.257\ndate=1980\n\n[Good]\na=6378137\n1/f=298.257\n");
    for (const std::string name : {"Empty", "NoA"}) {
        const ToolRun r = RunTool({"point", "--ini", ini, "--from", name + " Gauss 6,-1,0,2 1,1 0,0", "--to",
                                   "Good Gauss 6,-1,0,2 2,2 0,0", "3500000,20500000"});
        EXPECT_EQ(r.code, 1) << name;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "geoconv: the ellipsoid '" + name + "' of --from is no usable shape: section [" + name
                             + "] of parameter file '" + ini + "' has a=(none) and 1/f=298.257 (a must be a"
                             " positive number of metres, 1/f a number above 1)\n");
    }
    const ToolRun unknown = RunTool({"point", "--ini", ini, "--from", "Good Gauss 6,-1,0,2 2,2 0,0", "--to",
                                     "Missing Gauss 6,-1,0,2 1,1 0,0", "30,117"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.err, "geoconv: unknown ellipsoid 'Missing' in --to: parameter file '" + ini
                               + "' has no section of that name (see 'geoconv ini list')\n");
}

// Parameter files must be regular files; a data file may be a FIFO, not a device.
TEST_F(CliHostile, RefusesParameterFilesAndInputsThatAreNoFiles)
{
    const std::string fifo = Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string from = "--from=80 Gauss 6,-1,0,2 2,2 0,0", to = "--to=80 Gauss 6,-1,0,2 1,1 0,0";
    // clang-format off
    struct Case { std::vector<std::string> args; std::string err; };
    const Case cases[] = {
        {{"ini", "list", "/dev/zero"}, "cannot open parameter file '/dev/zero': not a regular file (it is a character device)"},
        {{"ini", "list", fifo}, "cannot open parameter file '" + fifo + "': not a regular file (it is a FIFO)"},
        {{"ini", "show", "China-1980", "--ini", "/dev/urandom"},
         "cannot open parameter file '/dev/urandom': not a regular file (it is a character device)"},
        {{"point", "--ini", fifo, from, to, "30,117"}, "cannot open parameter file '" + fifo + "': not a regular file (it is a FIFO)"},
        {{"convert", from, to, "/dev/urandom", Path("out.dat")},
         "cannot open input file '/dev/urandom': not a regular file (it is a character device; a data file is a"
         " regular file, a FIFO or '-')"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const ToolRun r = RunTool(c.args);
        EXPECT_EQ(r.code, 1) << c.args[0];
        EXPECT_EQ(r.err, "geoconv: " + c.err + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(Path("out.dat")));

    // A FIFO input is converted as its writer sends it.
    std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&fifo] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        if (fd < 0) return;
        const std::string lines = "30,117\n";
        if (::write(fd, lines.data(), lines.size()) < 0) { /* the test sees no output */
        }
        ::close(fd);
    });
    const ToolRun r = RunTool({"convert", from, to, fifo, Path("out.dat")});
    writer.join();
    EXPECT_EQ(r.code, 0) << r.err;
    std::ifstream out(Path("out.dat"));
    std::string first;
    std::getline(out, first);
    EXPECT_EQ(first, "20500000,3320113.383384546");

    // Standard input with a line beyond the bound of a stream (/dev/zero piped in).
    const ToolRun zero =
        RunTool({"convert", from, to, "-", Path("zero.dat")}, std::string((std::size_t{16} << 20) + 70000, '\0'));
    EXPECT_EQ(zero.code, 1);
    EXPECT_EQ(zero.err,
              "geoconv: cannot read input file standard input: a line longer than 16 MiB (the longest line of a "
              "stream)\n");
    EXPECT_FALSE(std::filesystem::exists(Path("zero.dat")));
    // A table read from standard input keeps the same bound (its copy once took every byte).
    const ToolRun zeroTable =
        RunTool({"convert", "--csv", "--from", "EPSG:4326", "--to", "EPSG:32650", "-", Path("zero.csv")},
                std::string((std::size_t{16} << 20) + 70000, '\0'));
    EXPECT_EQ(zeroTable.code, 1);
    EXPECT_NE(zeroTable.err.find("a line longer than 16 MiB (the longest line of a stream)"), std::string::npos)
        << zeroTable.err;
    EXPECT_FALSE(std::filesystem::exists(Path("zero.csv")));

    // The bound is exact, wherever the line ends in the blocks read: 16 MiB before the
    // line feed pass, one byte more does not (it passed while the line ended in the
    // block that crossed the bound).
    for (const std::size_t extra : {std::size_t{0}, std::size_t{1}}) {
        std::string text = "30,117\n" + std::string((std::size_t{16} << 20) + extra, 'x') + "\n30,117\n";
        const ToolRun bound = RunTool({"convert", from, to, "-", Path("bound.dat")}, text);
        EXPECT_EQ(bound.code, extra == 0 ? 0 : 1) << extra << ": " << bound.err;
        EXPECT_EQ(std::filesystem::exists(Path("bound.dat")), extra == 0);
        std::filesystem::remove(Path("bound.dat"));
    }
}

// A number of an argument string that does not fit its field is refused with the field,
// the token and the range, wherever the string comes from; the ends of each range pass.
TEST(CliHostileNumbers, RefusesNumbersThatDoNotFitNamingTheTokenAndTheRange)
{
    // clang-format off
    struct Case { std::string argv; std::string err; };
    const Case cases[] = {
        {"80 Gauss 6,400000000,0,0 1,1",
         "the zone '400000000' in the zone token '6,400000000,0,0' of the argument string is out of range: from -1"
         " (automatic) to 2147"},
        {"80 Gauss 6,99999999999,0,0 1,1",
         "the zone '99999999999' in the zone token '6,99999999999,0,0' of the argument string is out of range: from"
         " -1 (automatic) to 2147"},
        {"80 Gauss 1e12,20 1,1",
         "the zone width '1e12' in the zone token '1e12,20' of the argument string is out of range: from -2147483648"
         " to 2147483647"},
        {"80 UTM 6,auto,0,-1 1,1",
         "the flags value '-1' in the zone token '6,auto,0,-1' of the argument string is out of range: from 0 to"
         " 4294967295"},
        // The fields and the token are shown as written, not as the library reads them.
        {"80 UTM 6,autox,0,2 1,1", "cannot read 'autox' as a whole number in the zone token '6,autox,0,2' of the"
                                   " argument string"},
        {"80 Gauss 6,0x14,0,2", "cannot read '0x14' as a whole number in the zone token '6,0x14,0,2' of the argument"
                                " string"},
        {"80 Gauss 6,20,0,2 99999999999,1",
         "the axis order '99999999999' in the axis,unit token '99999999999,1' of the argument string is out of range:"
         " from -2147483648 to 2147483647"},
        {"80 Gauss 6,20,0,2 1,1 0,-2147483649",
         "the east rule '-2147483649' in the rules token '0,-2147483649' of the argument string is out of range: from"
         " -2147483648 to 2147483647"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const ToolRun r = RunTool({"argv", c.argv});
        EXPECT_EQ(r.code, 2) << c.argv;
        EXPECT_EQ(r.err, "geoconv: " + c.err + "\n");
    }
    const ToolRun point =
        RunTool({"point", "--from", "80 Gauss 6,20,0,2 2,2", "--to", "80 Gauss 6,20,0,2 1,1 0,99999999999", "30,117"});
    EXPECT_EQ(point.code, 2);
    EXPECT_EQ(point.err,
              "geoconv: the east rule '99999999999' in the rules token '0,99999999999' of --to is out of"
              " range: from -2147483648 to 2147483647\n");

    const ToolRun ends = RunTool({"argv", "80 Gauss 6,2147,0,4294967295 2,2 -2147483648,2147483647"});
    EXPECT_EQ(ends.code, 0) << ends.err;
    EXPECT_EQ(ends.out.substr(0, ends.out.find('\n')),
              "China-1980 Gauss 6,2147,0,4294967295 2,2 -2147483648,2147483647");
}

}  // namespace

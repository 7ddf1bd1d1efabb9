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
#include <vector>

using cli_test::RunTool;
using cli_test::ToolRun;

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

TEST_F(CliHostile, RefusesAnEllipsoidThatIsNoShapeNamingTheSectionAndItsValues)
{
    const std::string ini = Write("bad.ini", "[ellipsoid]\nChina-1980\nFlat\n\n[China-1980]\na=637813\n1/f=.257\n\n"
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
                           + "' has a=-5 and 1/f=298.257"), std::string::npos) << out.err;
}

// A section of the name whose a is empty or missing is a fault of the file, not an
// unknown name; a name with no section at all stays a usage error.
TEST_F(CliHostile, RefusesASectionWithoutItsSemiMajorAxisNamingTheSection)
{
    const std::string ini = Write("noa.ini", "[ellipsoid]\nEmpty\nNoA\n\n[Empty]\na=\n1/f=298.257\n\n"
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
        if (::write(fd, lines.data(), lines.size()) < 0) { /* the test sees no output */ }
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
    const ToolRun zero = RunTool({"convert", from, to, "-", Path("zero.dat")}, std::string((std::size_t{16} << 20) + 70000, '\0'));
    EXPECT_EQ(zero.code, 1);
    EXPECT_EQ(zero.err, "geoconv: cannot read input file standard input: a line longer than 16 MiB (the longest line of a "
                        "stream)\n");
    EXPECT_FALSE(std::filesystem::exists(Path("zero.dat")));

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
    for (const auto& c : cases) {
        const ToolRun r = RunTool({"argv", c.argv});
        EXPECT_EQ(r.code, 2) << c.argv;
        EXPECT_EQ(r.err, "geoconv: " + c.err + "\n");
    }
    const ToolRun point = RunTool({"point", "--from", "80 Gauss 6,20,0,2 2,2", "--to", "80 Gauss 6,20,0,2 1,1 0,99999999999",
                                   "30,117"});
    EXPECT_EQ(point.code, 2);
    EXPECT_EQ(point.err, "geoconv: the east rule '99999999999' in the rules token '0,99999999999' of --to is out of"
                         " range: from -2147483648 to 2147483647\n");

    const ToolRun ends = RunTool({"argv", "80 Gauss 6,2147,0,4294967295 2,2 -2147483648,2147483647"});
    EXPECT_EQ(ends.code, 0) << ends.err;
    EXPECT_EQ(ends.out.substr(0, ends.out.find('\n')), "China-1980 Gauss 6,2147,0,4294967295 2,2 -2147483648,2147483647");
}

}  // namespace

// The geoconv tool on hostile input: parameter files whose values are no ellipsoid,
// parameter and data files that are no regular files, numbers in argument strings that
// do not fit. Each is refused with a message that names what was wrong, or read within
// bounds.
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

using geoconv::cli::CliStreams;
using geoconv::cli::RunCommandLine;

namespace {

struct ToolRun {
    int code = 0;
    std::string out;
    std::string err;
};

ToolRun RunTool(const std::vector<std::string>& args, const std::string& input = std::string())
{
    std::istringstream in(input);
    std::ostringstream out, err;
    CliStreams streams{in, out, err, false, false};
    ToolRun r;
    r.code = RunCommandLine(args, streams);
    r.out = out.str();
    r.err = err.str();
    return r;
}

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

}  // namespace

// SPDX-License-Identifier: MIT
// Path parts by keyword and the location of the parameter file.
#include <geoconv/platform/ModuleFile.h>
#include <geoconv/textutil/ModulePath.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the table below: splitting path by keyword must give exactly part, with separators
// and letter case counted.
struct SplitCase {
    const char* path;
    const char* keyword;
    const char* part;
};
// A keyword matches by its leading letters in either case, so PATHNAME acts as PATH and directory
// as DIR. Whatever matches no keyword, the empty one included, gives the extension, which comes
// back in upper case while the other parts keep theirs. Both slashes separate, and a dot inside a
// folder name, as in C:/x.v1\readme, starts no extension.
const SplitCase kSplitCases[] = {
    {"D:\\maps\\data\\town.dat", "DIR", "\\maps\\data\\"},
    {"D:\\maps\\data\\town.dat", "DRIVER", "D:"},
    {"D:\\maps\\data\\town.dat", "NAME", "town"},
    {"D:\\maps\\data\\town.dat", "FULLNAME", "town.dat"},
    {"D:\\maps\\data\\town.dat", "PATH", "D:\\maps\\data\\"},
    {"D:\\maps\\data\\town.dat", "dir", "\\maps\\data\\"},
    {"D:\\maps\\data\\town.dat", "Driver", "D:"},
    {"D:\\maps\\data\\town.dat", "name", "town"},
    {"D:\\maps\\data\\town.dat", "FullName", "town.dat"},
    {"D:\\maps\\data\\town.dat", "path", "D:\\maps\\data\\"},
    {"D:\\maps\\data\\town.dat", "PATHNAME", "D:\\maps\\data\\"},
    {"D:\\maps\\data\\town.dat", "directory", "\\maps\\data\\"},
    {"D:\\maps\\data\\town.dat", "EXT", ".DAT"},
    {"D:\\maps\\data\\town.dat", "", ".DAT"},
    {"D:\\maps\\data\\town.dat", "DRIVE", ".DAT"},  // five letters of DRIVER do not match
    {"D:\\maps\\data\\town.dat", " PATH", ".DAT"},  // matched at the first character only
    {"D:\\maps\\data\\town", "EXT", ""},
    {"D:\\maps\\data\\", "NAME", ""},
    {"D:\\maps\\data\\", "FULLNAME", ""},
    {"D:\\maps\\data\\", "EXT", ""},
    {"town.dat", "PATH", ""},
    {"town.dat", "DRIVER", ""},
    {"town.dat", "DIR", ""},
    {"town.dat", "NAME", "town"},
    {"/usr/share/maps/a.b.txt", "DIR", "/usr/share/maps/"},
    {"/usr/share/maps/a.b.txt", "NAME", "a.b"},
    {"/usr/share/maps/a.b.txt", "EXT", ".TXT"},
    {"C:/x.v1\\readme", "NAME", "readme"},
    {"C:/x.v1\\readme", "EXT", ""},
    {"C:/x.v1\\readme", "PATH", "C:/x.v1\\"},
    {"", "PATH", ""},
};

TEST(ModulePath, SplitPathByKeyword)
{
    // The message names path and keyword because many rows share one path.
    for (const auto& c : kSplitCases)
        EXPECT_EQ(std::string(GetSplitPath(c.path, c.keyword)), c.part) << c.path << " / " << c.keyword;
}

TEST(ModulePath, PartsJoinBackToThePath)
{
    for (const char* path : {"D:\\maps\\data\\town.dat", "/a/b/c", "x.y", "E:rel\\f.e", "dir/"}) {
        EXPECT_EQ(std::string(GetSplitPath(path, "PATH") + GetSplitPath(path, "FULLNAME")), path);
    }
}

// The folder has 302 characters and the name 400, so a short fixed buffer for either part would
// show as a cut result.
TEST(ModulePath, LongPartsAreKeptWhole)
{
    const std::string dir = "/" + std::string(300, 'd') + "/";
    const std::string name(400, 'n');
    const std::string path = dir + name + ".ini";
    EXPECT_EQ(std::string(GetSplitPath(path.c_str(), "DIR")), dir);
    EXPECT_EQ(std::string(GetSplitPath(path.c_str(), "NAME")), name);
    EXPECT_EQ(std::string(GetSplitPath(path.c_str(), "ext")), ".INI");
}

TEST(ModulePath, ParameterFileLiesBesideTheExecutable)
{
    char exe[4096];
    // A return of 0 means failure. The test must stop there, since exe would then be read as text
    // without having been filled.
    ASSERT_GT(GetModuleFileNameA(nullptr, exe, sizeof exe), 0u);
    const std::string path = exe;
    // Adding 1 keeps the slash, so /opt/t/run gives /opt/t/. Without a slash, npos + 1 wraps to 0
    // and the folder is empty.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    EXPECT_EQ(std::string(GetProjectionFormatFile()), folder + "Projection.ini");
}

}  // namespace

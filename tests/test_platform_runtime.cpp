// SPDX-License-Identifier: MIT
// _splitpath, _strupr and GetModuleFileNameA.
#include <geoconv/platform/ModuleFile.h>
#include <geoconv/platform/Runtime.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

struct SplitCase {
    const char* path;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
};
const SplitCase kSplitCases[] = {
    {"C:\\Program Files\\Host\\host.exe", "C:", "\\Program Files\\Host\\", "host", ".exe"},
    {"/usr/local/bin/geoconv", "", "/usr/local/bin/", "geoconv", ""},
    {"d:/data/mixed\\sep/file.tar.gz", "d:", "/data/mixed\\sep/", "file.tar", ".gz"},
    {"Projection.ini", "", "", "Projection", ".ini"},
    {"dir.d/name", "", "dir.d/", "name", ""},  // a dot in the directory is no extension
    {".hidden", "", "", "", ".hidden"},
    {"1:/x", "", "1:/", "x", ""},  // only a letter and a colon are a drive
    {"C:", "C:", "", "", ""},
    {"", "", "", "", ""},
};

TEST(PlatformRuntime, SplitpathSplitsDriveDirectoryNameAndExtension)
{
    for (const auto& c : kSplitCases) {
        char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
        _splitpath(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(fname, c.fname) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
    }
}

TEST(PlatformRuntime, SplitpathSkipsNullPartsAndCutsLongParts)
{
    char fname[_MAX_FNAME];
    _splitpath("/a/b.c", nullptr, nullptr, fname, nullptr);
    EXPECT_STREQ(fname, "b");

    const std::string longName(1000, 'n');
    const std::string path = "/d/" + longName + ".e";
    char dir[_MAX_DIR], ext[_MAX_EXT];
    _splitpath(path.c_str(), nullptr, dir, fname, ext);
    EXPECT_STREQ(dir, "/d/");
    EXPECT_EQ(std::string(fname), std::string(_MAX_FNAME - 1, 'n'));
    EXPECT_STREQ(ext, ".e");

    _splitpath(nullptr, nullptr, dir, fname, ext);  // a null path splits as empty
    EXPECT_STREQ(dir, "");
}

TEST(PlatformRuntime, StruprUpperCasesAsciiLettersOnly)
{
    char text[] = "wgs-84 \xe4x";
    EXPECT_EQ(_strupr(text), text);
    EXPECT_STREQ(text, "WGS-84 \xe4X");
    EXPECT_EQ(_strupr(nullptr), nullptr);
}

TEST(PlatformModuleFile, GivesTheRunningExecutable)
{
    char buffer[4096];
    const DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(std::string(buffer).size(), n);
    EXPECT_EQ(buffer[0], '/');
    EXPECT_NE(std::string(buffer).find("test_platform_runtime"), std::string::npos);
    EXPECT_EQ(access(buffer, X_OK), 0);

    // Cut to size - 1 with a terminator; size 1 gives the empty text; size 0 and
    // a foreign module give 0.
    char small[5] = "xxxx";
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, 4), 3u);
    EXPECT_EQ(std::string(small), std::string(buffer, 3));
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, 1), 0u);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(GetModuleFileNameA(nullptr, nullptr, 0), 0u);
    EXPECT_EQ(GetModuleFileNameA(buffer, small, sizeof small), 0u);
    EXPECT_STREQ(small, "");
}

}  // namespace

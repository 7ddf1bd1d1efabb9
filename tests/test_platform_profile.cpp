// SPDX-License-Identifier: MIT
// The INI functions: what GetPrivateProfileStringA, GetPrivateProfileSectionA and
// WritePrivateProfileStringA deliver, the documented rules (comments, blanks, letter
// case, placement of new keys and sections, line ends), writes that fail, and the
// parsed-file cache giving the results of reading the file afresh.
#include <geoconv/ini/PrivateProfile.h>

#include "ini/detail/ProfileCache.h"

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

class ProfileTest : public TempDirTest {};

const char* const kEllipsoidCrlf =
    "[ellipsoid]\r\n"
    "Krasovsky\r\n"
    "WGS-84\r\n"
    "\r\n"
    "[WGS-84]\r\n"
    "a=6378137\r\n"
    "1/f=298.257223563\r\n"
    "date=1984\r\n"
    "append=\r\n";

struct StringCase {
    const char* content;  // null: no file
    const char* section;
    const char* key;
    const char* def;
    DWORD size;
    const char* expected;
    DWORD count;
};

// clang-format off
const StringCase kStringCases[] = {
    // CRLF line ends; the value, the count of characters copied
    {kEllipsoidCrlf, "WGS-84", "a", "6378137", 128, "6378137", 7},
    {kEllipsoidCrlf, "WGS-84", "1/f", "298.257", 128, "298.257223563", 13},
    // section and key names without regard to letter case
    {kEllipsoidCrlf, "wgs-84", "A", "0.0", 128, "6378137", 7},
    // an empty value is delivered as it is, not replaced by the default
    {kEllipsoidCrlf, "WGS-84", "append", "x", 256, "", 0},
    // missing key, section, file: the default text, cut to the buffer as well
    {kEllipsoidCrlf, "WGS-84", "b", "0.0", 256, "0.0", 3},
    {kEllipsoidCrlf, "Clarke1866", "a", "6378137", 128, "6378137", 7},
    {nullptr, "WGS-84", "a", "6378137", 128, "6378137", 7},
    {nullptr, "WGS-84", "a", "6378137", 4, "637", 3},
    {nullptr, "WGS-84", "date", nullptr, 256, "", 0},
    // the value cut to the buffer size minus one
    {kEllipsoidCrlf, "WGS-84", "1/f", "", 4, "298", 3},
    {kEllipsoidCrlf, "WGS-84", "1/f", "", 1, "", 0},
    // LF line ends, a last line without a line end
    {"[s]\nk=v\n", "s", "k", "", 16, "v", 1},
    {"[s]\nk=v", "s", "k", "", 16, "v", 1},
    // blanks around names and values are removed; blanks inside stay
    {"  [ Sec ]  \n  key  =  value with blanks \t\n", "sec", "KEY", "", 64, "value with blanks", 17},
    // comment lines; a line without "=" is no key; lines before any section are none
    {"[s]\n;k=1\n  ; k=2\nk=3\n", "s", "k", "", 16, "3", 1},
    {"[s]\nk\n", "s", "k", "none", 16, "none", 4},
    {"k=1\n[s]\n", "s", "k", "none", 16, "none", 4},
    // the first section and the first key of a name count
    {"[s]\nk=1\nk=2\n[S]\nk=3\nj=4\n", "s", "k", "", 16, "1", 1},
    {"[s]\nk=1\n[S]\nj=4\n", "s", "j", "none", 16, "none", 4},
    // a key is the text before the first "="
    {"[OldToNew]\n1:China-1954->China-1980=111.00697 -94.97846 -74.97962\n", "OldToNew",
     "1:China-1954->China-1980", "", 2048, "111.00697 -94.97846 -74.97962", 29},
    {"[s]\nk=a=b\n", "s", "k", "", 16, "a=b", 3},
    // a header without "]" runs to the end of its line
    {"[s\nk=1\n", "s", "k", "", 16, "1", 1},
    // the next header ends a section
    {"[a]\nx=1\n[b]\ny=2\n", "a", "y", "none", 16, "none", 4},
};
// clang-format on

TEST_F(ProfileTest, GetPrivateProfileStringDeliversValueOrDefault)
{
    int row = 0;
    for (const auto& c : kStringCases) {
        const std::string path = Path("case" + std::to_string(row++) + ".ini");
        if (c.content) Put(path, c.content);
        char buffer[4096];
        std::memset(buffer, '#', sizeof buffer);
        const DWORD n = GetPrivateProfileStringA(c.section, c.key, c.def, buffer, c.size, path.c_str());
        EXPECT_EQ(n, c.count) << "row " << row;
        EXPECT_STREQ(buffer, c.expected) << "row " << row;
        EXPECT_EQ(buffer[c.size], '#') << "row " << row << ": written beyond the buffer";
    }
}

TEST_F(ProfileTest, GetPrivateProfileStringCutsLongValueAtBufferSizeMinusOne)
{
    const std::string path = Path("long.ini");
    const std::string value(300, 'v');
    Put(path, "[s]\nk=" + value + "\n");
    char buffer[256];
    EXPECT_EQ(GetPrivateProfileStringA("s", "k", "", buffer, sizeof buffer, path.c_str()), 255u);
    EXPECT_EQ(std::string(buffer), value.substr(0, 255));
}

TEST_F(ProfileTest, GetPrivateProfileStringHandlesEmptyBufferAndNullArguments)
{
    const std::string path = Path("p.ini");
    Put(path, kEllipsoidCrlf);
    char buffer[8] = "#######";
    EXPECT_EQ(GetPrivateProfileStringA("WGS-84", "a", "d", buffer, 0, path.c_str()), 0u);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(GetPrivateProfileStringA("WGS-84", "a", "d", nullptr, 8, path.c_str()), 0u);
    EXPECT_EQ(GetPrivateProfileStringA("WGS-84", "a", "dflt", buffer, 8, nullptr), 4u);
    EXPECT_STREQ(buffer, "dflt");
}

TEST_F(ProfileTest, NullKeyOrSectionListsNames)
{
    const std::string path = Path("names.ini");
    Put(path, "[one]\na=1\nb=2\na=3\n[Two]\n[ONE]\nc=4\n");
    char buffer[64];
    EXPECT_EQ(GetPrivateProfileStringA("one", nullptr, "", buffer, sizeof buffer, path.c_str()), 4u);
    EXPECT_EQ(std::string(buffer, 5), std::string("a\0b\0\0", 5));
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, path.c_str()), 8u);
    EXPECT_EQ(std::string(buffer, 9), std::string("one\0Two\0\0", 9));
    EXPECT_EQ(GetPrivateProfileStringA("none", nullptr, "x", buffer, sizeof buffer, path.c_str()), 0u);
    EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
}

struct SectionCase {
    const char* content;
    const char* section;
    DWORD size;
    std::string expected;  // with its terminators
    DWORD count;
};

// clang-format off
const SectionCase kSectionCases[] = {
    // each line followed by a terminator, the whole by one more
    {kEllipsoidCrlf, "ellipsoid", 32000, std::string("Krasovsky\0WGS-84\0\0", 18), 17},
    {kEllipsoidCrlf, "ELLIPSOID", 32000, std::string("Krasovsky\0WGS-84\0\0", 18), 17},
    // key lines are delivered whole
    {kEllipsoidCrlf, "WGS-84", 32000,
     std::string("a=6378137\0" "1/f=298.257223563\0" "date=1984\0" "append=\0\0", 47), 46},
    // blank and comment lines left out, blanks around lines removed
    {"[ellipsoid]\n  Krasovsky  \n\n; note\nBessel\n", "ellipsoid", 100,
     std::string("Krasovsky\0Bessel\0\0", 18), 17},
    // missing section, empty section
    {kEllipsoidCrlf, "OldToNew", 100, std::string("\0\0", 2), 0},
    {"[ellipsoid]\n\n[x]\n", "ellipsoid", 100, std::string("\0\0", 2), 0},
    // lines that do not fit whole are left out
    {kEllipsoidCrlf, "ellipsoid", 17, std::string("Krasovsky\0\0", 11), 10},
    {kEllipsoidCrlf, "ellipsoid", 18, std::string("Krasovsky\0WGS-84\0\0", 18), 17},
    {kEllipsoidCrlf, "ellipsoid", 10, std::string("\0\0", 2), 0},
    {kEllipsoidCrlf, "ellipsoid", 1, std::string("\0", 1), 0},
};
// clang-format on

TEST_F(ProfileTest, GetPrivateProfileSectionDeliversLinesInFileOrder)
{
    int row = 0;
    for (const auto& c : kSectionCases) {
        const std::string path = Path("section" + std::to_string(row++) + ".ini");
        Put(path, c.content);
        std::vector<char> buffer(c.size + 1, '#');
        const DWORD n = GetPrivateProfileSectionA(c.section, buffer.data(), c.size, path.c_str());
        EXPECT_EQ(n, c.count) << "row " << row;
        EXPECT_EQ(std::string(buffer.data(), c.expected.size()), c.expected) << "row " << row;
        EXPECT_EQ(buffer[c.size], '#') << "row " << row << ": written beyond the buffer";
    }
}

TEST_F(ProfileTest, GetPrivateProfileSectionOfMissingFileOrEmptyBuffer)
{
    char buffer[4] = "###";
    EXPECT_EQ(GetPrivateProfileSectionA("ellipsoid", buffer, sizeof buffer, Path("none.ini").c_str()), 0u);
    EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
    std::memcpy(buffer, "###", 4);
    EXPECT_EQ(GetPrivateProfileSectionA("ellipsoid", buffer, 0, Path("none.ini").c_str()), 0u);
    EXPECT_EQ(buffer[0], '#');
}

struct WriteCase {
    const char* before;  // null: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

const WriteCase kWriteCases[] = {
    // creating the file
    {nullptr, "WGS-84", "a", "6378137", "[WGS-84]\na=6378137\n"},
    {"", "WGS-84", "a", "6378137", "[WGS-84]\na=6378137\n"},
    // a new key after the last line of its section that is not blank
    {"[WGS-84]\na=6378137\n", "WGS-84", "1/f", "298.257223563", "[WGS-84]\na=6378137\n1/f=298.257223563\n"},
    {"[a]\nx=1\n; note\n\n[b]\ny=2\n", "A", "z", "3", "[a]\nx=1\n; note\nz=3\n\n[b]\ny=2\n"},
    {"[a]\n\n[b]\n", "a", "z", "3", "[a]\nz=3\n\n[b]\n"},
    // a new section at the end, after an empty line unless the file ends in one
    {"[a]\nx=1\n", "b", "y", "2", "[a]\nx=1\n\n[b]\ny=2\n"},
    {"[ellipsoid]\nWGS-84\n\n", "WGS-84", "a", "6378137", "[ellipsoid]\nWGS-84\n\n[WGS-84]\na=6378137\n"},
    // a last line without a line end gets one first
    {"[a]\nx=1", "a", "y", "2", "[a]\nx=1\ny=2\n"},
    {"[a]\nx=1", "b", "y", "2", "[a]\nx=1\n\n[b]\ny=2\n"},
    // replacing a value in the middle leaves every other line as it was, CRLF included
    {"; head\r\n[a]\r\n  x = 1 \r\nk = old ; kept?\r\ny=2\r\n\r\n[b]\r\nk=9\r\n", "a", "K", "new",
     "; head\r\n[a]\r\n  x = 1 \r\nK=new\r\ny=2\r\n\r\n[b]\r\nk=9\r\n"},
    // new lines take the line end of the first line
    {"[a]\r\nx=1\r\n", "a", "y", "2", "[a]\r\nx=1\r\ny=2\r\n"},
    {"[a]\r\nx=1\r\n", "b", "y", "2", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n"},
    // an empty value keeps the key
    {"[a]\nappend=GPS\n", "a", "append", "", "[a]\nappend=\n"},
    {nullptr, "a", "append", "", "[a]\nappend=\n"},
    // a null value removes the key (every line of it), a null key the section
    {"[a]\nx=1\ny=2\nX=3\n[b]\nx=4\n", "a", "x", nullptr, "[a]\ny=2\n[b]\nx=4\n"},
    {"[a]\nx=1\n\n[b]\ny=2\n\n[A]\nz=3\n", "a", nullptr, nullptr, "[b]\ny=2\n\n"},
    {"[a]\nx=1\n", "b", "x", nullptr, "[a]\nx=1\n"},
    // the same value again changes nothing
    {"[a]\nx=1\n", "a", "x", "1", "[a]\nx=1\n"},
};

TEST_F(ProfileTest, WritePrivateProfileStringSetsKeyAndKeepsOtherLines)
{
    int row = 0;
    for (const auto& c : kWriteCases) {
        const std::string path = Path("write" + std::to_string(row++) + ".ini");
        if (c.before) Put(path, c.before);
        EXPECT_EQ(WritePrivateProfileStringA(c.section, c.key, c.value, path.c_str()), TRUE) << "row " << row;
        EXPECT_EQ(Get(path), c.after) << "row " << row;
    }
    EXPECT_EQ(Listing().size(), std::size(kWriteCases)) << "a temporary file was left behind";
}

TEST_F(ProfileTest, WrittenValuesReadBack)
{
    const std::string path = Path("Projection.ini");
    const char* const keys[] = {"a", "1/f", "date", "append"};
    const char* const values[] = {"6378137", "298.257223563", "1984", ""};
    for (const char* section : {"WGS-84", "Krasovsky", "wgs-84"})
        for (int k = 0; k < 4; ++k) ASSERT_TRUE(WritePrivateProfileStringA(section, keys[k], values[k], path.c_str()));
    EXPECT_EQ(Get(path),
              "[WGS-84]\na=6378137\n1/f=298.257223563\ndate=1984\nappend=\n\n"
              "[Krasovsky]\na=6378137\n1/f=298.257223563\ndate=1984\nappend=\n");
    char buffer[256];
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(GetPrivateProfileStringA("Krasovsky", keys[k], "x", buffer, sizeof buffer, path.c_str()),
                  std::strlen(values[k]));
        EXPECT_STREQ(buffer, values[k]);
    }
}

TEST_F(ProfileTest, WriteRefusesWhatCouldNotBeReadBack)
{
    const std::string path = Path("p.ini");
    Put(path, "[a]\nx=1\n");
    EXPECT_EQ(WritePrivateProfileStringA("a", "x", "1\n[b]", path.c_str()), FALSE);
    EXPECT_EQ(WritePrivateProfileStringA("a", "x\r\ny", "1", path.c_str()), FALSE);
    EXPECT_EQ(WritePrivateProfileStringA("a]\n[b", "x", "1", path.c_str()), FALSE);
    EXPECT_EQ(WritePrivateProfileStringA(nullptr, "x", "1", path.c_str()), FALSE);
    EXPECT_EQ(WritePrivateProfileStringA("a", "x", "1", nullptr), FALSE);
    EXPECT_EQ(Get(path), "[a]\nx=1\n");
}

TEST_F(ProfileTest, WriteFailsWhereNoFileCanBe)
{
    EXPECT_EQ(WritePrivateProfileStringA("a", "x", "1", Path("no/such/dir.ini").c_str()), FALSE);
    EXPECT_EQ(WritePrivateProfileStringA("a", "x", "1", m_dir.c_str()), FALSE);
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileStringA("a", "x", "d", buffer, sizeof buffer, m_dir.c_str()), 1u);
    EXPECT_STREQ(buffer, "d");
}

// A write that runs out of room (here: the file size limit) fails and leaves the old
// file whole, whether it rewrites the file or appends to it, and no temporary file.
TEST_F(ProfileTest, FailedWriteLeavesOldFileAsItWas)
{
    const std::string path = Path("p.ini");
    const std::string before = "[a]\nx=1\n\n[b]\ny=2\n";
    Put(path, before);
    char buffer[8];
    ASSERT_EQ(GetPrivateProfileStringA("a", "x", "", buffer, sizeof buffer, path.c_str()), 1u);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = before.size() + 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string big(64, 'v');
    const BOOL rewrite = WritePrivateProfileStringA("a", "x", big.c_str(), path.c_str());
    const BOOL append = WritePrivateProfileStringA("b", "z", big.c_str(), path.c_str());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(rewrite, FALSE);
    EXPECT_EQ(append, FALSE);
    EXPECT_EQ(Get(path), before);
    EXPECT_EQ(Listing().size(), 1u);
    EXPECT_EQ(GetPrivateProfileStringA("a", "x", "", buffer, sizeof buffer, path.c_str()), 1u);
    EXPECT_EQ(GetPrivateProfileStringA("b", "z", "none", buffer, sizeof buffer, path.c_str()), 4u);
}

// The rename into place needs only the directory's permission: a file that may not be
// written is not replaced.
TEST_F(ProfileTest, ReadOnlyFileIsNotReplaced)
{
    const std::string path = Path("ro.ini");
    Put(path, "[a]\nx=1\n[b]\n");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    if (access(path.c_str(), W_OK) == 0) GTEST_SKIP() << "the file stays writable for this user";
    EXPECT_EQ(WritePrivateProfileStringA("a", "x", "2", path.c_str()), FALSE);
    EXPECT_EQ(WritePrivateProfileStringA("b", "y", "2", path.c_str()), FALSE);
    EXPECT_EQ(Get(path), "[a]\nx=1\n[b]\n");
}

TEST_F(ProfileTest, RewriteKeepsPermissionsAndSymbolicLinks)
{
    const std::string real = Path("real.ini");
    const std::string link = Path("link.ini");
    Put(real, "[a]\nx=1\n[b]\n");
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WritePrivateProfileStringA("a", "x", "2", link.c_str()));
    struct stat st {};
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Get(real), "[a]\nx=2\n[b]\n");
}

// The parsed form of a file is kept between calls; any change of the file by other
// means shows in the next call, also one of the same size right after the last read.
TEST_F(ProfileTest, CachedFileGivesResultsOfReadingAfresh)
{
    const std::string path = Path("p.ini");
    char buffer[32];
    auto value = [&](const char* section, const char* key) {
        GetPrivateProfileStringA(section, key, "-", buffer, sizeof buffer, path.c_str());
        return std::string(buffer);
    };

    Put(path, "[a]\nx=1\n");
    EXPECT_EQ(value("a", "x"), "1");
    Put(path, "[a]\nx=2\n");  // same size, same clock tick
    EXPECT_EQ(value("a", "x"), "2");
    Put(path, "[a]\nx=333\n");
    EXPECT_EQ(value("a", "x"), "333");
    ASSERT_TRUE(WritePrivateProfileStringA("a", "y", "4", path.c_str()));
    Put(path, "[a]\nx=5\ny=4\n");  // same size as our own write
    EXPECT_EQ(value("a", "x"), "5");
    const std::string other = Path("other.ini");
    Put(other, "[a]\nx=6\n");
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    EXPECT_EQ(value("a", "x"), "6");
    ASSERT_EQ(unlink(path.c_str()), 0);
    EXPECT_EQ(value("a", "x"), "-");
    ASSERT_TRUE(WritePrivateProfileStringA("a", "x", "7", path.c_str()));
    EXPECT_EQ(value("a", "x"), "7");

    // Another spelling of the same path sees the writes of the first.
    const std::string spelled = m_dir + "/./p.ini";
    EXPECT_EQ(GetPrivateProfileStringA("a", "x", "-", buffer, sizeof buffer, spelled.c_str()), 1u);
    ASSERT_TRUE(WritePrivateProfileStringA("a", "x", "8", path.c_str()));
    GetPrivateProfileStringA("a", "x", "-", buffer, sizeof buffer, spelled.c_str());
    EXPECT_STREQ(buffer, "8");
    ASSERT_TRUE(WritePrivateProfileStringA("a", "x", "9", spelled.c_str()));
    EXPECT_EQ(value("a", "x"), "9");
}

// Sets the modification time of path to the given seconds from now, and waits until the
// change of its status-change time this makes lies behind the clock's tick, so that the
// cache trusts what it reads (as it would for a file left alone for a while).
void SetModifiedAndSettle(const std::string& path, long secondsFromNow)
{
    timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
    clock_gettime(CLOCK_REALTIME, &times[1]);
    times[1].tv_sec += secondsFromNow;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
}

// What cp -p, touch -r and rsync --inplace -t do: the file changed in place, same size,
// and its old modification time set back. Only the status-change time tells.
TEST_F(ProfileTest, SameSizeEditWithModificationTimeRestoredIsSeen)
{
    const std::string path = Path("p.ini");
    Put(path, "[a]\nx=1\n");
    SetModifiedAndSettle(path, -3600);
    char buffer[8];
    GetPrivateProfileStringA("a", "x", "", buffer, sizeof buffer, path.c_str());
    ASSERT_STREQ(buffer, "1");

    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    const int fd = open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, "2", 1, 6), 1);
    close(fd);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    GetPrivateProfileStringA("a", "x", "", buffer, sizeof buffer, path.c_str());
    EXPECT_STREQ(buffer, "2");
}

// A file whose modification time lies in the future (a clock that was ahead, an archive
// from elsewhere) is read once, not once for each key; a change is still seen.
TEST_F(ProfileTest, FutureModificationTimeIsReadOnce)
{
    constexpr int kSections = 2000;
    const std::string path = Path("future.ini");
    std::string text;
    for (int s = 0; s < kSections; ++s) text += "[E" + std::to_string(s) + "]\na=" + std::to_string(s) + "\n";
    Put(path, text);
    SetModifiedAndSettle(path, 365L * 24 * 3600);

    using geoconv::detail::ProfileCache;
    const std::uint64_t readsBefore = ProfileCache::FileReads();
    char buffer[16];
    int wrong = 0;
    for (int s = 0; s < kSections; ++s) {
        GetPrivateProfileStringA(("E" + std::to_string(s)).c_str(), "a", "", buffer, sizeof buffer, path.c_str());
        if (std::to_string(s) != buffer) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(ProfileCache::FileReads() - readsBefore, 1u) << "reads of the file for " << kSections << " keys";

    ASSERT_TRUE(WritePrivateProfileStringA("E7", "a", "seven", path.c_str()));
    GetPrivateProfileStringA("E7", "a", "", buffer, sizeof buffer, path.c_str());
    EXPECT_STREQ(buffer, "seven");
}

// A change of the same size within the same clock tick as the last read or write (the
// file's key alone cannot tell it apart): repeated, so that many fall into one tick.
TEST_F(ProfileTest, SameSizeChangeRightAfterReadOrWriteIsSeen)
{
    const std::string path = Path("p.ini");
    char buffer[8];
    for (int i = 0; i < 200; ++i) {
        const std::string mine = std::to_string(i % 10), theirs = std::to_string((i + 5) % 10);
        Put(path, "[a]\n");
        GetPrivateProfileStringA("a", "x", "", buffer, sizeof buffer, path.c_str());
        ASSERT_TRUE(WritePrivateProfileStringA("a", "x", mine.c_str(), path.c_str()));  // appended in place
        Put(path, "[a]\nx=" + theirs + "\n");
        GetPrivateProfileStringA("a", "x", "", buffer, sizeof buffer, path.c_str());
        ASSERT_EQ(std::string(buffer), theirs) << "after our write, round " << i;
        Put(path, "[a]\nx=" + mine + "\n");
        GetPrivateProfileStringA("a", "x", "", buffer, sizeof buffer, path.c_str());
        ASSERT_EQ(std::string(buffer), mine) << "after our read, round " << i;
    }
}

// Many files in turn (more than the cache keeps) and many sections in one file.
TEST_F(ProfileTest, ManyFilesAndSectionsStayConsistent)
{
    constexpr int kFiles = 20, kSections = 300;
    for (int round = 0; round < 2; ++round)
        for (int f = 0; f < kFiles; ++f) {
            const std::string path = Path("f" + std::to_string(f) + ".ini");
            const std::string value = std::to_string(round * 100 + f);
            ASSERT_TRUE(WritePrivateProfileStringA("s", "k", value.c_str(), path.c_str()));
        }
    for (int f = 0; f < kFiles; ++f) {
        char buffer[16];
        GetPrivateProfileStringA("s", "k", "", buffer, sizeof buffer, Path("f" + std::to_string(f) + ".ini").c_str());
        EXPECT_EQ(std::string(buffer), std::to_string(100 + f));
    }

    const std::string path = Path("many.ini");
    std::string expected;
    for (int s = 0; s < kSections; ++s) {
        const std::string name = "E" + std::to_string(s);
        ASSERT_TRUE(WritePrivateProfileStringA(name.c_str(), "a", std::to_string(s).c_str(), path.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA(name.c_str(), "append", "", path.c_str()));
        expected += (s ? "\n[" : "[") + name + "]\na=" + std::to_string(s) + "\nappend=\n";
    }
    EXPECT_EQ(Get(path), expected);
    ASSERT_TRUE(WritePrivateProfileStringA("E7", "a", "seven", path.c_str()));
    char buffer[16];
    for (int s = 0; s < kSections; ++s) {
        const std::string name = "e" + std::to_string(s);
        GetPrivateProfileStringA(name.c_str(), "A", "", buffer, sizeof buffer, path.c_str());
        EXPECT_EQ(std::string(buffer), s == 7 ? "seven" : std::to_string(s));
    }
}

// Calls from several threads at once, on one file and on files of their own.
TEST_F(ProfileTest, ConcurrentCallsKeepEveryWrite)
{
    constexpr int kThreads = 4, kKeys = 50;
    const std::string shared = Path("shared.ini");
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const std::string own = Path("own" + std::to_string(t) + ".ini");
            const std::string section = "T" + std::to_string(t);
            for (int k = 0; k < kKeys; ++k) {
                const std::string key = "k" + std::to_string(k);
                WritePrivateProfileStringA(section.c_str(), key.c_str(), key.c_str(), shared.c_str());
                WritePrivateProfileStringA(section.c_str(), key.c_str(), key.c_str(), own.c_str());
                char buffer[16];
                GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, sizeof buffer, shared.c_str());
            }
        });
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < kKeys; ++k) {
            const std::string section = "T" + std::to_string(t), key = "k" + std::to_string(k);
            char buffer[16];
            for (const std::string& path : {shared, Path("own" + std::to_string(t) + ".ini")}) {
                GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, sizeof buffer, path.c_str());
                EXPECT_EQ(std::string(buffer), key);
            }
        }
}

}  // namespace

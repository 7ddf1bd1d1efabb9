// SPDX-License-Identifier: MIT
// Hostile INI files for the private-profile functions: no line end at all, NUL bytes,
// huge lines, a 10,000-character section name, 100,000 lines in one section. Each
// gives a defined result that fits the caller's area.
#include <geoconv/ini/PrivateProfile.h>

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Fixture for the private-profile functions on one file. Write replaces the file and Content
// returns its raw bytes, while Value and Section read through the functions under test and check
// on each call that the result stays inside the caller's area. A test can therefore call them for
// these checks alone.
class HostileProfile : public ::testing::Test {
protected:
    void Write(const std::string& content)
    {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), f), content.size());
        std::fclose(f);
    }
    std::string Content()
    {
        std::string s;
        std::FILE* f = std::fopen(path_.c_str(), "rb");
        if (!f) return s;
        char buf[65536];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        std::fclose(f);
        return s;
    }
    // The value of key, checked to fit an area of size characters.
    std::string Value(const char* section, const char* key, DWORD size = 256)
    {
        // One byte more than the size passed on. The last byte is a guard: it must still be 0x7f
        // after the call, or the function wrote past its area.
        std::vector<char> area(size + 1, '\x7f');
        const DWORD n = GetPrivateProfileStringA(section, key, "dflt", area.data(), size, path_.c_str());
        EXPECT_EQ(area[size], '\x7f');
        // The count leaves out the closing NUL, so it is at most size - 1.
        EXPECT_LT(n, size);
        EXPECT_EQ(area[n], '\0');
        return std::string(area.data(), n);
    }
    std::vector<std::string> Section(const char* section, DWORD size = 32000)
    {
        std::vector<char> area(size + 1, '\x7f');
        const DWORD n = GetPrivateProfileSectionA(section, area.data(), size, path_.c_str());
        EXPECT_EQ(area[size], '\x7f');
        EXPECT_LT(n, size);
        std::vector<std::string> lines;
        // Each line ends with its own NUL, which n includes, so the next one starts at size + 1:
        // after "k=v" at 0 comes the line at 4. One more NUL at area[n] closes the list.
        for (DWORD i = 0; i < n;) {
            lines.emplace_back(area.data() + i);
            i += static_cast<DWORD>(lines.back().size()) + 1;
        }
        if (n > 0) {
            EXPECT_EQ(area[n], '\0');
        }
        return lines;
    }

    TempDir dir_;
    const std::string path_ = dir_.File("profile.ini");
};

TEST_F(HostileProfile, FileWithoutAnyLineEnd)
{
    // clang-format off
    struct Case { const char* content; const char* section; const char* key; const char* value; };
    const Case cases[] = {
        {"[s]", "s", "k", "dflt"},
        {"[s]k=v", "s", "k", "dflt"},   // the header line holds no key
        {"[s", "s", "k", "dflt"},
        {"k=v", "s", "k", "dflt"},      // a key before any header belongs to no section
        {"", "s", "k", "dflt"},
    };
    // clang-format on
    for (const auto& c : cases) {
        Write(c.content);
        EXPECT_EQ(Value(c.section, c.key), c.value) << c.content;
    }
    Write("[s]\nk=v");
    EXPECT_EQ(Value("s", "k"), "v");
    // The last line has no line end. If the new key were simply appended, the file would read
    // "k=vn=w" and k would change its value.
    ASSERT_TRUE(WritePrivateProfileStringA("s", "n", "w", path_.c_str()));
    EXPECT_EQ(Value("s", "k"), "v");
    EXPECT_EQ(Value("s", "n"), "w");
    // rfind with position 0 tests for a prefix: the old bytes still open the file.
    EXPECT_EQ(Content().rfind("[s]\nk=v", 0), 0u);
}

TEST_F(HostileProfile, NulBytesGiveDefinedResults)
{
    Write(std::string("[s]\nk=a\0b\n\0\0\0\n[t\0]\nx=1\n[u]\nk\0=2\n", 33));
    // The values returned around NUL bytes are left open; these calls count only for the checks
    // inside Value and Section, the last one with an area of just three characters.
    Value("s", "k");
    Value("t", "x");
    Value("u", "k");
    Section("s");
    Section("u", 3);
    EXPECT_TRUE(WritePrivateProfileStringA("u", "y", "3", path_.c_str()));
    EXPECT_EQ(Value("u", "y"), "3");
}

TEST_F(HostileProfile, HugeLinesAreCutToTheArea)
{
    const std::string huge(16 * 1024 * 1024, 'v');
    Write("[s]\nk=" + huge + "\nn=1\n" + huge);  // the last line has no line end
    const std::string v = Value("s", "k", 128);
    EXPECT_EQ(v, std::string(127, 'v'));
    EXPECT_EQ(Value("s", "n"), "1");
    // The section delivers the lines that fit whole, from the first on.
    const auto lines = Section("s");
    EXPECT_TRUE(lines.empty());
}

TEST_F(HostileProfile, TenThousandCharacterSectionName)
{
    const std::string name(10000, 'N');
    Write("[other]\na=1\n");
    ASSERT_TRUE(WritePrivateProfileStringA(name.c_str(), "a", "6378137", path_.c_str()));
    EXPECT_EQ(Value(name.c_str(), "a"), "6378137");
    EXPECT_EQ(Value("other", "a"), "1");
    // A name one character shorter is another section. A comparison of cut names or of a common
    // prefix would wrongly find 6378137 here.
    EXPECT_EQ(Value(name.substr(1).c_str(), "a"), "dflt");
}

TEST_F(HostileProfile, HundredThousandLinesInOneSection)
{
    std::string content = "[ellipsoid]\n";
    for (int i = 0; i < 100000; ++i) content += "Name-" + std::to_string(i) + "\n";
    content += "\n[Name-99999]\na=1\n";
    Write(content);
    const auto lines = Section("ellipsoid");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Name-0");
    // Only whole lines, in file order, as many as fit the 32000 characters.
    for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], "Name-" + std::to_string(i));
    std::size_t used = 0;
    for (const auto& l : lines) used += l.size() + 1;
    EXPECT_LE(used + 1, 32000u);
    EXPECT_GT(used + ("Name-" + std::to_string(lines.size())).size() + 2, 32000u);
    EXPECT_EQ(Value("Name-99999", "a"), "1");
}

TEST_F(HostileProfile, LineEndsInNamesAndValuesAreRefused)
{
    Write("[s]\nk=v\n");
    // Written as it is, this value would add a key b of its own; the section name below would
    // likewise open a section [t].
    EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "a\nb=c", path_.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("s\n[t]", "k", "v", path_.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringA("s", "k\r\nx", "v", path_.c_str()));
    // A refused write leaves the file unchanged byte for byte.
    EXPECT_EQ(Content(), "[s]\nk=v\n");
}

}  // namespace

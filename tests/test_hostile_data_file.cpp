// SPDX-License-Identifier: MIT
// Hostile text data files for CProjection's file conversion: a 100 MB line with no
// line end, files of only block starts or only block ends (deep nesting either way),
// a projection statement as the last line, lines of 10,000 numbers, NaN and infinite
// numbers in tuples. Each converts (result 0) to a defined output within seconds.
#include <geoconv/projection/Projection.h>
#include <geoconv/textutil/NumberScan.h>

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const char* const kSide = "China-1980 Gauss 6,20,0,2 1,1 0,0";

class HostileDataFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(p_.SetArgv(kSide, kSide), 1);
        ASSERT_EQ(p_.Initial(6378137.0, 1 / 298.257), 1);
    }
    void WriteInput(const std::string& content)
    {
        std::FILE* f = std::fopen(in_.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), f), content.size());
        std::fclose(f);
    }
    std::string Convert(const std::string& content)
    {
        WriteInput(content);
        EXPECT_EQ(p_.Exchange(CString(in_.c_str()), CString(out_.c_str()), "w"), 0);
        std::string s;
        std::FILE* f = std::fopen(out_.c_str(), "rb");
        if (!f) return s;
        char buf[1 << 16];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        std::fclose(f);
        return s;
    }

    CProjection p_;
    TempDir dir_;
    const std::string in_ = dir_.File("data.in"), out_ = dir_.File("data.out");
};

TEST_F(HostileDataFile, HundredMegabyteLineWithoutLineEnd)
{
    const std::size_t size = 100u * 1024 * 1024;
    const std::string out = Convert(std::string(size, 'x'));
    // One token on a last line without a line end: the token, a blank, then "\n\n".
    ASSERT_EQ(out.size(), size + 3);
    EXPECT_EQ(out.compare(size, 3, " \n\n"), 0);
    EXPECT_EQ(out.find_first_not_of('x'), size);
}

TEST_F(HostileDataFile, OnlyBlockStartsOrOnlyBlockEnds)
{
    for (const char* keyword : {"NEW\n", "ENDNEW\n", "new 1,2\n", "EndNew 1,2\n"}) {
        std::string content;
        for (int i = 0; i < 200000; ++i) content += keyword;
        // Inside a block (or below depth 0) every line is copied unchanged.
        EXPECT_EQ(Convert(content), content + "\n\n") << keyword;
    }
    // Depth 200000 down to 0 again: the following tuple is converted.
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "NEW\n";
    for (int i = 0; i < 200000; ++i) deep += "ENDNEW\n";
    const std::string out = Convert(deep + "1,2\n");
    EXPECT_EQ(out.compare(0, deep.size(), deep), 0);
    EXPECT_NE(out.substr(deep.size()), "1,2\n\n\n");
}

TEST_F(HostileDataFile, ProjectionStatementAsTheLastLine)
{
    const std::string printed = p_.GetOutArgv().str();
    EXPECT_EQ(Convert("1.5 x\nPROJECTION\n"), "1.5 x\nPROJECTION\n" + printed + "\n\n\n");
    EXPECT_EQ(Convert("projection\n"), "projection\n" + printed + "\n\n\n");
    EXPECT_EQ(p_.GetInArgv().str(), kSide);  // no argument line: the input side stays
}

// A statement that ends the file without a line end must not run into the argument
// string written after it ("PROJECTIONChina-1980 Gauss ..."): two lines, not one.
TEST_F(HostileDataFile, ProjectionStatementWithoutLineEndKeepsItsLine)
{
    const std::string printed = p_.GetOutArgv().str();
    EXPECT_EQ(Convert("PROJECTION"), "PROJECTION\n" + printed + "\n\n\n");
    EXPECT_EQ(Convert("a\nProjection x"), "a\nProjection x\n" + printed + "\n\n\n");
}

TEST_F(HostileDataFile, LinesOfTenThousandNumbers)
{
    std::string commas = "1";
    std::string blanks = "1";
    std::string tuples = "20500000,3500000";
    for (int i = 2; i <= 10000; ++i) {
        commas += "," + std::to_string(i);
        blanks += " " + std::to_string(i);
        tuples += " 20500000,3500000";
    }
    // One token of 10,000 numbers: a tuple of its first four, rewritten from them.
    std::string out = Convert(commas + "\n");
    ASSERT_GE(out.size(), 3u);
    double v[5] = {0, 0, 0, 0, 0};
    EXPECT_EQ(geoconv::ScanCommaDoubles(out, v, 5), 4);
    EXPECT_EQ(out.find(' '), std::string::npos);
    // 10,000 single numbers are no tuples: copied unchanged.
    EXPECT_EQ(Convert(blanks + "\n"), blanks + "\n\n\n");
    // 10,000 tuples on one line: each converted, the layout kept.
    out = Convert(tuples + "\n");
    std::size_t count = 0;
    for (std::size_t i = 0; i < out.size(); ++i) count += out[i] == ' ';
    EXPECT_EQ(count, 9999u);
}

TEST_F(HostileDataFile, NanAndInfinityInTuples)
{
    const std::string out = Convert("nan,nan inf,-inf 1e999,2 nan,3,4,5 -nan,1e-999\n");
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out.compare(out.size() - 3, 3, "\n\n\n"), 0);
    // Five tuples in, five tokens out, each still a tuple.
    std::size_t tokens = 0;
    std::size_t pos = 0;
    while (pos < out.size()) {
        while (pos < out.size() && geoconv::IsSpace(out[pos])) ++pos;
        if (pos >= out.size()) break;
        const std::size_t end = out.find_first_of(" \n", pos);
        double v[4];
        EXPECT_GE(geoconv::ScanCommaDoubles(out.substr(pos, end - pos), v, 4), 2) << out;
        ++tokens;
        pos = end;
    }
    EXPECT_EQ(tokens, 5u);

    char text[4 * 256] = "nan,inf,-inf";
    EXPECT_EQ(p_.Exchange(text), 3);
    double v[4];
    EXPECT_EQ(geoconv::ScanCommaDoubles(text, v, 4), 3);
}

}  // namespace

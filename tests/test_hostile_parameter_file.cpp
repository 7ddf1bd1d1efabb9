// SPDX-License-Identifier: MIT
// Hostile parameter files for CEllipsoidFile: a 10,000-character ellipsoid name,
// 100,000 list entries, no line end at all, NUL bytes, huge lines, conversion lines of
// 10,000 numbers, NaN and infinite numbers. Each reads to defined entries, within
// seconds, and a written copy reads back to the same entries.
#include <geoconv/paramfile/EllipsoidFile.h>

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

using NProjectionParameterFile::CEllipsoidFile;
using NProjectionParameterFile::CEllipsoidItem;
using NProjectionParameterFile::CConversionItem;

namespace {

// Each test writes its bytes to one file in a temporary directory and reads them with a
// CEllipsoidFile. It then copies the lists into vectors to check entries by index. RoundTrip
// writes the object to a second file, so the input stays as it was, and compares what a second
// object reads from there.
class HostileParameterFile : public ::testing::Test {
protected:
    void Write(const std::string& content)
    {
        // Binary mode and the explicit size below put line ends and NUL bytes on disk exactly as
        // the test spells them.
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), f), content.size());
        std::fclose(f);
    }
    static std::vector<CEllipsoidItem> Ellipsoids(CEllipsoidFile& f)
    {
        std::vector<CEllipsoidItem> v;
        // GetNext returns the entry at pos and moves pos on; it is null after the last entry,
        // which ends the loop, and an empty list gives an empty vector.
        for (POSITION pos = f.m_listEllipsoid.GetHeadPosition(); pos;) v.push_back(f.m_listEllipsoid.GetNext(pos));
        return v;
    }
    static std::vector<CConversionItem> Conversions(CEllipsoidFile& f)
    {
        std::vector<CConversionItem> v;
        for (POSITION pos = f.m_listConversion.GetHeadPosition(); pos;) v.push_back(f.m_listConversion.GetNext(pos));
        return v;
    }
    // Equal within the decimals the file keeps; NaN and infinities exactly.
    static bool Same(double x, double y)
    {
        // NaN compares unequal even to itself, so it has to be settled before the comparisons
        // below.
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
        // Equal infinities would fail the last test, as inf - inf is NaN; == also tells the two
        // signs apart.
        if (std::isinf(x) || std::isinf(y)) return x == y;
        return std::fabs(x - y) <= 1e-6;
    }
    // Writes f into the copy and reads it back into g.
    void RoundTrip(CEllipsoidFile& f, CEllipsoidFile& g)
    {
        f.Write(copy_.c_str());
        g.Read(copy_.c_str());
        const auto a = Ellipsoids(f), b = Ellipsoids(g);
        // Stops here on unequal counts, since the loop indexes b by the size of a.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].m_strName, b[i].m_strName);
            EXPECT_TRUE(Same(a[i].m_dA, b[i].m_dA)) << a[i].m_strName.str() << ": " << a[i].m_dA << " " << b[i].m_dA;
            EXPECT_TRUE(Same(a[i].m_dF, b[i].m_dF)) << a[i].m_strName.str() << ": " << a[i].m_dF << " " << b[i].m_dF;
        }
        // Only the number of conversions is compared; a test that cares about their values checks
        // them itself.
        EXPECT_EQ(Conversions(f).size(), Conversions(g).size());
    }

    TempDir dir_;
    // Both paths are built from dir_, so dir_ must stay declared before them.
    const std::string path_ = dir_.File("hostile.ini"), copy_ = dir_.File("hostile_copy.ini");
};

TEST_F(HostileParameterFile, TenThousandCharacterName)
{
    const std::string name(10000, 'N');
    // The sections stand in the reverse order of the list, so a = 1 for Short shows that values
    // are found by section name, not by position.
    Write("[ellipsoid]\nShort\n" + name + "\n\n[" + name + "]\na=6378137\n1/f=298.257\n\n[Short]\na=1\n1/f=2\n");
    CEllipsoidFile f;
    ASSERT_EQ(f.Read(path_.c_str()), 1);
    const auto items = Ellipsoids(f);
    ASSERT_GE(items.size(), 1u);
    EXPECT_EQ(items[0].m_strName.str(), "Short");
    EXPECT_EQ(items[0].m_dA, 1);
    // Whatever the long name became (kept, cut or refused), a written copy reads back the same.
    CEllipsoidFile g;
    RoundTrip(f, g);
}

TEST_F(HostileParameterFile, HundredThousandListEntriesReadWithinSeconds)
{
    std::string content = "[ellipsoid]\n";
    for (int i = 0; i < 100000; ++i) content += "E" + std::to_string(i) + "\n";
    content += "\n[E0]\na=6378137\n1/f=298.257\n";
    Write(content);
    // The clock starts after the file is written, so only the reading counts.
    const auto start = std::chrono::steady_clock::now();
    CEllipsoidFile f;
    ASSERT_EQ(f.Read(path_.c_str()), 1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 30.0);  // a bound against quadratic reading, not a timing
    const auto items = Ellipsoids(f);
    ASSERT_GE(items.size(), 1u);
    EXPECT_EQ(items[0].m_strName.str(), "E0");
    EXPECT_EQ(items[0].m_dA, 6378137);
    // However many entries are kept, they must be the first ones in file order, without gap or
    // repeat.
    for (std::size_t i = 0; i < items.size(); ++i) ASSERT_EQ(items[i].m_strName.str(), "E" + std::to_string(i));
}

TEST_F(HostileParameterFile, NoLineEndNulBytesAndHugeLines)
{
    struct Case {
        std::string content;
        int result;
    };
    const std::string huge(16 * 1024 * 1024, '7');
    const Case cases[] = {
        {"[ellipsoid]", 0},
        {"[ellipsoid]\nA", 1},
        {"[OldToNew]\n1:A->B=1 2 3", 0},
        {std::string("[ellipsoid]\nA\0B\n\n[A]\na=1\0\n[OldToNew]\n1:A\0->B=1\n", 41), 1},
        {"[ellipsoid]\nA\n\n[A]\na=" + huge + "\n[OldToNew]\n1:A->B=" + huge + "\n" + huge, 1},
    };
    for (const auto& c : cases) {
        Write(c.content);
        CEllipsoidFile f;
        // The message shows 40 characters at most, as the last case holds about 48 MiB.
        EXPECT_EQ(f.Read(path_.c_str()), c.result) << c.content.substr(0, 40);
        CEllipsoidFile g;
        RoundTrip(f, g);
    }
}

TEST_F(HostileParameterFile, ConversionLineOfTenThousandNumbersAndNonFiniteValues)
{
    std::string numbers;
    for (int i = 1; i <= 10000; ++i) numbers += std::to_string(i) + " ";
    Write("[ellipsoid]\nA\n\n[A]\na=nan\n1/f=inf\n\n[OldToNew]\n2:A->B=" + numbers + "\n1:B->A=nan -inf 1e999\n"
          "1:C->D=-0 -inf 1e999\n");
    CEllipsoidFile f;
    ASSERT_EQ(f.Read(path_.c_str()), 1);
    const auto conv = Conversions(f);
    ASSERT_EQ(conv.size(), 3u);
    // Ten thousand numbers and a NaN are no datum values: all seven NaN.
    for (int k = 0; k < 7; ++k) EXPECT_TRUE(std::isnan(conv[0].m_dParameter[k]));
    for (int k = 0; k < 7; ++k) EXPECT_TRUE(std::isnan(conv[1].m_dParameter[k]));
    // 1e999 lies beyond the largest double (about 1.8e308) and reads as infinity. Infinite values
    // stay in place, while the NaN in the line before voids all seven.
    EXPECT_EQ(conv[2].m_dParameter[1], -INFINITY);
    EXPECT_EQ(conv[2].m_dParameter[2], INFINITY);
    EXPECT_EQ(f.NumberFault("'p'"),
              "section [A] of 'p': the value of 'a' is 'nan', which is no number (one number"
              " alone, blanks around it allowed)");
    const auto items = Ellipsoids(f);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(std::isnan(items[0].m_dA));
    // m_dF holds the number as written after 1/f=, not its reciprocal, which would be 0 here.
    EXPECT_EQ(items[0].m_dF, INFINITY);
    CEllipsoidFile g;
    RoundTrip(f, g);
    const auto back = Conversions(g);
    ASSERT_EQ(back.size(), 3u);
    // RoundTrip leaves the conversion values unchecked, so the NaN and the infinity are looked at
    // in the copy here.
    EXPECT_TRUE(std::isnan(back[1].m_dParameter[0]));
    EXPECT_EQ(back[2].m_dParameter[1], -INFINITY);
}

}  // namespace

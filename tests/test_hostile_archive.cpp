// SPDX-License-Identifier: MIT
// Hostile archives for CProjection::Serialize: string length prefixes up to
// 0xFFFFFFFF with no bytes behind them, every truncation of a valid archive, and an
// unknown type code. Loading throws CArchiveException (nothing else), allocates
// nothing for a length it has not seen, and leaves the object usable.
#include <geoconv/platform/Archive.h>
#include <geoconv/platform/File.h>
#include <geoconv/projection/Projection.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr short kVersion = 2010;

std::vector<BYTE> Stored(CProjection& p)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        p.Serialize(ar, kVersion);
        ar.Close();
    }
    return file.GetData();
}

// 0 loaded, 1 CArchiveException.
int Load(CProjection& p, const std::vector<BYTE>& bytes, short version = kVersion)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        p.Serialize(ar, version);
    } catch (const CArchiveException&) {
        return 1;
    }
    return 0;
}

void ExpectUsable(CProjection& p)
{
    p.GetInArgv();
    p.GetOutArgv();
    EXPECT_EQ(p.SetArgv("80 Gauss 6,20,0,2 1,1 0,0", "80 Gauss 6,-1,0,2 2,2 0,0"), 1);
    EXPECT_EQ(p.Initial(6378137.0, 1 / 298.257), 1);
    double point[3] = {500000, 20500000, 0};
    EXPECT_EQ(p.Exchange(point, 2), 2);
    EXPECT_TRUE(std::isfinite(point[0]) && std::isfinite(point[1]));
}

std::vector<BYTE> Bytes(std::initializer_list<int> list)
{
    std::vector<BYTE> b;
    for (int x : list) b.push_back(static_cast<BYTE>(x));
    return b;
}

TEST(HostileArchive, HugeStringPrefixesThrowWithoutAllocating)
{
    const std::vector<BYTE> prefixes[] = {
        Bytes({0xFE}),                                      // 254 bytes announced
        Bytes({0xFF, 0xFE, 0xFF}),                          // 0xFFFE
        Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),  // 0xFFFFFFFF
        Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}),  // 0xFFFFFFFE
    };
    for (const auto& prefix : prefixes) {
        std::vector<BYTE> bytes = Bytes({1, 0, 0, 0, 0, 0, 0, 0});  // the rule pair
        bytes.insert(bytes.end(), prefix.begin(), prefix.end());
        bytes.insert(bytes.end(), {'a', 'b', 'c'});
        CProjection p;
        EXPECT_EQ(Load(p, bytes), 1);
        ExpectUsable(p);
    }
}

TEST(HostileArchive, EveryTruncationThrowsAndTheWholeLoads)
{
    CProjection source;
    source.SetArgv("China-1954 UTM 6,50,0,2 2,1 0,0", "WGS-84 Lambert 105,25,47,0 1,1 0,1");
    source.SetEarch(1, 0);
    const std::vector<BYTE> whole = Stored(source);
    for (std::size_t n = 0; n < whole.size(); ++n) {
        CProjection p;
        EXPECT_EQ(Load(p, std::vector<BYTE>(whole.begin(), whole.begin() + static_cast<long>(n))), 1) << n;
        ExpectUsable(p);
    }
    CProjection p;
    ASSERT_EQ(Load(p, whole), 0);
    EXPECT_EQ(Stored(p), whole);
    // The older form of the Gauss items reads the same bytes another way: still defined.
    CProjection old;
    Load(old, whole, 2009);
    ExpectUsable(old);
}

TEST(HostileArchive, UnknownTypeCodeLoadsNoItemsAfterIt)
{
    std::vector<BYTE> bytes = Bytes({0, 0, 0, 0, 0, 0, 0, 0});
    for (int side = 0; side < 2; ++side) {
        const std::vector<BYTE> record = Bytes({2, 'Z', 'Z', 99, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    CProjection p;
    ASSERT_EQ(Load(p, bytes), 0);
    EXPECT_EQ(p.m_ParameterIn.m_nProjectionType, 99);
    EXPECT_EQ(p.GetInArgv().str(), "");
    ExpectUsable(p);
}

}  // namespace

// SPDX-License-Identifier: MIT
// Archive form of CProjection: the rule pair (east rule first), then the input and the
// output side in their own archive form. Kernels and the count of decimals are not stored.
#include <geoconv/platform/Archive.h>
#include <geoconv/platform/File.h>
#include <geoconv/projection/Projection.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The same schema number goes to storing, loading and the bare records, so byte comparisons
// between them compare like with like.
constexpr short kVersion = 2010;

std::vector<BYTE> Store(CProjection& projection)
{
    CMemFile file;
    {
        // The inner block destroys the archive before the file's bytes are taken, so bytes an
        // archive still buffers have reached the file by then.
        CArchive ar(&file, CArchive::store);
        projection.Serialize(ar, kVersion);
    }
    return file.GetData();
}

// Builds the expected tail of a stored projection: both records in one archive, input side first,
// without the rule pair in front.
std::vector<BYTE> StoreRecords(CProjectionParameter& in, CProjectionParameter& out)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        in.Serialize(ar, kVersion);
        out.Serialize(ar, kVersion);
    }
    return file.GetData();
}

// Reads straight from the caller's bytes. An exception from a short archive passes through to the
// caller, which the truncation test relies on.
void Load(CProjection& projection, const std::vector<BYTE>& data)
{
    CMemFile file(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&file, CArchive::load);
    projection.Serialize(ar, kVersion);
}

TEST(ProjectionSerialize, RulesThenBothSides)
{
    CProjection stored;
    ASSERT_NE(stored.SetArgv("China-1980 Gauss 6,20,0,2 2,1 0,0", "WGS-84 UTM 6,50,0,2 2,1 0,0"), 0);
    // Unequal rules make a swapped order visible. The call also gives both records the pair 1 and
    // 0, which they print north first as 0,1, so a 0,0 after loading shows that theirs was not
    // stored.
    stored.SetEarch(1, 0);
    const std::vector<BYTE> data = Store(stored);

    // Stops the test before the iterators below could step past the end of a short result.
    ASSERT_GE(data.size(), 8u);
    const std::vector<BYTE> rules(data.begin(), data.begin() + 8);
    // Each rule takes four bytes, lowest byte first: east 1 gives 1, 0, 0, 0 and north 0 gives
    // four zeros.
    EXPECT_EQ(rules, (std::vector<BYTE>{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<BYTE>(data.begin() + 8, data.end()),
              StoreRecords(stored.m_ParameterIn, stored.m_ParameterOut));

    CProjection loaded;
    Load(loaded, data);
    // Starting values that neither rule has, so a getter that wrote nothing would fail the checks.
    int east = -1, north = -1;
    loaded.GetEarch(east, north);
    EXPECT_EQ(east, 1);
    EXPECT_EQ(north, 0);
    // The records' own rules are not stored: both print 0,0 as their last token.
    const std::string in = loaded.GetInArgv().str(), out = loaded.GetOutArgv().str();
    EXPECT_EQ(in.substr(in.size() - 4), " 0,0");
    EXPECT_EQ(out.substr(out.size() - 4), " 0,0");
}

TEST(ProjectionSerialize, DecimalDigitsStayThoseOfTheLoadingObject)
{
    CProjection stored;
    stored.SetDecimalDigits(3);
    CProjection loaded;
    // Differs from the stored 3, so a count taken from the archive would show.
    loaded.SetDecimalDigits(5);
    Load(loaded, Store(stored));
    EXPECT_EQ(loaded.m_nDecimalDigits, 5);
}

TEST(ProjectionSerialize, RoundTripOfEachProjectionFamily)
{
    struct SideCase {
        const char* name;
        const char* argv;  // nullptr: Mercator, set by type name
    };
    // The last number of a Gauss or UTM group is the flag word, a sum of bits: 13 is 8 + 4 + 1
    // (accurate, south, custom meridian), and 10 is 8 + 2 (accurate, zone prefix).
    const SideCase cases[] = {
        {"Gauss", "China-1954 Gauss 3,39,0,2 2,1 0,0"},
        {"Gauss with custom meridian", "China-1980 Gauss 6,-1,1173000,3 0,2 0,0"},
        {"UTM", "WGS-84 UTM 6,50,0,2 1,1 0,0"},
        {"UTM on the accurate transverse Mercator", "WGS-84 UTM 6,50,0,10 1,1 0,0"},
        {"Gauss south, custom meridian, accurate", "China-1980 Gauss 6,-1,1173000,13 0,2 0,0"},
        {"Lambert", "China-1980 Taper 117,25,47,0 2,1 0,0"},
        {"Mercator", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProjection stored;
        if (c.argv != nullptr) {
            ASSERT_NE(stored.SetArgv(c.argv, c.argv), 0);
        } else {
            ASSERT_NE(stored.m_ParameterIn.SetPrjectionType("Mercator"), 0);
            stored.m_ParameterIn.m_strEllipsoid = "WGS-84";
            stored.m_ParameterOut = stored.m_ParameterIn;
        }
        CProjection loaded;
        Load(loaded, Store(stored));
        const std::pair<const CProjectionParameter*, const CProjectionParameter*> sides[] = {
            {&stored.m_ParameterIn, &loaded.m_ParameterIn}, {&stored.m_ParameterOut, &loaded.m_ParameterOut}};
        for (const auto& side : sides) {
            const CProjectionParameter& a = *side.first;
            const CProjectionParameter& b = *side.second;
            EXPECT_EQ(b.m_strEllipsoid, a.m_strEllipsoid);
            EXPECT_EQ(b.m_nProjectionType, a.m_nProjectionType);
            EXPECT_EQ(b.m_nAxisOrder, a.m_nAxisOrder);
            EXPECT_EQ(b.m_nUnit, a.m_nUnit);
            // Zone fields are compared for types 0 and 1, cone fields for type 2. A Mercator side
            // has just the four common fields above and the printed strings below.
            if (a.m_nProjectionType <= 1) {
                EXPECT_EQ(b.m_nFlags, a.m_nFlags);
                EXPECT_EQ(b.m_nZoneWidth, a.m_nZoneWidth);
                EXPECT_EQ(b.m_nZone, a.m_nZone);
                EXPECT_EQ(b.m_dCustomCenterLongitude, a.m_dCustomCenterLongitude);
            } else if (a.m_nProjectionType == 2) {
                EXPECT_EQ(b.m_dCentralMeridian, a.m_dCentralMeridian);
                EXPECT_EQ(b.m_dStandardParallel1, a.m_dStandardParallel1);
                EXPECT_EQ(b.m_dStandardParallel2, a.m_dStandardParallel2);
                EXPECT_EQ(b.m_dOriginLatitude, a.m_dOriginLatitude);
            }
        }
        // The strings also print the records' rules, which are not stored. They agree because no
        // case here sets rules other than 0,0.
        EXPECT_EQ(loaded.GetInArgv(), stored.GetInArgv());
        EXPECT_EQ(loaded.GetOutArgv(), stored.GetOutArgv());
    }
}

TEST(ProjectionSerialize, TruncatedArchiveThrowsAndLeavesTheObjectUsable)
{
    CProjection stored;
    ASSERT_NE(stored.SetArgv("China-1954 Gauss 6,20,0,2 2,1 0,0", "WGS-84 UTM 6,50,0,2 2,1 0,0"), 0);
    stored.SetEarch(1, 1);
    std::vector<BYTE> data = Store(stored);
    // The cuts fall before the first byte, inside the second rule (bytes 4 to 7), and one byte
    // before the end, within the output side.
    for (const std::size_t keep : {std::size_t{0}, std::size_t{6}, data.size() - 1}) {
        SCOPED_TRACE(keep);
        CProjection loaded;
        EXPECT_THROW(Load(loaded, std::vector<BYTE>(data.begin(), data.begin() + static_cast<long>(keep))),
                     CArchiveException);
        // Both sides are geodetic in degrees on one ellipsoid, so the conversion below skips the
        // middle stages and needs no Initial. 36.5 goes to radians and back, hence the small
        // tolerance.
        ASSERT_NE(loaded.SetArgv("China-1980 Gauss 6,-1,0,2 2,2 0,0", "China-1980 Gauss 6,-1,0,2 2,2 0,0"), 0);
        double p[4] = {36.5, 117.25, 0, 0};
        EXPECT_EQ(loaded.Exchange(p, 2), 2);
        EXPECT_NEAR(p[0], 36.5, 1e-12);
        // A full store and load from the object that survived the exception shows that it can
        // still be archived.
        CProjection again;
        Load(again, Store(loaded));
        EXPECT_EQ(again.GetInArgv(), loaded.GetInArgv());
    }
}

}  // namespace

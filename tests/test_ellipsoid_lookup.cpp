// SPDX-License-Identifier: MIT
// Lookups on the ellipsoid list of the default file: by axes (ties and the two-number
// rule), by name with its three grades, by exact name, and by position.
#include <geoconv/paramfile/EllipsoidFile.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>

using NProjectionParameterFile::CEllipsoidFile;
using NProjectionParameterFile::CEllipsoidItem;

namespace {

constexpr double kWgs84A = 6378137;
constexpr double kWgs84F = 298.257223563;
const double kWgs84B = kWgs84A * (1 - 1 / kWgs84F);

class DefaultFileLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_file.Read(GEOCONV_TEST_DATA "/default_projection.ini"), 1);
        ASSERT_EQ(m_file.m_listEllipsoid.GetCount(), 18);
    }
    std::string NameAt(POSITION pos) { return pos ? m_file.GetEllipsoidAt(pos).m_strName.str() : ""; }

    CEllipsoidFile m_file;
};

}  // namespace

TEST_F(DefaultFileLookup, FindByAxes)
{
    struct Case {
        double a, b;
        const char* filter;
        const char* name;
    };
    const Case cases[] = {
        {kWgs84A, kWgs84B, "", "WGS-84"},
        {kWgs84A, kWgs84B, "China", "China-1980"},
        // GEM-10 has the closer axis but the larger 1/f difference: GEM-8, taken first, stays.
        {kWgs84A, kWgs84B, "GEM", "GEM-8"},
        {kWgs84A, kWgs84B, "nowhere", ""},
        {kWgs84A, kWgs84B, "china", ""},                        // the filter respects letter case
        {6378245, 6378245 * (1 - 1 / 298.3), "", "Krasovsky"},  // tie with China-1954: the later
        {6378245, 6378245 * (1 - 1 / 298.3), "China", "China-1954"},
        {0, 0, "", "WGS-60"},  // GetF(0, 0) = 0: the entry read as zeros
    };
    for (const auto& c : cases) EXPECT_EQ(m_file.Find(c.a, c.b, c.filter).str(), c.name) << c.filter;
}

TEST_F(DefaultFileLookup, FindFlat)
{
    struct Case {
        double a, f;
        const char* filter;
        const char* name;
    };
    const Case cases[] = {
        {6378245, 298.3, "", "Krasovsky"},  // China-1954 has the same numbers
        {6378140, 298.255, "", "GEM-10"},   // exact, last of the 298.255 entries
        {6378136.5, 298.255, "GRIM", "GRIM-2"},
        {6378388, 297, "", "Hayford"},
        // GEM-10: a closer (0 against 5) but 1/f farther (0.001 against 0): GEM-8 stays.
        {6378140, 298.256, "GEM", "GEM-8"},
        {6378145, 298.2565, "WGS", "WGS-66"},  // WGS-60 (zeros) first, then replaced
    };
    for (const auto& c : cases) EXPECT_EQ(NameAt(m_file.FindFlat(c.a, c.f, c.filter)), c.name) << c.a;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(m_file.FindFlat(nan, 298.3, ""), nullptr);
    EXPECT_EQ(m_file.FindFlat(6378245, nan, ""), nullptr);
}

TEST_F(DefaultFileLookup, FindSimilarAtGrades)
{
    struct Case {
        const char* name;
        const char* found;
    };
    const Case cases[] = {
        {"krasovsky", "Krasovsky"},  // equal but for case: wins at once
        {"WGS", "WGS-60"},           // first start match
        {"China", "China-1954"},     // a start match before Tolvenar(China)
        {"1980", "China-1980"},      // inner match
        {"G", "GRIM-1"},             // WGS-60 inner, replaced by the first start
        {"gem", ""},                 // case respected, no exact match
        {"(China)", "Tolvenar(China)"},
        {"gem-10", "GEM-10"},  // equal but for case
        {"", "China-1954"},    // empty: found at the start of every name
        {"nowhere", ""},
    };
    for (const auto& c : cases) {
        const CEllipsoidItem item = m_file.FindSimilarAt(c.name);
        EXPECT_EQ(item.m_strName.str(), c.found) << c.name;
        if (*c.found == '\0') {
            EXPECT_EQ(item.m_dA, 0);
            EXPECT_EQ(item.m_dF, 0);
        }
    }
    const CEllipsoidItem tolvenar = m_file.FindSimilarAt("Tolvenar");
    EXPECT_EQ(tolvenar.m_dA, 6378143);
    EXPECT_EQ(tolvenar.m_strAppend, "China");
}

TEST_F(DefaultFileLookup, FindEquationIgnoresCaseOnly)
{
    // clang-format off
    struct Case { const char* name; const char* found; };
    const Case cases[] = {
        {"wgs-84", "WGS-84"}, {"WGS-84", "WGS-84"}, {"WGS", ""}, {"WGS-84 ", ""},
        {"tolvenar(CHINA)", "Tolvenar(China)"}, {"", ""},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(NameAt(m_file.FindEquation(c.name)), c.found) << c.name;
    EXPECT_EQ(m_file.FindEquation("WGS-84"), m_file.m_listEllipsoid.FindIndex(8));
}

TEST_F(DefaultFileLookup, GetEllipsoidAtChangesTheEntryInPlace)
{
    const POSITION pos = m_file.FindEquation("WGS-60");
    ASSERT_NE(pos, nullptr);
    CEllipsoidItem& entry = m_file.GetEllipsoidAt(pos);
    EXPECT_EQ(entry.m_dA, 0);
    entry.m_dA = 6378156;
    entry.m_dF = 298.3;
    EXPECT_EQ(m_file.FindSimilarAt("WGS-60").m_dA, 6378156);
    EXPECT_EQ(NameAt(m_file.FindFlat(6378156, 298.3, "")), "WGS-60");
}

TEST(EllipsoidFileLookup, EmptyListFindsNothing)
{
    CEllipsoidFile file;
    EXPECT_TRUE(file.Find(kWgs84A, kWgs84B, "").IsEmpty());
    EXPECT_EQ(file.FindFlat(kWgs84A, kWgs84F, ""), nullptr);
    const CEllipsoidItem item = file.FindSimilarAt("WGS-84");
    EXPECT_TRUE(item.m_strName.IsEmpty());
    EXPECT_EQ(item.m_dA, 0);
    EXPECT_EQ(file.FindEquation("WGS-84"), nullptr);
}

TEST(EllipsoidFileLookup, EmptyNameFavoursAnEntryWithoutName)
{
    CEllipsoidFile file;
    for (const char* name : {"First", "", "Third"}) {
        CEllipsoidItem e;
        e.m_strName = name;
        e.m_strDate = name;
        file.m_listEllipsoid.AddTail(e);
    }
    EXPECT_EQ(file.FindSimilarAt("").m_strDate, "");  // the nameless second entry, not First
    EXPECT_EQ(file.FindEquation(""), file.m_listEllipsoid.FindIndex(1));
}

TEST(EllipsoidFileLookup, ExactMatchBeatsAnEarlierStartMatch)
{
    CEllipsoidFile file;
    for (const char* name : {"Inner-GEM", "GEM-10", "gem"}) {
        CEllipsoidItem e;
        e.m_strName = name;
        file.m_listEllipsoid.AddTail(e);
    }
    EXPECT_EQ(file.FindSimilarAt("GEM").m_strName, "gem");  // after a start and an inner match
    EXPECT_EQ(file.FindSimilarAt("GEM-").m_strName, "GEM-10");
    EXPECT_EQ(file.FindSimilarAt("-GEM").m_strName, "Inner-GEM");
}

// SPDX-License-Identifier: MIT
// Hostile argument strings: huge tokens, huge and non-finite numbers, out-of-range
// integers, thousands of tokens and fields. Each gives a defined record and prints.
#include <geoconv/projection/Projection.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/projection/SideCheck.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Drives the argument parser with extreme side strings and checks what lands in the record. Most
// tests hand one string to CProjectionParameter::SetArgv, whose result is the number of arguments
// read, then compare fields or the text GetArgv prints. The conversion test instead gives a pair
// of strings to CProjection, calls Initial and then sends points through Exchange and the side
// checks.
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(HostileArgv, HugeEllipsoidNameIsKeptWhole)
{
    for (const std::size_t length : {std::size_t{256}, std::size_t{10000}, std::size_t{1000000}}) {
        const std::string name(length, 'E');
        CProjectionParameter p;
        // The five arguments are the name, the projection, the comma list and two pairs. ASSERT
        // stops here on any other count, since the checks below need a complete record.
        ASSERT_EQ(p.SetArgv(CString(name + " Gauss 6,20,0,2 1,1 0,0")), 5);
        EXPECT_EQ(p.m_strEllipsoid.str(), name);
        EXPECT_EQ(p.GetArgv().str(), name + " Gauss 6,20,0,2 1,1 0,0");
    }
}

TEST(HostileArgv, HugeAndNonFiniteNumbersPrintAndReadBack)
{
    struct Case {
        const char* given;
        // Null means that no exact text is expected, so only the round trip below is checked.
        const char* printed;
    };
    const Case cases[] = {
        {"WGS-84 Lambert 1e999,-1e999,nan,1e300 1,1 0,0", nullptr},
        {"WGS-84 Lambert inf,-inf,nan,-nan 1,1 0,0", nullptr},
        {"China-1980 Gauss 6,20,1e308,3 1,1 0,0", nullptr},
        {"China-1980 Gauss 6,20,nan,3 1,1 0,0", "China-1980 Gauss 6,20,nan,3 1,1 0,0"},
        {"China-1980 Gauss 6,20,-inf,3 1,1 0,0", "China-1980 Gauss 6,20,-inf,3 1,1 0,0"},
    };
    for (const auto& c : cases) {
        CProjectionParameter p;
        ASSERT_EQ(p.SetArgv(c.given), 5) << c.given;
        const std::string printed = p.GetArgv().str();
        if (c.printed) {
            EXPECT_EQ(printed, c.printed);
        }
        // The printed text is parsed into a fresh record and printed again. Comparing texts
        // instead of fields works for NaN too, which is unequal to itself.
        CProjectionParameter q;
        ASSERT_EQ(q.SetArgv(CString(printed)), 5) << printed;
        EXPECT_EQ(q.GetArgv().str(), printed) << c.given;
    }
    CProjectionParameter p;
    // 1e999 is beyond the largest double, so it reads as infinity with its sign kept; the finite 5
    // after it shows that the later field is still read.
    p.SetArgv("WGS-84 Lambert 1e999,-1e999,nan,5 1,1 0,0");
    EXPECT_EQ(p.m_dCentralMeridian, kInf);
    EXPECT_EQ(p.m_dStandardParallel1, -kInf);
    EXPECT_TRUE(std::isnan(p.m_dStandardParallel2));
    EXPECT_EQ(p.m_dOriginLatitude, 5);
}

TEST(HostileArgv, OutOfRangeIntegersSaturateOrWrap)
{
    CProjectionParameter p;
    // 99999999999 exceeds both 2147483647 and 4294967295, so signed fields stop at their nearest
    // limit and the unsigned flags at theirs. The -5 between them fits and must stay exact.
    ASSERT_EQ(p.SetArgv("80 Gauss 99999999999,-99999999999,0,99999999999 99999999999,-5 99999999999,-99999999999"), 5);
    EXPECT_EQ(p.m_nZoneWidth, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(p.m_nZone, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(p.m_nFlags, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(p.m_nAxisOrder, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(p.m_nUnit, -5);
    EXPECT_EQ(p.m_nEarchX, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(p.m_nEarchY, std::numeric_limits<std::int32_t>::min());
    CProjectionParameter q;
    ASSERT_EQ(q.SetArgv("80 Gauss 6,1,0,-1 1,1 0,0"), 5);
    EXPECT_EQ(q.m_nFlags, 4294967295u);  // "%u" wraps a minus sign
}

// The saturated and wrapped values go on through the stages, the side checks and the
// printed form without an overflow (the sanitizer build reports any): automatic zones
// from prefixes of east values near the largest doubles, zone prefixes of the largest
// zone numbers, both zone widths and other widths, on the input and the output side.
TEST(HostileArgv, OutOfRangeIntegersConvertWithoutOverflow)
{
    const char* sides[] = {
        "80 Gauss 6,99999999999,0,2 1,1 0,0",
        "80 UTM 6,400000000,0,6 1,1 0,0",
        "80 Gauss 3,-99999999999,0,2 1,1 0,0",
        "80 UTM 3,2147483647,0,99999999999 1,1 0,0",
        "80 Gauss 99999999999,1,0,2 1,1 0,0",
        "80 Gauss -99999999999,-1,0,2 1,1 0,0",
        "80 Gauss 6,20,0,2 99999999999,-99999999999 99999999999,-99999999999",
    };
    const char* geodetic = "80 Gauss 6,-1,0,2 2,2 0,0";
    // In 20500000 the leading 20 is the zone prefix; 1.7e308 is still finite, but a prefix taken
    // from it fits no integer type.
    const double points[][2] = {
        {3500000, 20500000}, {3500000, 1.7e308}, {-3500000, -1.7e308}, {30, 117}, {1e300, -1e300}};
    for (const char* side : sides) {
        // Direction 0 puts the extreme side on the input, direction 1 on the output, with the
        // geodetic side opposite.
        for (int direction = 0; direction < 2; ++direction) {
            CProjection p;
            ASSERT_EQ(direction == 0 ? p.SetArgv(CString(side), CString(geodetic))
                                     : p.SetArgv(CString(geodetic), CString(side)),
                      1);
            p.Initial(6378137, 1 / 298.257);
            (void)CSideCheck::Side(p.m_ParameterIn, true);
            (void)CSideCheck::Side(p.m_ParameterOut, false);
            (void)CSideCheck::Sides(p);
            EXPECT_FALSE(p.GetInArgv().IsEmpty());
            for (const auto& point : points) {
                double v[3] = {point[0], point[1], 0};
                // Exchange overwrites v in place, so the original coordinates are copied first for
                // the point check, which takes both.
                const double before[3] = {v[0], v[1], v[2]};
                // Only the count is checked, because such sides have no meaningful expected
                // coordinates.
                EXPECT_EQ(p.Exchange(v, 3), 3) << side;
                (void)CSideCheck::Point(p, before, v, 3);
            }
        }
    }
}

TEST(HostileArgv, ThousandsOfTokensAndFields)
{
    std::string tokens = "80 Gauss 6,20,0,2 2,1 1,0";
    // Arguments past the fifth are dropped: the result stays 5 and none of them is printed.
    for (int i = 0; i < 10000; ++i) tokens += " extra" + std::to_string(i);
    CProjectionParameter p;
    ASSERT_EQ(p.SetArgv(CString(tokens)), 5);
    EXPECT_EQ(p.GetArgv().str(), "China-1980 Gauss 6,20,0,2 2,1 1,0");

    std::string fields = "6";
    // The list becomes 6,0,1,2,3 and so on, so the width is 6, the zone 0, the centre longitude 1
    // and the flags 2; later numbers are ignored.
    for (int i = 0; i < 10000; ++i) fields += "," + std::to_string(i);
    CProjectionParameter q;
    ASSERT_EQ(q.SetArgv(CString("80 Gauss " + fields + " 1,1 0,0")), 5);
    EXPECT_EQ(q.m_nZoneWidth, 6);
    EXPECT_EQ(q.m_nZone, 0);
    EXPECT_EQ(q.m_dCustomCenterLongitude, 1);
    EXPECT_EQ(q.m_nFlags, 2u);

    const std::string blanks(1000000, ' ');
    CProjectionParameter r;
    EXPECT_EQ(r.SetArgv(CString(blanks)), 0);
    // Runs of blanks count as one separator, leaving two arguments, and the projection name alone
    // sets the type.
    EXPECT_EQ(r.SetArgv(CString(blanks + "80" + blanks + "UTM" + blanks)), 2);
    EXPECT_EQ(r.m_nProjectionType, 1);
}

}  // namespace

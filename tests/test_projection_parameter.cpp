// SPDX-License-Identifier: MIT
// One side's description: argument strings read and printed, the type names, the
// accessors, and the archive form in its current and its older layout.
#include <geoconv/platform/Archive.h>
#include <geoconv/platform/File.h>
#include <geoconv/projection/ProjectionParameter.h>

#include "CommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Packed as degrees * 10000 + minutes * 100 + seconds, so 117 degrees is 1170000 and 117 degrees
// 30 minutes would be 1173000.
constexpr double M = 1170000;  // packed DMS value of 117 degrees

// Every field of a record, compared as a whole.
struct Fields {
    // These initialisers are the state expected of a newly constructed record. The name is the
    // short "80" because expansion to "China-1980" happens when SetArgv reads a name, not at
    // construction.
    std::string name = "80";
    // Zone -1 stands for the automatic zone, which the argument string may also spell "auto".
    int type = 0, zoneWidth = 6, zone = -1;
    double customCenter = 0;
    // Bit 0 enables the custom centre longitude, bit 1 is the with-zone switch and bit 2 marks the
    // southern hemisphere. The default 2 is therefore "with zone" alone.
    unsigned flags = 2;
    // earchX holds the north rule and earchY the east rule. The last token prints them in the
    // order X,Y, while SetEarch and GetEarch take east first.
    int axis = 1, unit = 1, earchX = 0, earchY = 0;
    double scale = 1.0, centralMeridian = 0, parallel1 = 0, parallel2 = 0, originLatitude = 0;
};

// Takes a snapshot of the public members so that a test can compare the whole record or alter a
// copy as its expectation. A member added to the record must also be added to Fields, here and in
// ExpectFields, or the tests will not notice it.
Fields Of(const CProjectionParameter& p)
{
    Fields f;
    f.name = p.m_strEllipsoid.str();
    f.type = p.m_nProjectionType;
    f.zoneWidth = p.m_nZoneWidth;
    f.zone = p.m_nZone;
    f.customCenter = p.m_dCustomCenterLongitude;
    f.flags = p.m_nFlags;
    f.axis = p.m_nAxisOrder;
    f.unit = p.m_nUnit;
    f.earchX = p.m_nEarchX;
    f.earchY = p.m_nEarchY;
    f.scale = p.m_dScaleFactor;
    f.centralMeridian = p.m_dCentralMeridian;
    f.parallel1 = p.m_dStandardParallel1;
    f.parallel2 = p.m_dStandardParallel2;
    f.originLatitude = p.m_dOriginLatitude;
    return f;
}

// Uses EXPECT rather than ASSERT, so one run reports all differing fields. Doubles are compared
// exactly, which works because the expected values are the same literals or plain copies; a NaN
// field would fail even against itself.
void ExpectFields(const Fields& got, const Fields& want, const std::string& what)
{
    EXPECT_EQ(got.name, want.name) << what;
    EXPECT_EQ(got.type, want.type) << what;
    EXPECT_EQ(got.zoneWidth, want.zoneWidth) << what;
    EXPECT_EQ(got.zone, want.zone) << what;
    EXPECT_EQ(got.customCenter, want.customCenter) << what;
    EXPECT_EQ(got.flags, want.flags) << what;
    EXPECT_EQ(got.axis, want.axis) << what;
    EXPECT_EQ(got.unit, want.unit) << what;
    EXPECT_EQ(got.earchX, want.earchX) << what;
    EXPECT_EQ(got.earchY, want.earchY) << what;
    EXPECT_EQ(got.scale, want.scale) << what;
    EXPECT_EQ(got.centralMeridian, want.centralMeridian) << what;
    EXPECT_EQ(got.parallel1, want.parallel1) << what;
    EXPECT_EQ(got.parallel2, want.parallel2) << what;
    EXPECT_EQ(got.originLatitude, want.originLatitude) << what;
}

// Builds an expected record by starting from the constructor defaults and applying the given
// change, so a table row needs to name just the fields its string alters.
template <class Change>
Fields Constructed(Change change)
{
    Fields f;
    change(f);
    return f;
}

// One row gives the text for SetArgv, its return value, the full record afterwards and what
// GetArgv then prints. The return value is 0 for fewer than two tokens, 2 or 3 for that many, and
// 5 from four tokens on, even when a token holds nothing readable.
struct ArgvCase {
    const char* text;
    int ret;
    Fields after;
    const char* printed;
};

// clang-format off
const ArgvCase kArgvCases[] = {
    {"80 Gauss 6,-1,0,2 1,1 0,0", 5, Constructed([](Fields& f) { f.name = "China-1980"; }),
     "China-1980 Gauss 6,-1,0,2 1,1 0,0"},
    {"54 utm 6,auto 2,1", 5,
     Constructed([](Fields& f) {
         f.name = "China-1954";
         f.type = 1;
         // No token carries the scale factor; choosing UTM sets it to 0.9996.
         f.scale = 0.9996;
         f.axis = 2;
         f.unit = 1;
     }),
     "China-1954 UTM 6,-1,0,2 2,1 0,0"},
    {"1975 Gauss 3,39,1170000 1,1", 5,
     Constructed([](Fields& f) {
         f.name = "China-1975";
         f.zoneWidth = 3;
         f.zone = 39;
         f.customCenter = M;
         // The third number, 1170000, turns on bit 0 while the default bit 1 stays: 2 | 1 = 3. The
         // printed text always spells out the fourth number.
         f.flags = 3;
     }),
     "China-1975 Gauss 3,39,1170000,3 1,1 0,0"},
    {"WGS-84(GPS) Lambert 105,25,47,0 1,1 0,1", 5,
     Constructed([](Fields& f) {
         // A name containing "WGS-84" is cut down to exactly that, so the "(GPS)" suffix is lost
         // in the printed text.
         f.name = "WGS-84";
         f.type = 2;
         f.centralMeridian = 105;
         f.parallel1 = 25;
         f.parallel2 = 47;
         // The rules token "0,1" fills earchX first and earchY second.
         f.earchY = 1;
     }),
     "WGS-84 Taper 105,25,47,0 1,1 0,1"},
    {"China-1980 Gauss 6,20,1170000", 3,
     Constructed([](Fields& f) {
         f.name = "China-1980";
         f.zone = 20;
         f.customCenter = M;
         f.flags = 3;
         f.axis = 1;
         // With three tokens there is no code token, and the unit becomes 3 instead of keeping its
         // default 1.
         f.unit = 3;
     }),
     "China-1980 Gauss 6,20,1170000,3 1,3 0,0"},
    {"China-1980 Polar 6,20", 2,
     Constructed([](Fields& f) {
         f.name = "China-1980";
         // An unrecognised type name ends the reading at two tokens: the type falls back to 0,
         // unit becomes 2 and axis 0, and the "6,20" after it is not read, so the zone stays -1.
         f.unit = 2;
         f.axis = 0;
     }),
     "China-1980 Gauss 6,-1,0,2 0,2 0,0"},
    {"China-1980 Mercator", 2,
     Constructed([](Fields& f) {
         f.name = "China-1980";
         // Mercator prints an empty parameter token, which leaves two spaces in a row before the
         // codes.
         f.type = 3;
     }),
     "China-1980 Mercator  1,1 0,0"},
    {"Gauss", 0, Fields{}, "80 Gauss 6,-1,0,2 1,1 0,0"},
    // Beyond the worked examples.
    {"", 0, Fields{}, "80 Gauss 6,-1,0,2 1,1 0,0"},
    {" \t \n", 0, Fields{}, "80 Gauss 6,-1,0,2 1,1 0,0"},
    {"  80\tUTM\n 3,40,0,0   2,0  1,1  extra tokens", 5,
     Constructed([](Fields& f) {
         f.name = "China-1980";
         f.type = 1;
         f.scale = 0.9996;
         f.zoneWidth = 3;
         f.zone = 40;
         // Four numbers in the zone token replace the flags as a whole, so the 0 here also clears
         // the default with-zone bit.
         f.flags = 0;
         f.axis = 2;
         f.unit = 0;
         f.earchX = 1;
         f.earchY = 1;
     }),
     "China-1980 UTM 3,40,0,0 2,0 1,1"},
    {"80 Gauss 6,20 2,0", 5,                    // four tokens: the rules stay
     Constructed([](Fields& f) {
         f.name = "China-1980";
         f.zone = 20;
         f.axis = 2;
         f.unit = 0;
     }),
     "China-1980 Gauss 6,20,0,2 2,0 0,0"},
    {"80 taper 1.5,2,3,4.25 2,2 -1,1", 5,
     Constructed([](Fields& f) {
         f.name = "China-1980";
         f.type = 2;
         f.centralMeridian = 1.5;
         f.parallel1 = 2;
         f.parallel2 = 3;
         f.originLatitude = 4.25;
         f.axis = 2;
         f.unit = 2;
         f.earchX = -1;
         f.earchY = 1;
     }),
     "China-1980 Taper 1.5,2,3,4.25 2,2 -1,1"},
    {"80 Lambert 105,auto,47 1,1", 5,           // "AUTO" is not replaced for a cone
     Constructed([](Fields& f) {
         f.name = "China-1980";
         f.type = 2;
         // Reading the four cone numbers stops at the first that does not parse. After 105 comes
         // "auto", so the 47 behind it is not reached and both parallels keep 0.
         f.centralMeridian = 105;
     }),
     "China-1980 Taper 105,0,0,0 1,1 0,0"},
    {"80 Albers 1,2,3 2,2 1,0", 5,              // no parameters read for Albers
     Constructed([](Fields& f) {
         f.name = "China-1980";
         // The token "1,2,3" still takes up the parameter position, so the codes are read from
         // "2,2" and the rules from "1,0".
         f.type = 4;
         f.axis = 2;
         f.unit = 2;
         f.earchX = 1;
     }),
     "China-1980 Albers  2,2 1,0"},
    {"80 Gauss x,y a,b c", 5, Constructed([](Fields& f) { f.name = "China-1980"; }),
     "China-1980 Gauss 6,-1,0,2 1,1 0,0"},     // numbers that do not parse change nothing
    {"80 Gauss 3,aUtO,0.5 2", 5,
     Constructed([](Fields& f) {
         f.name = "China-1980";
         f.zoneWidth = 3;
         // The word "auto" counts as a number in the zone token, so the 0.5 after it is still read
         // as the custom centre and turns on bit 0.
         f.customCenter = 0.5;
         f.flags = 3;
         // The code token "2" has one number: the axis takes it and the unit keeps 1.
         f.axis = 2;
     }),
     "China-1980 Gauss 3,-1,0.5,3 2,1 0,0"},
    {"80 Gauss 6,20,1,-1 1,1", 5,               // "%u" wraps a minus sign
     Constructed([](Fields& f) {
         f.name = "China-1980";
         f.zone = 20;
         f.customCenter = 1;
         f.flags = 0xFFFFFFFFu;
     }),
     "China-1980 Gauss 6,20,1,4294967295 1,1 0,0"},
};
// clang-format on

TEST(ProjectionParameter, ReadsAndPrintsArgumentStrings)
{
    for (const auto& c : kArgvCases) {
        // A new record for each row keeps fields from an earlier string out of the result, since
        // SetArgv leaves untouched what its text does not mention.
        CProjectionParameter p;
        EXPECT_EQ(p.SetArgv(c.text), c.ret) << c.text;
        ExpectFields(Of(p), c.after, c.text);
        EXPECT_EQ(std::string(p.GetArgv()), c.printed) << c.text;
    }
}

TEST(ProjectionParameter, ConstructedRecordPrintsItsDefaults)
{
    CProjectionParameter p;
    ExpectFields(Of(p), Fields{}, "constructed");
    EXPECT_EQ(std::string(p.GetArgv()), "80 Gauss 6,-1,0,2 1,1 0,0");
    EXPECT_EQ(std::string(p.GetPrjectionType()), "Gauss");
}

// clang-format off
struct NameCase { const char* given; const char* stored; };
// A name starting with 54 or 80 expands on those two characters; one starting with 19 expands if
// its first four characters are a listed year. Anything after the matched prefix is dropped:
// "1954x" gives "China-1954". Otherwise a name containing "WGS-84", in that exact case, becomes
// "WGS-84". The 19 test wins, so "19WGS-84" stays as given while "5WGS-84" is shortened.
const NameCase kNameCases[] = {
    {"54", "China-1954"},         {"54x", "China-1954"},        {"80", "China-1980"},
    {"80abc", "China-1980"},      {"1954", "China-1954"},       {"1954x", "China-1954"},
    {"1967", "China-1967"},       {"1975", "China-1975"},       {"1980", "China-1980"},
    {"1983", "China-1983"},       {"19x", "19x"},               {"19", "19"},
    {"1990", "1990"},             {"19WGS-84", "19WGS-84"},     {"5x", "5x"},
    {"8", "8"},                   {"1", "1"},                   {"xWGS-84", "WGS-84"},
    {"WGS-84(GPS)", "WGS-84"},    {"WGS-84", "WGS-84"},         {"wgs-84(gps)", "wgs-84(gps)"},
    {"5WGS-84", "WGS-84"},        {"China-1980", "China-1980"}, {"Krassovsky", "Krassovsky"},
};
// clang-format on

TEST(ProjectionParameter, ExpandsShortEllipsoidNames)
{
    for (const auto& c : kNameCases) {
        CProjectionParameter p;
        // A name and a type without further tokens is the shortest text that SetArgv accepts,
        // hence the return value 2.
        EXPECT_EQ(p.SetArgv(std::string(c.given) + " Gauss"), 2) << c.given;
        EXPECT_EQ(std::string(p.m_strEllipsoid), c.stored) << c.given;
    }
}

TEST(ProjectionParameter, AutoInAnyCaseIsTheAutomaticZone)
{
    for (const char* text : {"80 Gauss 6,AUTO 1,1", "80 UTM 6,auto 1,1", "80 Gauss 6,Auto,1170000 1,1"}) {
        CProjectionParameter p;
        // The constructor already gives -1, so a different zone is set first; without it the check
        // would pass even if "auto" were ignored.
        p.m_nZone = 20;
        p.SetArgv(text);
        EXPECT_EQ(p.m_nZone, -1) << text;
    }
}

TEST(ProjectionParameter, ParameterTokenCountDecidesTheFlags)
{
    // clang-format off
    struct FlagCase { const char* token; unsigned before; unsigned after; };
    // Each token is tried from different starting flags, because one start could not tell a kept
    // bit from a set one. "6,20,1170000" gives 2 | 1 = 3 and 0 | 1 = 1, while a fourth number of 6
    // replaces a starting 1 completely.
    const FlagCase cases[] = {
        {"6,20", 2, 2}, {"6,20", 0, 0},           // two numbers: unchanged
        {"6,20,1170000", 2, 3}, {"6,20,1170000", 0, 1},   // three: bit 0 set, bit 1 kept
        {"6,20,1170000,0", 3, 0}, {"6,20,0,6", 1, 6},     // four: taken as a whole
    };
    // clang-format on
    for (const auto& c : cases) {
        CProjectionParameter p;
        p.m_nFlags = c.before;
        p.SetArgv(std::string("80 Gauss ") + c.token + " 1,1");
        EXPECT_EQ(p.m_nFlags, c.after) << c.token << " from " << c.before;
    }
}

TEST(ProjectionParameter, ClearCustomMeridianFlagPrintsZero)
{
    CProjectionParameter p;
    // Setting the longitude directly does not touch bit 0, so GetArgv prints 0 in its place. The
    // stored value is kept and appears once the bit is enabled.
    p.m_dCustomCenterLongitude = M;
    EXPECT_EQ(std::string(p.GetArgv()), "80 Gauss 6,-1,0,2 1,1 0,0");
    p.EnableCustomCenterLongitude(1);
    EXPECT_EQ(std::string(p.GetArgv()), "80 Gauss 6,-1,1170000,3 1,1 0,0");
}

TEST(ProjectionParameter, UnrecognisedTypeKeepsEveryOtherField)
{
    CProjectionParameter p;
    ASSERT_EQ(p.SetArgv("80 UTM 3,40,1170000 2,1 1,1"), 5);
    // The expectation starts from the record as UTM left it, so width 3, zone 40, flags 3 and both
    // rules must survive the second string unchanged.
    Fields want = Of(p);
    EXPECT_EQ(p.SetArgv("Other Polar 6,20 1,1 0,0"), 2);
    want.name = "Other";
    want.type = 0;
    want.unit = 2;
    want.axis = 0;  // the scale factor stays 0.9996
    ExpectFields(Of(p), want, "unrecognised type");
}

TEST(ProjectionParameter, FieldsSurviveAChangeOfType)
{
    CProjectionParameter p;
    ASSERT_EQ(p.SetArgv("80 Lambert 105,25,47,10 1,1 1,1"), 5);
    // Three tokens are enough to change type, width and zone. The Lambert numbers stay in their
    // own members, and the missing code token sets the unit to 3.
    ASSERT_EQ(p.SetArgv("80 Gauss 3,39"), 3);
    EXPECT_EQ(p.m_dCentralMeridian, 105);
    EXPECT_EQ(p.m_dOriginLatitude, 10);
    EXPECT_EQ(p.m_nEarchX, 1);
    ASSERT_EQ(p.SetArgv("80 Taper"), 2);
    EXPECT_EQ(p.m_nZone, 39);
    // The two-token string changes just the type, so the cone numbers and rules from the first
    // string and the "1,3" left by the second show up together.
    EXPECT_EQ(std::string(p.GetArgv()), "China-1980 Taper 105,25,47,10 1,3 1,1");
}

TEST(ProjectionParameter, MercatorTextReadsBackWithItsRulesAsCodes)
{
    CProjectionParameter p;
    ASSERT_EQ(p.SetArgv("80 Mercator"), 2);
    // East comes first, so 2 goes to earchY and the rules print as "0,2".
    p.SetEarch(2, 0);
    const CString text = p.GetArgv();
    EXPECT_EQ(std::string(text), "China-1980 Mercator  1,1 0,2");
    CProjectionParameter q;
    // Tokens are split on runs of white space, so the empty parameter token vanishes on reading:
    // "1,1" lands in the unused parameter position, "0,2" is taken as axis 0 and unit 2, and the
    // rules keep their defaults. Four tokens remain, which still returns 5.
    EXPECT_EQ(q.SetArgv(text), 5);
    EXPECT_EQ(q.m_nAxisOrder, 0);
    EXPECT_EQ(q.m_nUnit, 2);
    EXPECT_EQ(q.m_nEarchX, 0);
    EXPECT_EQ(q.m_nEarchY, 0);
}

// clang-format off
struct TypeCase { const char* name; int ret; int code; double scale; const char* printed; };
// Type names match in any letter case but must match whole: a trailing space or a longer word is
// refused with 0 and nothing is changed. "Lambert" and "Taper" share code 2 and print as "Taper".
// Gauss and UTM also set the scale factor, while the other types leave it at the preset 0.5.
const TypeCase kTypeCases[] = {
    {"Gauss", 1, 0, 1.0, "Gauss"},       {"gAUSS", 1, 0, 1.0, "Gauss"},
    {"UTM", 1, 1, 0.9996, "UTM"},        {"utm", 1, 1, 0.9996, "UTM"},
    {"Taper", 1, 2, 0.5, "Taper"},       {"LAMBERT", 1, 2, 0.5, "Taper"},
    {"mercator", 1, 3, 0.5, "Mercator"}, {"Albers", 1, 4, 0.5, "Albers"},
    {"Polar", 0, 7, 0.5, ""},            {"", 0, 7, 0.5, ""},
    {"Gauss ", 0, 7, 0.5, ""},           {"GaussKrueger", 0, 7, 0.5, ""},
};
// clang-format on

TEST(ProjectionParameter, TypeNames)
{
    for (const auto& c : kTypeCases) {
        CProjectionParameter p;
        // Code 7 and scale 0.5 belong to no named type, so a refused name shows itself by leaving
        // both in place.
        p.m_nProjectionType = 7;
        p.m_dScaleFactor = 0.5;
        EXPECT_EQ(p.SetPrjectionType(c.name), c.ret) << c.name;
        EXPECT_EQ(p.m_nProjectionType, c.code) << c.name;
        EXPECT_EQ(p.m_dScaleFactor, c.scale) << c.name;
        EXPECT_EQ(std::string(p.GetPrjectionType()), c.printed) << c.name;
        // A refused name leaves code 7, and for a code without a name GetArgv returns an empty
        // string rather than a partial text.
        EXPECT_EQ(p.GetArgv().IsEmpty(), c.ret == 0) << c.name;
    }
    CProjectionParameter p;
    p.m_nProjectionType = -1;
    EXPECT_TRUE(p.GetPrjectionType().IsEmpty());
    EXPECT_TRUE(p.GetArgv().IsEmpty());
}

TEST(ProjectionParameter, RulesAndFlagAccessors)
{
    CProjectionParameter p;
    p.SetEarch(1, 0);
    EXPECT_EQ(p.m_nEarchY, 1);
    EXPECT_EQ(p.m_nEarchX, 0);
    EXPECT_EQ(std::string(p.GetArgv()), "80 Gauss 6,-1,0,2 1,1 0,1");
    // The values -5 differ from both rules set above, so the test sees that GetEarch writes both
    // of its outputs.
    int east = -5, north = -5;
    p.GetEarch(east, north);
    EXPECT_EQ(east, 1);
    EXPECT_EQ(north, 0);

    EXPECT_EQ(p.IsWithZone(), 1);
    EXPECT_EQ(p.IsCustomCenterLongitude(), 0);
    p.EnableWithZone(0);
    EXPECT_EQ(p.m_nFlags, 0u);
    EXPECT_EQ(p.IsWithZone(), 0);
    // The argument is a yes or no: 7 sets bit 0 alone and does not spill into bits 1 and 2.
    p.EnableCustomCenterLongitude(7);
    EXPECT_EQ(p.m_nFlags, 1u);
    EXPECT_EQ(p.IsCustomCenterLongitude(), 1);
    // The high bits have no accessor here. They are set to show that enabling and disabling one
    // switch leaves the remaining bits alone, as in 0xF0 -> 0xF3 -> 0xF2 -> 0xF6.
    p.m_nFlags = 0xF0u;
    p.EnableWithZone(1);
    p.EnableCustomCenterLongitude(1);
    EXPECT_EQ(p.m_nFlags, 0xF3u);
    p.EnableCustomCenterLongitude(0);
    EXPECT_EQ(p.m_nFlags, 0xF2u);
    EXPECT_EQ(p.IsSouth(), 0);
    p.EnableSouth(1);
    EXPECT_EQ(p.m_nFlags, 0xF6u);
    EXPECT_EQ(p.IsSouth(), 1);
    p.EnableSouth(0);
    EXPECT_EQ(p.m_nFlags, 0xF2u);
}

// The southern hemisphere is flag bit 2 of the zone token, read and printed like the
// other bits.
TEST(ProjectionParameter, SouthernZoneIsFlagBitTwo)
{
    CProjectionParameter p;
    // The 4 replaces the default flags, so the southern bit is on and the with-zone bit goes off.
    // Keeping both needs 6.
    EXPECT_EQ(p.SetArgv("WGS-84 UTM 6,33,0,4 1,1 0,0"), 5);
    EXPECT_EQ(p.IsSouth(), 1);
    EXPECT_EQ(p.IsWithZone(), 0);
    EXPECT_EQ(std::string(p.GetArgv()), "WGS-84 UTM 6,33,0,4 1,1 0,0");
}

TEST(ProjectionParameter, CopiesEveryField)
{
    CProjectionParameter p;
    p.SetArgv("WGS-84(GPS) Lambert 105,25,47,3 2,0 1,1");
    // Zone and scale factor are not part of a Lambert string, so they are set directly to values
    // that differ from the defaults; a copy that skipped them would then be caught.
    p.m_nZone = 40;
    p.m_dScaleFactor = 0.75;
    CProjectionParameter copy(p);
    ExpectFields(Of(copy), Of(p), "copy");
    CProjectionParameter assigned;
    assigned = p;
    ExpectFields(Of(assigned), Of(p), "assignment");
    // Changing the source name afterwards checks that the copy does not follow it.
    p.m_strEllipsoid = "changed";
    EXPECT_EQ(std::string(copy.m_strEllipsoid), "WGS-84");
}

TEST(ProjectionParameter, TokensOfAnyLengthAreReadWhole)
{
    const std::string name(1000, 'E');
    CProjectionParameter p;
    // The zone is written as 300 zeros and a 7. Cutting the token at some buffer length would lose
    // the 7 and give zone 0.
    EXPECT_EQ(p.SetArgv(name + " Gauss 6," + std::string(300, '0') + "7 1,1"), 5);
    EXPECT_EQ(std::string(p.m_strEllipsoid), name);
    EXPECT_EQ(p.m_nZone, 7);
    EXPECT_EQ(std::string(p.GetArgv()), name + " Gauss 6,7,0,2 1,1 0,0");
}

TEST(ProjectionParameter, PrintedTextReadsBackToItself)
{
    // Any accepted record prints a text that reads back to the same text, huge and
    // tiny numbers included (they take the exponent form).
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> angle(-180, 180);
    std::uniform_int_distribution<int> small(-3, 60);
    // These values reach the extremes of the number format: very large, far below the printed
    // precision, negative zero, and values around the rounding limit at the eighth decimal.
    const double special[] = {1e300, -1e-300, 123456789.123456789, -0.0, 1e-9, 5e-9};
    for (int i = 0; i < 2000; ++i) {
        CProjectionParameter p;
        p.m_strEllipsoid = "China-1980";
        p.m_nProjectionType = i % 5;
        p.m_nZoneWidth = small(rng);
        p.m_nZone = small(rng);
        // Masking with 3 keeps the flags in 0..3 even when the draw is negative, for example -3 &
        // 3 = 1.
        p.m_nFlags = static_cast<unsigned>(small(rng) & 3);
        p.m_dCustomCenterLongitude = i % 7 == 0 ? special[i % 6] : angle(rng) * 10000;
        p.m_dCentralMeridian = angle(rng);
        p.m_dStandardParallel1 = i % 11 == 0 ? special[i % 6] : angle(rng);
        p.m_dStandardParallel2 = angle(rng);
        p.m_dOriginLatitude = angle(rng);
        p.m_nAxisOrder = small(rng);
        p.m_nUnit = small(rng);
        // The order in which the two draws are made is up to the compiler, so the rules may swap
        // between builds; the property tested does not depend on it.
        p.SetEarch(small(rng), small(rng));
        const CString text = p.GetArgv();
        CProjectionParameter q;
        ASSERT_EQ(q.SetArgv(text), 5) << text.GetString();
        // Mercator and Albers (3 and 4) print an empty parameter token, so their codes and rules
        // shift by one token on reading. For them just the return value is checked.
        if (p.m_nProjectionType < 3) {
            EXPECT_EQ(std::string(q.GetArgv()), std::string(text));
        }
    }
}

TEST(ProjectionParameter, OddNumbersReadBackToThemselves)
{
    // clang-format off
    struct OddCase { const char* text; const char* printed; };
    // Printed numbers keep eight decimals, so 0.000000005 becomes 0.00000001 while 0.000000004 and
    // -2.5e-300 become 0. Whole numbers out of range stop at the int limits, 1e400 becomes inf,
    // and the hexadecimal 0x1p3 is read as 8.
    const OddCase cases[] = {
        {"80 Gauss 6,20,inf 1,1", "China-1980 Gauss 6,20,inf,3 1,1 0,0"},
        {"80 UTM 6,20,-INF,3 1,1", "China-1980 UTM 6,20,-inf,3 1,1 0,0"},
        {"80 Lambert nan,inf,-inf,1e400 1,1", "China-1980 Taper nan,inf,-inf,inf 1,1 0,0"},
        {"80 Gauss 6,20,0x1p3 1,1", "China-1980 Gauss 6,20,8,3 1,1 0,0"},
        {"80 Gauss 99999999999,-99999999999,1e-400 1,1",
         "China-1980 Gauss 2147483647,-2147483648,0,3 1,1 0,0"},
        {"80 Lambert 1e300,-2.5e-300,0.000000005,0.000000004 1,1",
         "China-1980 Taper 1e+300,0,0.00000001,0 1,1 0,0"},
    };
    // clang-format on
    for (const auto& c : cases) {
        CProjectionParameter p;
        EXPECT_EQ(p.SetArgv(c.text), 5) << c.text;
        EXPECT_EQ(std::string(p.GetArgv()), c.printed) << c.text;
        CProjectionParameter q;
        // It is the text that must be stable, not the value: digits lost in the first printing
        // stay lost, but a second reading and printing may not change anything further.
        EXPECT_EQ(q.SetArgv(p.GetArgv()), 5) << c.text;
        EXPECT_EQ(std::string(q.GetArgv()), c.printed) << c.text;
    }
}

TEST(ProjectionParameter, ArgumentStringsIgnoreACommaDecimalLocale)
{
    locale_t comma = CommaLocale();
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    // uselocale changes the locale of the calling thread only. Under a decimal comma,
    // locale-dependent parsing would stop at the point and read 105.5 as 105.
    const locale_t previous = uselocale(comma);
    CProjectionParameter p;
    const int ret = p.SetArgv("WGS-84 Lambert 105.5,25.25,47,0.125 1,1 0,0");
    const std::string printed = p.GetArgv().str();
    // The former locale is restored before the checks and before freelocale, because a locale must
    // not be freed while it is in use by the thread.
    uselocale(previous);
    freelocale(comma);
    EXPECT_EQ(ret, 5);
    EXPECT_EQ(p.m_dCentralMeridian, 105.5);
    EXPECT_EQ(p.m_dStandardParallel1, 25.25);
    EXPECT_EQ(printed, "WGS-84 Taper 105.5,25.25,47,0.125 1,1 0,0");
}

// ---- Archive form ------------------------------------------------------------------

class Bytes {
public:
    // Writes a string as one length byte followed by its characters, without a terminator: "80"
    // becomes 02 38 30.
    Bytes& Str(const std::string& s)
    {
        m_b.push_back(static_cast<BYTE>(s.size()));  // names below 255 bytes
        m_b.insert(m_b.end(), s.begin(), s.end());
        return *this;
    }
    // Appends the low byte first, whatever the byte order of the machine: 50 gives 32 00 00 00.
    // Taking an unsigned value lets a code of -1 be passed as four FF bytes.
    Bytes& I32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) m_b.push_back(static_cast<BYTE>(v >> (8 * i)));
        return *this;
    }
    Bytes& F64(double d)
    {
        std::uint64_t v = 0;
        // Copying the bytes is the well-defined way to get at the bit pattern of a double. They
        // then go out low byte first, so 1.0 ends in F0 3F.
        std::memcpy(&v, &d, sizeof v);
        for (int i = 0; i < 8; ++i) m_b.push_back(static_cast<BYTE>(v >> (8 * i)));
        return *this;
    }
    // Returns a reference into the builder. Callers that chain on a temporary must copy the
    // result, as "const auto" does; a reference would dangle after the statement.
    const std::vector<BYTE>& data() const { return m_b; }

private:
    std::vector<BYTE> m_b;
};

// Returns the bytes that Serialize writes, for comparison with a hand-built sequence or for
// loading again.
std::vector<BYTE> Store(CProjectionParameter& p, short version)
{
    CMemFile file;
    {
        // The archive buffers its output, so it is closed, and goes out of scope, before the
        // file's data is taken.
        CArchive ar(&file, CArchive::store);
        p.Serialize(ar, version);
        ar.Close();
    }
    return file.GetData();
}

// Loads p from the bytes; returns the count of bytes left unread.
std::size_t Load(CProjectionParameter& p, const std::vector<BYTE>& bytes, short version)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    p.Serialize(ar, version);
    // The count of unread bytes tops out at 64, which is ample for telling "all consumed" from a
    // leftover field.
    BYTE rest[64];
    return ar.Read(rest, sizeof rest);
}

TEST(ProjectionParameterArchive, GaussAndUtmLayout)
{
    CProjectionParameter p;
    ASSERT_EQ(p.SetArgv("80 UTM 6,50 2,1"), 5);
    // The order is name, type, axis, unit, flags, width, zone, and last the custom centre
    // longitude, which is written even when its flag is off.
    const auto want = Bytes().Str("China-1980").I32(1).I32(2).I32(1).I32(2).I32(6).I32(50).F64(0).data();
    for (short version : {short(2010), short(2024), short(0), short(-5)})
        EXPECT_EQ(Store(p, version), want) << version;  // the version plays no part in storing
}

TEST(ProjectionParameterArchive, SouthernZoneKeepsItsFlag)
{
    CProjectionParameter p;
    ASSERT_EQ(p.SetArgv("WGS-84 UTM 6,33,0,6 1,1"), 5);
    CProjectionParameter q;
    EXPECT_EQ(Load(q, Store(p, 2010), 2010), 0u);
    EXPECT_EQ(q.IsSouth(), 1);
    EXPECT_EQ(std::string(q.GetArgv()), "WGS-84 UTM 6,33,0,6 1,1 0,0");
}

TEST(ProjectionParameterArchive, LambertLayout)
{
    CProjectionParameter p;
    ASSERT_EQ(p.SetArgv("54 Lambert 105,25,47,3 1,1 1,0"), 5);
    // A cone stores central meridian, both parallels and origin latitude after the codes, in place
    // of flags, width and zone. The rules "1,0" are not written.
    EXPECT_EQ(Store(p, 2010), Bytes().Str("China-1954").I32(2).I32(1).I32(1).F64(105).F64(25).F64(47).F64(3).data());
}

TEST(ProjectionParameterArchive, OtherTypesStoreNameAndCodesOnly)
{
    // Besides Mercator and Albers this tries codes without a name. They pass through the archive
    // unchanged and unchecked: -1 is stored as FFFFFFFF and comes back as -1.
    for (int type : {3, 4, 9, -1}) {
        CProjectionParameter p;
        p.m_nProjectionType = type;
        p.m_nAxisOrder = 2;
        p.m_nUnit = 0;
        const auto bytes = Store(p, 2010);
        EXPECT_EQ(bytes, Bytes().Str("80").I32(static_cast<std::uint32_t>(type)).I32(2).I32(0).data());
        CProjectionParameter q;
        EXPECT_EQ(Load(q, bytes, 2010), 0u);
        EXPECT_EQ(q.m_nProjectionType, type);
        EXPECT_EQ(q.m_nAxisOrder, 2);
        EXPECT_EQ(q.m_nUnit, 0);
    }
}

TEST(ProjectionParameterArchive, RoundTripRestoresTheStoredFields)
{
    CProjectionParameter p;
    ASSERT_EQ(p.SetArgv("80 UTM 6,50 2,1 1,0"), 5);
    // From version 2010 upwards the current form is read, up to the largest short.
    for (short version : {short(2010), short(2011), short(32767)}) {
        CProjectionParameter q;
        EXPECT_EQ(Load(q, Store(p, version), version), 0u);
        Fields want;
        want.name = "China-1980";
        want.type = 1;
        want.zone = 50;
        want.axis = 2;
        want.unit = 1;
        want.scale = 0.9996;  // the scale factor of the loaded type
        ExpectFields(Of(q), want, "UTM");
        // The rules are not in the archive.
        EXPECT_EQ(std::string(q.GetArgv()), "China-1980 UTM 6,50,0,2 2,1 0,0");
    }

    CProjectionParameter lambert;
    ASSERT_EQ(lambert.SetArgv("54 Lambert 105.5,25,47,3 1,1 1,0"), 5);
    // Neither the zone nor the scale factor is in the archive form of a cone, so these values must
    // not turn up in the loaded record, which keeps -1 and 1.0 from its construction.
    lambert.m_nZone = 33;
    lambert.m_dScaleFactor = 0.75;
    CProjectionParameter q;
    EXPECT_EQ(Load(q, Store(lambert, 2010), 2010), 0u);
    EXPECT_EQ(std::string(q.GetArgv()), "China-1954 Taper 105.5,25,47,3 1,1 0,0");
    EXPECT_EQ(q.m_nZone, -1);  // not in a Lambert record's archive form
    EXPECT_EQ(q.m_dScaleFactor, 1.0);
}

TEST(ProjectionParameterArchive, LoadingSetsTheScaleFactorOfTheType)
{
    struct ScaleCase {
        int type;
        double before;
        double after;
    };
    // For Gauss and UTM the starting value is the other type's factor, so loading has to overwrite
    // it. Types 2 and 3 keep whatever the record had.
    const ScaleCase cases[] = {{0, 0.9996, 1.0}, {1, 1.0, 0.9996}, {2, 0.5, 0.5}, {3, 0.5, 0.5}};
    for (const auto& c : cases) {
        CProjectionParameter p;
        p.m_nProjectionType = c.type;
        CProjectionParameter q;
        q.m_dScaleFactor = c.before;
        // The stored record still has scale 1.0 even for type 1, which shows that the 0.9996 comes
        // from the loaded type and not from the bytes.
        Load(q, Store(p, 2010), 2010);
        EXPECT_EQ(q.m_dScaleFactor, c.after) << c.type;
    }
}

TEST(ProjectionParameterArchive, OlderFormWithSwitchOff)
{
    // In the form read below version 2010, the number after the unit is a switch for the custom
    // meridian, not a set of flags. At 0 the data ends after width and zone, with no double
    // following.
    const auto bytes = Bytes().Str("China-1954").I32(0).I32(1).I32(3).I32(0).I32(3).I32(39).data();
    for (unsigned before : {3u, 1u}) {
        CProjectionParameter p;
        p.m_nFlags = before;
        p.m_dCustomCenterLongitude = 1234;
        EXPECT_EQ(Load(p, bytes, 2009), 0u);
        EXPECT_EQ(std::string(p.m_strEllipsoid), "China-1954");
        EXPECT_EQ(p.m_nProjectionType, 0);
        EXPECT_EQ(p.m_nAxisOrder, 1);
        EXPECT_EQ(p.m_nUnit, 3);
        EXPECT_EQ(p.m_nZoneWidth, 3);
        EXPECT_EQ(p.m_nZone, 39);
        EXPECT_EQ(p.m_nFlags, before & ~1u);          // bit 0 cleared, bit 1 kept
        EXPECT_EQ(p.m_dCustomCenterLongitude, 1234);  // not in the archive
    }
}

TEST(ProjectionParameterArchive, OlderFormWithSwitchOn)
{
    // The switch is 7 to show that any value other than 0 means "on" and that it is not copied
    // into the flags; otherwise bit 2 would appear. Only bit 0 is set, and the double follows the
    // zone.
    const auto bytes = Bytes().Str("China-1980").I32(1).I32(2).I32(1).I32(7).I32(6).I32(20).F64(M).data();
    for (unsigned before : {0u, 2u}) {
        for (short version : {short(2009), short(2000), short(0), short(-1)}) {
            CProjectionParameter p;
            p.m_nFlags = before;
            EXPECT_EQ(Load(p, bytes, version), 0u) << version;
            EXPECT_EQ(p.m_nProjectionType, 1);
            EXPECT_EQ(p.m_dScaleFactor, 0.9996);
            EXPECT_EQ(p.m_nZoneWidth, 6);
            EXPECT_EQ(p.m_nZone, 20);
            EXPECT_EQ(p.m_dCustomCenterLongitude, M);
            EXPECT_EQ(p.m_nFlags, before | 1u);
            EXPECT_EQ(std::string(p.GetArgv()),
                      "China-1980 UTM 6,20,1170000," + std::to_string(before | 1u) + " 2,1 0,0");
        }
    }
}

TEST(ProjectionParameterArchive, CurrentFormReadAsOlderLeavesTheMeridianUnread)
{
    CProjectionParameter p;
    p.m_nFlags = 0;
    p.m_nZone = 40;
    CProjectionParameter q;
    // Both forms have a 32-bit number in the same place. Its value 0 reads as "switch off", so the
    // older reader stops after the zone and the 8 bytes of the longitude remain.
    EXPECT_EQ(Load(q, Store(p, 2010), 2009), 8u);  // the double after the zone
    EXPECT_EQ(q.m_nZoneWidth, 6);
    EXPECT_EQ(q.m_nZone, 40);
    EXPECT_EQ(q.m_nFlags, 2u);  // bit 1 of the new record kept
}

TEST(ProjectionParameterArchive, ShortDataThrowsAndKeepsWhatWasRead)
{
    CProjectionParameter p;
    ASSERT_EQ(p.SetArgv("80 UTM 6,50 2,1"), 5);
    auto bytes = Store(p, 2010);
    // The full form is 11 + 6 * 4 + 8 = 43 bytes, so dropping three cuts into the final double and
    // nothing before it.
    bytes.resize(bytes.size() - 3);
    CProjectionParameter q;
    EXPECT_THROW(Load(q, bytes, 2010), CArchiveException);
    // Loading writes straight into the record and does not roll back: the fields read before the
    // exception stay changed.
    EXPECT_EQ(std::string(q.m_strEllipsoid), "China-1980");
    EXPECT_EQ(q.m_nProjectionType, 1);
    EXPECT_EQ(q.m_nZone, 50);
}

TEST(ProjectionParameterArchive, LoadingFromNothingThrows)
{
    CProjectionParameter p;
    CMemFile file;
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(p.Serialize(ar, 2010), CArchiveException);  // nothing to read
}

}  // namespace

// The named codes are the values the argument string and the archive carry, and a side's
// central meridian comes from the one zone rule.
TEST(ProjectionParameter, NamedCodesAndTheSidesCentralMeridian)
{
    using P = CProjectionParameter;
    CProjectionParameter p;
    EXPECT_EQ(p.m_nProjectionType, P::typeGauss);
    EXPECT_EQ(p.m_nUnit, P::unitMetres);
    EXPECT_EQ(p.m_nFlags, static_cast<std::uint32_t>(P::flagWithZone));
    // Flags 6 are with-zone (2) plus south (4). Codes "2,3" give axis then unit, and rules "1,2"
    // give the north rule then the east rule.
    ASSERT_EQ(p.SetArgv("WGS-84 UTM 6,50,0,6 2,3 1,2"), 5);
    EXPECT_EQ(p.m_nProjectionType, P::typeUTM);
    EXPECT_EQ(p.m_nAxisOrder, P::axisNorthFirst);
    EXPECT_EQ(p.m_nUnit, P::unitKilometres);
    EXPECT_EQ(p.m_nFlags, static_cast<std::uint32_t>(P::flagWithZone | P::flagSouth));
    EXPECT_EQ(p.m_nEarchX, P::northMirror);
    EXPECT_EQ(p.m_nEarchY, P::eastPlain);

    struct Case {
        const char* argv;
        bool fixed;
        double degrees;
    };
    // A six-degree Gauss zone n has its meridian at 6n - 3, so 20 gives 117; a three-degree zone
    // lies at 3n, so 39 gives 117 too. UTM zones are numbered 30 apart: 18 becomes Gauss 48, 6 *
    // 48 - 3 = 285, counted eastwards from 0 to 360. A custom centre is unpacked from DMS, 1173000
    // giving 117.5.
    const Case cases[] = {
        {"WGS-84 UTM 6,50,0,0 1,1", true, 117},  // UTM 50 is Gauss 20
        {"WGS-84 UTM 6,18,0,0 1,1", true, 285},  // Gauss 48: 75 degrees west
        {"China-1980 Gauss 6,20,0,2 1,1", true, 117},
        {"China-1980 Gauss 3,39,0,2 1,1", true, 117},
        {"China-1980 Gauss 6,-1,0,2 1,1", false, 0},  // automatic: no fixed meridian
        {"China-1980 Gauss 4,20,0,2 1,1", false, 0},  // no zone rule for width 4
        {"China-1980 Gauss 6,20,1173000 1,1", true, 117.5},
        {"China-1980 Lambert 105,25,47,0 1,1", true, 105},
        {"China-1980 Mercator 0 1,1", false, 0},
    };
    for (const Case& c : cases) {
        CProjectionParameter side;
        side.SetArgv(c.argv);
        double degrees = 0;
        EXPECT_EQ(side.GetCentralMeridian(degrees), c.fixed) << c.argv;
        // Without a fixed meridian just the false return is checked; the output value is left
        // open.
        if (c.fixed) {
            EXPECT_DOUBLE_EQ(degrees, c.degrees) << c.argv;
        }
    }
}

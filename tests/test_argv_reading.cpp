// SPDX-License-Identifier: MIT
// What SetArgv would not take as written: each text of the table is refused with its
// reason, or taken whole; a taken text reads back through SetArgv to what it says.
#include <geoconv/projection/ArgvReading.h>
#include <geoconv/projection/ProjectionParameter.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct ReadingCase {
    const char* text;
    const char* rejected;  // start of the reason, or "" when taken
};

const ReadingCase kReadingCases[] = {
    {"China-1980 Gauss 6,20,0,2 1,1 0,0", ""},
    {"54 utm 6,auto 2,1", ""},  // AUTO read as -1, the automatic zone
    {"WGS-84 Lambert 105,25,47,0 1,1 0,1", ""},
    {"", "empty argument string in --from"},
    {"Gauss", "argument string 'Gauss' in --from has one token"},
    {"80 Gauss 6,20 1,1 0,0 x", "argument string '80 Gauss 6,20 1,1 0,0 x' in --from has 6 tokens"},
    {"80 Polar 6,20", "unrecognised projection type 'Polar' in --from"},
    {"80 Gauss 6,20,0,2,9 1,1", "too many values in the zone token '6,20,0,2,9' of --from: at most 4"},
    {"80 Gauss 6,2x 1,1", "cannot read '2x' as a whole number in the zone token '6,2x' of --from"},  // as written
    {"80 Gauss 6,autox 1,1", "cannot read 'autox' as a whole number in the zone token '6,autox' of --from"},
    {"80 Gauss 6,3000 1,1", "the zone '3000' in the zone token '6,3000' of --from is out of range: from -1"},
    {"80 Gauss 6,20,0,-1 1,1", "the flags value '-1' in the zone token '6,20,0,-1' of --from is out of range"},
    {"80 Lambert 105,auto 1,1", "cannot read 'auto' as a number in the cone token '105,auto' of --from"},
    {"80 Gauss 6,20 1,1.5", "cannot read '1.5' as a whole number in the axis,unit token '1,1.5' of --from"},
    {"80 Gauss 6,20 1,1 0,1e12", "the east rule '1e12' in the rules token '0,1e12' of --from is out of range"},
};

TEST(ArgvReading, RefusesWhatSetArgvWouldNotTakeAsWritten)
{
    for (const ReadingCase& c : kReadingCases) {
        const CArgvReading reading{CString(c.text)};
        const std::string why = reading.Rejected("--from").str();
        EXPECT_EQ(why.substr(0, std::string(c.rejected).size()), c.rejected) << c.text << ": " << why;
        if (*c.rejected == '\0') {
            EXPECT_TRUE(why.empty()) << c.text;
            CProjectionParameter side;
            EXPECT_EQ(side.SetArgv(c.text), 5) << c.text;
        } else {
            EXPECT_FALSE(why.empty()) << c.text;
        }
    }
}

TEST(ArgvReading, TokensAreTheOnesSetArgvSplits)
{
    const CArgvReading reading{CString(" 80\tGauss  6,20\n1,1 0,0 extra ")};
    ASSERT_EQ(reading.Tokens().size(), 6u);
    EXPECT_EQ(reading.Tokens()[0], "80");
    EXPECT_EQ(reading.Tokens()[2], "6,20");
    EXPECT_EQ(reading.Tokens()[5], "extra");
    EXPECT_EQ(CProjectionParameter::ZoneTokenAsRead("6,Auto,0,aUtO"), "6,-1,0,-1");
}

}  // namespace

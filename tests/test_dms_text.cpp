// SPDX-License-Identifier: MIT
// Angle texts as people write them: every notation read, written and read back, the
// pairs and which angle is the latitude, and the texts refused with their reasons.
#include <geoconv/textutil/DmsText.h>

#include "CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale.h>
#include <random>
#include <string>

namespace {

// 39°54'27.1" and 116°23'29.5" in degrees, by hand: d + m/60 + s/3600.
const double kLat = 39 + 54 / 60.0 + 27.1 / 3600;
const double kLon = 116 + 23 / 60.0 + 29.5 / 3600;
// 39°54.4517' (the minutes to four decimals).
const double kLatDm = 39 + 54.4517 / 60;

// The sign of degrees is the hemisphere: south and west are negative. axis is what a letter tells:
// N or S gives axisLatitude, E or W axisLongitude, and a text without a letter axisNone, so its
// sign comes from a leading + or - alone.
struct ReadCase {
    const char* text;
    double degrees;
    CDmsText::Axis axis;
};
// In "39d54m27.1s" the small s marks the seconds and is not South, so the axis stays axisNone.
// "-39.9S" gives -39.9, since the minus and the letter say the same thing once. "0°30'S" gives
// -0.5: the sign has to reach the whole angle, as degrees of 0 cannot carry it. Some literals are
// cut after a hex escape because such an escape swallows all hex digits that follow: "\x92" and
// "39.9" in one piece would be a different, too large escape.
const ReadCase kReadCases[] = {
    {"39°54'27.1\"N", kLat, CDmsText::axisLatitude},
    {"39 54 27.1 N", kLat, CDmsText::axisLatitude},
    {"39d54m27.1s", kLat, CDmsText::axisNone},
    {"N39°54.4517'", kLatDm, CDmsText::axisLatitude},
    {"N 39°54.4517", kLatDm, CDmsText::axisLatitude},  // the last mark left out
    {"-116:23:29.5", -kLon, CDmsText::axisNone},
    {"116°23′29.5″E", kLon, CDmsText::axisLongitude},       // U+2032, U+2033
    {"116°23’29.5”E", kLon, CDmsText::axisLongitude},       // U+2019, U+201D
    {"116°23'29.5''W", -kLon, CDmsText::axisLongitude},     // two apostrophes for seconds
    {"116º 23´ 29.5\" W", -kLon, CDmsText::axisLongitude},  // masculine ordinal, acute accent
    {"39度54分27.1秒", kLat, CDmsText::axisNone},
    {"39.9N", 39.9, CDmsText::axisLatitude},
    {"39.9 S", -39.9, CDmsText::axisLatitude},
    {"-39.9S", -39.9, CDmsText::axisLatitude},  // a minus that agrees
    {"+39.9", 39.9, CDmsText::axisNone},
    {"\xE2\x88\x92"
     "39.9",
     -39.9, CDmsText::axisNone},  // U+2212 minus sign
    {"39 54.4517", kLatDm, CDmsText::axisNone},
    {"39:54.4517", kLatDm, CDmsText::axisNone},
    {"39 ° 54 ' 27.1 \" N", kLat, CDmsText::axisLatitude},
    {"\xC2\xA0"
     "39\xC2\xA0"
     "54\xC2\xA0"
     "27.1\xE3\x80\x80N ",
     kLat, CDmsText::axisLatitude},
    {"90N", 90, CDmsText::axisLatitude},
    {"180°W", -180, CDmsText::axisLongitude},
    {"360", 360, CDmsText::axisNone},
    {"0°30'S", -0.5, CDmsText::axisLatitude},
    {"-0", 0, CDmsText::axisNone},
};

// Read returns its result through degrees and axis, and message is printed here only if a text is
// wrongly refused. The ASSERT ends the whole test at the first refused text, as its values would
// mean nothing.
TEST(DmsText, ReadsEveryNotation)
{
    for (const auto& c : kReadCases) {
        // The start value lies far outside any angle, so a Read that returns true without setting
        // degrees fails the comparison, even in the rows that expect 0.
        double degrees = 1e300;
        CDmsText::Axis axis = CDmsText::axisNone;
        std::string message;
        ASSERT_TRUE(CDmsText::Read(c.text, degrees, axis, message)) << c.text << ": " << message;
        // The tolerance of 1e-12 degrees leaves room for the rounding of d + m/60 + s/3600 only;
        // on the ground it is about a tenth of a micrometre.
        EXPECT_NEAR(degrees, c.degrees, 1e-12) << c.text;
        EXPECT_EQ(axis, c.axis) << c.text;
        // EXPECT_NEAR takes -0.0 and 0.0 as equal, so the sign bit is checked apart. The row "-0"
        // needs it: negating a parsed 0 would give -0.0.
        EXPECT_FALSE(std::signbit(degrees) && degrees == 0) << c.text;
    }
}

// Each refused text, and a part of the reason its message gives.
struct RefusedCase {
    // The reason is only a fragment, looked up with find, so the wording around it may change
    // without breaking the row.
    const char* text;
    const char* reason;
};
// The limits come from both sides: 60 minutes are already too many, while 90, 180 and 360 degrees
// are still read in kReadCases and 91N, 180.5E and 361 are not. "3.99e1", "nan", "inf" and "0x27"
// are texts that strtod would take as numbers, so they show that an angle has a narrower grammar.
// A stray byte is expected as the escape '\xFF', which keeps the message printable.
const RefusedCase kRefusedAngles[] = {
    {"-39N", "the sign - and the letter N contradict each other"},
    {"+116°W", "the sign + and the letter W contradict each other"},
    {"39°60'", "the minutes 60 are not below 60"},
    {"39°59'60\"", "the seconds 60 are not below 60"},
    {"39 61", "the minutes 61 are not below 60"},
    {"39:54:75", "the seconds 75 are not below 60"},
    {"91N", "a latitude is at most 90 degrees"},
    {"180.5E", "a longitude with E or W is at most 180 degrees"},
    {"361", "more than 360 degrees"},
    {"39.5°30'", "only the last number has a fraction"},
    {"39°54'27\"12", "more than three numbers"},
    {"54'27\"", "it begins with the minutes, not the degrees"},
    {"39°27\"", "the seconds follow the degrees"},
    {"39 54'", "every number but the last carries its mark"},
    {"39 54 27 10", "more than three numbers"},
    {"39:54'", "colons and marks are not mixed"},
    {"39: 54", "a colon stands between two numbers"},
    {"N39S", "more than one hemisphere letter"},
    {"39N5", "more than one hemisphere letter, or one between its numbers"},
    {"39,5", "a comma has no place in one angle"},
    {"3.99e1", "'e' has no place in an angle"},
    {"nan", "'n' has no place in an angle"},
    {"inf", "'i' has no place in an angle"},
    {"0x27", "'x' has no place in an angle"},
    {"39°°", "a mark of the degrees follows no number"},
    {"- 39", "a sign stands directly before the first number"},
    {"39-", "a sign stands only at the start"},
    {"N", "it holds no number"},
    {"", "an empty text is no angle"},
    {"   ", "an empty text is no angle"},
    {"39\xFF", "'\\xFF' has no place in an angle"},
    {"39\xC2", "'\\xC2' has no place in an angle"},
    {".5", "'.' has no place in an angle"},
};

// A refusal has two halves: the right reason in message, and outputs left as the caller had them.
// EXPECT rather than ASSERT lets the remaining rows run after a failure.
TEST(DmsText, RefusesAnglesWithTheReason)
{
    for (const auto& c : kRefusedAngles) {
        // No row stands for an angle of 7 degrees, so a value written before the refusal shows up
        // in the comparison below.
        double degrees = 7;
        CDmsText::Axis axis = CDmsText::axisLongitude;
        std::string message;
        EXPECT_FALSE(CDmsText::Read(c.text, degrees, axis, message)) << c.text;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.text << ": " << message;
        EXPECT_EQ(degrees, 7) << c.text;
        EXPECT_EQ(axis, CDmsText::axisLongitude) << c.text;
    }
}

// The limit counts bytes, not characters, and includes leading zeros and blanks. Both Read and
// ReadPair are held to it.
TEST(DmsText, RefusesOverlongTextsWithoutReadingThem)
{
    // Three bytes short of the limit, so that "39N" fills it exactly and "39.N" exceeds it by one.
    // With the 256 named in the message that is 253 zeros, then 256 and 257 bytes. The zeros do
    // not change the value, which stays 39.
    const std::string longest(CDmsText::kMaxTextBytes - 3, '0');
    double degrees = 0;
    CDmsText::Axis axis = CDmsText::axisNone;
    std::string message;
    EXPECT_TRUE(CDmsText::Read(longest + "39N", degrees, axis, message)) << message;
    EXPECT_DOUBLE_EQ(degrees, 39);
    EXPECT_FALSE(CDmsText::Read(longest + "39.N", degrees, axis, message));
    EXPECT_NE(message.find("longer than 256 bytes"), std::string::npos) << message;
    // A message quotes a long text cut, one line of valid UTF-8.
    EXPECT_LT(message.size(), 200u);
    double lat = 0, lon = 0;
    // Behind the 1000 blanks stands a pair with both letters; the refusal shows that the length is
    // taken before blanks are dropped.
    EXPECT_FALSE(CDmsText::ReadPair(std::string(1000, ' ') + "39N 116E", CDmsText::orderUnknown, lat, lon, message));
    EXPECT_NE(message.find("longer than 256 bytes"), std::string::npos) << message;
}

// latitude and longitude are the expected outputs in that fixed order, wherever each angle stands
// in text. order is what the caller claims about texts whose angles have no letter.
struct PairCase {
    const char* text;
    CDmsText::Order order;
    double latitude;
    double longitude;
};
// Letters outrank order: a text with E first and N second is read correctly even under
// orderLatitudeFirst. One letter settles both angles, since the other must be the other axis.
// Without commas or letters the numbers themselves must allow a single split: "39 116" can only be
// two angles because 116 is no count of minutes, and "116 23 29.5 39 54 27.1" splits three and
// three, as an angle has at most three numbers and a fraction only in its last.
const PairCase kPairCases[] = {
    {"39°54'27.1\"N 116°23'29.5\"E", CDmsText::orderUnknown, kLat, kLon},
    {"116°23'29.5\"E 39°54'27.1\"N", CDmsText::orderUnknown, kLat, kLon},  // the letters decide
    {"116°23'29.5\"E 39°54'27.1\"N", CDmsText::orderLatitudeFirst, kLat, kLon},
    {"39 54 27.1 N, 116 23 29.5 E", CDmsText::orderUnknown, kLat, kLon},
    {"39 54 27.1 S 116 23 29.5 W", CDmsText::orderUnknown, -kLat, -kLon},
    {"N39°54.4517' E116°23.4917'", CDmsText::orderUnknown, kLatDm, 116 + 23.4917 / 60},
    {"39°54'27.1\"N116°23'29.5\"E", CDmsText::orderUnknown, kLat, kLon},  // no blank between
    {"39.9N 116.4", CDmsText::orderUnknown, 39.9, 116.4},                 // one letter is enough
    {"-116.4 39.9N", CDmsText::orderUnknown, 39.9, -116.4},
    {"39度54分27.1秒 116度23分29.5秒", CDmsText::orderLatitudeFirst, kLat, kLon},
    {"39:54:27.1, -116:23:29.5", CDmsText::orderLatitudeFirst, kLat, -kLon},
    {"116 23 29.5 39 54 27.1", CDmsText::orderLongitudeFirst, kLat, kLon},
    {"39.9 116.4", CDmsText::orderLatitudeFirst, 39.9, 116.4},
    {"39 116", CDmsText::orderLatitudeFirst, 39, 116},  // 39°116' is no angle
    {"39°54'27.1\" 116°23'29.5\"", CDmsText::orderLatitudeFirst, kLat, kLon},
};

// Both outputs start at a value no angle has, so a pair of which only one half was written fails.
TEST(DmsText, ReadsPairsAndTellsTheLatitudeByItsLetter)
{
    for (const auto& c : kPairCases) {
        double lat = 1e300, lon = 1e300;
        std::string message;
        ASSERT_TRUE(CDmsText::ReadPair(c.text, c.order, lat, lon, message)) << c.text << ": " << message;
        EXPECT_NEAR(lat, c.latitude, 1e-12) << c.text;
        EXPECT_NEAR(lon, c.longitude, 1e-12) << c.text;
    }
}

struct RefusedPairCase {
    const char* text;
    CDmsText::Order order;
    const char* reason;
};
// An order does not cure an unclear split: "39 54" may be 39°54' or 39° and 54°, so it is refused
// even with orderLatitudeFirst. Nor is a wrong order repaired: 116 23 29.5 named as the latitude
// is refused for exceeding 90 degrees, not swapped. A comma separates the angles but does not tell
// which is the latitude, so "39.9,116.4" still needs an order. If one half is at fault, the
// message quotes that half alone.
const RefusedPairCase kRefusedPairs[] = {
    // No letter, no order: never guessed.
    {"116 23 29.5 39 54 27.1", CDmsText::orderUnknown, "is ambiguous: neither angle has a hemisphere letter"},
    {"39.9,116.4", CDmsText::orderUnknown, "is ambiguous: neither angle has a hemisphere letter"},
    // More than one split: 39°30'40" 50°, 39°30' 40°50', 39° 30°40'50".
    {"39 30 40 50", CDmsText::orderLatitudeFirst, "is ambiguous: it reads as two angles in more than one way"},
    // One angle, or two.
    {"39 54", CDmsText::orderLatitudeFirst, "is ambiguous: it reads as one angle and as two"},
    {"39°54'27.1\"N", CDmsText::orderLatitudeFirst, "it holds one angle, and a pair needs a latitude and a longitude"},
    {"39N 40S", CDmsText::orderUnknown, "both are latitudes (N or S)"},
    {"116E 117W", CDmsText::orderLatitudeFirst, "both are longitudes (E or W)"},
    {"116 23 29.5 39 54 27.1", CDmsText::orderLatitudeFirst, "its latitude is more than 90 degrees"},
    {"-39N 116E", CDmsText::orderUnknown, "'-39N' is no angle: the sign - and the letter N contradict each other"},
    {"39°61'N 116E", CDmsText::orderUnknown, "'39°61'N' is no angle: the minutes 61 are not below 60"},
    {"39N, 116E, 50", CDmsText::orderUnknown, "more than one comma"},
    {"39N; 116E", CDmsText::orderUnknown, "';' has no place in an angle"},
    {"", CDmsText::orderUnknown, "an empty text is no pair of angles"},
    {"abc def", CDmsText::orderUnknown, "'a' has no place in an angle"},
};

TEST(DmsText, RefusesAmbiguousAndContradictoryPairs)
{
    for (const auto& c : kRefusedPairs) {
        // Two different start values, so that a refusal which swaps the outputs is noticed as well
        // as one that overwrites them.
        double lat = 7, lon = 8;
        std::string message;
        EXPECT_FALSE(CDmsText::ReadPair(c.text, c.order, lat, lon, message)) << c.text;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.text << ": " << message;
        EXPECT_EQ(lat, 7) << c.text;
        EXPECT_EQ(lon, 8) << c.text;
    }
}

// decimals belongs to the last field the style writes: the seconds for styleDms and styleColon,
// the minutes for styleDm, the degrees for styleD.
struct WriteCase {
    double degrees;
    CDmsText::Style style;
    CDmsText::Axis axis;
    int decimals;
    const char* text;
};
// With an axis the sign turns into a letter and the number is written without it; with axisNone a
// minus stays in front. The letter follows the rounded value: -1e-9 degrees is 0.0000036 seconds,
// which is 0.00 at two decimals, hence N and no minus. A carry may also reach a limit:
// 179°59'59.996" becomes 180:00:00.00E, which is still a valid longitude.
const WriteCase kWriteCases[] = {
    {kLat, CDmsText::styleDms, CDmsText::axisLatitude, 2, "39°54'27.10\"N"},
    {kLatDm, CDmsText::styleDm, CDmsText::axisLatitude, 4, "39°54.4517'N"},
    {39.907528, CDmsText::styleD, CDmsText::axisLatitude, 6, "39.907528°N"},
    {kLat, CDmsText::styleColon, CDmsText::axisNone, 2, "39:54:27.10"},
    {-kLon, CDmsText::styleDms, CDmsText::axisLongitude, 2, "116°23'29.50\"W"},
    {-kLon, CDmsText::styleDms, CDmsText::axisNone, 1, "-116°23'29.5\""},
    {-kLon, CDmsText::styleColon, CDmsText::axisLongitude, 0, "116:23:30W"},
    {-kLat, CDmsText::styleDm, CDmsText::axisLatitude, 2, "39°54.45'S"},
    {-kLat, CDmsText::styleD, CDmsText::axisNone, 3, "-39.908°"},
    // Rounding carries: 10°59'59.9999" is 11°00'00.00" at two decimals.
    {10 + 59 / 60.0 + 59.9999 / 3600, CDmsText::styleDms, CDmsText::axisLatitude, 2, "11°00'00.00\"N"},
    {10 + 59.99999 / 60, CDmsText::styleDm, CDmsText::axisNone, 4, "11°00.0000'"},
    {10.9999999, CDmsText::styleD, CDmsText::axisNone, 6, "11.000000°"},
    {179 + 59 / 60.0 + 59.996 / 3600, CDmsText::styleColon, CDmsText::axisLongitude, 2, "180:00:00.00E"},
    // Small fields keep their two digits.
    {1 + 2 / 60.0 + 3.5 / 3600, CDmsText::styleDms, CDmsText::axisNone, 1, "1°02'03.5\""},
    {1 + 2 / 60.0 + 3.5 / 3600, CDmsText::styleColon, CDmsText::axisNone, 1, "1:02:03.5"},
    // What rounds to zero has no minus and takes N or E.
    {-1e-9, CDmsText::styleDms, CDmsText::axisLatitude, 2, "0°00'00.00\"N"},
    {-1e-9, CDmsText::styleD, CDmsText::axisNone, 6, "0.000000°"},
    {-0.0, CDmsText::styleDm, CDmsText::axisLongitude, 0, "0°00'E"},
    {90, CDmsText::styleDms, CDmsText::axisLatitude, 9, "90°00'00.000000000\"N"},
    {359.5, CDmsText::styleD, CDmsText::axisNone, 0, "360°"},
};

// The texts are compared byte for byte, because padding, marks and the place of the letter are
// part of the result, which a numeric comparison would miss.
TEST(DmsText, WritesEachStyleWithCarriedRounding)
{
    for (const auto& c : kWriteCases) {
        std::string text, message;
        ASSERT_TRUE(CDmsText::Write(c.degrees, c.style, c.axis, c.decimals, text, message))
            << c.text << ": " << message;
        EXPECT_EQ(text, c.text) << c.degrees;
    }
}

TEST(DmsText, RefusesToWriteWhatHasNoText)
{
    struct Case {
        double degrees;
        CDmsText::Axis axis;
        int decimals;
        const char* reason;
    };
    // NaN needs a check of its own, since a comparison such as NaN > 90 is false and would let it
    // through. The limit depends on the axis: 90 for a latitude, 180 for a longitude, 360 without
    // one, and -180.001 shows that it holds for the magnitude. -1 and 10 are the nearest counts
    // outside 0 to 9.
    const Case cases[] = {
        {std::nan(""), CDmsText::axisNone, 2, "not a finite number"},
        {INFINITY, CDmsText::axisLatitude, 2, "not a finite number"},
        {90.5, CDmsText::axisLatitude, 2, "a latitude of more than 90 degrees"},
        {-180.001, CDmsText::axisLongitude, 2, "a longitude of more than 180 degrees"},
        {400, CDmsText::axisNone, 2, "an angle of more than 360 degrees"},
        {1, CDmsText::axisNone, -1, "decimals of an angle text are 0 to 9"},
        {1, CDmsText::axisNone, 10, "decimals of an angle text are 0 to 9"},
    };
    for (const auto& c : cases) {
        // The text holds something beforehand, so that clearing it or leaving a half-written angle
        // in it on refusal is noticed.
        std::string text = "kept", message;
        EXPECT_FALSE(CDmsText::Write(c.degrees, CDmsText::styleDms, c.axis, c.decimals, text, message)) << c.reason;
        EXPECT_EQ(text, "kept");
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

// Every style, signed and with letters, at every count of decimals: the text reads back
// (Read and, joined into a pair, ReadPair) to within half a unit of its last decimal.
TEST(DmsText, WrittenTextsReadBack)
{
    // The fixed seed repeats the same positions on each run, so a failure can be reproduced. The
    // engine's sequence is set by the C++ standard, but that of the distribution may differ
    // between standard libraries.
    std::mt19937_64 random(20270103);
    std::uniform_real_distribution<double> latitudes(-90, 90), longitudes(-180, 180);
    const CDmsText::Style styles[] = {CDmsText::styleDms, CDmsText::styleDm, CDmsText::styleD, CDmsText::styleColon};
    for (int i = 0; i < 400; ++i) {
        const double lat = latitudes(random);
        const double lon = longitudes(random);
        for (const auto style : styles) {
            for (int decimals = 0; decimals <= CDmsText::kMaxDecimals; ++decimals) {
                // How many of the last field's units make one degree: 1 degree, 60 minutes or 3600
                // seconds.
                const double unit = (style == CDmsText::styleD ? 1 : style == CDmsText::styleDm ? 60 : 3600);
                // Half a unit of the last decimal, in degrees: for styleDms with 2 decimals 0.5 *
                // 0.01 / 3600, about 1.4e-6. The added 1e-12 covers floating-point rounding, which
                // outweighs the text's own at high counts: with 9 decimals of seconds half a unit
                // is only 1.4e-13 degrees.
                const double tolerance = 0.5 * std::pow(10.0, -decimals) / unit * (1 + 1e-6) + 1e-12;
                std::string latText, lonText, signedText, message;
                // A latitude just below 90 may be rounded up to 90 here. It still reads back,
                // because the limits include their end values.
                ASSERT_TRUE(CDmsText::Write(lat, style, CDmsText::axisLatitude, decimals, latText, message));
                ASSERT_TRUE(CDmsText::Write(lon, style, CDmsText::axisLongitude, decimals, lonText, message));
                // The longitude is also written without an axis, so that negative angles go
                // through the minus sign as well as through the letter W.
                ASSERT_TRUE(CDmsText::Write(lon, style, CDmsText::axisNone, decimals, signedText, message));
                double back = 0;
                CDmsText::Axis axis = CDmsText::axisNone;
                ASSERT_TRUE(CDmsText::Read(signedText, back, axis, message)) << signedText << ": " << message;
                EXPECT_NEAR(back, lon, tolerance) << signedText;
                double bLat = 0, bLon = 0;
                const std::string pair = lonText + " " + latText;  // longitude first: the letters tell
                ASSERT_TRUE(CDmsText::ReadPair(pair, CDmsText::orderUnknown, bLat, bLon, message))
                    << pair << ": " << message;
                EXPECT_NEAR(bLat, lat, tolerance) << pair;
                EXPECT_NEAR(bLon, lon, tolerance) << pair;
            }
        }
    }
}

// Under a decimal comma the C functions strtod and printf would stop at the point of "54.4517" and
// write "27,10". Read and Write must use the point whatever the locale.
TEST(DmsText, NumbersIgnoreTheLocale)
{
    locale_t comma = CommaLocale();
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    // uselocale changes the locale of the calling thread only and returns the one before it, which
    // is kept to be put back.
    const locale_t previous = uselocale(comma);
    double degrees = 0;
    CDmsText::Axis axis = CDmsText::axisNone;
    std::string text, message;
    // The results are stored and judged only after the locale is restored. A failing ASSERT
    // returns from the test at once and would leave the comma locale set for the tests that
    // follow.
    const bool read = CDmsText::Read("39°54.4517'N", degrees, axis, message);
    const bool written = CDmsText::Write(kLat, CDmsText::styleDms, CDmsText::axisLatitude, 2, text, message);
    // The previous locale goes back first: freeing a locale that the thread still uses is
    // undefined behaviour.
    uselocale(previous);
    freelocale(comma);
    ASSERT_TRUE(read) << message;
    EXPECT_NEAR(degrees, kLatDm, 1e-12);
    ASSERT_TRUE(written) << message;
    EXPECT_EQ(text, "39°54'27.10\"N");
}

TEST(DmsText, StylesByName)
{
    // decimals is the default for the style. The defaults resolve similar lengths on the ground:
    // 0.01 seconds is about 0.3 m, 0.0001 minutes about 0.2 m and 0.000001 degrees about 0.1 m.
    struct Named {
        const char* name;
        CDmsText::Style style;
        int decimals;
    };
    const Named names[] = {{"dms", CDmsText::styleDms, 2},
                           {"dm", CDmsText::styleDm, 4},
                           {"d", CDmsText::styleD, 6},
                           {"colon", CDmsText::styleColon, 2}};
    for (const auto& n : names) {
        CDmsText::Style style = CDmsText::styleColon;
        ASSERT_TRUE(CDmsText::StyleOf(n.name, style)) << n.name;
        EXPECT_EQ(style, n.style);
        EXPECT_EQ(CDmsText::DefaultDecimals(style), n.decimals);
    }
    // Names are matched in lower case only, and an unknown or empty one leaves style as it was.
    CDmsText::Style style = CDmsText::styleDm;
    EXPECT_FALSE(CDmsText::StyleOf("DMS", style));
    EXPECT_FALSE(CDmsText::StyleOf("", style));
    EXPECT_EQ(style, CDmsText::styleDm);
}

TEST(DmsText, TellsAngleTextsFromTuplesAndWords)
{
    // A mark, a colon, a hemisphere letter beside a number, or just two numbers with a blank
    // between is enough to be taken for angles.
    for (const char* text : {"39°54'N", "39 54", "-116:23:29.5", "39.9N", "39d54m", "N39", "39'"})
        EXPECT_TRUE(CDmsText::LooksLikeAngles(text)) << text;
    // Plain tuples with commas or semicolons, a single number, letters without a number, and texts
    // that begin with a word are left alone, even "x 39N", which has an angle at its end.
    for (const char* text :
         {"20500000,3380000", "-1.5,2e3", "not a tuple", "1;2", "1,2,x", "  12  ", "N S", "GP01 20512345", "x 39N"})
        EXPECT_FALSE(CDmsText::LooksLikeAngles(text)) << text;
}

}  // namespace

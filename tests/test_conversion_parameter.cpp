// SPDX-License-Identifier: MIT
// The datum conversion record: its lookup in the section "OldToNew" of the parameter
// file, the order in which the types are tried, and its text form.
#include <geoconv/geodesy/ConversionParameter.h>

#include "TempIni.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

const char* const kConversionIni =
    "[China-1954]\n"
    "a=6378245\n"
    "1/f=298.3\n"
    "\n"
    "[OldToNew]\n"
    "2:China-1954->China-1980=1 2 3 4 5 6 7\n"
    "1:China-1954->China-1980=111.00697 -94.97846 -74.97962\n"
    "2:Short->Pair=10 20 30\n"
    "4:Bad->Pair=1 2 x 4 5 6 7\n"
    "5:Long->Pair=1 2 3 4 5 6 7 8 9\n"
    "3:Empty->Pair=\n"
    "1:Comma->Pair=111,00697 -94.97846 -74.97962\n"
    "6:Last->Pair=0.5 0.25\n"
    "1:Clarke1866->WGS-84=-8 160 176\n";

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct LookupCase {
    int type;  // 0: the three-string lookup over types 1 to 6
    const char* from;
    const char* to;
    int found;
    int storedType;
    double values[7];
};

const LookupCase kLookups[] = {
    // Type 1 is tried before type 2 for the same pair.
    {0, "China-1954", "China-1980", 1, 1, {111.00697, -94.97846, -74.97962, 0, 0, 0, 0}},
    {2, "China-1954", "China-1980", 1, 2, {1, 2, 3, 4, 5, 6, 7}},
    // Three numbers for a seven-value type: the rest stay 0, still found.
    {0, "Short", "Pair", 1, 2, {10, 20, 30, 0, 0, 0, 0}},
    // A text that is no number among the values, or an eighth number: the line is
    // found, and no value of it is a number.
    {4, "Bad", "Pair", 1, 4, {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}},
    {5, "Long", "Pair", 1, 5, {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}},
    {0, "Comma", "Pair", 1, 1, {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}},
    // An empty value is not found; the three-string lookup ends with type 6.
    {3, "Empty", "Pair", 0, 3, {0, 0, 0, 0, 0, 0, 0}},
    {0, "Empty", "Pair", 0, 6, {0, 0, 0, 0, 0, 0, 0}},
    {0, "Last", "Pair", 1, 6, {0.5, 0.25, 0, 0, 0, 0, 0}},
    // The names go into the key unchanged.
    {0, "Clarke1866", "WGS-84", 1, 1, {-8, 160, 176, 0, 0, 0, 0}},
    {0, "Clarke-1866", "WGS-84", 0, 6, {0, 0, 0, 0, 0, 0, 0}},
    // The pair is directed.
    {0, "China-1980", "China-1954", 0, 6, {0, 0, 0, 0, 0, 0, 0}},
    {1, "Nobody", "Nowhere", 0, 1, {0, 0, 0, 0, 0, 0, 0}},
};

// A record full of other values, to see that every lookup overwrites the whole record.
CConversionParameter Dirty()
{
    CConversionParameter p;
    p.m_nType = 99;
    for (double& v : p.m_dParameter) v = -1;
    return p;
}

void ExpectRecord(const CConversionParameter& p, int type, const double (&values)[7], const std::string& what)
{
    EXPECT_EQ(p.m_nType, type) << what;
    for (int i = 0; i < 7; ++i) {
        if (std::isnan(values[i]))
            EXPECT_TRUE(std::isnan(p.m_dParameter[i])) << what << " value " << i;
        else
            EXPECT_EQ(p.m_dParameter[i], values[i]) << what << " value " << i;
    }
}

}  // namespace

TEST(ConversionParameter, DefaultIsNoConversion)
{
    const CConversionParameter p;
    ExpectRecord(p, 0, {0, 0, 0, 0, 0, 0, 0}, "default");
}

TEST(ConversionParameter, LooksUpOldToNew)
{
    const TempIni ini(kConversionIni);
    const CString file(ini.Path());
    for (const auto& c : kLookups) {
        CConversionParameter p = Dirty();
        const std::string what = std::to_string(c.type) + ":" + c.from + "->" + c.to;
        const int found = c.type == 0 ? p.Initial(file, CString(c.from), CString(c.to))
                                      : p.Initial(c.type, file, CString(c.from), CString(c.to));
        EXPECT_EQ(found, c.found) << what;
        ExpectRecord(p, c.storedType, c.values, what);
    }
}

TEST(ConversionParameter, MissingFileFindsNothing)
{
    const TempIni ini(kConversionIni);
    CConversionParameter p = Dirty();
    EXPECT_EQ(p.Initial(CString(ini.MissingPath()), CString("China-1954"), CString("China-1980")), 0);
    ExpectRecord(p, 6, {0, 0, 0, 0, 0, 0, 0}, "missing file");
    p = Dirty();
    EXPECT_EQ(p.Initial(2, CString(ini.MissingPath()), CString("China-1954"), CString("China-1980")), 0);
    ExpectRecord(p, 2, {0, 0, 0, 0, 0, 0, 0}, "missing file, type 2");
}

TEST(ConversionParameter, PrintsNumberTexts)
{
    struct Case {
        int type;
        double values[7];
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {2, {0, 0, 4.5, 0, 0, -0.554, 0.000000227}, "0 0 4.5 0 0 -0.554 0.000000227"},
        {1, {111.00697, -94.97846, -74.97962, 0, 0, 0, 0},
         "111.006969999999995 -94.978459999999998 -74.979619999999997"},
        // Types 1 and 3 print three values whatever the others hold; the rest seven.
        {3, {1, 2, 3, 4, 5, 6, 7}, "1 2 3"},
        {0, {0, 0, 0, 0, 0, 0, 0}, "0 0 0 0 0 0 0"},
        {6, {1, 2, 3, 4, 5, 6, 7}, "1 2 3 4 5 6 7"},
        {42, {1, 0, 0, 0, 0, 0, 1}, "1 0 0 0 0 0 1"},
        // Below 5e-16 in magnitude: "0", or "-0" for a negative that is not a negative zero.
        {1, {4e-16, -4e-16, -0.0, 0, 0, 0, 0}, "0 -0 0"},
        {1, {6e-16, -6e-16, 1e6, 0, 0, 0, 0}, "0.000000000000001 -0.000000000000001 1000000"},
    };
    // clang-format on
    for (const auto& c : cases) {
        CConversionParameter p;
        p.m_nType = c.type;
        for (int i = 0; i < 7; ++i) p.m_dParameter[i] = c.values[i];
        EXPECT_STREQ(p.GetParameter().GetString(), c.text) << c.type;
    }
}

// What the parameter file stores reads back to the same record.
TEST(ConversionParameter, TextFormReadsBack)
{
    CConversionParameter p;
    p.m_nType = 2;
    const double values[7] = {-24.47, -130.89, -81.56, 0, 0, -0.13, -0.0000022};
    for (int i = 0; i < 7; ++i) p.m_dParameter[i] = values[i];
    const std::string ini = std::string("[OldToNew]\n2:A->B=") + p.GetParameter().GetString() + "\n";
    const TempIni file(ini);
    CConversionParameter q;
    EXPECT_EQ(q.Initial(CString(file.Path()), CString("A"), CString("B")), 1);
    ExpectRecord(q, 2, values, "read back");
}

// A value line longer than any fixed buffer (seven numbers of 400 digits each) is read
// whole: no value is lost from its end.
TEST(ConversionParameter, LongValueLineIsReadWhole)
{
    std::string line = "[OldToNew]\n2:Long->Line=";
    for (int i = 1; i <= 7; ++i) {
        line += std::string(400, '0');
        line += std::to_string(i);
        line += ".5 ";
    }
    line += "\n";
    const TempIni ini(line);
    CConversionParameter p;
    EXPECT_EQ(p.Initial(CString(ini.Path()), CString("Long"), CString("Line")), 1);
    ExpectRecord(p, 2, {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5}, "long line");
}

TEST(ConversionParameter, CopiesTypeAndValues)
{
    CConversionParameter p;
    p.m_nType = 4;
    for (int i = 0; i < 7; ++i) p.m_dParameter[i] = i * 1.5;
    const CConversionParameter copy(p);
    CConversionParameter assigned;
    assigned = p;
    const double values[7] = {0, 1.5, 3, 4.5, 6, 7.5, 9};
    ExpectRecord(copy, 4, values, "copy");
    ExpectRecord(assigned, 4, values, "assigned");
}

// SPDX-License-Identifier: MIT
// Parameter file entries: the ellipsoid item's geometry, equality, its own section,
// and the conversion item's value semantics.
#include <geoconv/paramfile/ConversionItem.h>
#include <geoconv/paramfile/EllipsoidItem.h>

#include "ParamFileTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using NProjectionParameterFile::CConversionItem;
using NProjectionParameterFile::CEllipsoidItem;
using paramfile_test::ReadWholeFile;
using paramfile_test::ScratchDir;
using paramfile_test::WriteWholeFile;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

CEllipsoidItem MakeItem(const char* name, double a, double f, const char* date = "", const char* append = "")
{
    CEllipsoidItem item;
    item.m_strName = name;
    item.m_dA = a;
    item.m_dF = f;
    item.m_strDate = date;
    item.m_strAppend = append;
    return item;
}

}  // namespace

TEST(EllipsoidItem, ConstructedAndInitialisedItemsAreEmpty)
{
    CEllipsoidItem item = MakeItem("WGS-84", 6378137, 298.257223563, "1984", "GPS");
    item.Init();
    const CEllipsoidItem fresh;
    for (const CEllipsoidItem* c : {static_cast<const CEllipsoidItem*>(&item), &fresh}) {
        EXPECT_EQ(c->m_dA, 0);
        EXPECT_EQ(c->m_dF, 0);
        EXPECT_TRUE(c->m_strName.IsEmpty());
        EXPECT_TRUE(c->m_strDate.IsEmpty());
        EXPECT_TRUE(c->m_strAppend.IsEmpty());
    }
}

TEST(EllipsoidItem, SemiMinorAxis)
{
    struct Case {
        double a, f, b;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {6378137, 298.257223563, 6378137 * (1 - 1 / 298.257223563)},  // WGS-84, about 6356752.314
        {6378245, 298.3, 6378245 * (1 - 1 / 298.3)},
        {6378137, 0, 0},       // 1/f absent
        {6378137, -298.3, 0},  // negative 1/f
        {6378137, 1e-21, 0},   // not above 1e-20
        {6378137, nan, 0},
    };
    for (const auto& c : cases) {
        CEllipsoidItem item = MakeItem("x", c.a, c.f);
        EXPECT_EQ(item.b(), c.b) << c.a << " " << c.f;
    }
    CEllipsoidItem wgs84 = MakeItem("WGS-84", 6378137, 298.257223563);
    EXPECT_NEAR(wgs84.b(), 6356752.314245, 1e-6);
}

TEST(EllipsoidItem, InverseFlatteningFromAxes)
{
    EXPECT_EQ(CEllipsoidItem::GetF(0, 6356752.3), 0);
    EXPECT_EQ(CEllipsoidItem::GetF(0, 0), 0);
    EXPECT_EQ(CEllipsoidItem::GetF(-1, 5), 0);
    EXPECT_EQ(CEllipsoidItem::GetF(6378137, 6378137), std::numeric_limits<double>::infinity());
    EXPECT_LT(CEllipsoidItem::GetF(6378137, 6400000), 0);  // b above a
    // GetF undoes b() up to rounding, for every default ellipsoid's 1/f.
    for (double f :
         {298.3, 298.247167, 298.257, 298.25, 298.26, 298.257223563, 299.15, 297.0, 294.978, 298.255, 298.256}) {
        CEllipsoidItem item = MakeItem("x", 6378137, f);
        EXPECT_NEAR(CEllipsoidItem::GetF(item.m_dA, item.b()), f, 1e-7) << f;
    }
}

TEST(EllipsoidItem, EqualityComparesGeometryOnly)
{
    const CEllipsoidItem base = MakeItem("China-1954", 6378245, 298.3, "1954", "");
    struct Case {
        CEllipsoidItem other;
        bool equal;
    };
    const Case cases[] = {
        {MakeItem("Krasovsky", 6378245, 298.3, "1942", "note"), true},           // texts ignored
        {MakeItem("China-1954", 6378245 + 1e-6 / 2, 298.3), true},               // within 1e-6 m
        {MakeItem("China-1954", 6378245 + 2e-6, 298.3), false},                  // axes 2e-6 m apart
        {MakeItem("China-1954", 6378245, std::nextafter(298.3, 300.0)), false},  // 1/f one ulp off
        {MakeItem("China-1954", 6378245, 298.3 + 1e-12), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base == c.other, c.equal) << c.other.m_dA << " " << c.other.m_dF;
        EXPECT_EQ(c.other == base, c.equal);
    }
}

TEST(EllipsoidItem, CopyAndAssignCarryAllFields)
{
    const CEllipsoidItem source = MakeItem("WGS-84", 6378137, 298.257223563, "1984", "GPS");
    const CEllipsoidItem copy(source);
    CEllipsoidItem assigned;
    assigned = source;
    for (const CEllipsoidItem* i : {&copy, static_cast<const CEllipsoidItem*>(&assigned)}) {
        EXPECT_EQ(i->m_strName, "WGS-84");
        EXPECT_EQ(i->m_dA, 6378137);
        EXPECT_EQ(i->m_dF, 298.257223563);
        EXPECT_EQ(i->m_strDate, "1984");
        EXPECT_EQ(i->m_strAppend, "GPS");
    }
}

// The section's lines as the INI writer forms them, numbers as the number text.
TEST(EllipsoidItem, WriteIniWritesFourKeys)
{
    struct Case {
        CEllipsoidItem item;
        const char* text;
    };
    const Case cases[] = {
        {MakeItem("WGS-84", 6378137, 298.257223563, "1984", "GPS"),
         "[WGS-84]\na=6378137\n1/f=298.257223563\ndate=1984\nappend=GPS\n"},
        {MakeItem("GRIM-2", 6378136.5, 298.255, "1976", ""),
         "[GRIM-2]\na=6378136.5\n1/f=298.255\ndate=1976\nappend=\n"},
        {MakeItem("Hayford", 6378388, 297, "1910"), "[Hayford]\na=6378388\n1/f=297\ndate=1910\nappend=\n"},
        {MakeItem("Zero", -0.0, 0, ""), "[Zero]\na=0\n1/f=0\ndate=\nappend=\n"},
        // More than ten decimals are rounded away.
        {MakeItem("Fine", 0.123456789012, 298.25722356349999, "x", "y"),
         "[Fine]\na=0.123456789\n1/f=298.2572235635\ndate=x\nappend=y\n"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string path = dir.File("Projection.ini");
        CEllipsoidItem item = c.item;
        item.WriteIni(path.c_str());
        EXPECT_EQ(ReadWholeFile(path), c.text);
    }
}

TEST(EllipsoidItem, WriteIniReplacesValuesOfAnExistingSection)
{
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    CEllipsoidItem item = MakeItem("WGS-84", 1, 2, "old", "old");
    item.WriteIni(path.c_str());
    item = MakeItem("WGS-84", 6378137, 298.257223563, "1984", "");
    item.WriteIni(path.c_str());
    EXPECT_EQ(ReadWholeFile(path), "[WGS-84]\na=6378137\n1/f=298.257223563\ndate=1984\nappend=\n");
}

TEST(EllipsoidItem, ReadIniCountsDeliveredKeys)
{
    const std::string file =
        "[Full]\na=6378137\n1/f=298.257223563\ndate=1984\nappend=GPS\n"
        "[EmptyA]\na=\n1/f=298.3\ndate=1954\nappend=\n"
        "[NoDate]\na=6378245\n1/f=298.3\n"
        "[Text]\na=  6378140.5xyz\n1/f=abc\ndate=d\nappend=e\n"
        "[Separators]\na=6,378,137\n1/f=298,257\n"
        "[Written otherwise]\na= +6.378137e6 \n1/f=inf\n";
    struct Case {
        const char* section;
        int count;
        double a, f;
        const char *date, *append;
    };
    // Before each read the item holds a = 1, 1/f = 2, date "D", note "N".
    const Case cases[] = {
        {"Full", 4, 6378137, 298.257223563, "1984", "GPS"},
        {"EmptyA", 2, 1, 298.3, "1954", "N"},  // "a=" leaves a; "append=" leaves the note
        {"NoDate", 2, 6378245, 298.3, "D", "N"},
        {"Text", 4, kNaN, kNaN, "d", "e"},        // no number: NaN, still delivered
        {"Separators", 2, kNaN, kNaN, "D", "N"},  // was 6 and 298
        {"Written otherwise", 2, 6378137, INFINITY, "D", "N"},
        {"Missing", 2, 0, 0, "D", "N"},  // the "0.0" defaults count
    };
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    WriteWholeFile(path, file);
    for (const auto& c : cases) {
        CEllipsoidItem item = MakeItem("before", 1, 2, "D", "N");
        EXPECT_EQ(item.ReadIni(c.section, path.c_str()), c.count) << c.section;
        EXPECT_EQ(item.m_strName, c.section);
        EXPECT_TRUE(item.m_dA == c.a || (std::isnan(item.m_dA) && std::isnan(c.a))) << c.section;
        EXPECT_TRUE(item.m_dF == c.f || (std::isnan(item.m_dF) && std::isnan(c.f))) << c.section;
        EXPECT_EQ(item.m_strDate, c.date) << c.section;
        EXPECT_EQ(item.m_strAppend, c.append) << c.section;
    }
    // A missing file is a missing section: a = 0, 1/f = 0, texts unchanged, count 2.
    CEllipsoidItem item;
    EXPECT_EQ(item.ReadIni("WGS-84", dir.File("none.ini").c_str()), 2);
    EXPECT_EQ(item.m_dA, 0);
    EXPECT_TRUE(item.m_strDate.IsEmpty());
}

TEST(EllipsoidItem, WriteIniThenReadIniGivesTheItemBack)
{
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    const std::string longNote(1000, 'n');  // longer than the old 256-character buffer
    CEllipsoidItem written = MakeItem("WGS-84", 6378137, 298.257223563, "1984", longNote.c_str());
    written.WriteIni(path.c_str());
    CEllipsoidItem read;
    EXPECT_EQ(read.ReadIni("WGS-84", path.c_str()), 4);
    EXPECT_TRUE(read == written);
    EXPECT_EQ(read.m_strAppend, longNote.c_str());
    EXPECT_EQ(read.m_strDate, "1984");
}

TEST(ConversionItem, ValueSemanticsCarryTheFourTexts)
{
    CConversionItem source;
    EXPECT_EQ(source.m_nType, 0);
    for (double v : source.m_dParameter) EXPECT_EQ(v, 0);
    source.m_nType = 2;
    for (int i = 0; i < 7; ++i) source.m_dParameter[i] = i + 0.5;
    source.m_strFrom = "China-1980";
    source.m_strTo = "WGS-84";
    source.m_strExtra1 = "first";
    source.m_strExtra2 = "second";

    CConversionItem copy(source);
    CConversionItem assigned;
    assigned = source;
    for (const CConversionItem* i : {&copy, &assigned}) {
        EXPECT_EQ(i->m_nType, 2);
        for (int k = 0; k < 7; ++k) EXPECT_EQ(i->m_dParameter[k], k + 0.5);
        EXPECT_EQ(i->m_strFrom, "China-1980");
        EXPECT_EQ(i->m_strTo, "WGS-84");
        EXPECT_EQ(i->m_strExtra1, "first");
        EXPECT_EQ(i->m_strExtra2, "second");
    }

    copy.Init();
    EXPECT_EQ(copy.m_nType, 0);
    for (double v : copy.m_dParameter) EXPECT_EQ(v, 0);
    EXPECT_TRUE(copy.m_strFrom.IsEmpty());
    EXPECT_TRUE(copy.m_strTo.IsEmpty());
    EXPECT_TRUE(copy.m_strExtra1.IsEmpty());
    EXPECT_TRUE(copy.m_strExtra2.IsEmpty());
}

// Values the fixed-point text cannot hold are written so that they read back.
TEST(EllipsoidItem, UnusualNumbersReadBack)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double value : {1e300, -1e250, 1e-300, inf, -inf}) {
        ScratchDir dir;
        const std::string path = dir.File("Projection.ini");
        CEllipsoidItem item = MakeItem("X", value, value);
        item.WriteIni(path.c_str());
        CEllipsoidItem back;
        EXPECT_EQ(back.ReadIni("X", path.c_str()), 2);
        const double expected = value == 1e-300 ? 0 : value;  // 10 decimals: rounds to 0
        EXPECT_EQ(back.m_dA, expected) << ReadWholeFile(path);
        EXPECT_EQ(back.m_dF, expected);
    }
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    CEllipsoidItem item = MakeItem("X", std::numeric_limits<double>::quiet_NaN(), 1);
    item.WriteIni(path.c_str());
    CEllipsoidItem back;
    back.ReadIni("X", path.c_str());
    EXPECT_TRUE(std::isnan(back.m_dA)) << ReadWholeFile(path);
}

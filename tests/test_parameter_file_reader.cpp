// SPDX-License-Identifier: MIT
// The parameter-file reader: an ellipsoid's a and 1/f and the datum lines read by
// section and key with the value rule, and the legacy calls of CEllipsoid and
// CConversionParameter that take a file, which hand the reader's numbers to the math
// layer's numeric calls.
#include <geoconv/paramfile/ParameterFileReader.h>

#include <geoconv/geodesy/ConversionParameter.h>
#include <geoconv/geodesy/Ellipsoid.h>

#include "TempIni.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using NProjectionParameterFile::CParameterFileReader;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kUntouched = -1;

const char* const kIni =
    "[China-1980]\n"
    "a=6378140\n"
    "1/f=298.257\n"
    "[Comma]\n"
    "a=6,378,137\n"
    "1/f=298.257\n"
    "[EmptyF]\n"
    "a=6378137\n"
    "1/f=\n"
    "[OnlyA]\n"
    "a=6378000\n"
    "[Sphere]\n"
    "a=6371000\n"
    "1/f=inf\n"
    "[Hex]\n"
    "a= 0x615299 \n"
    "1/f=298.3 (1940)\n"
    "[Local-wgs-84]\n"
    "a=\n"
    "1/f=300\n"
    "[Old-WGS-72]\n"
    "a=\n"
    "[WGS-72-to-WGS-84]\n"
    "a=\n"
    "[Blank]\n"
    "a=\n"
    "1/f=298.3\n"
    "[OldToNew]\n"
    "1:China-1954->China-1980=111.00697 -94.97846 -74.97962\n"
    "2:China-1954->China-1980=1 2 3 4 5 6 7\n"
    "4:Bad->Pair=1 2 x 4 5 6 7\n"
    "5:Long->Pair=1 2 3 4 5 6 7 8\n"
    "3:Empty->Pair=\n";

struct EllipsoidCase {
    const char* name;
    CParameterFileReader::Shape shape;
    double a;
    double inverseFlattening;
};

const EllipsoidCase kEllipsoids[] = {
    {"China-1980", CParameterFileReader::shapeRead, 6378140, 298.257},
    // A value that is no number by the whole-text rule is NaN; an empty 1/f is 0.
    {"Comma", CParameterFileReader::shapeRead, kNaN, 298.257},
    {"Hex", CParameterFileReader::shapeRead, 6378137, kNaN},
    {"EmptyF", CParameterFileReader::shapeRead, 6378137, 0},
    {"Sphere", CParameterFileReader::shapeRead, 6371000, kInf},
    // Absent keys, an absent section: the defaults.
    {"OnlyA", CParameterFileReader::shapeRead, 6378000, 298.257},
    {"Nowhere", CParameterFileReader::shapeRead, 6378137, 298.257},
    // An empty "a": the built-in shape the name names (any letter case, WGS-84 first),
    // whatever "1/f" says; else no values at all.
    {"Local-wgs-84", CParameterFileReader::shapeBuiltIn, 6378137, 298.257223563},
    {"Old-WGS-72", CParameterFileReader::shapeBuiltIn, 6378135, 298.26},
    {"WGS-72-to-WGS-84", CParameterFileReader::shapeBuiltIn, 6378137, 298.257223563},
    {"Blank", CParameterFileReader::shapeNone, kUntouched, kUntouched},
};

void ExpectSame(double actual, double expected, const std::string& what)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual;
    else
        EXPECT_EQ(actual, expected) << what;
}

// An ellipsoid other than every shape of the file, with a tolerance of its own.
CEllipsoid Preset()
{
    CEllipsoid e;
    e.Initial(6000000, 1 / 250.0);
    e.m_dTolerance = 1e-7;
    return e;
}

void ExpectSameEllipsoid(const CEllipsoid& actual, const CEllipsoid& expected, const std::string& what)
{
    ExpectSame(actual.m_dSemiMajor, expected.m_dSemiMajor, what + " a");
    ExpectSame(actual.m_dFlattening, expected.m_dFlattening, what + " f");
    ExpectSame(actual.m_dTolerance, expected.m_dTolerance, what + " tolerance");
    ExpectSame(actual.m_dE2, expected.m_dE2, what + " e2");
    ExpectSame(actual.m_dArcA, expected.m_dArcA, what + " A");
    ExpectSame(actual.m_dArcB, expected.m_dArcB, what + " B");
    ExpectSame(actual.m_dArcC, expected.m_dArcC, what + " C");
    ExpectSame(actual.m_dArcD, expected.m_dArcD, what + " D");
}

}  // namespace

TEST(ParameterFileReader, ReadsEllipsoidSections)
{
    const TempIni ini(kIni);
    const CParameterFileReader reader{CString(ini.Path())};
    for (const auto& c : kEllipsoids) {
        double a = kUntouched;
        double inverseFlattening = kUntouched;
        EXPECT_EQ(reader.ReadEllipsoid(CString(c.name), a, inverseFlattening), c.shape) << c.name;
        ExpectSame(a, c.a, std::string(c.name) + " a");
        ExpectSame(inverseFlattening, c.inverseFlattening, std::string(c.name) + " 1/f");
    }
}

// The legacy call is the reader's numbers given to Initial(a, 1 / (1/f)); after an empty
// "a" the tolerance stays as it was (and with no built-in shape a and f too). It returns
// what the shape's usability says.
TEST(ParameterFileReader, EllipsoidCallIsTheReaderAndTheNumericCall)
{
    const TempIni ini(kIni);
    const CString file(ini.Path());
    const CParameterFileReader reader(file);
    for (const auto& c : kEllipsoids) {
        CEllipsoid loaded = Preset();
        const int result = loaded.Initial(file, CString(c.name));

        CEllipsoid expected = Preset();
        double a = expected.m_dSemiMajor;
        double inverseFlattening = 1 / expected.m_dFlattening;
        const CParameterFileReader::Shape shape = reader.ReadEllipsoid(CString(c.name), a, inverseFlattening);
        const double tolerance = expected.m_dTolerance;
        const int usable = expected.Initial(a, shape == CParameterFileReader::shapeNone ? expected.m_dFlattening
                                                                                        : 1 / inverseFlattening);
        if (shape != CParameterFileReader::shapeRead) expected.m_dTolerance = tolerance;

        EXPECT_EQ(result, usable) << c.name;
        ExpectSameEllipsoid(loaded, expected, c.name);
    }
}

TEST(ParameterFileReader, ReadsConversionLines)
{
    struct Case {
        int type;
        const char* from;
        const char* to;
        bool found;
        double values[7];
    };
    const Case cases[] = {
        {1, "China-1954", "China-1980", true, {111.00697, -94.97846, -74.97962, 0, 0, 0, 0}},
        {2, "China-1954", "China-1980", true, {1, 2, 3, 4, 5, 6, 7}},
        {4, "Bad", "Pair", true, {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}},
        {5, "Long", "Pair", true, {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}},
        {3, "Empty", "Pair", false, {0, 0, 0, 0, 0, 0, 0}},
        {3, "China-1954", "China-1980", false, {0, 0, 0, 0, 0, 0, 0}},
        {1, "China-1980", "China-1954", false, {0, 0, 0, 0, 0, 0, 0}},
    };
    const TempIni ini(kIni);
    const CParameterFileReader reader{CString(ini.Path())};
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.type) + ":" + c.from + "->" + c.to;
        double values[CParameterFileReader::kConversionValues];
        for (double& v : values) v = kUntouched;
        EXPECT_EQ(reader.ReadConversion(c.type, CString(c.from), CString(c.to), values), c.found) << what;
        for (int i = 0; i < 7; ++i) ExpectSame(values[i], c.values[i], what + " value " + std::to_string(i));

        // The legacy lookup of one type is the same numbers in the record, and the type.
        CConversionParameter record;
        record.m_nType = 99;
        EXPECT_EQ(record.Initial(c.type, CString(ini.Path()), CString(c.from), CString(c.to)), c.found ? 1 : 0) << what;
        EXPECT_EQ(record.m_nType, c.type) << what;
        for (int i = 0; i < 7; ++i)
            ExpectSame(record.m_dParameter[i], c.values[i], what + " record value " + std::to_string(i));
    }
}

TEST(ParameterFileReader, TellsNoRegularFile)
{
    const TempIni ini(kIni);
    EXPECT_FALSE(CParameterFileReader(CString(ini.Path())).IsPresentButNotRegular());
    EXPECT_FALSE(CParameterFileReader(CString(ini.MissingPath())).IsPresentButNotRegular());
    EXPECT_TRUE(CParameterFileReader(CString("/dev/null")).IsPresentButNotRegular());
    EXPECT_TRUE(CParameterFileReader(CString("/")).IsPresentButNotRegular());
    // Not read: the defaults, and the legacy call reports the shape it sets unusable.
    double a = 0;
    double inverseFlattening = 0;
    EXPECT_EQ(CParameterFileReader(CString("/dev/null")).ReadEllipsoid(CString("China-1980"), a, inverseFlattening),
              CParameterFileReader::shapeRead);
    EXPECT_EQ(a, 6378137);
    EXPECT_EQ(inverseFlattening, 298.257);
    CEllipsoid e;
    EXPECT_EQ(e.Initial(CString("/dev/null"), CString("China-1980")), 0);
    EXPECT_EQ(e.m_dSemiMajor, 6378137);
}

TEST(ConversionParameter, SetValuesTakesTypeAndValuesAsGiven)
{
    CConversionParameter p;
    const double values[7] = {-24.47, kNaN, -81.56, 0, -0.0, -0.13, kInf};
    p.SetValues(42, values);
    EXPECT_EQ(p.m_nType, 42);
    for (int i = 0; i < 7; ++i) ExpectSame(p.m_dParameter[i], values[i], "value " + std::to_string(i));
    EXPECT_TRUE(std::signbit(p.m_dParameter[4]));
}

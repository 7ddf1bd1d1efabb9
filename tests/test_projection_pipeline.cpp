// SPDX-License-Identifier: MIT
// The conversion object and its point pipeline: unit decoding and encoding, axis order,
// when the middle stages run, the count argument, copying and assignment, the side
// setters and the loading of the kernels by Initial.
#include <geoconv/projection/Projection.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian

const std::string kFile = std::string(GEOCONV_TEST_DATA) + "/projection_datum.ini";

class PipelineProbe : public CProjection {
public:
    using CProjection::Exchange;
};

void Geodetic(CProjectionParameter& side, const char* name, std::int32_t unit, std::int32_t axis)
{
    side.m_strEllipsoid = name;
    side.m_nProjectionType = 0;
    side.m_nUnit = unit;
    side.m_nAxisOrder = axis;
}

// Unit and axis steps: two geodetic sides (no middle stage), or two identical plane
// sides on one ellipsoid (the Gauss-Krueger stages there and back).
struct UnitCase {
    const char* what;
    std::int32_t inUnit, inAxis, outUnit, outAxis;
    double in0, in1;
    double out0, out1;
    double tolerance;
};

const UnitCase kUnitCases[] = {
    {"packed DMS to degrees", 0, 2, 2, 2, 173000, 203000, 17.5, 20.5, 1e-12},
    {"degrees to packed DMS", 2, 2, 0, 2, 17.5, 20.5, 173000, 203000, 1e-6},
    {"negative packed DMS to degrees", 0, 2, 2, 2, -173000, -203015, -17.5, -20.50416666666667, 1e-12},
    {"east first in, north first out", 2, 0, 2, 2, 120, 30, 30, 120, 1e-12},
    {"axis 1 is east first too", 2, 1, 2, 2, 120, 30, 30, 120, 1e-12},
    {"north first in, east first out", 2, 2, 2, 1, 30, 120, 120, 30, 1e-12},
    {"axis 5 is north first", 2, 5, 2, 5, 30, 120, 30, 120, 1e-12},
    {"radians to degrees", 7, 2, 2, 2, 0.5, 2, 0.5 * kRho, 2 * kRho, 1e-12},
    {"degrees to radians", 2, 2, 9, 2, 30, 120, 30 / kRho, 120 / kRho, 1e-15},
    // Through the Gauss-Krueger inverse and forward formulas: the footpoint latitude's
    // tolerance of 1e-10 rad is about 0.6 mm.
    {"kilometres to metres", 3, 2, 1, 2, 3320, 20600, 3320000, 20600000, 1e-3},
    {"metres to kilometres", 1, 2, 3, 2, 3320000, 20600000, 3320, 20600, 1e-6},
};

TEST(ProjectionPipeline, UnitsAndAxisOrder)
{
    for (const auto& c : kUnitCases) {
        CProjection pr;
        const bool plane = c.inUnit == 1 || c.inUnit == 3;
        Geodetic(pr.m_ParameterIn, plane ? "China-1980" : "China-1954", c.inUnit, c.inAxis);
        Geodetic(pr.m_ParameterOut, "China-1980", c.outUnit, c.outAxis);
        // A datum record that would show if the stage ran between two geodetic sides.
        pr.m_GaussIn.m_Conversion.m_nType = 1;
        pr.m_GaussIn.m_Conversion.m_dParameter[0] = 500;
        double p[4] = {c.in0, c.in1, 0, 99};
        EXPECT_EQ(pr.Exchange(p, 2), 2) << c.what;
        EXPECT_NEAR(p[0], c.out0, c.tolerance) << c.what;
        EXPECT_NEAR(p[1], c.out1, c.tolerance) << c.what;
        EXPECT_EQ(p[2], 0) << c.what;
        EXPECT_EQ(p[3], 99) << c.what;
    }
}

TEST(ProjectionPipeline, CountBelowTwoDoesNothing)
{
    for (int n : {1, 0, -3}) {
        CProjection pr;
        Geodetic(pr.m_ParameterIn, "China-1980", 2, 0);
        Geodetic(pr.m_ParameterOut, "China-1980", 0, 2);
        double p[3] = {120, 30, 5};
        EXPECT_EQ(pr.Exchange(p, n), n);
        EXPECT_EQ(p[0], 120);
        EXPECT_EQ(p[1], 30);
        EXPECT_EQ(p[2], 5);
    }
}

// The count decides only whether anything is done: the height takes part with n = 2 as
// with n = 3 on a geodetic datum route, and is left alone on a geocentric one.
TEST(ProjectionPipeline, HeightTakesPartWhateverTheCount)
{
    for (std::int32_t type : {3, 1}) {
        double heights[2] = {0, 0};
        for (int n : {2, 3}) {
            CProjection pr;
            Geodetic(pr.m_ParameterIn, "China-1954", 2, 2);
            Geodetic(pr.m_ParameterOut, "WGS-84", 1, 2);
            pr.m_ParameterOut.m_nZone = 20;
            pr.m_GaussIn.Initial(6378245, 1 / 298.3);
            pr.m_GaussIn.m_Conversion.m_nType = type;
            pr.m_GaussIn.m_Conversion.m_dParameter[0] = -100;
            pr.m_GaussIn.m_Conversion.m_dParameter[1] = -248;
            pr.m_GaussIn.m_Conversion.m_dParameter[2] = 259;
            double p[3] = {30, 120, 0};
            EXPECT_EQ(pr.Exchange(p, n), n);
            heights[n - 2] = p[2];
        }
        if (type == 3) {
            EXPECT_GT(heights[0], 90.0);
            EXPECT_EQ(heights[0], heights[1]);
        } else {
            EXPECT_EQ(heights[0], 0);
            EXPECT_EQ(heights[1], 0);
        }
    }
}

// Between two geodetic sides the public pipeline skips the middle stages, datum included;
// the protected Exchange(p) runs them without that condition.
TEST(ProjectionPipeline, MiddleStagesRunOnlyWithAPlaneSide)
{
    PipelineProbe pr;
    Geodetic(pr.m_ParameterIn, "China-1954", 2, 2);
    Geodetic(pr.m_ParameterOut, "WGS-84", 2, 2);
    pr.m_GaussIn.m_Conversion.m_nType = 3;
    pr.m_GaussIn.m_Conversion.m_dParameter[0] = -100;
    double p[3] = {30, 120, 0};
    pr.Exchange(p, 3);
    EXPECT_NEAR(p[0], 30, 1e-12);
    EXPECT_NEAR(p[1], 120, 1e-12);
    EXPECT_EQ(p[2], 0);

    double q[3] = {30 / kRho, 120 / kRho, 0};
    pr.Exchange(q);
    EXPECT_NE(q[0], 30 / kRho);
    EXPECT_NE(q[1], 120 / kRho);
    EXPECT_NE(q[2], 0);
}

// Plane input east first in kilometres, geodetic output in degrees: the pipeline is the
// unit step, the swap and the Gauss-Krueger inverse about zone 20's meridian.
TEST(ProjectionPipeline, PlaneToGeodeticInTheCallersUnits)
{
    CProjection pr;
    Geodetic(pr.m_ParameterIn, "China-1980", 3, 1);
    pr.m_ParameterIn.m_nZone = -1;
    Geodetic(pr.m_ParameterOut, "China-1980", 2, 0);
    double x = 30 / kRho, y = 3 / kRho;
    pr.m_GaussIn.GaussXY(x, y);
    double p[3] = {(20500000 + y) / 1000, x / 1000, 0};
    pr.Exchange(p, 3);
    EXPECT_NEAR(p[0], 120, 1e-8);  // east first on output too
    EXPECT_NEAR(p[1], 30, 1e-8);
}

// Copying takes everything; assignment everything but the decimal digits.
TEST(ProjectionPipeline, CopyAndAssignment)
{
    CProjection source;
    source.m_ParameterIn.m_nProjectionType = 2;
    source.m_ParameterIn.m_dStandardParallel1 = 25;
    source.m_ParameterIn.m_dStandardParallel2 = 47;
    source.m_ParameterOut.m_strEllipsoid = "WGS-84";
    source.m_ParameterOut.m_nZone = 50;
    source.SetEarch(1, 1);
    source.SetDecimalDigits(4);
    source.m_GaussIn.Initial(6378245, 1 / 298.3);
    source.m_GaussIn.m_Conversion.m_nType = 2;
    source.m_GaussIn.m_Conversion.m_dParameter[5] = -0.554;
    source.m_GaussOut.Initial(6378135, 1 / 298.26);
    source.m_LambertIn.Create(25 / kRho, 47 / kRho, 0);
    source.m_LambertOut.Initial(6378137, 1 / 298.257223563);

    auto same = [](const CProjection& a, const CProjection& b) {
        EXPECT_EQ(a.m_ParameterIn.m_nProjectionType, b.m_ParameterIn.m_nProjectionType);
        EXPECT_EQ(a.m_ParameterIn.m_dStandardParallel2, b.m_ParameterIn.m_dStandardParallel2);
        EXPECT_EQ(a.m_ParameterOut.m_strEllipsoid, b.m_ParameterOut.m_strEllipsoid);
        EXPECT_EQ(a.m_ParameterOut.m_nZone, b.m_ParameterOut.m_nZone);
        EXPECT_EQ(a.m_nEarchX, b.m_nEarchX);
        EXPECT_EQ(a.m_nEarchY, b.m_nEarchY);
        EXPECT_EQ(a.m_GaussIn.m_dSemiMajor, b.m_GaussIn.m_dSemiMajor);
        EXPECT_EQ(a.m_GaussIn.m_dArcB, b.m_GaussIn.m_dArcB);
        EXPECT_EQ(a.m_GaussIn.m_Conversion.m_nType, b.m_GaussIn.m_Conversion.m_nType);
        EXPECT_EQ(a.m_GaussIn.m_Conversion.m_dParameter[5], b.m_GaussIn.m_Conversion.m_dParameter[5]);
        EXPECT_EQ(a.m_GaussOut.m_dFlattening, b.m_GaussOut.m_dFlattening);
        EXPECT_EQ(a.m_LambertIn.m_dConeConstant, b.m_LambertIn.m_dConeConstant);
        EXPECT_EQ(a.m_LambertIn.m_dOriginRadius, b.m_LambertIn.m_dOriginRadius);
        EXPECT_EQ(a.m_LambertOut.m_dE2, b.m_LambertOut.m_dE2);
    };

    CProjection copy(source);
    same(copy, source);
    EXPECT_EQ(copy.m_nDecimalDigits, 4);

    CProjection target;
    target.SetDecimalDigits(7);
    target = source;
    same(target, source);
    EXPECT_EQ(target.m_nDecimalDigits, 7);

    CProjection& alias = target;  // self-assignment keeps everything
    target = alias;
    same(target, source);
}

TEST(ProjectionPipeline, SetArgvStopsAtARejectedInputString)
{
    CProjection pr;
    pr.m_ParameterOut.m_strEllipsoid = "keep";
    EXPECT_EQ(pr.SetArgv("Gauss", "54 utm 6,auto 2,1"), 0);
    EXPECT_EQ(pr.m_ParameterOut.m_strEllipsoid, CString("keep"));
    EXPECT_EQ(pr.m_ParameterOut.m_nProjectionType, 0);

    EXPECT_EQ(pr.SetArgv("80 Gauss 6,20,0,2 1,1 0,0", "Gauss"), 0);
    EXPECT_EQ(pr.m_ParameterIn.m_nZone, 20);  // the input record took its string

    EXPECT_EQ(pr.SetArgv("80 Gauss 6,20,0,2 1,1 0,0", "54 utm 6,auto 2,1"), 1);
    EXPECT_EQ(pr.m_ParameterOut.m_strEllipsoid, CString("China-1954"));
    EXPECT_EQ(pr.m_ParameterOut.m_nProjectionType, 1);

    EXPECT_EQ(pr.SetInArgv("China-1980 Gauss 6,20,1170000"), 3);
    EXPECT_EQ(pr.SetOutArgv("China-1980 Polar"), 2);
    EXPECT_EQ(pr.SetOutArgv("x"), 0);
    EXPECT_EQ(pr.GetInArgv(), pr.m_ParameterIn.GetArgv());
    EXPECT_EQ(pr.GetOutArgv(), pr.m_ParameterOut.GetArgv());
}

TEST(ProjectionPipeline, SetEarchSetsTheObjectAndBothRecords)
{
    CProjection pr;
    pr.SetEarch(1, 0);
    int east = -9, north = -9;
    pr.GetEarch(east, north);
    EXPECT_EQ(east, 1);
    EXPECT_EQ(north, 0);
    for (CProjectionParameter* side : {&pr.m_ParameterIn, &pr.m_ParameterOut}) {
        const std::string argv = side->GetArgv().str();
        ASSERT_GE(argv.size(), 4u);
        EXPECT_EQ(argv.substr(argv.size() - 4), " 0,1");
    }
    pr.SetDecimalDigits(-3);  // stored unchecked
    EXPECT_EQ(pr.m_nDecimalDigits, -3);
}

TEST(ProjectionPipeline, BasesCopyOneSideToTheOther)
{
    CProjection pr;
    pr.m_ParameterOut.m_strEllipsoid = "WGS-84";
    pr.m_ParameterOut.m_nProjectionType = 1;
    pr.m_ParameterOut.m_nZone = 50;
    pr.m_GaussIn.Initial(6378245, 1 / 298.3);
    EXPECT_EQ(pr.SetInBasesOut(2, 2), 1);
    EXPECT_EQ(pr.m_ParameterIn.m_strEllipsoid, CString("WGS-84"));
    EXPECT_EQ(pr.m_ParameterIn.m_nProjectionType, 1);
    EXPECT_EQ(pr.m_ParameterIn.m_nZone, 50);
    EXPECT_EQ(pr.m_ParameterIn.m_nAxisOrder, 2);
    EXPECT_EQ(pr.m_ParameterIn.m_nUnit, 2);
    EXPECT_EQ(pr.m_ParameterOut.m_nUnit, 1);
    EXPECT_EQ(pr.m_GaussIn.m_dSemiMajor, 6378245);  // kernels wait for Initial

    pr.m_ParameterIn.m_nZone = 20;
    EXPECT_EQ(pr.SetOutBasesIn(0, 3), 1);
    EXPECT_EQ(pr.m_ParameterOut.m_nZone, 20);
    EXPECT_EQ(pr.m_ParameterOut.m_nAxisOrder, 0);
    EXPECT_EQ(pr.m_ParameterOut.m_nUnit, 3);
}

TEST(ProjectionPipeline, InitialFromTheParameterFile)
{
    {  // An empty path or name loads nothing.
        CProjection pr;
        pr.m_ParameterIn.m_strEllipsoid = "China-1954";
        pr.m_ParameterOut.m_strEllipsoid = "WGS-84";
        EXPECT_EQ(pr.Initial(""), 0);
        EXPECT_EQ(pr.m_GaussIn.m_dSemiMajor, 6378137);
        pr.m_ParameterOut.m_strEllipsoid = "";
        EXPECT_EQ(pr.Initial(kFile.c_str()), 0);
        EXPECT_EQ(pr.m_GaussIn.m_dSemiMajor, 6378137);
    }
    {  // Two names: both shapes, and the line between them in the input kernel only.
        CProjection pr;
        pr.m_ParameterIn.m_strEllipsoid = "China-1954";
        pr.m_ParameterOut.m_strEllipsoid = "WGS-84";
        EXPECT_EQ(pr.Initial(kFile.c_str()), 1);
        EXPECT_EQ(pr.m_GaussIn.m_dSemiMajor, 6378245);
        EXPECT_DOUBLE_EQ(pr.m_GaussIn.m_dFlattening, 1 / 298.3);
        EXPECT_EQ(pr.m_GaussOut.m_dSemiMajor, 6378137);
        EXPECT_DOUBLE_EQ(pr.m_GaussOut.m_dFlattening, 1 / 298.257223563);
        EXPECT_EQ(pr.m_GaussIn.m_Conversion.m_nType, 1);
        EXPECT_EQ(pr.m_GaussIn.m_Conversion.m_dParameter[1], -248);
        EXPECT_EQ(pr.m_GaussOut.m_Conversion.m_nType, 0);
    }
    {  // Equal names: the input kernel's record keeps what it held.
        CProjection pr;
        pr.m_ParameterIn.m_strEllipsoid = "WGS-72";
        pr.m_ParameterOut.m_strEllipsoid = "WGS-72";
        pr.m_GaussIn.m_Conversion.m_nType = 4;
        EXPECT_EQ(pr.Initial(kFile.c_str()), 1);
        EXPECT_EQ(pr.m_GaussIn.m_Conversion.m_nType, 4);
        EXPECT_EQ(pr.m_GaussIn.m_dSemiMajor, 6378135);
    }
    {  // A pair without a line: type 6 with zeros.
        CProjection pr;
        pr.m_ParameterIn.m_strEllipsoid = "WGS-72";
        pr.m_ParameterOut.m_strEllipsoid = "China-1954";
        EXPECT_EQ(pr.Initial(kFile.c_str()), 1);
        EXPECT_EQ(pr.m_GaussIn.m_Conversion.m_nType, 6);
    }
    {  // A Mercator input side: 0, but the output side is loaded.
        CProjection pr;
        pr.m_ParameterIn.m_strEllipsoid = "China-1954";
        pr.m_ParameterIn.m_nProjectionType = 3;
        pr.m_ParameterOut.m_strEllipsoid = "WGS-72";
        EXPECT_EQ(pr.Initial(kFile.c_str()), 0);
        EXPECT_EQ(pr.m_GaussIn.m_dSemiMajor, 6378137);
        EXPECT_EQ(pr.m_GaussOut.m_dSemiMajor, 6378135);
    }
    {  // Lambert sides: their Lambert kernels, with the cone of their parallels.
        CProjection pr;
        for (CProjectionParameter* side : {&pr.m_ParameterIn, &pr.m_ParameterOut}) {
            side->m_nProjectionType = 2;
            side->m_dStandardParallel1 = 25;
            side->m_dStandardParallel2 = 47;
            side->m_dOriginLatitude = 10;
        }
        pr.m_ParameterIn.m_strEllipsoid = "China-1954";
        pr.m_ParameterOut.m_strEllipsoid = "WGS-84";
        EXPECT_EQ(pr.Initial(kFile.c_str()), 1);
        CProjectionLambert expected;
        expected.Initial(6378137, 1 / 298.257223563);
        expected.Create(25 / kRho, 47 / kRho, 10 / kRho);
        EXPECT_EQ(pr.m_LambertOut.m_dConeConstant, expected.m_dConeConstant);
        EXPECT_EQ(pr.m_LambertOut.m_dOriginRadius, expected.m_dOriginRadius);
        EXPECT_GT(pr.m_LambertIn.m_dConeConstant, 0.0);
        EXPECT_EQ(pr.m_LambertIn.m_Conversion.m_nType, 1);
        EXPECT_EQ(pr.m_GaussIn.m_Conversion.m_nType, 0);
    }
}

TEST(ProjectionPipeline, InitialWithOneShape)
{
    CProjection pr;
    pr.m_ParameterOut.m_nProjectionType = 2;
    pr.m_ParameterOut.m_dStandardParallel1 = 25;
    pr.m_ParameterOut.m_dStandardParallel2 = 47;
    pr.m_GaussIn.m_Conversion.m_nType = 2;
    EXPECT_EQ(pr.Initial(6378135, 1 / 298.26), 1);
    EXPECT_EQ(pr.m_GaussIn.m_dSemiMajor, 6378135);
    EXPECT_EQ(pr.m_LambertOut.m_dSemiMajor, 6378135);
    EXPECT_GT(pr.m_LambertOut.m_dConeConstant, 0.0);
    EXPECT_EQ(pr.m_GaussIn.m_Conversion.m_nType, 2);  // no datum parameters change

    pr.m_ParameterIn.m_nProjectionType = 4;
    EXPECT_EQ(pr.Initial(6378245, 1 / 298.3), 0);
    EXPECT_EQ(pr.m_GaussIn.m_dSemiMajor, 6378135);
    EXPECT_EQ(pr.m_LambertOut.m_dSemiMajor, 6378245);
}

}  // namespace

// The datum step runs exactly when the two ellipsoid names differ, letter case counting:
// names of every length up to beyond the short-text comparison, equal as separate
// copies, or apart in one character at the start, the middle or the end, in letter case
// only, or by one more character.
TEST(ProjectionPipeline, DatumStepRunsWhenTheNamesDiffer)
{
    auto convert = [](const std::string& in, const std::string& out) {
        CProjection pr;
        Geodetic(pr.m_ParameterIn, in.c_str(), 2, 2);
        Geodetic(pr.m_ParameterOut, out.c_str(), 1, 2);
        pr.m_ParameterOut.m_nZone = 20;
        pr.m_GaussIn.Initial(6378245, 1 / 298.3);
        pr.m_GaussIn.m_Conversion.m_nType = 1;
        pr.m_GaussIn.m_Conversion.m_dParameter[0] = 100;
        double p[3] = {30, 120, 0};
        pr.Exchange(p, 2);
        return p[0];
    };
    const double unshifted = convert("x", "x");
    for (std::size_t n = 1; n <= 24; ++n) {
        std::string name;
        for (std::size_t i = 0; i < n; ++i) name += static_cast<char>('a' + i % 26);
        EXPECT_EQ(convert(name, std::string(name)), unshifted) << n;
        for (std::size_t at : {std::size_t{0}, n / 2, n - 1}) {
            std::string other = name;
            other[at] = '#';
            EXPECT_NE(convert(name, other), unshifted) << n << " at " << at;
            other = name;
            other[at] = static_cast<char>(other[at] - 'a' + 'A');
            EXPECT_NE(convert(name, other), unshifted) << n << " case at " << at;
        }
        EXPECT_NE(convert(name, name + "a"), unshifted) << n;
    }
    EXPECT_NE(convert("", "a"), unshifted);
}

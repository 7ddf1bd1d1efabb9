// SPDX-License-Identifier: MIT
// CArgvExplanation says what the conversion does: for each explained side a point on
// its explained central meridian (and one east of it) goes through the point pipeline,
// and the explained false easting, zone prefix, false northing, scale and meridian must
// be what comes out. Lambert and custom-meridian sides included.
#include <geoconv/projection/ArgvExplanation.h>

#include <geoconv/geodesy/ProjectionGaussKruger.h>
#include <geoconv/geodesy/ProjectionTransverseMercator.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/textutil/AngleFormat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kRho = 57.29577951308232;
constexpr double kA = 6378137.0;
constexpr double kF = 1 / 298.257223563;
constexpr double kLatitude = 30.0;  // degrees, of the probe points (south: -30)

bool Contains(const CString& text, const std::string& part) { return text.str().find(part) != std::string::npos; }

std::string Num(double v)
{
    char text[kNumberTextCapacity];
    dfFloatToString(text, v, 8);
    return text;
}

// North X and east Y in metres of a converted plane tuple of side.
void Plane(const CProjectionParameter& side, const double* p, double& X, double& Y)
{
    const bool eastFirst = side.m_nAxisOrder == 0 || side.m_nAxisOrder == 1;
    const double scale = side.m_nUnit == 3 ? 1000.0 : 1.0;
    X = p[eastFirst ? 1 : 0] * scale;
    Y = p[eastFirst ? 0 : 1] * scale;
}

// Latitude B and longitude L (degrees) converted to the plane side argv.
void Convert(const std::string& argv, double B, double L, double& X, double& Y)
{
    CProjection projection;
    projection.SetOutArgv(CString(argv));
    const std::string name = projection.m_ParameterOut.m_strEllipsoid.str();
    projection.SetInArgv(CString(name + " Gauss 6,-1,0,2 2,2 0,0"));
    projection.SetEarch(projection.m_ParameterOut.m_nEarchY, projection.m_ParameterOut.m_nEarchX);
    projection.Initial(kA, kF);
    double p[3] = {B, L, 0};
    projection.Exchange(p, 2);
    Plane(projection.m_ParameterOut, p, X, Y);
}

TEST(ArgvExplanation, ExplainedNumbersAreWhatTheConversionProduces)
{
    const char* sides[] = {
        "WGS-84 UTM 6,50,0,2 1,1 0,0",            // prefix 50000000, scale 0.9996
        "WGS-84 UTM 6,50,0,6 2,1 0,0",            // and the southern false northing
        "Krasovsky Gauss 6,0,1173000,3 1,1 0,0",  // custom meridian: the prefix bit is not applied
        "WGS-84 Gauss 3,39,0,0 2,3 0,0",          // 3-degree zone, kilometres, no prefix
        "WGS-84 Gauss 6,20,0,2 1,1 1,1",          // both rules mirrored, with the prefix
        "WGS-84 Gauss 6,20,0,2 1,1 0,2",          // east rule 2: no false easting, no prefix
        "WGS-84 UTM 6,18,0,2 1,1 0,0",            // west of Greenwich: meridian 285 = -75
        "WGS-84 Gauss 6,-1,1173000,1 1,1 0,0",    // custom meridian with an automatic zone
        "WGS-84 Lambert 105,25,47,0 1,1 0,0",     // no false easting, no rules
        "WGS-84 Lambert 105,25,47,30 2,1 1,1",    // rules given but not applied
        "WGS-84 UTM 6,50,0,14 2,1 0,0",           // the accurate kernel (flag bit 3), south, prefix
        "WGS-84 Gauss 6,20,0,10 1,1 1,1",         // the accurate kernel, both rules mirrored
    };
    for (const char* argv : sides) {
        SCOPED_TRACE(argv);
        CProjectionParameter side;
        side.SetArgv(CString(argv));
        CArgvExplanation::Numbers n;
        ASSERT_TRUE(CArgvExplanation::PlaneNumbers(side, n));
        const CString rules = CArgvExplanation::Explain(side, CArgvExplanation::kRules);

        if (n.lambert) {
            const CString cone = CArgvExplanation::Explain(side, CArgvExplanation::kCone);
            EXPECT_TRUE(Contains(cone, "central meridian " + Num(n.centralMeridian) + ","));
            EXPECT_TRUE(Contains(cone, "latitude of origin " + Num(n.originLatitude) + " degrees"));
            EXPECT_TRUE(Contains(cone, "no false easting or northing"));
            EXPECT_TRUE(Contains(rules, "not applied to a Lambert side"));
            double X = 1, Y = 1;
            Convert(argv, n.originLatitude, n.centralMeridian, X, Y);
            EXPECT_NEAR(X, 0, 1e-6);
            EXPECT_NEAR(Y, 0, 1e-6);
            Convert(argv, n.originLatitude + 2, n.centralMeridian, X, Y);
            EXPECT_GT(X, 200000);
            EXPECT_NEAR(Y, 0, 1e-6);
            Convert(argv, n.originLatitude, n.centralMeridian + 1, X, Y);
            EXPECT_GT(Y, 50000);  // east is positive, whatever the rules say
            continue;
        }

        // The texts name the numbers.
        const CString zone = CArgvExplanation::Explain(side, CArgvExplanation::kZone);
        EXPECT_TRUE(Contains(zone, "central meridian " + Num(n.centralMeridian) + " degrees")) << zone.str();
        EXPECT_TRUE(
            Contains(CArgvExplanation::Explain(side, CArgvExplanation::kProjection), "scale factor " + Num(n.scale)));
        EXPECT_EQ(Contains(rules, "+ 500000") || Contains(rules, "500000 -"), n.falseEasting == 500000) << rules.str();
        EXPECT_EQ(Contains(rules, "zone x 1000000 = " + Num(n.zonePrefix)), n.zonePrefix != 0) << rules.str();
        EXPECT_EQ(Contains(rules, "x + 10000000"), n.falseNorthing != 0) << rules.str();
        EXPECT_EQ(Contains(rules, "10000000 -"), n.northRule == 1) << rules.str();

        // On the meridian: y = 0, x the scaled kernel northing (the side's kernel: the
        // accurate transverse Mercator with flag bit 3, as the flags row says).
        const bool accurate = (side.m_nFlags & CProjectionParameter::flagAccurate) != 0;
        EXPECT_EQ(Contains(CArgvExplanation::Explain(side, CArgvExplanation::kFlags), "flag bit 3"), accurate);
        const CProjectionGaussKruger series(kA, kF);
        const CProjectionTransverseMercator exact(kA, kF);
        const auto kernelXY = [&](double& x, double& y) {
            if (accurate)
                exact.Forward(x, y);
            else
                series.GaussXY(x, y);
        };
        const double B = n.falseNorthing != 0 ? -kLatitude : kLatitude;
        double x = B / kRho, y = 0;
        kernelXY(x, y);
        const double north = n.scale * x + n.falseNorthing;
        const double expectedX = n.northRule == 1 ? 10000000 - north : north;
        const double expectedY = n.falseEasting + n.zonePrefix;
        double X = 0, Y = 0;
        Convert(argv, B, n.centralMeridian > 180 ? n.centralMeridian - 360 : n.centralMeridian, X, Y);
        EXPECT_NEAR(X, expectedX, 1e-6);
        EXPECT_NEAR(Y, expectedY, 1e-6);

        // Half a degree east: the kernel's scaled easting, added or (rule 1) taken off.
        double xe = B / kRho, ye = 0.5 / kRho;
        kernelXY(xe, ye);
        Convert(argv, B, n.centralMeridian + 0.5, X, Y);
        const double east = n.scale * ye;
        EXPECT_NEAR(Y, n.eastRule == 1 ? expectedY - east : expectedY + east, 1e-6);
    }
}

// B and L (degrees) of the plane tuple X, Y (metres) of the side argv.
void ConvertBack(const std::string& argv, double X, double Y, double& B, double& L)
{
    CProjection projection;
    projection.SetInArgv(CString(argv));
    const std::string name = projection.m_ParameterIn.m_strEllipsoid.str();
    projection.SetOutArgv(CString(name + " Gauss 6,-1,0,2 2,2 0,0"));
    projection.SetEarch(projection.m_ParameterIn.m_nEarchY, projection.m_ParameterIn.m_nEarchX);
    projection.Initial(kA, kF);
    double p[3] = {X, Y, 0};  // north first (axis order 2)
    projection.Exchange(p, 2);
    B = p[0];
    L = p[1];
}

// Regression: a side of a width without zone meridians was explained as carrying the
// zone prefix (flags row) and as Y = y + 500000 (rules row), while the stages add the
// side's zone number in front all the same. Both rows now read the stages' prefix rule,
// which for an automatic zone of such a width differs between input (the zone is read
// from the prefix and taken off) and output (no number forms, no prefix is written).
TEST(ArgvExplanation, ZonePrefixExplainedIsTheOneTheStagesAddAndTakeOff)
{
    const struct {
        const char* argv;
        double L0;          // degrees: the meridian the stages take
        double outY;        // east value written on L0
        double inY;         // an east value read back as L0
        const char* flags;  // the flags row
        const char* east;   // the east part of the rules row
    } cases[] = {
        {"WGS-84 Gauss 5,7,0,2 2,1 0,0", 0, 7500000, 7500000, "2: zone number x 1000000 in front of the east value",
         "east Y = y + 500000 + zone x 1000000 = 7000000 (false easting and zone prefix);"},
        {"WGS-84 Gauss 5,7,0,2 2,1 0,1", 0, 7500000, 7500000, "2: zone number x 1000000 in front of the east value",
         "east Y = 500000 - y + zone x 1000000 = 7000000 (mirrored, with false easting and zone prefix);"},
        {"WGS-84 Gauss 5,-1,0,2 2,1 0,0", 0, 500000, 3500000,
         "2: zone number x 1000000 in front of the east value on input only (read from it); an automatic zone of"
         " this width forms no zone number, so output carries no prefix",
         "east as input Y = y + 500000 + zone x 1000000 (false easting and zone prefix), as output Y = y + 500000"
         " (false easting);"},
        {"WGS-84 Gauss 5,7,0,0 2,1 0,0", 0, 500000, 500000, "0: no zone prefix",
         "east Y = y + 500000 (false easting);"},
        {"WGS-84 Gauss 5,7,0,2 2,1 0,2", 0, 0, 0, "2: the zone prefix (bit 1) is not applied with east rule 2",
         "east Y = y (no false easting, no zone prefix);"},
        {"WGS-84 Gauss 6,-1,0,2 2,1 0,0", 117, 20500000, 20500000,
         "2: zone number x 1000000 in front of the east value",
         "east Y = y + 500000 + zone x 1000000 (false easting and zone prefix);"},
        {"WGS-84 UTM 3,-1,0,2 2,1 0,0", 117, 99500000, 99500000, "2: zone number x 1000000 in front of the east value",
         "east Y = y + 500000 + zone x 1000000 (false easting and zone prefix);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv);
        CProjectionParameter side;
        side.SetArgv(CString(c.argv));
        EXPECT_EQ(CArgvExplanation::Explain(side, CArgvExplanation::kFlags).str(), c.flags);
        const CString rules = CArgvExplanation::Explain(side, CArgvExplanation::kRules);
        EXPECT_TRUE(Contains(rules, c.east)) << rules.str();

        double X = 0, Y = 0;
        Convert(c.argv, kLatitude, c.L0, X, Y);
        EXPECT_NEAR(Y, c.outY, 1e-6);
        double B = 0, L = 0;
        ConvertBack(c.argv, X, c.inY, B, L);
        EXPECT_NEAR(B, kLatitude, 1e-7);  // the footpoint's tolerance, 1e-10 rad
        EXPECT_NEAR(L, c.L0, 1e-7);
    }
}

TEST(ArgvExplanation, SidesWithoutFixedNumbersAndTheirTexts)
{
    CProjectionParameter automatic;
    automatic.SetArgv(CString("WGS-84 UTM 6,-1,0,2 1,1 0,0"));
    CArgvExplanation::Numbers n;
    EXPECT_FALSE(CArgvExplanation::PlaneNumbers(automatic, n));
    EXPECT_TRUE(Contains(CArgvExplanation::Explain(automatic, CArgvExplanation::kZone), "zone automatic"));

    CProjectionParameter geodetic;
    geodetic.SetArgv(CString("WGS-84 UTM 6,33,0,2 2,2 0,0"));
    EXPECT_FALSE(CArgvExplanation::PlaneNumbers(geodetic, n));
    EXPECT_TRUE(Contains(CArgvExplanation::Explain(geodetic, CArgvExplanation::kRules), "for plane values only"));

    CProjectionParameter custom;
    custom.SetArgv(CString("Krasovsky Gauss 6,0,1173000,3 1,1 0,0"));
    EXPECT_EQ(CArgvExplanation::Explain(custom, CArgvExplanation::kFlags).str(),
              "3: custom central meridian; the zone prefix (bit 1) is not applied with a custom central meridian");
    EXPECT_EQ(CArgvExplanation::Explain(custom, CArgvExplanation::kCone).str(), "");
}

TEST(ArgvExplanation, DefaultsOfShortArgumentStrings)
{
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"WGS-84 UTM 6,33,0,2 1,1 0,0", ""},
        {"WGS-84 UTM 6,33,0,2 1,1", ""},
        {"WGS-84 UTM 6,33", "takes defaults: the zone token gives no flags: the zone prefix (flags 2); no axis,unit"
                            " token: east value first, kilometres (1,3)"},
        {"WGS-84 UTM 6,33 2,1", "takes defaults: the zone token gives no flags: the zone prefix (flags 2)"},
        {"WGS-84 UTM 6,33,1173000 2,1",
         "takes defaults: the zone token gives no flags: flag bit 0 (custom central meridian) added to flags 2"},
        {"WGS-84 UTM", "takes defaults: no zone token: 6-degree zones, zone automatic, the zone prefix (flags 2); no"
                       " axis,unit token: east value first, metres (1,1)"},
        {"WGS-84 Lambert 105,25 1,1", "takes defaults: the cone token gives 2 of 4 numbers: the rest 0"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(CArgvExplanation::Defaults(CString(c.first)).str(), c.second) << c.first;
}

// The whole explanation of a side, as the tool's argv command prints it: the argument
// string read back, then the table, the ellipsoid's numbers from the parameter file
// (or that it is not there), a refused side's reason, and the notes apart.
TEST(ArgvExplanation, WholeTextOfASideAndItsNotes)
{
    const CString file(GEOCONV_TEST_DATA "/projection_datum.ini");
    EXPECT_EQ(CArgvExplanation::Text(CString("54 UTM 6,50,0,6 2,3 1,1"), file, CString("the file")).str(),
              "China-1954 UTM 6,50,0,6 2,3 1,1\n"
              "  ellipsoid   China-1954 (written '54'): a = 6378245 m, 1/f = 298.3 (the file)\n"
              "  projection  UTM: Gauss-Krueger (transverse Mercator), scale factor 0.9996 on the central meridian\n"
              "  zone        6-degree zones, zone 50: central meridian 117 degrees\n"
              "  flags       6: zone number x 1000000 in front of the east value; southern hemisphere: 10000000"
              " added to the north value (false northing)\n"
              "  axis,unit   2,3: north value first (X,Y or B,L); kilometres, plane coordinates\n"
              "  rules       1,1: north X = 10000000 - (x + 10000000) (mirrored); east Y = 500000 - y + zone x"
              " 1000000 = 50000000 (mirrored, with false easting and zone prefix); x, y: the Gauss-Krueger northing"
              " and easting from the central meridian times 0.9996\n");
    const std::string refused = CArgvExplanation::Text(CString("Bessel Gauss 6,-1,0,0 1,1 0,0"), file,
                                                       CString("the file"), CString(" (see 'geoconv ini list')"))
                                    .str();
    EXPECT_NE(refused.find("\n  ellipsoid   Bessel: not in the file (see 'geoconv ini list')\n"), std::string::npos)
        << refused;
    EXPECT_NE(refused.find("\n  refused     as --from: an automatic zone on the input side"), std::string::npos)
        << refused;
    EXPECT_EQ(CArgvExplanation::Notes(CString("WGS-84 UTM 6,50,0,2 1,1 0,0")).str(), "");
    EXPECT_EQ(CArgvExplanation::Notes(CString("WGS-84 UTM 6,50 2,1")).str(),
              "'WGS-84 UTM 6,50 2,1' takes defaults: the zone token gives no flags: the zone prefix (flags 2)\n");
    EXPECT_EQ(CArgvExplanation::Notes(CString("WGS-84 Mercator 0 1,1")).str(),
              "a Mercator description has no parameter token, so the third token was skipped and the fourth read as"
              " axis,unit\n");
}

}  // namespace

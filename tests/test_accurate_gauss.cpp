// SPDX-License-Identifier: MIT
// Gauss and UTM sides with flag bit 3 (CProjectionParameter::flagAccurate): the accurate
// transverse Mercator in place of the Gauss-Krueger series within the same plane rules
// (zone, prefix, false easting, southern false northing, scale, axis order, unit, north
// and east rules), the bit through the argument string and the archive, the accurate
// kernel of the ellipsoid the side's Gauss-Krueger kernel holds at the call, and the
// side checks of its reach. Against the exact projection: tests/oracle_accurate_gauss.cpp.
#include <geoconv/platform/Archive.h>
#include <geoconv/platform/File.h>
#include <geoconv/projection/ArgvExplanation.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/projection/SideCheck.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kKrasovskyA = 6378245.0;
constexpr double kKrasovskyF = 1 / 298.3;
constexpr double kWgs84A = 6378137.0;
constexpr double kWgs84F = 1 / 298.257223563;

CProjection Make(const char* in, const char* out, int eastRule = 0, int northRule = 0, double a = kKrasovskyA,
                 double f = kKrasovskyF)
{
    CProjection p;
    EXPECT_NE(p.SetArgv(in, out), 0) << in << " -> " << out;
    p.SetEarch(eastRule, northRule);
    p.Initial(a, f);
    return p;
}

void Convert(CProjection& p, double& first, double& second)
{
    double v[3] = {first, second, 0};
    p.Exchange(v, 2);
    first = v[0];
    second = v[1];
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A side on the Gauss-Krueger series and the same side with flag bit 3, given as the
// geodetic side (north first, degrees) and the plane side of each, with the rules.
struct RuleCase {
    const char* what;
    const char* geodetic;
    const char* legacy;
    const char* accurate;
    int eastRule, northRule;
    double L0;  // the side's central meridian, degrees
};

// clang-format off
const RuleCase kRuleCases[] = {
    {"Gauss zone 20 with prefix", "A Gauss 6,20,0,2 2,2", "A Gauss 6,20,0,2 2,1", "A Gauss 6,20,0,10 2,1", 0, 0, 117},
    {"Gauss automatic with prefix, east first", "A Gauss 6,-1,0,2 2,2", "A Gauss 6,-1,0,2 1,1",
     "A Gauss 6,-1,0,10 1,1", 0, 0, 117},
    {"3-degree Gauss automatic, kilometres", "A Gauss 3,-1,0,2 2,2", "A Gauss 3,-1,0,2 2,3", "A Gauss 3,-1,0,10 2,3",
     0, 0, 117},
    {"UTM zone 50, no prefix", "A UTM 6,50,0,0 2,2", "A UTM 6,50,0,0 2,1", "A UTM 6,50,0,8 2,1", 0, 0, 117},
    {"UTM automatic south with prefix", "A UTM 6,-1,0,6 2,2", "A UTM 6,-1,0,6 2,1", "A UTM 6,-1,0,14 2,1", 0, 0,
     117},
    {"UTM zone 50, mirror rules", "A UTM 6,50,0,2 2,2", "A UTM 6,50,0,2 2,1", "A UTM 6,50,0,10 2,1", 1, 1, 117},
    {"UTM zone 50, plain rules", "A UTM 6,50,0,2 2,2", "A UTM 6,50,0,2 2,1", "A UTM 6,50,0,10 2,1", 2, 2, 117},
    {"Gauss custom meridian, south, mirror", "A Gauss 6,-1,1173000,5 2,2", "A Gauss 6,-1,1173000,5 1,3",
     "A Gauss 6,-1,1173000,13 1,3", 1, 0, 117.5},
    {"Gauss zone 48 west of Greenwich", "A Gauss 6,48,0,2 2,2", "A Gauss 6,48,0,2 2,1", "A Gauss 6,48,0,10 2,1", 0, 0,
     -75},
};
// clang-format on

// Near the meridian the two kernels agree to the Gauss-Krueger series' own error there
// (its meridian arc to e^8 and its footpoint tolerance of 1e-10 rad; measured: 34 um and
// 2.3e-9 degrees within 0.6 degrees of the meridian, over latitudes -60 to 60), so any
// rule taken otherwise around the accurate kernel (a prefix, a false easting or northing,
// a mirror, a scale, a unit or the axis order) shows as metres to kilometres, far beyond
// the bounds of 0.1 mm and 1e-8 degrees.
TEST(AccurateGauss, SidesKeepThePlaneRulesOfTheirGaussKruegerSide)
{
    constexpr double kPlaneBound = 1e-4;  // metres
    constexpr double kAngleBound = 1e-8;  // degrees
    double worstPlane = 0, worstAngle = 0;
    for (const RuleCase& c : kRuleCases) {
        CProjection legacyOut = Make(c.geodetic, c.legacy, c.eastRule, c.northRule);
        CProjection accurateOut = Make(c.geodetic, c.accurate, c.eastRule, c.northRule);
        CProjection legacyIn = Make(c.legacy, c.geodetic, c.eastRule, c.northRule);
        CProjection accurateIn = Make(c.accurate, c.geodetic, c.eastRule, c.northRule);
        const double unit = std::strstr(c.legacy, " 2,3") != nullptr ? 1000.0 : 1.0;  // kilometres
        for (double B = -60; B <= 60; B += 7.5) {
            for (double l = -0.6; l <= 0.6; l += 0.15) {
                double X1 = B, Y1 = c.L0 + l, X2 = B, Y2 = c.L0 + l;
                Convert(legacyOut, X1, Y1);
                Convert(accurateOut, X2, Y2);
                const double d = std::max(std::fabs(X1 - X2), std::fabs(Y1 - Y2)) * unit;
                worstPlane = std::max(worstPlane, d);
                EXPECT_LE(d, kPlaneBound) << c.what << " at " << B << ", " << c.L0 + l;
                // Back from the accurate side's plane values on both sides: the accurate
                // side returns to the point, the Gauss-Krueger side to within its error.
                double B1 = X2, L1 = Y2, B2 = X2, L2 = Y2;
                Convert(legacyIn, B1, L1);
                Convert(accurateIn, B2, L2);
                EXPECT_NEAR(B2, B, 1e-11) << c.what;
                EXPECT_NEAR(L2, c.L0 + l, 1e-11) << c.what;
                const double a = std::max(std::fabs(B1 - B2), std::fabs(L1 - L2));
                worstAngle = std::max(worstAngle, a);
                EXPECT_LE(a, kAngleBound) << c.what << " at " << B << ", " << c.L0 + l;
            }
        }
    }
    std::printf("accurate against Gauss-Krueger sides near the meridian: %.3g m, %.3g degrees\n", worstPlane,
                worstAngle);
}

// Without the bit nothing of a side looks at the accurate kernel: its results are those
// of the Gauss-Krueger series to the bit, also where the two kernels differ by
// centimetres, and they differ from the accurate side's there.
TEST(AccurateGauss, OnlyTheBitChoosesTheAccurateKernel)
{
    CProjection legacy = Make("A Gauss 6,20,0,2 2,2", "A Gauss 6,20,0,2 2,1");
    CProjection accurate = Make("A Gauss 6,20,0,2 2,2", "A Gauss 6,20,0,10 2,1");
    double X = 30, Y = 125;  // 8 degrees east of 117
    Convert(legacy, X, Y);
    double Xa = 30, Ya = 125;
    Convert(accurate, Xa, Ya);
    EXPECT_GT(std::hypot(X - Xa, Y - Ya), 0.01);
    // The Gauss-Krueger kernel of the side itself, at B and L - L0 in radians as the
    // stages form them.
    constexpr double kRho = 57.29577951308232;
    double B = 30 / kRho, l = 125 / kRho - 117 / kRho;
    legacy.m_GaussOut.GaussXY(B, l);
    EXPECT_TRUE(SameBits(X, B));
    EXPECT_TRUE(SameBits(Y, 20500000 + l));
    // And the accurate kernel of the other.
    double phi = 30 / kRho, lambda = 125 / kRho - 117 / kRho;
    CProjectionTransverseMercator(kKrasovskyA, kKrasovskyF).Forward(phi, lambda);
    EXPECT_TRUE(SameBits(Xa, phi));
    EXPECT_TRUE(SameBits(Ya, 20500000 + lambda));
}

// The bit reads from and prints into the argument string, and the archive keeps it (an
// older reader keeps it too: it stores and prints every bit of the flags).
TEST(AccurateGauss, TheBitTravelsThroughTheArgumentStringAndTheArchive)
{
    CProjectionParameter side;
    ASSERT_EQ(side.SetArgv("WGS-84 UTM 6,50,0,10 2,1 0,0"), 5);
    EXPECT_EQ(side.m_nFlags, CProjectionParameter::flagWithZone | CProjectionParameter::flagAccurate);
    EXPECT_EQ(side.IsAccurate(), 1);
    EXPECT_EQ(std::string(side.GetArgv()), "WGS-84 UTM 6,50,0,10 2,1 0,0");
    side.EnableAccurate(0);
    EXPECT_EQ(std::string(side.GetArgv()), "WGS-84 UTM 6,50,0,2 2,1 0,0");
    side.EnableAccurate(1);
    EXPECT_EQ(side.IsAccurate(), 1);
    EXPECT_EQ(std::string(side.GetArgv()), "WGS-84 UTM 6,50,0,10 2,1 0,0");

    CProjection stored = Make("WGS-84 Gauss 6,-1,0,2 2,2", "WGS-84 UTM 6,50,0,10 2,1 0,0", 0, 0, kWgs84A, kWgs84F);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        stored.Serialize(ar, 2010);
    }
    const std::vector<BYTE> data = file.GetData();
    CProjection loaded;
    {
        CMemFile in(data.data(), static_cast<UINT>(data.size()));
        CArchive ar(&in, CArchive::load);
        loaded.Serialize(ar, 2010);
    }
    EXPECT_EQ(std::string(loaded.GetOutArgv()), "WGS-84 UTM 6,50,0,10 2,1 0,0");
    loaded.Initial(kWgs84A, kWgs84F);
    double X1 = 30, Y1 = 125, X2 = 30, Y2 = 125;
    Convert(stored, X1, Y1);
    Convert(loaded, X2, Y2);
    EXPECT_TRUE(SameBits(X1, X2) && SameBits(Y1, Y2));
}

// The accurate kernel is the one of the ellipsoid the side's Gauss-Krueger kernel holds
// at the call: a bit set after Initial, a kernel a host loads directly, a copy and an
// assignment all convert as a conversion initialised on that ellipsoid.
TEST(AccurateGauss, TheAccurateKernelFollowsTheGaussKruegerKernelsEllipsoid)
{
    const char* geodetic = "A Gauss 6,-1,0,2 2,2";
    const char* accurate = "A UTM 6,50,0,8 2,1";
    CProjection reference = Make(geodetic, accurate, 0, 0, kWgs84A, kWgs84F);
    double X0 = 30, Y0 = 125;
    Convert(reference, X0, Y0);
    const auto same = [&](CProjection& p, const char* what) {
        double X = 30, Y = 125;
        Convert(p, X, Y);
        EXPECT_TRUE(SameBits(X, X0) && SameBits(Y, Y0)) << what << ": " << X << ", " << Y;
    };

    CProjection later = Make(geodetic, "A UTM 6,50,0,0 2,1", 0, 0, kWgs84A, kWgs84F);
    later.m_ParameterOut.EnableAccurate(1);
    same(later, "bit set after Initial");

    CProjection direct = Make(geodetic, accurate);  // Krasovsky
    direct.m_GaussOut.Initial(kWgs84A, kWgs84F);
    same(direct, "Gauss-Krueger kernel loaded directly");

    const CProjection copied(reference);
    EXPECT_TRUE(SameBits(copied.m_AccurateOut.GetEllipsoid().m_dFlattening, kWgs84F));
    CProjection copy(copied);
    same(copy, "copy");
    CProjection assigned = Make(geodetic, accurate);
    assigned = reference;
    EXPECT_TRUE(SameBits(assigned.m_AccurateOut.GetEllipsoid().m_dSemiMajor, kWgs84A));
    EXPECT_TRUE(SameBits(assigned.m_AccurateOut.GetEllipsoid().m_dFlattening, kWgs84F));
    same(assigned, "assignment");

    // Without Initial both kernels have their defaults, and agree with each other.
    CProjection fresh;
    EXPECT_TRUE(SameBits(fresh.m_AccurateIn.GetEllipsoid().m_dFlattening, fresh.m_GaussIn.m_dFlattening));
    EXPECT_TRUE(SameBits(fresh.m_AccurateOut.GetEllipsoid().m_dSemiMajor, fresh.m_GaussOut.m_dSemiMajor));
}

// The side checks: an accurate side serves points far beyond the Gauss-Krueger series'
// 9 degrees, up to where its kernel is no longer known within a millimetre of the exact
// projection; the batch check (CPointCheck) gives Point's answers.
TEST(AccurateGauss, PointChecksFollowTheAccurateKernelsReach)
{
    struct CheckCase {
        const char* what;
        const char* in;
        const char* out;
        double p[2];
        const char* reason;  // a part of the reason; "" passes
    };
    // clang-format off
    const CheckCase cases[] = {
        {"geodetic 20 degrees from an accurate zone", "WGS-84 Gauss 6,-1,0,2 2,2", "WGS-84 UTM 6,50,0,8 2,1",
         {30, 137}, ""},
        {"the same from a Gauss-Krueger zone", "WGS-84 Gauss 6,-1,0,2 2,2", "WGS-84 UTM 6,50,0,0 2,1", {30, 137},
         "beyond 9 degrees the Gauss-Krueger series"},
        {"geodetic 43 degrees at latitude 10", "WGS-84 Gauss 6,-1,0,2 2,2", "WGS-84 UTM 6,50,0,8 2,1", {10, 160}, ""},
        {"geodetic 80 degrees at latitude 10", "WGS-84 Gauss 6,-1,0,2 2,2", "WGS-84 UTM 6,50,0,8 2,1", {10, -163},
         "the point at latitude 10 lies 80 degrees from the central meridian of zone 50: there the accurate"
         " transverse Mercator (flag bit 3) is no longer within a millimetre of the exact projection"},
        {"geodetic 43 degrees at latitude 60", "WGS-84 Gauss 6,-1,0,2 2,2", "WGS-84 UTM 6,50,0,8 2,1", {60, 160}, ""},
        {"geodetic beyond 90 degrees near the pole", "WGS-84 Gauss 6,-1,0,2 2,2", "WGS-84 UTM 6,50,0,8 2,1",
         {89.5, -60}, "no longer within a millimetre"},
        {"plane 3,000 km east", "WGS-84 UTM 6,50,0,8 2,1", "WGS-84 Gauss 6,-1,0,2 2,2", {3000000, 3500000}, ""},
        {"plane 4,500 km east", "WGS-84 UTM 6,50,0,8 2,1", "WGS-84 Gauss 6,-1,0,2 2,2", {1000000, 5000000}, ""},
        {"plane 13,000 km east", "WGS-84 UTM 6,50,0,8 2,1", "WGS-84 Gauss 6,-1,0,2 2,2", {1000000, 13500000},
         "no longer within a millimetre"},
        {"plane north value beyond the pole", "WGS-84 UTM 6,50,0,8 2,1", "WGS-84 Gauss 6,-1,0,2 2,2",
         {12000000, 600000}, "lies 90 degrees from the central meridian of zone 50: there the accurate"},
        {"plane north value beyond the whole meridian", "WGS-84 UTM 6,50,0,8 2,1", "WGS-84 Gauss 6,-1,0,2 2,2",
         {43000000, 600000}, "converts back to it within a millimetre (beyond the pole)"},
        {"plane 3,000 km east to a Gauss-Krueger zone 8 degrees on", "WGS-84 UTM 6,50,0,8 2,1",
         "WGS-84 UTM 6,51,0,0 2,1", {3000000, 3500000}, "beyond 9 degrees the Gauss-Krueger series"},
        {"accurate to accurate 20 degrees apart", "WGS-84 UTM 6,50,0,8 2,1", "WGS-84 UTM 6,53,0,8 2,1",
         {3000000, 500000}, ""},
    };
    // clang-format on
    for (const CheckCase& c : cases) {
        CProjection p = Make(c.in, c.out, 0, 0, kWgs84A, kWgs84F);
        double q[2] = {c.p[0], c.p[1]};
        p.Exchange(q, 2);
        const std::string reason = CSideCheck::Point(p, c.p, q, 2).str();
        if (*c.reason == 0)
            EXPECT_EQ(reason, "") << c.what;
        else
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        const CSideCheck::CPointCheck check(p);
        EXPECT_EQ(check.Point(p, c.p, q, 2).str(), reason) << c.what;
    }
}

// geoconv argv names the bit in the flags row and the kernel in the rules row.
TEST(AccurateGauss, TheExplanationNamesTheBit)
{
    CProjectionParameter side;
    ASSERT_EQ(side.SetArgv("WGS-84 UTM 6,50,0,14 2,1 0,0"), 5);
    EXPECT_EQ(std::string(CArgvExplanation::Explain(side, CArgvExplanation::kFlags)),
              "14: zone number x 1000000 in front of the east value; southern hemisphere: 10000000 added to the"
              " north value (false northing); flag bit 3: the accurate transverse Mercator (Krueger's series to n^6,"
              " within 5 nm of the exact projection to 3,900 km) in place of the Gauss-Krueger series");
    const std::string rules = CArgvExplanation::Explain(side, CArgvExplanation::kRules).str();
    EXPECT_NE(rules.find("x, y: the accurate transverse Mercator's northing and easting"), std::string::npos) << rules;
    side.EnableAccurate(0);
    EXPECT_EQ(CArgvExplanation::Explain(side, CArgvExplanation::kFlags).str().find("flag bit 3"), std::string::npos);
}

}  // namespace

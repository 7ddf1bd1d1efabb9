// SPDX-License-Identifier: MIT
// The plane <-> geodetic stages of CProjection: zone tables, automatic zones, the zone
// prefix, false easting, north and east rules, the UTM scale factor, custom central
// meridians and the Lambert central meridian. Expected plane values are built from the
// Gauss-Krueger kernel's own x and y for the longitude difference from the expected
// central meridian, so each row checks the stage's zone and rule arithmetic alone.
#include <geoconv/projection/Projection.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kPackedDMS117 = 1170000;   // 117 degrees as a packed DMS value

// Access to the protected stages.
class StageProbe : public CProjection {
public:
    using CProjection::ExchangeBL;
    using CProjection::ExchangeCustomBL;
    using CProjection::ExchangeCustomXY;
    using CProjection::ExchangeXY;
};

struct SideSetup {
    std::int32_t type;
    std::int32_t width;
    std::int32_t zone;
    std::uint32_t flags;
};

void Describe(CProjectionParameter& side, const SideSetup& s)
{
    side.m_nProjectionType = s.type;
    side.m_dScaleFactor = s.type == 1 ? 0.9996 : 1.0;
    side.m_nZoneWidth = s.width;
    side.m_nZone = s.zone;
    side.m_nFlags = s.flags;
    side.m_dCustomCenterLongitude = kPackedDMS117;
    side.m_nUnit = 1;
}

// The kernel's x and y (default Gauss-Krueger ellipsoid) of latitude B and longitude
// difference l, in degrees.
void KernelXY(double B, double l, double& x, double& y)
{
    CProjectionGaussKruger kernel;
    x = B / kRho;
    y = l / kRho;
    kernel.GaussXY(x, y);
}

// Output stage rows. Expected: X = xOffset + xSign k x, Y = yOffset + ySign k y with x,
// y the kernel's values at the longitude difference L - L0.
struct OutputCase {
    const char* what;
    SideSetup side;
    int eastRule;
    int northRule;
    double L;   // degrees
    double L0;  // expected central meridian, degrees
    double k;
    double xOffset, xSign;
    double yOffset, ySign;
};

// clang-format off
const OutputCase kOutputCases[] = {
    {"Gauss 6 zone 20, prefix", {0, 6, 20, 2}, 0, 0, 120, 117, 1, 0, 1, 20500000, 1},
    {"Gauss 6 zone 20, no prefix", {0, 6, 20, 0}, 0, 0, 120, 117, 1, 0, 1, 500000, 1},
    {"Gauss 6 zone 20, east rule 1", {0, 6, 20, 2}, 1, 0, 120, 117, 1, 0, 1, 20500000, -1},
    {"Gauss 6 zone 20, east rule 1, no prefix", {0, 6, 20, 0}, 1, 0, 120, 117, 1, 0, 1, 500000, -1},
    {"Gauss 6 zone 20, north rule 1", {0, 6, 20, 2}, 0, 1, 120, 117, 1, 10000000, -1, 20500000, 1},
    {"Gauss 6 automatic, 121 E", {0, 6, -1, 2}, 0, 0, 121, 123, 1, 0, 1, 21500000, 1},
    {"Gauss 6 automatic, 0 E", {0, 6, -1, 2}, 0, 0, 0, 3, 1, 0, 1, 1500000, 1},
    {"Gauss 3 automatic, 121 E", {0, 3, -1, 2}, 0, 0, 121, 120, 1, 0, 1, 40500000, 1},
    {"Gauss 3 zone 39", {0, 3, 39, 2}, 0, 0, 118, 117, 1, 0, 1, 39500000, 1},
    {"UTM 6 zone 50", {1, 6, 50, 2}, 0, 0, 120, 117, 0.9996, 0, 1, 50500000, 1},
    {"UTM 6 automatic, 121 E: prefix 51", {1, 6, -1, 2}, 0, 0, 121, 123, 0.9996, 0, 1, 51500000, 1},
    {"UTM 6 zone 0 counts as automatic Gauss 0", {1, 6, 0, 2}, 0, 0, 1, -3, 0.9996, 0, 1, 30500000, 1},
    {"UTM 6 zone 10 (Gauss 40)", {1, 6, 10, 2}, 0, 0, 240, 237, 0.9996, 0, 1, 10500000, 1},
    {"UTM 3 zone 100 (Gauss 40)", {1, 3, 100, 2}, 0, 0, 121, 120, 0.9996, 0, 1, 100500000, 1},
    {"UTM 3 automatic, 121 E: prefix 100", {1, 3, -1, 2}, 0, 0, 121, 120, 0.9996, 0, 1, 100500000, 1},
    {"UTM 3 automatic, 190 E: prefix 3", {1, 3, -1, 2}, 0, 0, 190, 189, 0.9996, 0, 1, 3500000, 1},
    {"east rule 2: no false easting, no prefix", {0, 6, 20, 2}, 2, 0, 120, 117, 1, 0, 1, 0, 1},
    {"custom 117, flags 3: no prefix", {0, 6, 20, 3}, 0, 0, 120, 117, 1, 0, 1, 500000, 1},
    {"custom 117 UTM, east rule 1", {1, 6, 20, 3}, 1, 0, 120, 117, 0.9996, 0, 1, 500000, -1},
    // A width other than 6 or 3: the kernel works about the meridian 0; the prefix is the
    // side's zone when it is 0 or more, none for an automatic zone.
    {"width 5, zone 7, prefix", {0, 5, 7, 2}, 0, 0, 2, 0, 1, 0, 1, 7500000, 1},
    {"width 5, automatic: no prefix", {0, 5, -1, 2}, 0, 0, 2, 0, 1, 0, 1, 500000, 1},
    // West of Greenwich the zone is the one that holds the longitude (floor).
    {"Gauss 6 automatic, 75.5 W", {0, 6, -1, 2}, 0, 0, -75.5, -75, 1, 0, 1, -11500000, 1},
    {"Gauss 6 automatic, 0.5 W", {0, 6, -1, 2}, 0, 0, -0.5, -3, 1, 0, 1, 500000, 1},
    {"Gauss 3 automatic, 75.5 W", {0, 3, -1, 2}, 0, 0, -75.5, -75, 1, 0, 1, -24500000, 1},
    {"Gauss 3 automatic, 1.4 W", {0, 3, -1, 2}, 0, 0, -1.4, 0, 1, 0, 1, 500000, 1},
    {"UTM 6 automatic, 75.5 W: zone 18", {1, 6, -1, 2}, 0, 0, -75.5, -75, 0.9996, 0, 1, 18500000, 1},
    // Flag bit 2: the southern false northing on the scaled x, then the north rule.
    {"UTM 6 zone 50 south, prefix", {1, 6, 50, 6}, 0, 0, 120, 117, 0.9996, 10000000, 1, 50500000, 1},
    {"UTM 6 zone 33 south", {1, 6, 33, 4}, 0, 0, 18, 15, 0.9996, 10000000, 1, 500000, 1},
    {"UTM 6 automatic south, 75.5 W", {1, 6, -1, 6}, 0, 0, -75.5, -75, 0.9996, 10000000, 1, 18500000, 1},
    {"UTM south, north rule 1: 10000000 - (10000000 + x)", {1, 6, 50, 6}, 0, 1, 120, 117, 0.9996, 0, -1,
     50500000, 1},
    {"custom 117 south", {0, 6, 20, 5}, 0, 0, 120, 117, 1, 10000000, 1, 500000, 1},
};
// clang-format on

TEST(ProjectionStages, GeodeticToPlaneByZoneAndRules)
{
    for (const auto& c : kOutputCases) {
        StageProbe pr;
        Describe(pr.m_ParameterOut, c.side);
        pr.SetEarch(c.eastRule, c.northRule);
        double p[3] = {30 / kRho, c.L / kRho, 0};
        if (c.side.flags & 1)
            pr.ExchangeCustomXY(p);
        else
            pr.ExchangeXY(p);
        double x = 0, y = 0;
        KernelXY(30, c.L - c.L0, x, y);
        EXPECT_NEAR(p[0], c.xOffset + c.xSign * c.k * x, 1e-6) << c.what;
        EXPECT_NEAR(p[1], c.yOffset + c.ySign * c.k * y, 1e-6) << c.what;
    }
}

TEST(ProjectionStages, PointWestOfTheAutomaticMeridianLiesBelowItsPrefix)
{
    StageProbe pr;
    Describe(pr.m_ParameterOut, {0, 6, -1, 2});
    double p[3] = {30 / kRho, 121 / kRho, 0};
    pr.ExchangeXY(p);
    EXPECT_LT(p[1], 21500000.0);
    EXPECT_GT(p[1], 21000000.0);
}

TEST(ProjectionStages, ZoneMeridianItselfGivesTheArcAndTheFalseEasting)
{
    StageProbe pr;
    Describe(pr.m_ParameterOut, {0, 3, -1, 2});
    double p[3] = {30 / kRho, 120 / kRho, 0};
    pr.ExchangeXY(p);
    double x = 0, y = 0;
    KernelXY(30, 0, x, y);
    EXPECT_EQ(y, 0.0);
    EXPECT_DOUBLE_EQ(p[0], x);  // the meridian arc of 30 degrees
    EXPECT_EQ(p[1], 40500000.0);
    // The meridian arc by numeric integration of M from the equator (Simpson's rule).
    CProjectionGaussKruger kernel;
    const int n = 2000;
    const double h = (30 / kRho) / n;
    double arc = 0;
    for (int i = 0; i <= n; ++i) arc += (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2)) * kernel.GetM(i * h);
    EXPECT_NEAR(p[0], arc * h / 3, 1e-3);
}

// Input stage rows: the plane value of the kernel's x, y about L0 with the given
// offsets, read back to B = 30 and the longitude L.
struct InputCase {
    const char* what;
    SideSetup side;
    int eastRule;
    int northRule;
    double L0;  // meridian about which X, Y are made
    double l;   // longitude difference in X, Y
    double k;
    double xOffset, xSign;
    double yOffset, ySign;
    double L;  // expected longitude, degrees
};

// clang-format off
const InputCase kInputCases[] = {
    {"Gauss 6 automatic from prefix 20", {0, 6, -1, 2}, 0, 0, 117, 3, 1, 0, 1, 20500000, 1, 120},
    {"Gauss 6 zone 20 given", {0, 6, 20, 2}, 0, 0, 117, 3, 1, 0, 1, 20500000, 1, 120},
    {"Gauss 6 zone 20, no prefix", {0, 6, 20, 0}, 0, 0, 117, 3, 1, 0, 1, 500000, 1, 120},
    // Automatic zone without the prefix flag: the zone still comes from the east value,
    // below 1000000 zone 0, central meridian -3.
    {"Gauss 6 automatic, no prefix: zone 0", {0, 6, -1, 0}, 0, 0, 117, 3, 1, 0, 1, 500000, 1, 0},
    {"Gauss 6 east rule 1", {0, 6, -1, 2}, 1, 0, 117, 3, 1, 0, 1, 20500000, -1, 120},
    {"Gauss 6 north rule 1", {0, 6, -1, 2}, 0, 1, 117, 3, 1, 10000000, -1, 20500000, 1, 120},
    {"Gauss 3 automatic from prefix 40", {0, 3, -1, 2}, 0, 0, 120, 1, 1, 0, 1, 40500000, 1, 121},
    {"UTM 6 zone 50", {1, 6, 50, 2}, 0, 0, 117, 3, 0.9996, 0, 1, 50500000, 1, 120},
    {"UTM 6 automatic from prefix 51", {1, 6, -1, 2}, 0, 0, 123, -2, 0.9996, 0, 1, 51500000, 1, 121},
    {"UTM 3 automatic from prefix 100", {1, 3, -1, 2}, 0, 0, 120, 1, 0.9996, 0, 1, 100500000, 1, 121},
    {"east rule 2", {0, 6, 20, 2}, 2, 0, 117, 3, 1, 0, 1, 0, 1, 120},
    {"custom 117, prefix ignored", {0, 6, 20, 3}, 0, 0, 117, 3, 1, 0, 1, 500000, 1, 120},
    {"custom 117 UTM, east rule 1", {1, 6, 20, 3}, 1, 0, 117, 3, 0.9996, 0, 1, 500000, -1, 120},
    {"width 5, zone 7", {0, 5, 7, 2}, 0, 0, 0, 2, 1, 0, 1, 7500000, 1, 2},
    {"Gauss 6 automatic from prefix -12", {0, 6, -1, 2}, 0, 0, -75, -0.5, 1, 0, 1, -11500000, 1, -75.5},
    {"Gauss 3 automatic from prefix -25", {0, 3, -1, 2}, 0, 0, -75, -0.5, 1, 0, 1, -24500000, 1, -75.5},
    {"UTM 6 zone 50 south", {1, 6, 50, 6}, 0, 0, 117, 3, 0.9996, 10000000, 1, 50500000, 1, 120},
    {"UTM 6 automatic south from prefix 18", {1, 6, -1, 6}, 0, 0, -75, -0.5, 0.9996, 10000000, 1, 18500000, 1,
     -75.5},
    {"UTM south, north rule 1", {1, 6, 50, 6}, 0, 1, 117, 3, 0.9996, 0, -1, 50500000, 1, 120},
    {"custom 117 south", {0, 6, 20, 5}, 0, 0, 117, 3, 1, 10000000, 1, 500000, 1, 120},
};
// clang-format on

TEST(ProjectionStages, PlaneToGeodeticByZoneAndRules)
{
    for (const auto& c : kInputCases) {
        StageProbe pr;
        Describe(pr.m_ParameterIn, c.side);
        pr.SetEarch(c.eastRule, c.northRule);
        double x = 0, y = 0;
        KernelXY(30, c.l, x, y);
        double p[3] = {c.xOffset + c.xSign * c.k * x, c.yOffset + c.ySign * c.k * y, 0};
        if (c.side.flags & 1)
            pr.ExchangeCustomBL(p);
        else
            pr.ExchangeBL(p);
        EXPECT_NEAR(p[0] * kRho, 30, 1e-8) << c.what;
        EXPECT_NEAR(p[1] * kRho, c.L, 1e-8) << c.what;
    }
}

// Old fault: automatic zones were found by truncation toward zero, so west of Greenwich
// the zone came out one too far east and a negative zone prefix read back wrongly:
// 75.25 S 75.5 W came back as about 71.97 S 99.95 W.
TEST(ProjectionStages, AutomaticZoneWestOfGreenwichRoundTrips)
{
    const SideSetup sides[] = {{0, 6, -1, 2}, {0, 3, -1, 2}, {1, 6, -1, 2}, {1, 3, -1, 2}};
    const double points[][2] = {{-75.25, -75.5}, {30, -0.5}, {45, -179.5}, {10, -3}, {-10, -6}, {60, -1.5}};
    for (const auto& s : sides) {
        for (const auto& q : points) {
            StageProbe pr;
            Describe(pr.m_ParameterOut, s);
            Describe(pr.m_ParameterIn, s);
            double p[3] = {q[0] / kRho, q[1] / kRho, 0};
            pr.ExchangeXY(p);
            pr.ExchangeBL(p);
            const double L = std::remainder(p[1] * kRho, 360.0);  // UTM reads L + 360
            EXPECT_NEAR(p[0] * kRho, q[0], 1e-8) << s.type << " " << s.width << " " << q[0] << " " << q[1];
            EXPECT_NEAR(L, q[1], 1e-8) << s.type << " " << s.width << " " << q[0] << " " << q[1];
        }
    }
}

// From 0 east the automatic zones are those of truncation toward zero, as they always
// were: t = trunc(-L / 6) for width 6 and g = trunc((L + 1.5) / 3) for width 3.
TEST(ProjectionStages, AutomaticZoneEastOfGreenwichAsTruncation)
{
    for (int width : {6, 3}) {
        for (int i = 0; i < 3600; ++i) {
            const double L = i * 0.1;
            StageProbe pr;
            Describe(pr.m_ParameterOut, {0, width, -1, 2});
            double p[3] = {30 / kRho, L / kRho, 0};
            pr.ExchangeXY(p);
            const double Lr = L / kRho;
            const int g = width == 6 ? 1 - static_cast<int>((Lr * -kRho) / 6.0)
                                     : static_cast<int>(((Lr * kRho) + 1.5) / 3.0);
            const int L0 = width == 6 ? 6 * g - 3 : 3 * g;
            double x = 30 / kRho, y = Lr - L0 / kRho;
            CProjectionGaussKruger().GaussXY(x, y);
            ASSERT_EQ(p[1], (g * 1000000.0 + 500000) + y) << width << " " << L;
        }
    }
}

// Zone numbers beyond the 32-bit range, or from a value that is not a number, are
// defined: the nearest end of the range (or 0), and the prefix arithmetic does not wrap.
TEST(ProjectionStages, OutOfRangeZonesAreDefined)
{
    {
        StageProbe pr;
        Describe(pr.m_ParameterOut, {0, 6, 2147483647, 2});
        double p[3] = {30 / kRho, 120 / kRho, 0};
        pr.ExchangeXY(p);
        // Meaningless as a map coordinate, but finite and the same arithmetic as for any
        // zone: the longitude difference is taken within half a turn of the meridian.
        double x = 0, y = 0;
        KernelXY(30, std::remainder(120 - (6.0 * 2147483647 - 3), 360.0), x, y);
        EXPECT_TRUE(std::isfinite(p[1]));
        EXPECT_NEAR(p[1] / ((2147483647 * 1000000.0 + 500000) + y), 1, 1e-9);
    }
    const double bad[] = {1e300, -1e300, std::nan("")};
    for (double v : bad) {
        StageProbe pr;
        Describe(pr.m_ParameterIn, {0, 6, -1, 2});
        Describe(pr.m_ParameterOut, {1, 3, -1, 2});
        double in[3] = {3000000, v, 0};
        pr.ExchangeBL(in);
        double out[3] = {0.5, v, 0};
        pr.ExchangeXY(out);
        if (std::isnan(v)) {
            EXPECT_TRUE(std::isnan(in[1]));
            EXPECT_TRUE(std::isnan(out[1]));
        }
    }
}

TEST(ProjectionStages, SidesWithoutPlaneUnitOrKernelPassUnchanged)
{
    struct Case {
        std::int32_t type;
        std::int32_t unit;
        std::uint32_t flags;
    };
    const Case cases[] = {{3, 1, 2}, {4, 1, 2}, {7, 1, 2}, {0, 2, 2},
                          {0, 0, 2}, {2, 5, 2}, {2, 1, 3} /* Lambert through the custom stages */};
    for (const auto& c : cases) {
        StageProbe pr;
        Describe(pr.m_ParameterIn, {c.type, 6, 20, c.flags});
        Describe(pr.m_ParameterOut, {c.type, 6, 20, c.flags});
        pr.m_ParameterIn.m_nUnit = c.unit;
        pr.m_ParameterOut.m_nUnit = c.unit;
        double p[3] = {3000000.25, 20500000.5, 7};
        if (c.flags & 1)
            pr.ExchangeCustomXY(p);
        else
            pr.ExchangeXY(p);
        if (c.flags & 1)
            pr.ExchangeCustomBL(p);
        else
            pr.ExchangeBL(p);
        EXPECT_EQ(p[0], 3000000.25) << c.type << " " << c.unit;
        EXPECT_EQ(p[1], 20500000.5) << c.type << " " << c.unit;
        EXPECT_EQ(p[2], 7) << c.type << " " << c.unit;
    }
}

TEST(ProjectionStages, LambertAboutItsCentralMeridian)
{
    StageProbe pr;
    CProjectionParameter& out = pr.m_ParameterOut;
    out.m_nProjectionType = 2;
    out.m_nUnit = 1;
    out.m_dCentralMeridian = 105;
    out.m_dStandardParallel1 = 25;
    out.m_dStandardParallel2 = 47;
    out.m_dOriginLatitude = 0;
    pr.m_ParameterIn = out;
    pr.m_LambertOut.Create(25 / kRho, 47 / kRho, 0);
    pr.m_LambertIn = pr.m_LambertOut;
    pr.SetEarch(0, 1);  // rules do not apply to Lambert

    double meridian[3] = {36 / kRho, 105 / kRho, 0};
    pr.ExchangeXY(meridian);
    EXPECT_EQ(meridian[1], 0.0);

    double east[3] = {36 / kRho, 110 / kRho, 0};
    pr.ExchangeXY(east);
    double x = 36 / kRho, y = 5 / kRho;
    pr.m_LambertOut.GetXY(x, y);
    EXPECT_GT(east[1], 0.0);
    EXPECT_NEAR(east[0], x, 1e-6);
    EXPECT_NEAR(east[1], y, 1e-6);

    pr.ExchangeBL(east);
    EXPECT_NEAR(east[0] * kRho, 36, 1e-8);
    EXPECT_NEAR(east[1] * kRho, 110, 1e-8);
}

}  // namespace

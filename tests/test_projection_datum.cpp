// SPDX-License-Identifier: MIT
// The datum stage of CProjection: geocentric three- and seven-parameter routes and the
// differential formulas on geodetic coordinates (types 3 to 6), chosen by the input
// kernel's conversion record; and a plane-to-plane conversion through two datums
// against the explicit chain of kernel calls. The agreement with PROJ's helmert and
// molodensky steps is in oracle_projection.cpp.
#include <geoconv/projection/Projection.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr double kRho = 57.29577951308232;        // degrees per radian
constexpr double kArcSecond = 1 / 3600.0 / kRho;  // radians

struct Shape {
    double a;
    double invF;
};
constexpr Shape kKrasovsky = {6378245, 298.3};
constexpr Shape kWgs84 = {6378137, 298.257223563};
constexpr Shape kWgs72 = {6378135, 298.26};

struct Values {
    double v[7];
};
// The default parameter file's line from WGS-72 to WGS-84.
constexpr Values kWgs72ToWgs84 = {{0, 0, 4.5, 0, 0, -0.554, 0.000000227}};
constexpr Values kKrasovskyShift = {{-100, -248, 259, 0, 0, 0, 0}};
// A seven-parameter Krasovsky to WGS-84 line with rotations of the size in use.
constexpr Values kKrasovsky7 = {{23.57, -140.95, -79.8, 0, -0.35, -0.79, -0.00000022}};
constexpr Values kZeros = {{0, 0, 0, 0, 0, 0, 0}};

class DatumProbe : public CProjection {
public:
    using CProjection::ExchangeToOtherXYZ;

    DatumProbe(Shape source, Shape target, std::int32_t type, const Values& values)
    {
        m_ParameterIn.m_strEllipsoid = "source";
        m_ParameterOut.m_strEllipsoid = "target";
        m_GaussIn.Initial(source.a, 1 / source.invF);
        m_GaussOut.Initial(target.a, 1 / target.invF);
        m_GaussIn.m_Conversion.m_nType = type;
        for (int i = 0; i < 7; ++i) m_GaussIn.m_Conversion.m_dParameter[i] = values.v[i];
    }

    // B, L (degrees) and H through the stage; results in seconds of arc and metres.
    void Shift(double B, double L, double H, double& dB, double& dL, double& dH)
    {
        double p[3] = {B / kRho, L / kRho, H};
        ExchangeOldToNew(p);
        dB = (p[0] - B / kRho) / kArcSecond;
        dL = (p[1] - L / kRho) / kArcSecond;
        dH = p[2] - H;
    }

    // The exact geocentric height after the record's Cartesian step, which the
    // geocentric route drops.
    double GeocentricHeight(double B, double L, double H)
    {
        double w[3] = {B / kRho, L / kRho, H};
        m_GaussIn.toXYZ(w[0], w[1], w[2]);
        ExchangeToOtherXYZ(&m_GaussIn, w);
        m_GaussOut.toBLH(w[0], w[1], w[2]);
        return w[2];
    }
};

// Each route at B = 30, L = 120, H = 0: bounds on the corrections in seconds of arc
// and metres, by the size of the effect (rough hand values: the WGS-72 line turns L by
// -rZ = 0.554"; the Krasovsky shift moves B by about 10" and L by about 8").
struct RouteCase {
    const char* what;
    Shape source, target;
    std::int32_t type;
    Values values;
    double dBLow, dBHigh, dLLow, dLHigh, dHLow, dHHigh;
};

const RouteCase kRouteCases[] = {
    {"type 2 WGS-72 to WGS-84", kWgs72, kWgs84, 2, kWgs72ToWgs84, -1, 1, 0.553, 0.555, 0, 0},
    {"type 4 WGS-72 to WGS-84", kWgs72, kWgs84, 4, kWgs72ToWgs84, -1, 1, 0.553, 0.555, 1, 10},
    {"type 5 WGS-72 to WGS-84", kWgs72, kWgs84, 5, kWgs72ToWgs84, -1, 1, 0.553, 0.555, 1, 10},
    {"type 1 Krasovsky shift", kKrasovsky, kWgs84, 1, kKrasovskyShift, 9.5, 10.5, 7.5, 8.5, 0, 0},
    {"type 3 Krasovsky shift", kKrasovsky, kWgs84, 3, kKrasovskyShift, 9.5, 10.5, 7.5, 8.5, 90, 100},
    {"type 6 no line, zeros", kKrasovsky, kWgs84, 6, kZeros, 0.015, 0.025, 0, 0, 0.4, 0.6},
};

TEST(ProjectionDatum, RoutesMoveThePointByTheirSize)
{
    for (const auto& c : kRouteCases) {
        DatumProbe pr(c.source, c.target, c.type, c.values);
        double dB = 0, dL = 0, dH = 0;
        pr.Shift(30, 120, 0, dB, dL, dH);
        EXPECT_GE(dB, c.dBLow) << c.what;
        EXPECT_LE(dB, c.dBHigh) << c.what;
        EXPECT_GE(dL, c.dLLow) << c.what;
        EXPECT_LE(dL, c.dLHigh) << c.what;
        EXPECT_GE(dH, c.dHLow) << c.what;
        EXPECT_LE(dH, c.dHHigh) << c.what;
    }
}

TEST(ProjectionDatum, GeocentricRoutesNeitherReadNorWriteTheHeight)
{
    for (std::int32_t type : {1, 2}) {
        DatumProbe pr(kKrasovsky, kWgs84, type, kKrasovsky7);
        double p[3] = {30 / kRho, 120 / kRho, 0};
        double q[3] = {30 / kRho, 120 / kRho, 1234.5};
        pr.ExchangeOldToNew(p);
        pr.ExchangeOldToNew(q);
        EXPECT_EQ(q[2], 1234.5) << type;
        EXPECT_EQ(p[0], q[0]) << type;
        EXPECT_EQ(p[1], q[1]) << type;
    }
}

// Each approximate formula against the exact route of its line at B = 30, L = 120: the
// seven values as a type 4 record move B and L as the type 2 similarity does, and type
// 3 (Molodensky) moves B and L as the type 1 geocentric shift does and H as the exact
// geocentric height (which the type 1 route drops). A negative height bound: the
// height moves at all.
struct ApproximationCase {
    const char* what;
    Shape source;
    Values values;
    std::int32_t exactType, approximateType;
    double angleBound, heightBound;
};

const ApproximationCase kApproximationCases[] = {
    {"type 4 against type 2, WGS-72 line", kWgs72, kWgs72ToWgs84, 2, 4, 1e-6, -1},
    {"type 3 (Molodensky) against type 1, Krasovsky shift", kKrasovsky, kKrasovskyShift, 1, 3, 1e-3, 0.05},
};

TEST(ProjectionDatum, ApproximateFormulasAgreeWithTheExactRoute)
{
    for (const auto& c : kApproximationCases) {
        DatumProbe exact(c.source, kWgs84, c.exactType, c.values);
        DatumProbe approximate(c.source, kWgs84, c.approximateType, c.values);
        double dBExact = 0, dLExact = 0, dHExact = 0, dB = 0, dL = 0, dH = 0;
        exact.Shift(30, 120, 0, dBExact, dLExact, dHExact);
        approximate.Shift(30, 120, 0, dB, dL, dH);
        EXPECT_NEAR(dB, dBExact, c.angleBound) << c.what;
        EXPECT_NEAR(dL, dLExact, c.angleBound) << c.what;
        if (c.heightBound < 0) {
            EXPECT_NE(dH, 0.0) << c.what;
        } else {
            EXPECT_NEAR(dH, exact.GeocentricHeight(30, 120, 0), c.heightBound) << c.what;
        }
    }
}

// Type 5 (first order in the flattening) against the exact type 2 similarity over a
// grid of points, for the WGS-72 line and a seven-parameter Krasovsky line: within
// 0.01" in B and L and 1 m in H.
TEST(ProjectionDatum, FirstOrderDifferentialAgreesWithSimilarity)
{
    struct Line {
        const char* what;
        Shape source;
        Values values;
    };
    const Line lines[] = {{"WGS-72 line", kWgs72, kWgs72ToWgs84},
                          {"Krasovsky seven values", kKrasovsky, kKrasovsky7},
                          {"Krasovsky shift", kKrasovsky, kKrasovskyShift}};
    for (const auto& line : lines) {
        DatumProbe exact(line.source, kWgs84, 2, line.values);
        DatumProbe first(line.source, kWgs84, 5, line.values);
        for (double B : {-75.0, -30.0, 0.0, 30.0, 60.0, 80.0}) {
            for (double L : {-150.0, -60.0, 0.0, 45.0, 120.0}) {
                double dB2 = 0, dL2 = 0, dH2 = 0, dB5 = 0, dL5 = 0, dH5 = 0;
                exact.Shift(B, L, 0, dB2, dL2, dH2);
                first.Shift(B, L, 0, dB5, dL5, dH5);
                EXPECT_NEAR(dB5, dB2, 0.01) << line.what << " " << B << " " << L;
                EXPECT_NEAR(dL5, dL2, 0.01) << line.what << " " << B << " " << L;
                EXPECT_NEAR(dH5, exact.GeocentricHeight(B, L, 0), 1.0) << line.what << " " << B << " " << L;
            }
        }
    }
}

// Records that convert nothing, and identical ellipsoids with zero values.
TEST(ProjectionDatum, NullConversionsLeaveThePoint)
{
    for (std::int32_t type : {0, -1, 7, 100}) {
        DatumProbe pr(kKrasovsky, kWgs84, type, kKrasovsky7);
        double p[3] = {30 / kRho, 120 / kRho, 10};
        pr.ExchangeOldToNew(p);
        EXPECT_EQ(p[0], 30 / kRho) << type;
        EXPECT_EQ(p[1], 120 / kRho) << type;
        EXPECT_EQ(p[2], 10) << type;
    }
    for (std::int32_t type : {3, 4, 5, 6}) {
        DatumProbe pr(kWgs84, kWgs84, type, kZeros);
        double p[3] = {30 / kRho, 120 / kRho, 10};
        pr.ExchangeOldToNew(p);
        EXPECT_EQ(p[0], 30 / kRho) << type;
        EXPECT_EQ(p[1], 120 / kRho) << type;
        EXPECT_EQ(p[2], 10) << type;
    }
    for (std::int32_t type : {1, 2}) {
        DatumProbe pr(kWgs84, kWgs84, type, kZeros);
        double p[3] = {30 / kRho, 120 / kRho, 10};
        pr.ExchangeOldToNew(p);
        EXPECT_NEAR(p[0], 30 / kRho, 1e-9) << type;
        EXPECT_NEAR(p[1], 120 / kRho, 1e-15) << type;
        EXPECT_EQ(p[2], 10) << type;
    }
}

// An input side without kernel takes no datum step; an output side without kernel makes
// the geodetic routes use the input kernel as target (no ellipsoid difference) and the
// geocentric route leave X and Y in the point.
TEST(ProjectionDatum, SidesWithoutKernel)
{
    {
        DatumProbe pr(kKrasovsky, kWgs84, 3, kKrasovskyShift);
        pr.m_ParameterIn.m_nProjectionType = 3;
        double p[3] = {30 / kRho, 120 / kRho, 0};
        pr.ExchangeOldToNew(p);
        EXPECT_EQ(p[0], 30 / kRho);
        EXPECT_EQ(p[1], 120 / kRho);
        EXPECT_EQ(p[2], 0);
    }
    for (std::int32_t type : {3, 4, 5, 6}) {
        DatumProbe mercator(kKrasovsky, kWgs84, type, kKrasovsky7);
        mercator.m_ParameterOut.m_nProjectionType = 3;
        DatumProbe same(kKrasovsky, kKrasovsky, type, kKrasovsky7);
        double p[3] = {30 / kRho, 120 / kRho, 5};
        double q[3] = {30 / kRho, 120 / kRho, 5};
        mercator.ExchangeOldToNew(p);
        same.ExchangeOldToNew(q);
        EXPECT_EQ(p[0], q[0]) << type;
        EXPECT_EQ(p[1], q[1]) << type;
        EXPECT_EQ(p[2], q[2]) << type;
    }
    {
        DatumProbe pr(kKrasovsky, kWgs84, 1, kKrasovskyShift);
        pr.m_ParameterOut.m_nProjectionType = 4;
        double p[3] = {30 / kRho, 120 / kRho, 0};
        pr.ExchangeOldToNew(p);
        double B = 30 / kRho, L = 120 / kRho, H = 0;
        pr.m_GaussIn.toXYZ(B, L, H);
        EXPECT_EQ(p[0], B - 100);
        EXPECT_EQ(p[1], L - 248);
    }
}

// A Lambert input side carries its datum record in its Lambert kernel.
TEST(ProjectionDatum, LambertSideUsesItsLambertKernel)
{
    DatumProbe gauss(kKrasovsky, kWgs84, 3, kKrasovskyShift);
    DatumProbe lambert(kKrasovsky, kWgs84, 0, kZeros);
    lambert.m_ParameterIn.m_nProjectionType = 2;
    lambert.m_ParameterOut.m_nProjectionType = 2;
    lambert.m_LambertIn.Initial(kKrasovsky.a, 1 / kKrasovsky.invF);
    lambert.m_LambertOut.Initial(kWgs84.a, 1 / kWgs84.invF);
    lambert.m_LambertIn.m_Conversion = gauss.m_GaussIn.m_Conversion;
    double p[3] = {30 / kRho, 120 / kRho, 0};
    double q[3] = {30 / kRho, 120 / kRho, 0};
    gauss.ExchangeOldToNew(p);
    lambert.ExchangeOldToNew(q);
    EXPECT_EQ(p[0], q[0]);
    EXPECT_EQ(p[1], q[1]);
    EXPECT_EQ(p[2], q[2]);
}

// China-1954 Gauss zone 20 with prefix to WGS-84 UTM zone 50 by the fixture file's type 1
// line, against the explicit chain: inverse Gauss-Krueger on Krasovsky, the geocentric
// shift, forward Gauss-Krueger on WGS-84 with the UTM scale, prefix and false easting.
TEST(ProjectionDatum, PlaneToPlaneThroughTwoDatumsIsTheKernelChain)
{
    const std::string file = std::string(GEOCONV_TEST_DATA) + "/projection_datum.ini";
    auto describe = [](CProjectionParameter& side, const char* name, std::int32_t type, std::int32_t zone) {
        side.m_strEllipsoid = name;
        side.m_nProjectionType = type;
        side.m_dScaleFactor = type == 1 ? 0.9996 : 1.0;
        side.m_nZoneWidth = 6;
        side.m_nZone = zone;
        side.m_nFlags = 2;
        side.m_nUnit = 1;
        side.m_nAxisOrder = 2;  // north first
    };
    CProjection forward;
    describe(forward.m_ParameterIn, "China-1954", 0, -1);
    describe(forward.m_ParameterOut, "WGS-84", 1, 50);
    ASSERT_EQ(forward.Initial(file.c_str()), 1);
    ASSERT_EQ(forward.m_GaussIn.m_Conversion.m_nType, 1);

    // A point near 30 N 120 E in China-1954 Gauss zone 20.
    CProjectionGaussKruger krasovsky(6378245, 1 / 298.3);
    double x0 = 30 / kRho, y0 = 3 / kRho;
    krasovsky.GaussXY(x0, y0);
    const double X = x0, Y = 20500000 + y0;

    // The explicit chain.
    double B = X, l = Y - 20500000;
    krasovsky.GaussBL(B, l);
    double L = l + 117 / kRho, H = 0;
    krasovsky.toXYZ(B, L, H);
    B += -100;
    L += -248;
    H += 259;
    CProjectionGaussKruger wgs84(6378137, 1 / 298.257223563);
    wgs84.toBLH(B, L, H);
    double x = B, y = L - 117 / kRho;
    wgs84.GaussXY(x, y);
    const double expectedX = 0.9996 * x, expectedY = 50500000 + 0.9996 * y;

    double p[3] = {X, Y, 0};
    EXPECT_EQ(forward.Exchange(p, 3), 3);
    EXPECT_NEAR(p[0], expectedX, 1e-6);
    EXPECT_NEAR(p[1], expectedY, 1e-6);
    EXPECT_EQ(p[2], 0);

    // Back with the negated line, on an automatic UTM zone (prefix 50) and zone 20.
    CProjection reverse;
    describe(reverse.m_ParameterIn, "WGS-84", 1, -1);
    describe(reverse.m_ParameterOut, "China-1954", 0, 20);
    ASSERT_EQ(reverse.Initial(file.c_str()), 1);
    reverse.Exchange(p, 3);
    // The geocentric routes drop the height, about 6 mm here.
    EXPECT_NEAR(p[0], X, 0.01);
    EXPECT_NEAR(p[1], Y, 0.01);
}

}  // namespace

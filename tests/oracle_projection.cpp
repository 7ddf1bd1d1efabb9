// SPDX-License-Identifier: MIT
// The conversion object against PROJ on the same work: Gauss-Krueger zone 20 with its
// zone prefix (tmerc), UTM zone 50 (utm), Lambert (lcc), the geocentric three- and
// seven-parameter routes (cart, helmert, inverse cart) and the Molodensky route
// (molodensky), and a whole plane-to-plane conversion through two datums.
//
// Measured with PROJ 9.1 (largest difference over each test's grid):
//   Gauss zone 20 with prefix, Krasovsky, |l| <= 3 deg, B 0..60: forward 0.099 mm,
//     inverse of PROJ's plane point 6.6e-9 deg (the footpoint tolerance of 1e-10 rad)
//   UTM zone 50, WGS-84, same grid:        forward 0.099 mm, inverse 6.6e-9 deg
//   Lambert 25/47 about 105 E, B 10..60, L 80..130: forward 9.3e-9 m, inverse 5.3e-9 deg
//   type 1, Krasovsky shift (helmert):     2.0e-7 m
//   type 2, WGS-72 line (helmert, coordinate_frame): 3.8e-6 m; PROJ's position_vector
//     convention of the same line is 1.108" (twice the rotation) away in L
//   type 2, Krasovsky seven values:        5.8e-6 m
//   type 3 against molodensky:             6.4 mm horizontal, 0.09 mm in height
//   China-1954 Gauss 20 -> WGS-84 UTM 50 through the fixture line: 0.63 mm

#include <geoconv/projection/Projection.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#ifdef GEOCONV_HAVE_PROJ
#include <proj.h>
#endif

namespace {

#ifdef GEOCONV_HAVE_PROJ

constexpr double kRho = 57.29577951308232;  // degrees per radian

// One PROJ operation from a proj string, with radians on its angular side.
class ProjOperation {
public:
    explicit ProjOperation(const std::string& definition)
        : m_context(proj_context_create()), m_op(proj_create(m_context, definition.c_str()))
    {}
    ~ProjOperation()
    {
        if (m_op != nullptr) proj_destroy(m_op);
        proj_context_destroy(m_context);
    }
    ProjOperation(const ProjOperation&) = delete;
    ProjOperation& operator=(const ProjOperation&) = delete;

    bool Valid() const { return m_op != nullptr; }

    // (a, b, c) through the operation: for tmerc, utm and lcc (longitude, latitude) in
    // radians to (easting, northing); for the datum pipelines (longitude, latitude,
    // height) in radians and metres to the same on the target.
    void Trans(PJ_DIRECTION direction, double& a, double& b, double& c) const
    {
        PJ_COORD in = proj_coord(a, b, c, 0);
        PJ_COORD out = proj_trans(m_op, direction, in);
        a = out.v[0];
        b = out.v[1];
        c = out.v[2];
    }

private:
    PJ_CONTEXT* m_context;
    PJ* m_op;
};

#define REQUIRE_PROJ(op)                                                                         \
    do {                                                                                         \
        if (!(op).Valid()) PEER_MISSING("PROJ cannot build the operation in this installation"); \
    } while (0)

void DescribeGauss(CProjectionParameter& side, const char* name, std::int32_t type, std::int32_t zone,
                   std::uint32_t flags)
{
    side.m_strEllipsoid = name;
    side.m_nProjectionType = type;
    side.m_dScaleFactor = type == 1 ? 0.9996 : 1.0;
    side.m_nZoneWidth = 6;
    side.m_nZone = zone;
    side.m_nFlags = flags;
    side.m_nUnit = 1;
    side.m_nAxisOrder = 2;  // north first
}

void DescribeDegrees(CProjectionParameter& side, const char* name, std::int32_t type)
{
    side.m_strEllipsoid = name;
    side.m_nProjectionType = type;
    side.m_nUnit = 2;
    side.m_nAxisOrder = 2;
}

struct GaussOracleCase {
    const char* what;
    const char* proj;
    std::int32_t type;
    std::int32_t zone;
    std::uint32_t flags;
    double a, f;
    double L0;
};

const GaussOracleCase kGaussCases[] = {
    {"Gauss zone 20 with prefix, Krasovsky", "+proj=tmerc +lon_0=117 +k=1 +x_0=20500000 +ellps=krass", 0, 20, 2,
     6378245, 1 / 298.3, 117},
    {"UTM zone 50, WGS-84", "+proj=utm +zone=50 +ellps=WGS84", 1, 50, 0, 6378137, 1 / 298.257223563, 117},
};

TEST(OracleProjection, GaussKruegerZonesAgainstTmerc)
{
    for (const auto& c : kGaussCases) {
        ProjOperation op(c.proj);
        REQUIRE_PROJ(op);
        CProjection forward;
        DescribeDegrees(forward.m_ParameterIn, "same", c.type);
        DescribeGauss(forward.m_ParameterOut, "same", c.type, c.zone, c.flags);
        ASSERT_EQ(forward.Initial(c.a, c.f), 1);
        CProjection inverse;
        DescribeGauss(inverse.m_ParameterIn, "same", c.type, c.zone, c.flags);
        DescribeDegrees(inverse.m_ParameterOut, "same", c.type);
        ASSERT_EQ(inverse.Initial(c.a, c.f), 1);
        double worstXY = 0, worstBL = 0;
        for (double B = 0; B <= 60; B += 7.5) {
            for (double l = -3; l <= 3; l += 0.75) {
                double E = (c.L0 + l) / kRho, N = B / kRho, h = 0;
                op.Trans(PJ_FWD, E, N, h);
                double p[3] = {B, c.L0 + l, 0};
                forward.Exchange(p, 3);
                worstXY = std::max({worstXY, std::fabs(p[0] - N), std::fabs(p[1] - E)});
                double q[3] = {N, E, 0};  // PROJ's plane point back to B, L
                inverse.Exchange(q, 3);
                worstBL = std::max({worstBL, std::fabs(q[0] - B), std::fabs(q[1] - (c.L0 + l))});
            }
        }
        EXPECT_LT(worstXY, 1e-3) << c.what;  // the sixth-order series within a millimetre
        EXPECT_LT(worstBL, 1e-8) << c.what;  // degrees
    }
}

TEST(OracleProjection, LambertAgainstLcc)
{
    ProjOperation op("+proj=lcc +lat_1=25 +lat_2=47 +lat_0=0 +lon_0=105 +x_0=0 +y_0=0 +ellps=krass");
    REQUIRE_PROJ(op);
    auto describe = [](CProjectionParameter& side, std::int32_t unit) {
        side.m_strEllipsoid = "China-1954";
        side.m_nProjectionType = 2;
        side.m_dCentralMeridian = 105;
        side.m_dStandardParallel1 = 25;
        side.m_dStandardParallel2 = 47;
        side.m_dOriginLatitude = 0;
        side.m_nUnit = unit;
        side.m_nAxisOrder = 2;
    };
    CProjection forward, inverse;
    describe(forward.m_ParameterIn, 2);
    describe(forward.m_ParameterOut, 1);
    describe(inverse.m_ParameterIn, 1);
    describe(inverse.m_ParameterOut, 2);
    ASSERT_EQ(forward.Initial(6378245, 1 / 298.3), 1);
    ASSERT_EQ(inverse.Initial(6378245, 1 / 298.3), 1);
    double worstXY = 0, worstBL = 0;
    for (double B = 10; B <= 60; B += 5) {
        for (double L = 80; L <= 130; L += 5) {
            double E = L / kRho, N = B / kRho, h = 0;
            op.Trans(PJ_FWD, E, N, h);
            double p[3] = {B, L, 0};
            forward.Exchange(p, 3);
            worstXY = std::max({worstXY, std::fabs(p[0] - N), std::fabs(p[1] - E)});
            double q[3] = {N, E, 0};
            inverse.Exchange(q, 3);
            worstBL = std::max({worstBL, std::fabs(q[0] - B), std::fabs(q[1] - L)});
        }
    }
    EXPECT_LT(worstXY, 1e-6);
    EXPECT_LT(worstBL, 1e-8);
}

// The datum stage in metres against a PROJ pipeline, over a grid of points.
struct DatumOracleCase {
    const char* what;
    const char* proj;
    double sourceA, sourceInvF;
    std::int32_t type;
    double values[7];
    double tolerance;        // metres, horizontal
    double heightTolerance;  // metres; negative: the route drops H
};

// clang-format off
const DatumOracleCase kDatumCases[] = {
    {"type 1, Krasovsky shift",
     "+proj=pipeline +step +proj=cart +ellps=krass +step +proj=helmert +x=-100 +y=-248 +z=259 "
     "+step +inv +proj=cart +ellps=WGS84",
     6378245, 298.3, 1, {-100, -248, 259, 0, 0, 0, 0}, 1e-3, -1},
    // The rotations of type 2 are those of PROJ's coordinate_frame convention
    // (X' = X + rZ Y - rY Z); PROJ's scale s is in parts per million.
    {"type 2, WGS-72 line",
     "+proj=pipeline +step +proj=cart +ellps=WGS72 +step +proj=helmert +x=0 +y=0 +z=4.5 +rx=0 +ry=0 "
     "+rz=-0.554 +s=0.227 +convention=coordinate_frame +step +inv +proj=cart +ellps=WGS84",
     6378135, 298.26, 2, {0, 0, 4.5, 0, 0, -0.554, 0.000000227}, 1e-3, -1},
    {"type 2, Krasovsky seven values",
     "+proj=pipeline +step +proj=cart +ellps=krass +step +proj=helmert +x=23.57 +y=-140.95 +z=-79.8 "
     "+rx=0 +ry=-0.35 +rz=-0.79 +s=-0.22 +convention=coordinate_frame +step +inv +proj=cart +ellps=WGS84",
     6378245, 298.3, 2, {23.57, -140.95, -79.8, 0, -0.35, -0.79, -0.00000022}, 1e-3, -1},
    // Our Molodensky takes the target ellipsoid's radii, PROJ the source's: about 9 mm.
    {"type 3 against molodensky",
     "+proj=molodensky +ellps=krass +dx=-100 +dy=-248 +dz=259 +da=-108 +df=4.807954883e-7",
     6378245, 298.3, 3, {-100, -248, 259, 0, 0, 0, 0}, 0.015, 1e-3},
};
// clang-format on

TEST(OracleProjection, DatumRoutesAgainstHelmertAndMolodensky)
{
    for (const auto& c : kDatumCases) {
        ProjOperation op(c.proj);
        REQUIRE_PROJ(op);
        CProjection pr;
        DescribeDegrees(pr.m_ParameterIn, "source", 0);
        DescribeDegrees(pr.m_ParameterOut, "target", 0);
        pr.m_GaussIn.Initial(c.sourceA, 1 / c.sourceInvF);
        pr.m_GaussOut.Initial(6378137, 1 / 298.257223563);
        pr.m_GaussIn.m_Conversion.m_nType = c.type;
        for (int i = 0; i < 7; ++i) pr.m_GaussIn.m_Conversion.m_dParameter[i] = c.values[i];
        double worst = 0, worstH = 0;
        for (double B = -70; B <= 70; B += 20) {
            for (double L = -165; L <= 165; L += 30) {
                double lon = L / kRho, lat = B / kRho, h = 0;
                op.Trans(PJ_FWD, lon, lat, h);
                double p[3] = {B / kRho, L / kRho, 0};
                pr.ExchangeOldToNew(p);
                const double N = pr.m_GaussOut.GetN(lat), M = pr.m_GaussOut.GetM(lat);
                worst = std::max({worst, std::fabs(p[0] - lat) * M, std::fabs(p[1] - lon) * N * std::cos(lat)});
                if (c.heightTolerance >= 0) worstH = std::max(worstH, std::fabs(p[2] - h));
            }
        }
        EXPECT_LT(worst, c.tolerance) << c.what;
        if (c.heightTolerance >= 0) {
            EXPECT_LT(worstH, c.heightTolerance) << c.what;
        }
    }
}

// The same WGS-72 line in PROJ's position_vector convention turns L the other way.
TEST(OracleProjection, RotationSignIsCoordinateFrame)
{
    ProjOperation op(
        "+proj=pipeline +step +proj=cart +ellps=WGS72 +step +proj=helmert +z=4.5 +rz=-0.554 "
        "+s=0.227 +convention=position_vector +step +inv +proj=cart +ellps=WGS84");
    REQUIRE_PROJ(op);
    CProjection pr;
    DescribeDegrees(pr.m_ParameterIn, "source", 0);
    DescribeDegrees(pr.m_ParameterOut, "target", 0);
    pr.m_GaussIn.Initial(6378135, 1 / 298.26);
    pr.m_GaussOut.Initial(6378137, 1 / 298.257223563);
    pr.m_GaussIn.m_Conversion.m_nType = 2;
    pr.m_GaussIn.m_Conversion.m_dParameter[2] = 4.5;
    pr.m_GaussIn.m_Conversion.m_dParameter[5] = -0.554;
    pr.m_GaussIn.m_Conversion.m_dParameter[6] = 0.000000227;
    double lon = 120 / kRho, lat = 30 / kRho, h = 0;
    op.Trans(PJ_FWD, lon, lat, h);
    double p[3] = {30 / kRho, 120 / kRho, 0};
    pr.ExchangeOldToNew(p);
    EXPECT_NEAR((p[1] - lon) * kRho * 3600, 2 * 0.554, 1e-3);
}

// China-1954 Gauss zone 20 with prefix to WGS-84 UTM zone 50 by the fixture file's
// line, against inverse tmerc, cart, helmert, inverse cart and utm.
TEST(OracleProjection, PlaneToPlaneThroughTwoDatums)
{
    ProjOperation op(
        "+proj=pipeline +step +inv +proj=tmerc +lon_0=117 +k=1 +x_0=20500000 +ellps=krass "
        "+step +proj=cart +ellps=krass +step +proj=helmert +x=-100 +y=-248 +z=259 "
        "+step +inv +proj=cart +ellps=WGS84 +step +proj=utm +zone=50 +ellps=WGS84");
    REQUIRE_PROJ(op);
    CProjection pr;
    DescribeGauss(pr.m_ParameterIn, "China-1954", 0, -1, 2);
    DescribeGauss(pr.m_ParameterOut, "WGS-84", 1, 50, 0);
    ASSERT_EQ(pr.Initial((std::string(GEOCONV_TEST_DATA) + "/projection_datum.ini").c_str()), 1);
    double worst = 0;
    for (double X = 2000000; X <= 5000000; X += 500000) {
        for (double Y = 20300000; Y <= 20700000; Y += 100000) {
            double E = Y, N = X, h = 0;
            op.Trans(PJ_FWD, E, N, h);
            double p[3] = {X, Y, 0};
            pr.Exchange(p, 3);
            worst = std::max({worst, std::fabs(p[0] - N), std::fabs(p[1] - E)});
        }
    }
    EXPECT_LT(worst, 2e-3);
}

#else

TEST(OracleProjection, SkippedWithoutProj)
{
    PEER_MISSING("PROJ not found at configure time: apt-get install libproj-dev");
}

#endif

}  // namespace

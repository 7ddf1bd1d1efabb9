// SPDX-License-Identifier: MIT
// CSideCheck: which sides the kernels serve, and which converted tuples are no
// coordinate. The point checks read plane values by the pipeline's rules; the rows that
// convert a point each way hold the two together (zone prefix, rules, scale, units).
#include <geoconv/projection/SideCheck.h>

#include <geoconv/projection/Projection.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace {

CProjectionParameter Side(const char* argv)
{
    CProjectionParameter p;
    p.SetArgv(CString(argv));
    return p;
}

struct SideCase {
    const char* argv;
    bool input;
    const char* reason;  // expected start of the reason, "" when served
};

TEST(SideCheck, SidesTheKernelsCannotServeAreNamedWithTheirReason)
{
    const SideCase cases[] = {
        {"WGS-84 UTM 6,33,0,0 1,1 0,0", true, ""},
        {"WGS-84 UTM 6,60,0,0 1,1 0,0", false, ""},
        {"WGS-84 UTM 6,61,0,0 1,1 0,0", false, "zone 61: 6-degree UTM zones are numbered 1 to 60"},
        {"WGS-84 UTM 6,0,0,0 1,1 0,0", false, "zone 0: 6-degree UTM zones"},
        {"WGS-84 Gauss 3,0,0,0 1,1 0,0", false, ""},
        {"WGS-84 UTM 3,0,0,0 1,1 0,0", false, "zone 0: 3-degree UTM zones are numbered 1 to 120"},
        {"WGS-84 Gauss 3,120,0,0 1,1 0,0", false, ""},
        {"WGS-84 Gauss 4,6,0,0 1,1 0,0", false, "zone width 4"},
        {"WGS-84 Gauss 4,-1,0,0 1,1 0,0", false, "zone width 4"},
        {"WGS-84 Gauss 4,6,1170000,1 1,1 0,0", true, ""},  // custom meridian: width unused
        {"WGS-84 Gauss 4,61,0,0 2,2 0,0", true, ""},       // geodetic: no plane values
        {"WGS-84 Gauss 6,-1,0,0 1,1 0,0", false, ""},
        {"WGS-84 Gauss 6,-1,0,0 1,1 0,0", true, "an automatic zone on the input side"},
        {"WGS-84 Gauss 6,-1,0,2 1,1 0,0", true, ""},
        {"WGS-84 Lambert 105,25,47,0 1,1 0,0", true, ""},
        {"WGS-84 Lambert 105,30,30,0 1,1 0,0", false, "equal standard parallels (30)"},
        {"WGS-84 Lambert 105,90,47,0 1,1 0,0", false, "standard parallels 90 and 47"},
        {"WGS-84 Lambert 105,25,47,91 1,1 0,0", false, "latitude of origin 91"},
    };
    for (const SideCase& c : cases) {
        const std::string reason = CSideCheck::Side(Side(c.argv), c.input).str();
        EXPECT_EQ(reason.substr(0, std::string(c.reason).size()), c.reason) << c.argv << " -> " << reason;
        EXPECT_EQ(reason.empty(), std::string(c.reason).empty()) << c.argv << " -> " << reason;
    }
}

TEST(SideCheck, ConesOpeningSouthServeOnlyTheForwardDirection)
{
    struct ConeCase {
        double phi1, phi2, phi0;
        bool input;
        const char* reason;
    };
    const ConeCase cases[] = {
        {25, 47, 0, true, ""},
        {-25, -47, 0, false, ""},
        {-25, -47, 0, true, "standard parallels -25 and -47: the cone opens to the south"},
        {30, -30, 0, false, "standard parallels 30 and -30 make no cone"},
        {25, 47, -90, false, "standard parallels 25 and 47 and latitude of origin -90"},
    };
    for (const ConeCase& c : cases) {
        CProjectionParameter side = Side("WGS-84 Lambert 105,25,47,0 1,1 0,0");
        side.m_dStandardParallel1 = c.phi1;
        side.m_dStandardParallel2 = c.phi2;
        side.m_dOriginLatitude = c.phi0;
        CProjectionLambert kernel;
        kernel.Initial(6378137.0, 1 / 298.257223563);
        kernel.Create(c.phi1 / 57.29577951308232, c.phi2 / 57.29577951308232, c.phi0 / 57.29577951308232);
        const std::string reason = CSideCheck::Cone(side, kernel, c.input).str();
        EXPECT_EQ(reason.substr(0, std::string(c.reason).size()), c.reason) << c.phi1 << "," << c.phi2;
        EXPECT_EQ(reason.empty(), std::string(c.reason).empty()) << c.phi1 << "," << c.phi2 << " -> " << reason;
    }
}

// An ellipsoid whose flattening rounds e2 to 1 made the cone constant 0 for parallels 25
// and 47, and the reason blamed the parallels ("symmetric about the equator"); its Gauss
// inverse gave "the point lies nan degrees". The ellipsoid is named instead.
TEST(SideCheck, DegenerateEllipsoidsAreNamedNotTheirParallels)
{
    // clang-format off
    struct ShapeCase { double a, f; const char* reason; };
    const ShapeCase shapes[] = {
        {6378137.0, 1 / 298.257223563, ""},
        {6371000.0, 0.0, ""},                                        // a sphere
        {3396190.0, 1 / 169.894447224, ""},                          // Mars
        {1.0, 1 / 298.257, ""},                                      // small, not degenerate
        {6378137.0, 1 - 1e-7, ""},                                   // flat, e2 still below 1
        {6378137.0, 1 - 1e-13, "the ellipsoid a = 6378137 m, 1/f = 1.0000000000001 is degenerate: its flattening is"
                               " so close to 1 that e2 rounds to 1"},
        {1e-310, 1 / 298.257, "the ellipsoid a = below 0.0001 m, 1/f = 298.257 is out of the domain of the projections"},
        {6378137.0, 1.5, "the ellipsoid a = 6378137 m, 1/f = 0.6666666666667 is no usable shape"},
    };
    // clang-format on
    for (const ShapeCase& c : shapes) {
        CProjectionLambert kernel;
        kernel.Initial(c.a, c.f);
        kernel.Create(25 / 57.29577951308232, 47 / 57.29577951308232, 0);
        const std::string shape = CSideCheck::Ellipsoid(kernel).str();
        EXPECT_EQ(shape.substr(0, std::string(c.reason).size()), c.reason) << c.a << " " << c.f << " -> " << shape;
        EXPECT_EQ(shape.empty(), std::string(c.reason).empty()) << c.a << " " << c.f << " -> " << shape;
        const std::string cone = CSideCheck::Cone(Side("E Lambert 105,25,47,0 1,1 0,0"), kernel, false).str();
        if (!shape.empty()) {
            EXPECT_EQ(cone, shape) << c.f;
        }
        EXPECT_EQ(cone.find("symmetric"), std::string::npos) << cone;
        EXPECT_EQ(cone.find("nan"), std::string::npos) << cone;
    }

    // The loaded conversion names the degenerate side; its points have no distance
    // rather than a NaN one.
    CProjection flat;
    flat.SetInArgv(CString("E Gauss 6,20,0,2 1,1 0,0"));
    flat.SetOutArgv(CString("E Gauss 6,20,0,2 2,2 0,0"));
    flat.Initial(6378137.0, 1 - 1e-13);
    EXPECT_EQ(CSideCheck::Sides(flat).str().substr(0, 48), "input side: the ellipsoid a = 6378137 m, 1/f = 1");
    const double input[2] = {20500654.577734746, 573.693114276426};
    double output[2] = {input[0], input[1]};
    flat.Exchange(output, 2);
    EXPECT_EQ(CSideCheck::Point(flat, input, output, 2).str(),
              "the point has no distance from the central meridian of zone 20: the Gauss-Krueger inverse gives no"
              " longitude for it");

    // A geodetic longitude beyond any number of degrees (1e307 radians) has no distance
    // from an output side's meridian either.
    CProjection radians;
    radians.SetInArgv(CString("WGS-84 Gauss 6,20,0,2 2,4 0,0"));
    radians.SetOutArgv(CString("WGS-84 Gauss 6,20,0,2 1,1 0,0"));
    radians.Initial(6378137.0, 1 / 298.257223563);
    const double far[2] = {0.5, 1e307};
    double farOut[2] = {0.5, 1e307};
    radians.Exchange(farOut, 2);
    EXPECT_EQ(CSideCheck::Point(radians, far, farOut, 2).str(),
              "the point has no distance from the central meridian of zone 20: its longitude is no finite number of"
              " degrees");
}

// An automatic input zone whose east value is far beyond any prefix (1e300) turned the
// prefix into a whole number it does not fit (undefined behaviour, found by
// fuzz_point_check); it names no zone.
TEST(SideCheck, AnEastValueBeyondEveryPrefixNamesNoZone)
{
    CProjection projection;
    projection.SetInArgv(CString("WGS-84 UTM 3,-1,0,2 1,1 0,0"));
    projection.SetOutArgv(CString("WGS-84 UTM 6,50,0,2 2,2 0,0"));
    projection.Initial(6378137.0, 1 / 298.257223563);
    const CSideCheck::CPointCheck check(projection);
    for (const double east : {1e300, -1e300, 1e22}) {
        const double input[2] = {east, 3380000};
        double output[2] = {east, 3380000};
        projection.Exchange(output, 2);
        const std::string reason = CSideCheck::Point(projection, input, output, 2).str();
        const char* zone = east > 0 ? " names zone 2147483647 by its prefix" : " names zone -2147483648 by its prefix";
        EXPECT_NE(reason.find(zone), std::string::npos) << reason;
        EXPECT_EQ(check.Point(projection, input, output, 2).str(), reason);
    }
}

// A point l degrees east of the meridian of each plane side, at a low and a high
// latitude, converted forward by the pipeline and then checked on the way back: the
// check must find the same distance.
TEST(SideCheck, DistanceFromTheMeridianOfAPlaneInputSideFollowsThePipelineRules)
{
    const char* planeSides[] = {
        "WGS-84 UTM 6,50,0,2 1,1 0,0",         // zone prefix, scale 0.9996, east first
        "WGS-84 UTM 6,50,0,2 2,3 0,0",         // kilometres, north first
        "WGS-84 Gauss 3,39,0,0 2,1 1,0",       // 3-degree zone, north mirrored
        "WGS-84 Gauss 6,20,0,0 1,1 0,1",       // east mirrored
        "WGS-84 Gauss 6,0,1170000,1 1,1 0,0",  // custom meridian 117 degrees
        "WGS-84 UTM 6,50,0,6 1,1 0,0",         // southern false northing
    };
    const char* geodetic = "WGS-84 UTM 6,50,0,2 2,2 0,0";
    for (const char* plane : planeSides) {
        for (const auto& [l, latitude] : {std::pair{8.5, 30.0}, {9.5, 30.0}, {8.5, 75.0}, {9.5, 75.0}}) {
            CProjection forward;
            forward.SetInArgv(CString(geodetic));
            forward.SetOutArgv(CString(plane));
            forward.SetEarch(forward.m_ParameterOut.m_nEarchY, forward.m_ParameterOut.m_nEarchX);
            forward.Initial(6378137.0, 1 / 298.257223563);
            const double B = std::string(plane).find(",6 ") != std::string::npos ? -latitude : latitude;
            double p[2] = {B, 117.0 + l};
            forward.Exchange(p, 2);

            CProjection inverse;
            inverse.SetInArgv(CString(plane));
            inverse.SetOutArgv(CString(geodetic));
            inverse.SetEarch(inverse.m_ParameterIn.m_nEarchY, inverse.m_ParameterIn.m_nEarchX);
            inverse.Initial(6378137.0, 1 / 298.257223563);
            double q[2] = {p[0], p[1]};
            inverse.Exchange(q, 2);
            EXPECT_NEAR(q[1], 117.0 + l, 1e-3) << plane;  // the round trip itself

            const std::string reason = CSideCheck::Point(inverse, p, q, 2).str();
            if (l < CSideCheck::kMaxZoneDistance)
                EXPECT_EQ(reason, "") << plane;
            else
                EXPECT_NE(reason.find("the point lies 9.5"), std::string::npos) << plane << " -> " << reason;
        }
    }
}

TEST(SideCheck, TuplesThatAreNoCoordinates)
{
    CProjection projection;
    projection.SetInArgv(CString("WGS-84 UTM 6,50,0,2 2,2 0,0"));
    projection.SetOutArgv(CString("WGS-84 UTM 6,50,0,2 1,1 0,0"));
    projection.Initial(6378137.0, 1 / 298.257223563);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct PointCase {
        double B, L;
        const char* reason;
    };
    const PointCase cases[] = {
        {30, 117, ""},
        {30, 125.9, ""},
        {30, 126.1, "the point lies 9.1 degrees from the central meridian of zone 50"},
        {30, 117 - 360, ""},  // the same meridian a turn away
        {-90, 117, ""},
        {90.5, 117, "latitude 90.5 is beyond 90 degrees"},
        {nan, 117, "the tuple nan,117 holds a value that is not a finite number"},
    };
    for (const PointCase& c : cases) {
        const double input[2] = {c.B, c.L};
        double output[2] = {c.B, c.L};
        projection.Exchange(output, 2);
        EXPECT_EQ(CSideCheck::Point(projection, input, output, 2).str().substr(0, std::string(c.reason).size()),
                  c.reason)
            << c.B << "," << c.L;
    }
    const double input[2] = {30, 117};
    const double infinite[2] = {std::numeric_limits<double>::infinity(), 1};
    EXPECT_EQ(CSideCheck::Point(projection, input, infinite, 2).str(), "the result inf,1 is not finite");
}

// A LongLat side beside a side of the older kinds: the checks read its values as the
// conversion does, by the definition's units and axis keys in place of the axis,unit
// token and from its prime meridian, on the way in and on the way out.
TEST(SideCheck, LongLatValuesAreReadByTheirUnitsAndAxisKeys)
{
    const char* const utm = "WGS-84 UTM 6,50,0,2 1,1 0,0";  // meridian 117 degrees
    constexpr double kGrad = 0.9;                           // degrees
    constexpr double kRho = 57.29577951308232;
    struct KeyCase {
        const char* longLat;
        double values[2];  // of the LongLat side, its own unit and order
        const char* reason;
    };
    const KeyCase cases[] = {
        {"WGS-84 LongLat units=grad 2,2 0,0", {30 / kGrad, 117.5 / kGrad}, ""},
        {"WGS-84 LongLat units=grad 2,2 0,0", {30 / kGrad, 129.5 / kGrad}, "the point lies 12.5 degrees from the"},
        {"WGS-84 LongLat units=grad 2,2 0,0", {95 / kGrad, 117 / kGrad}, "the tuple "},
        {"WGS-84 LongLat units=radian 2,2 0,0", {30 / kRho, 117.5 / kRho}, ""},
        {"WGS-84 LongLat units=radian 2,2 0,0", {30 / kRho, 107.5 / kRho}, "the point lies 9.5 degrees from the"},
        {"WGS-84 LongLat axis=wsu 2,2 0,0", {-117.5, -30}, ""},
        {"WGS-84 LongLat axis=wsu 2,2 0,0", {-129, -30}, "the point lies 12 degrees from the"},
        {"WGS-84 LongLat axis=neu 1,2 0,0", {30, 117.5}, ""},  // the key against the token
        {"WGS-84 LongLat axis=enu 2,2 0,0", {117.5, 30}, ""},
        {"WGS-84 LongLat axis=enu 2,2 0,0", {127.5, 30}, "the point lies 10.5 degrees from the"},
        {"WGS-84 LongLat axis=esu,units=grad 2,2 0,0", {117.5 / kGrad, -30 / kGrad}, ""},
        // Longitudes from Paris (2.33722917 degrees east of Greenwich).
        {"WGS-84 LongLat pm=paris 2,2 0,0", {30, 107.5}, ""},
        {"WGS-84 LongLat pm=paris 2,2 0,0", {30, 125}, "the point lies 10.337 degrees from the"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.longLat);
        CProjection projection;
        ASSERT_EQ(projection.SetArgv(CString(c.longLat), CString(utm)), 1);
        ASSERT_EQ(projection.Initial(6378137.0, 1 / 298.257223563), 1) << projection.GetDefinitionError().str();
        double output[3] = {c.values[0], c.values[1], 0};
        projection.Exchange(output, 2);
        const std::string reason = CSideCheck::Point(projection, c.values, output, 2).str();
        EXPECT_EQ(reason.substr(0, std::string(c.reason).size()), c.reason) << reason;
        EXPECT_EQ(CSideCheck::CPointCheck(projection).Point(projection, c.values, output, 2).str(), reason);

        // The way back: the LongLat side's values are the result, and pass.
        if (*c.reason != 0) continue;
        CProjection back;
        ASSERT_EQ(back.SetArgv(CString(utm), CString(c.longLat)), 1);
        ASSERT_EQ(back.Initial(6378137.0, 1 / 298.257223563), 1) << back.GetDefinitionError().str();
        double result[3] = {output[0], output[1], 0};
        back.Exchange(result, 2);
        // Within the series: 1e-5 degrees (about a metre) up to 9 degrees from the meridian.
        const double tolerance = std::string(c.longLat).find("radian") != std::string::npos ? 1e-5 / kRho : 1e-5;
        EXPECT_NEAR(result[0], c.values[0], tolerance);
        EXPECT_NEAR(result[1], c.values[1], tolerance);
        EXPECT_EQ(CSideCheck::Point(back, output, result, 2).str(), "");
    }
    // A result latitude beyond 90 degrees in grads is 100 grads in degrees.
    CProjection back;
    ASSERT_EQ(back.SetArgv(CString(utm), CString("WGS-84 LongLat units=grad 2,2 0,0")), 1);
    ASSERT_EQ(back.Initial(6378137.0, 1 / 298.257223563), 1);
    const double plane[2] = {50500000, 0};
    const double result[2] = {95 / kGrad, 117 / kGrad};
    EXPECT_EQ(CSideCheck::Point(back, plane, result, 2).str().substr(0, 28), "the result's latitude 95 is ");
}

void Load(CProjection& projection, const char* from, const char* to)
{
    projection.SetInArgv(CString(from));
    projection.SetOutArgv(CString(to));
    projection.SetEarch(projection.m_ParameterIn.m_nEarchY, projection.m_ParameterIn.m_nEarchX);
    projection.Initial(6378137.0, 1 / 298.257223563);
}

// Every prefix an automatic output zone writes for a longitude either side of Greenwich
// is read back by an automatic input zone: the check passes it and the library returns
// the longitude (reduced into (-180, 180]).
TEST(SideCheck, AutomaticZonePrefixesWrittenAreReadBack)
{
    const char* geodetic = "WGS-84 Gauss 6,-1,0,2 2,2 0,0";
    const char* planeSides[] = {"WGS-84 Gauss 6,-1,0,2 1,1 0,0", "WGS-84 Gauss 3,-1,0,2 1,1 0,0",
                                "WGS-84 UTM 6,-1,0,2 1,1 0,0", "WGS-84 UTM 3,-1,0,2 1,1 0,0"};
    const double longitudes[] = {-180, -179.9, -120.5, -73.5, -6,    -3,  -1.6, -0.1,
                                 0,    0.1,    2,      73.5,  179.9, 180, 200,  359.9};
    for (const char* plane : planeSides) {
        CProjection forward, inverse;
        Load(forward, geodetic, plane);
        Load(inverse, plane, geodetic);
        for (double L : longitudes) {
            const double point[2] = {40, L};
            double p[2] = {40, L};
            forward.Exchange(p, 2);
            EXPECT_EQ(CSideCheck::Point(forward, point, p, 2).str(), "") << plane << " " << L;
            double q[2] = {p[0], p[1]};
            inverse.Exchange(q, 2);
            EXPECT_EQ(CSideCheck::Point(inverse, p, q, 2).str(), "")
                << plane << " " << L << " prefix " << std::floor(p[1] / 1e6);
            const double back = L > 180 ? L - 360 : (L == -180 ? 180 : L);
            EXPECT_NEAR(q[0], 40, 1e-8) << plane << " " << L;
            EXPECT_NEAR(std::remainder(q[1] - back, 360), 0, 1e-8) << plane << " " << L;
        }
    }
}

struct PrefixCase {
    int type, width;
    long long z;
    bool read;
};

TEST(SideCheck, AutomaticZonePrefixesAtTheEndsOfTheRange)
{
    // clang-format off
    const PrefixCase cases[] = {
        {0, 6, -29, true}, {0, 6, -30, false}, {0, 6, 0, true},  {0, 6, 60, true},   {0, 6, 61, false},
        {0, 3, -60, true}, {0, 3, -61, false}, {0, 3, 120, true}, {0, 3, 121, false},
        {1, 6, 1, true},   {1, 6, 0, false},   {1, 6, 60, true},  {1, 6, 61, false},
        {1, 3, 0, true},   {1, 3, -1, false},  {1, 3, 120, true}, {1, 3, 121, false},
        {0, 4, 1, false},
    };
    // clang-format on
    for (const PrefixCase& c : cases)
        EXPECT_EQ(CSideCheck::IsAutoZonePrefix(c.type, c.width, c.z), c.read) << c.type << " " << c.width << " " << c.z;
}

// An automatic output zone serves longitudes written -180 to 180 or 0 to 360; beyond,
// its prefix would name no zone. A fixed zone keeps its distance rule.
TEST(SideCheck, AutomaticOutputZoneRefusesLongitudesOutsideItsRange)
{
    const char* geodetic = "WGS-84 Gauss 6,-1,0,2 2,2 0,0";
    struct RangeCase {
        const char* to;
        double L;
        const char* reason;
    };
    // clang-format off
    const RangeCase cases[] = {
        {"WGS-84 UTM 6,-1,0,2 1,1 0,0", -180, ""},
        {"WGS-84 UTM 6,-1,0,2 1,1 0,0", 359.999, ""},
        {"WGS-84 UTM 6,-1,0,2 1,1 0,0", -200, "the tuple 40,-200 has the longitude -200, outside the range [-180, 360)"},
        {"WGS-84 UTM 6,-1,0,2 1,1 0,0", 360, "the tuple 40,360 has the longitude 360, outside the range"},
        {"WGS-84 Gauss 6,-1,0,2 1,1 0,0", 720, "the tuple 40,720 has the longitude 720, outside"},
        {"WGS-84 Gauss 3,-1,0,2 1,1 0,0", -180.5, "the tuple 40,-180.5 has the longitude -180.5, outside"},
        {"WGS-84 UTM 3,-1,0,2 1,1 0,0", 1e10, "the tuple 40,10000000000 has the longitude 10000000000, outside"},
        {"WGS-84 UTM 6,18,0,2 1,1 0,0", -73.5 - 720, ""},          // fixed zone: the same meridian two turns away
    };
    // clang-format on
    for (const RangeCase& c : cases) {
        CProjection projection;
        Load(projection, geodetic, c.to);
        const double input[2] = {40, c.L};
        double output[2] = {40, c.L};
        projection.Exchange(output, 2);
        const std::string reason = CSideCheck::Point(projection, input, output, 2).str();
        EXPECT_EQ(reason.substr(0, std::string(c.reason).size()), c.reason) << c.to << " " << c.L << " -> " << reason;
        EXPECT_EQ(reason.empty(), std::string(c.reason).empty()) << c.to << " " << c.L << " -> " << reason;
    }
}

// The zone an automatic input zone reads from its east value, one rule for the stages
// and the checks: floor(Y / 1000000), NaN zone 0, beyond the 32-bit range its nearest end.
TEST(SideCheck, ZoneOfAnEastValuePrefixIsClampedToThe32BitRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double east;
        long long zone;
    } cases[] = {
        {0, 0},
        {999999.9, 0},
        {1e6, 1},
        {20500000, 20},
        {-1, -1},
        {-2.5e6, -3},
        {2147483647e6, 2147483647},
        {2147483648e6, 2147483647},
        {-2147483648e6, -2147483647 - 1LL},
        {1e300, 2147483647},
        {-1e300, -2147483647 - 1LL},
        {nan, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CProjectionParameter::ZoneOfPrefix(c.east), c.zone) << c.east;
}

// Regression: the point check read the zone of an east value by its own conversion to
// long long, without the stages' clamp, so an east value of 1e300 was a conversion out
// of range (undefined; a UBSan build with float-cast-overflow stops there) and named a
// garbage zone. It names the zone the stages read, whichever way it is asked.
TEST(SideCheck, EastValuesFarBeyondTheZonesNameTheStagesZone)
{
    const struct {
        double east;
        const char* zone;
    } cases[] = {
        {1e300, "2147483647"},
        {-1e300, "-2147483648"},
        {4e18, "2147483647"},
        {-9.3e24, "-2147483648"},
    };
    CProjection projection;
    Load(projection, "WGS-84 Gauss 6,-1,0,2 2,1", "WGS-84 Gauss 6,-1,0,2 2,2");
    const CSideCheck::CPointCheck check(projection);
    for (const auto& c : cases) {
        const double input[2] = {3000000, c.east};
        double output[2] = {3000000, c.east};
        projection.Exchange(output, 2);
        const std::string reason = "names zone " + std::string(c.zone) + " by its prefix";
        EXPECT_NE(CSideCheck::Point(projection, input, output, 2).str().find(reason), std::string::npos) << c.east;
        EXPECT_NE(check.Point(projection, input, output, 2).str().find(reason), std::string::npos) << c.east;
        CSideCheck::CPointCheck::Columns in, out;
        for (int j = 0; j < 2; ++j) {
            in.values[j] = &input[j];
            out.values[j] = &output[j];
        }
        std::size_t first = 99;
        CString why;
        EXPECT_EQ(check.Points(projection, 1, 2, in, out, first, why), 1u) << c.east;
        EXPECT_EQ(first, 0u);
        EXPECT_NE(why.str().find(reason), std::string::npos) << c.east << " -> " << why.str();
    }
}

TEST(SideCheck, ZoneMeridiansOfTheZoneRule)
{
    double L0 = 0;
    ASSERT_TRUE(CSideCheck::ZoneMeridian(1, 6, 50, L0));
    EXPECT_EQ(L0, 117);
    ASSERT_TRUE(CSideCheck::ZoneMeridian(1, 6, 18, L0));
    EXPECT_EQ(L0, 285);
    ASSERT_TRUE(CSideCheck::ZoneMeridian(0, 6, 20, L0));
    EXPECT_EQ(L0, 117);
    ASSERT_TRUE(CSideCheck::ZoneMeridian(0, 3, 39, L0));
    EXPECT_EQ(L0, 117);
    ASSERT_TRUE(CSideCheck::ZoneMeridian(1, 3, 99, L0));
    EXPECT_EQ(L0, 117);
    EXPECT_FALSE(CSideCheck::ZoneMeridian(0, 4, 20, L0));
}

}  // namespace

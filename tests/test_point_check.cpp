// SPDX-License-Identifier: MIT
// The tuple checks for many tuples (CSideCheck::CPointCheck) and the bound by which
// CSideCheck::Point leaves the Gauss inverse out for points plainly near their meridian.
// Over grids built around the boundaries (9 degrees from the meridian at low and high
// latitudes, the poles, the 1002 km limit, zone prefixes, the antimeridian) the prepared
// checks give Point's reasons tuple by tuple, and Point's refusals of a plane input
// equal an independent computation: the side's numbers as CArgvExplanation states them
// and the kernel's inverse called directly.
#include <geoconv/projection/SideCheck.h>

#include <geoconv/projection/ArgvExplanation.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/textutil/AngleFormat.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kRho = 57.29577951308232;

using Tuple = std::array<double, 4>;

struct Shape {
    const char* name;
    double a, f;
};
const Shape kShapes[] = {
    {"WGS-84", 6378137.0, 1 / 298.257223563},
    {"Krasovsky", 6378245.0, 1 / 298.3},
    {"sphere", 6371000.0, 0.0},
    {"f 1/150", 6378137.0, 1 / 150.0},  // e'2 0.0135: the bound does not serve it
    {"f 1/3", 6378137.0, 1 / 3.0},      // an extreme flattening
};

CProjection Loaded(const char* from, const char* to, const Shape& shape)
{
    CProjection projection;
    projection.SetInArgv(CString(from));
    projection.SetOutArgv(CString(to));
    projection.SetEarch(projection.m_ParameterIn.m_nEarchY, projection.m_ParameterIn.m_nEarchX);
    projection.Initial(shape.a, shape.f);
    return projection;
}

std::string Num(double value, int decimals)
{
    char text[kNumberTextCapacity];
    dfFloatToString(text, value, decimals);
    return text;
}

// Point, CPointCheck::Point and CPointCheck::Points (the input held as tuples, the
// output in columns of its own) give the same reasons for each tuple; returns Point's.
std::vector<std::string> ExpectPreparedEqualsPoint(const CProjection& projection, const std::vector<Tuple>& inputs,
                                                   int n, const std::string& label)
{
    CProjection converter(projection);
    std::vector<double> outputs[4];
    for (const Tuple& input : inputs) {
        Tuple output = input;
        converter.Exchange(output.data(), n);
        for (int j = 0; j < 4; ++j) outputs[j].push_back(output[static_cast<std::size_t>(j)]);
    }
    const CSideCheck::CPointCheck check(projection);
    std::vector<std::string> reasons;
    std::size_t refused = 0, first = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const double output[4] = {outputs[0][i], outputs[1][i], outputs[2][i], outputs[3][i]};
        const std::string exact = CSideCheck::Point(projection, inputs[i].data(), output, n).str();
        EXPECT_EQ(check.Point(projection, inputs[i].data(), output, n).str(), exact) << label << ", tuple " << i;
        if (!exact.empty() && refused++ == 0) first = i;
        reasons.push_back(exact);
    }
    if (inputs.empty()) return reasons;
    CSideCheck::CPointCheck::Columns in, out;
    for (std::size_t j = 0; j < 4; ++j) {
        in.values[j] = &inputs[0][j];
        in.strides[j] = static_cast<std::ptrdiff_t>(sizeof(Tuple));
        out.values[j] = outputs[j].data();
        out.strides[j] = static_cast<std::ptrdiff_t>(sizeof(double));
    }
    std::size_t batchFirst = inputs.size();
    CString batchReason("untouched");
    EXPECT_EQ(check.Points(projection, inputs.size(), n, in, out, batchFirst, batchReason), refused) << label;
    if (refused > 0) {
        EXPECT_EQ(batchFirst, first) << label;
        EXPECT_EQ(batchReason.str(), reasons[first]) << label;
    } else {
        EXPECT_EQ(batchReason.str(), "untouched") << label;
    }
    return reasons;
}

// A plane side's tuple of the kernel's x and y by the side's numbers: X = rule(k x +
// false northing), Y = k y + false easting + zone prefix (east rule 0), zone prefix +
// false easting - k y (1), or k y.
Tuple PlaneTuple(const CProjectionParameter& side, const CArgvExplanation::Numbers& numbers, double x, double y)
{
    const double north = numbers.scale * x + numbers.falseNorthing;
    const double X = numbers.northRule == 1 ? 1e7 - north : north;
    const double Y = numbers.eastRule == 0   ? numbers.scale * y + numbers.falseEasting + numbers.zonePrefix
                     : numbers.eastRule == 1 ? numbers.zonePrefix + numbers.falseEasting - numbers.scale * y
                                             : numbers.scale * y;
    const double unit = side.m_nUnit == CProjectionParameter::unitKilometres ? 1000.0 : 1.0;
    const bool eastFirst = CProjectionParameter::IsEastFirst(side.m_nAxisOrder);
    return {eastFirst ? Y / unit : X / unit, eastFirst ? X / unit : Y / unit, 0.0, 0.0};
}

// The kernel's x, y around the boundaries: from points l degrees off the meridian at
// latitudes from the equator to the pole (the kernel's forward series), and directly:
// northings up to and beyond the pole's, eastings about the 1002 km limit.
std::vector<std::array<double, 2>> KernelGrid(const CProjectionGaussKruger& kernel, bool south)
{
    std::vector<std::array<double, 2>> grid;
    const double latitudes[] = {0, 1, 10, 30, 45, 60, 70, 75, 79, 80, 81, 84, 87, 89, 89.9, 90};
    const double distances[] = {0, 0.5, 3, 4, 8.4, 8.5, 8.6, 8.9, 8.99, 8.999, 9, 9.001, 9.01, 9.1, 9.5, 10};
    for (const double B : latitudes)
        for (const double l : distances)
            for (const double sign : {1.0, -1.0}) {
                double x = (south ? -B : B) / kRho, y = sign * l / kRho;
                kernel.GaussXY(x, y);
                grid.push_back({x, y});
            }
    const double norths[] = {0, 1e6, 5e6, 8e6, 9e6, 9.9e6, 9.99e6, 1.0001e7, 1.2e7, 3e7};
    const double easts[] = {0, 1, 1e5, 5e5, 9e5, 9.5e5, 9.9e5, 1e6, 1.0018e6, 1.0019e6, 1.002e6};
    for (const double x : norths)
        for (const double y : easts)
            for (const double sx : {1.0, -1.0})
                for (const double sy : {1.0, -1.0}) grid.push_back({(south ? -sx : sx) * x, sy * y});
    return grid;
}

// What Point should say of a plane tuple of a Gauss or UTM input side, computed from
// the side's numbers (of the zone the east value's prefix names, for an automatic
// zone) and the kernel's inverse; "?" where this computation does not decide (a zone
// prefix the zone rule does not number, a result that is not finite).
std::string OracleReason(const CProjection& projection, const Tuple& tuple, const double* output, int n)
{
    CProjectionParameter in = projection.m_ParameterIn;
    const CProjectionParameter& out = projection.m_ParameterOut;
    const double unit = in.m_nUnit == CProjectionParameter::unitKilometres ? 1000.0 : 1.0;
    const bool eastFirst = CProjectionParameter::IsEastFirst(in.m_nAxisOrder);
    const double X = tuple[eastFirst ? 1 : 0] * unit;
    const double Y = tuple[eastFirst ? 0 : 1] * unit;
    const bool custom = (in.m_nFlags & CProjectionParameter::flagCustomCenterLongitude) != 0;
    if (in.m_nZone < 0 && !custom) in.m_nZone = static_cast<std::int32_t>(std::floor(Y / 1e6));
    CArgvExplanation::Numbers numbers;
    if (!CArgvExplanation::PlaneNumbers(in, numbers)) return "?";
    // The plane stages' order of operations, as the pipeline reads the values back.
    double x = numbers.northRule == 1 ? 1e7 - X : X;
    x -= numbers.falseNorthing;
    double y = numbers.eastRule == 0   ? Y - (numbers.zonePrefix + numbers.falseEasting)
               : numbers.eastRule == 1 ? numbers.zonePrefix + (numbers.falseEasting - Y)
                                       : Y;
    x /= numbers.scale;
    y /= numbers.scale;
    const std::string meridian = custom ? "the custom central meridian"
                                        : "the central meridian of zone " + std::to_string(in.m_nZone);
    const std::string series = ": beyond 9 degrees the Gauss-Krueger series is off by more than a metre";
    const double maxY = projection.m_GaussIn.m_dSemiMajor * 9 / kRho;
    if (std::fabs(y) > maxY)
        return "the point lies " + Num(std::fabs(y) / 1000, 3) + " km from " + meridian + ": beyond "
               + Num(maxY / 1000, 0) + " km (9 degrees at the equator) the Gauss-Krueger series is off by more"
               " than a metre";
    projection.m_GaussIn.GaussBL(x, y);
    const double l = y * kRho;
    if (!(std::fabs(l) <= 9)) return "the point lies " + Num(std::fabs(l), 3) + " degrees from " + meridian + series;
    double L0out = 0;
    if (CProjectionParameter::IsPlaneUnit(out.m_nUnit) && CProjectionParameter::IsGaussType(out.m_nProjectionType)
        && out.GetCentralMeridian(L0out)) {
        const double d = l + numbers.centralMeridian - L0out;
        const double distance = std::fabs(d - 360 * std::floor((d + 180) / 360));
        const bool outCustom = (out.m_nFlags & CProjectionParameter::flagCustomCenterLongitude) != 0;
        if (!(distance <= 9))
            return "the point lies " + Num(distance, 3) + " degrees from "
                   + (outCustom ? std::string("the custom central meridian")
                                : "the central meridian of zone " + std::to_string(out.m_nZone))
                   + series;
    }
    for (int j = 0; j < n; ++j)
        if (!std::isfinite(output[j])) return "?";
    if (!CProjectionParameter::IsPlaneUnit(out.m_nUnit)) {
        const double B = output[CProjectionParameter::IsEastFirst(out.m_nAxisOrder) ? 1 : 0];
        if (!(std::fabs(out.m_nUnit == CProjectionParameter::unitDegrees ? B : B * kRho) <= 90)) return "?";
    }
    return "";
}

struct PlaneCase {
    const char* from;
    const char* numbersOf;  // the fixed-zone side whose numbers make the values
    const char* to;
};

TEST(PointCheck, PlaneInputRefusalsEqualTheKernelsInverseAroundTheBoundaries)
{
    const PlaneCase cases[] = {
        {"WGS-84 UTM 6,50,0,2 1,1 0,0", nullptr, "WGS-84 UTM 6,50,0,2 2,2 0,0"},           // prefix, UTM scale
        {"WGS-84 UTM 6,50,0,2 2,3 0,0", nullptr, "WGS-84 UTM 6,50,0,2 1,2 0,0"},           // kilometres, north first
        {"WGS-84 Gauss 3,39,0,0 2,1 1,0", nullptr, "WGS-84 Gauss 3,39,0,0 2,4 0,0"},       // north mirrored; radians
        {"WGS-84 Gauss 6,20,0,0 1,1 0,1", nullptr, "WGS-84 Gauss 6,20,0,0 2,2 0,0"},       // east mirrored
        {"WGS-84 Gauss 6,20,0,0 1,1 0,2", nullptr, "WGS-84 Gauss 6,20,0,0 2,2 0,0"},       // no false easting
        {"WGS-84 Gauss 6,0,1170000,1 1,1 0,0", nullptr, "WGS-84 Gauss 6,20,0,0 2,2 0,0"},  // custom meridian
        {"WGS-84 UTM 6,50,0,6 1,1 0,0", nullptr, "WGS-84 UTM 6,50,0,6 2,2 0,0"},           // southern false northing
        {"WGS-84 Gauss 6,-1,0,2 1,1 0,0", "WGS-84 Gauss 6,20,0,2 1,1 0,0",                 // automatic zone, read from
         "WGS-84 Gauss 6,21,0,2 1,1 0,0"},  // the prefix; the next zone out
        {"WGS-84 Gauss 6,-1,0,2 1,1 0,0", "WGS-84 Gauss 6,60,0,2 1,1 0,0", "WGS-84 Gauss 6,-1,0,2 1,1 0,0"},
        {"WGS-84 Gauss 6,20,0,2 2,1 0,0", nullptr, "WGS-84 UTM 6,50,0,0 2,1 0,0"},  // the same meridian out
        {"WGS-84 UTM 6,60,0,2 1,1 0,0", nullptr, "WGS-84 UTM 6,1,0,2 1,1 0,0"},     // across the antimeridian
        {"WGS-84 Gauss 6,0,1170000,1 1,1 0,0", nullptr, "WGS-84 Gauss 6,0,1230000,1 1,1 0,0"},  // custom to custom
        {"WGS-84 Gauss 6,0,1170000,1 1,1 0,0", nullptr,                                         // the same meridian
         "WGS-84 Gauss 6,0,360001170000,1 1,1 0,0"},                                            // 100000 turns away
    };
    for (const Shape& shape : kShapes)
        for (const PlaneCase& c : cases) {
            const CProjection projection = Loaded(c.from, c.to, shape);
            CProjectionParameter values = projection.m_ParameterIn;
            if (c.numbersOf) values.SetArgv(CString(c.numbersOf));
            CArgvExplanation::Numbers numbers;
            ASSERT_TRUE(CArgvExplanation::PlaneNumbers(values, numbers)) << c.from;
            const bool south = (values.m_nFlags & CProjectionParameter::flagSouth) != 0;
            std::vector<Tuple> inputs;
            for (const auto& [x, y] : KernelGrid(projection.m_GaussIn, south))
                inputs.push_back(PlaneTuple(values, numbers, x, y));
            const std::string label = std::string(shape.name) + ": " + c.from + " -> " + c.to;
            const std::vector<std::string> reasons = ExpectPreparedEqualsPoint(projection, inputs, 2, label);
            CProjection converter(projection);
            std::size_t refused = 0, decided = 0;
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                Tuple output = inputs[i];
                converter.Exchange(output.data(), 2);
                const std::string expected = OracleReason(projection, inputs[i], output.data(), 2);
                if (expected == "?") continue;
                ++decided;
                refused += expected.empty() ? 0 : 1;
                EXPECT_EQ(reasons[i], expected) << label << ", tuple " << inputs[i][0] << "," << inputs[i][1];
            }
            // The grid reaches both sides of each boundary.
            EXPECT_GT(refused, 0u) << label;
            EXPECT_GT(decided - refused, 0u) << label;
        }
}

// A UTM side's scale factor as a host sets it: the distance is the kernel's, after it.
TEST(PointCheck, ScaleFactorOfTheSideDividesTheEastingBeforeTheBound)
{
    for (const double k : {0.9996, 0.5, 2.0}) {
        CProjection projection = Loaded("WGS-84 UTM 6,50,0,2 1,1 0,0", "WGS-84 UTM 6,50,0,2 2,2 0,0", kShapes[0]);
        projection.m_ParameterIn.m_dScaleFactor = k;
        CArgvExplanation::Numbers numbers;
        ASSERT_TRUE(CArgvExplanation::PlaneNumbers(projection.m_ParameterIn, numbers));
        std::vector<Tuple> inputs;
        for (const auto& [x, y] : KernelGrid(projection.m_GaussIn, false))
            inputs.push_back(PlaneTuple(projection.m_ParameterIn, numbers, x, y));
        const std::vector<std::string> reasons = ExpectPreparedEqualsPoint(projection, inputs, 2, "k " + Num(k, 4));
        CProjection converter(projection);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            Tuple output = inputs[i];
            converter.Exchange(output.data(), 2);
            const std::string expected = OracleReason(projection, inputs[i], output.data(), 2);
            if (expected != "?") {
                EXPECT_EQ(reasons[i], expected) << "k " << k << ", tuple " << i;
            }
        }
    }
}

// Sides with flag bit 3 (the accurate transverse Mercator): over the grids about the
// Gauss-Krueger boundaries and out to and beyond the accurate kernel's reach (eastings
// about 3,900 km, 90 degrees from the meridian, north values beyond the pole and the
// whole meridian), the prepared checks give Point's reasons tuple by tuple, on input and
// output sides of both kernels and every shape; both sides of the reach are met, but on an
// ellipsoid flatter than 1/100, which the accurate kernel is not known to serve within a
// millimetre, every point of an accurate side is refused.
TEST(PointCheck, AccurateSidesPreparedChecksEqualPoint)
{
    const PlaneCase cases[] = {
        {"WGS-84 UTM 6,50,0,10 1,1 0,0", nullptr, "WGS-84 UTM 6,50,0,2 2,2 0,0"},
        {"WGS-84 UTM 6,50,0,14 2,3 0,0", nullptr, "WGS-84 UTM 6,53,0,8 1,1 0,0"},     // south, km; accurate out
        {"WGS-84 Gauss 6,20,0,8 1,1 0,1", nullptr, "WGS-84 Gauss 6,22,0,2 1,1 0,1"},  // Gauss-Krueger out
        {"WGS-84 Gauss 6,-1,0,10 1,1 0,0", "WGS-84 Gauss 6,20,0,10 1,1 0,0", "WGS-84 Gauss 6,0,1230000,9 1,1 0,0"},
        {"WGS-84 Gauss 6,20,0,2 1,1 0,0", nullptr, "WGS-84 UTM 6,53,0,8 1,1 0,0"},  // only the output accurate
    };
    for (const Shape& shape : kShapes)
        for (const PlaneCase& c : cases) {
            const CProjection projection = Loaded(c.from, c.to, shape);
            CProjectionParameter values = projection.m_ParameterIn;
            if (c.numbersOf) values.SetArgv(CString(c.numbersOf));
            CArgvExplanation::Numbers numbers;
            ASSERT_TRUE(CArgvExplanation::PlaneNumbers(values, numbers)) << c.from;
            const bool south = (values.m_nFlags & CProjectionParameter::flagSouth) != 0;
            std::vector<std::array<double, 2>> grid = KernelGrid(projection.m_GaussIn, south);
            const double latitudes[] = {0, 10, 30, 60, 80, 89};
            const double distances[] = {15, 30, 35, 40, 60, 89.9, 90, 120};
            for (const double B : latitudes)
                for (const double l : distances)
                    for (const double sign : {1.0, -1.0}) {
                        double x = (south ? -B : B) / kRho, y = sign * l / kRho;
                        projection.m_AccurateIn.Forward(x, y);
                        grid.push_back({x, y});
                    }
            for (const double x : {0.0, 5e6, 1e7, 1.0002e7, 2e7, 4.3e7})
                for (const double y : {3.8e6, 3.9e6, 3.9001e6, 4e6, 1e7})
                    for (const double sign : {1.0, -1.0}) grid.push_back({(south ? -x : x), sign * y});
            std::vector<Tuple> inputs;
            for (const auto& [x, y] : grid) inputs.push_back(PlaneTuple(values, numbers, x, y));
            const std::string label = std::string(shape.name) + ": " + c.from + " -> " + c.to;
            const std::vector<std::string> reasons = ExpectPreparedEqualsPoint(projection, inputs, 2, label);
            std::size_t refused = 0;
            for (const std::string& reason : reasons) refused += reason.empty() ? 0 : 1;
            EXPECT_GT(refused, 0u) << label;
            if (shape.f <= 0.01)
                EXPECT_LT(refused, reasons.size()) << label;
            else
                EXPECT_EQ(refused, reasons.size()) << label;
        }
    // Geodetic input to an accurate output side.
    const double longitudes[] = {117, 120, 126.1, 140, 150, 160, 200, 206.9, 207, 27, -63, 1e10, 1e300};
    const double latitudes[] = {0, 10, 45, -60, 80, 89.9, 90, -90};
    for (const Shape& shape : kShapes)
        for (const char* to : {"WGS-84 UTM 6,50,0,8 1,1 0,0", "WGS-84 Gauss 6,0,1170000,9 2,1 0,0"}) {
            const CProjection projection = Loaded("WGS-84 Gauss 6,20,0,2 2,2 0,0", to, shape);
            std::vector<Tuple> inputs;
            for (const double B : latitudes)
                for (const double L : longitudes) inputs.push_back({B, L, 0.0, 0.0});
            const std::string label = std::string(shape.name) + ": " + to;
            const std::vector<std::string> reasons = ExpectPreparedEqualsPoint(projection, inputs, 2, label);
            std::size_t refused = 0;
            for (const std::string& reason : reasons) refused += reason.empty() ? 0 : 1;
            EXPECT_GT(refused, 0u) << label;
            if (shape.f <= 0.01)
                EXPECT_LT(refused, reasons.size()) << label;
            else
                EXPECT_EQ(refused, reasons.size()) << label;
        }
}

struct GeodeticCase {
    const char* from;
    const char* to;
    double scale;  // degrees to the input's unit (0: packed DMS)
};

// Geodetic input: the latitude, the distance from a fixed output meridian (also across
// the antimeridian and whole turns away), an automatic output zone's longitude range,
// values that are no numbers, and the result's latitude.
TEST(PointCheck, GeodeticInputChecksEqualPointsAroundTheBoundaries)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const GeodeticCase cases[] = {
        {"WGS-84 Gauss 6,20,0,2 2,2 0,0", "WGS-84 Gauss 6,20,0,2 2,1 0,0", 1},
        {"WGS-84 Gauss 6,20,0,2 1,2 0,0", "WGS-84 Gauss 6,20,0,2 1,3 0,0", 1},       // east first, km out
        {"WGS-84 Gauss 6,20,0,2 2,4 0,0", "WGS-84 UTM 6,50,0,6 1,1 0,0", 1 / kRho},  // radians
        {"WGS-84 Gauss 6,20,0,2 2,0 0,0", "WGS-84 Gauss 6,0,1170000,1 1,1 0,0", 0},  // packed DMS
        {"WGS-84 Gauss 6,20,0,2 2,2 0,0", "WGS-84 UTM 6,1,0,2 1,1 0,0", 1},          // meridian -177
        {"WGS-84 Gauss 6,20,0,2 2,2 0,0", "WGS-84 UTM 6,-1,0,2 1,1 0,0", 1},         // automatic zone
        {"WGS-84 Gauss 6,20,0,2 2,2 0,0", "WGS-84 Gauss 3,-1,0,2 2,1 0,0", 1},
        {"WGS-84 Gauss 6,20,0,2 2,2 0,0", "WGS-84 Gauss 6,20,0,2 2,2 0,0", 1},       // geodetic out
        {"WGS-84 Gauss 6,20,0,2 2,2 0,0", "WGS-84 Lambert 117,25,47,0 1,1 0,0", 1},  // no zone rule out
    };
    const double longitudes[] = {117,       108.01,   108, 107.999999, 107.99, 125.99, 126,    126.000001, 126.01, -243,
                                 -234,      -233.9,   477, -177,       -186,   -168,   -167.9, -186.1,     179,    -180,
                                 -180.0001, 359.9999, 360, 1000,       -1e10,  1e300,  inf,    nan};
    const double latitudes[] = {0, 45, -60, 89.99, 90, -90, 90.0001, -91, 1e300, nan};
    for (const GeodeticCase& c : cases)
        for (const int n : {2, 3}) {
            const CProjection projection = Loaded(c.from, c.to, kShapes[0]);
            const bool eastFirst = CProjectionParameter::IsEastFirst(projection.m_ParameterIn.m_nAxisOrder);
            std::vector<Tuple> inputs;
            for (const double B : latitudes)
                for (const double L : longitudes) {
                    const double b = c.scale == 0 ? DegreeToDMS(B) : B * c.scale;
                    const double l = c.scale == 0 ? DegreeToDMS(L) : L * c.scale;
                    inputs.push_back({eastFirst ? l : b, eastFirst ? b : l, 10.0, 0.0});
                }
            inputs.push_back({30, 117, nan, 0});  // a height that is no number
            inputs.push_back({30, 117, inf, 0});
            const std::vector<std::string> reasons =
                ExpectPreparedEqualsPoint(projection, inputs, n, std::string(c.from) + " -> " + c.to);
            std::size_t refused = 0;
            for (const std::string& reason : reasons) refused += reason.empty() ? 0 : 1;
            EXPECT_GT(refused, 0u) << c.to;
            EXPECT_LT(refused, reasons.size()) << c.to;
        }
}

// The prepared checks of a conversion serve its copies, on any number of threads, and a
// block with no refusal leaves first and reason untouched.
TEST(PointCheck, BatchReportsTheFirstRefusalAndTheCount)
{
    const CProjection projection = Loaded("WGS-84 Gauss 6,20,0,2 2,2 0,0", "WGS-84 Gauss 6,20,0,2 2,1 0,0", kShapes[0]);
    const CSideCheck::CPointCheck check(projection);
    const CProjection copy(projection);
    std::vector<double> B = {30, 30, 30, 95, 30, 30};
    std::vector<double> L = {117, 120, 127, 117, 200, 117};
    std::vector<double> X = B, Y = L;
    CProjection converter(projection);
    converter.ExchangeArray(B.size(), X.data(), sizeof(double), Y.data(), sizeof(double));
    CSideCheck::CPointCheck::Columns in, out;
    in.values[0] = B.data();
    in.values[1] = L.data();
    out.values[0] = X.data();
    out.values[1] = Y.data();
    for (std::size_t j = 0; j < 2; ++j) in.strides[j] = out.strides[j] = sizeof(double);
    std::size_t first = 99;
    CString reason;
    EXPECT_EQ(check.Points(copy, B.size(), 2, in, out, first, reason), 3u);
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(reason.str(),
              "the point lies 10 degrees from the central meridian of zone 20: beyond 9 degrees the"
              " Gauss-Krueger series is off by more than a metre");
    first = 99;
    reason = CString("kept");
    EXPECT_EQ(check.Points(copy, 2, 2, in, out, first, reason), 0u);
    EXPECT_EQ(first, 99u);
    EXPECT_EQ(reason.str(), "kept");
    EXPECT_EQ(check.Points(copy, B.size(), 1, in, out, first, reason), 0u);  // no tuple of one value
}

}  // namespace

// Whether a side can be served and a tuple is a coordinate. The plane rules read here
// (units, axis order, the zone from the east value's prefix, false easting, north and
// east rules, the UTM scale) are those of the point pipeline; the tests hold the two
// together by converting the same points both ways.
#include <geoconv/projection/SideCheck.h>

#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/projection/Projection.h>
#include "projection/detail/ProjectionSide.h"
#include <geoconv/textutil/AngleFormat.h>

#include <cmath>
#include <string>

using geoconv::kRho;
using geoconv::projection_side::IsGaussType;
using geoconv::projection_side::IsPlaneUnit;
using geoconv::projection_side::kFlagCustomCenterLongitude;
using geoconv::projection_side::kFlagSouth;
using geoconv::projection_side::kFlagWithZone;
using geoconv::projection_side::kSouthFalseNorthing;
using geoconv::projection_side::kGauss;
using geoconv::projection_side::kLambert;
using geoconv::projection_side::kUTM;

namespace {

constexpr int kUnitPackedDMS = 0;
constexpr int kUnitDegrees = 2;
constexpr int kUnitKilometres = 3;
constexpr double kMetresPerKilometre = 1000.0;

constexpr double kFalseEasting = 500000.0;
constexpr double kZonePrefixFactor = 1000000.0;
constexpr double kNorthMirror = 10000000.0;
constexpr int kNorthRuleMirror = 1;
constexpr int kEastRuleFalseEasting = 0;
constexpr int kEastRuleMirror = 1;

constexpr double kRightAngle = 90.0;
constexpr double kFullTurn = 360.0;
constexpr double kHalfTurn = 180.0;

// Gauss numbers of the zones; UTM numbers run from 180 degrees west, 30 (width 6)
// or 60 (width 3) zones before the Gauss numbers.
constexpr long long kZones6 = 60;
constexpr long long kZones3 = 120;
constexpr long long kUtmShift6 = 30;
constexpr long long kUtmShift3 = 60;

// Decimals of the numbers in a reason.
constexpr int kShownDecimals = 6;

std::string Num(double value, int decimals = kShownDecimals)
{
    char text[kNumberTextCapacity];
    dfFloatToString(text, value, decimals);
    return text;
}

bool EastFirst(int axisOrder) { return axisOrder == 0 || axisOrder == 1; }

// A geodetic value of the caller's unit in degrees.
double GeodeticDegrees(int unit, double v)
{
    switch (unit) {
    case kUnitPackedDMS: return DMSToDegree(v);
    case kUnitDegrees: return v;
    default: return v * kRho;                     // radians
    }
}

// Latitude and longitude in degrees of a geodetic tuple of a side.
void GeodeticTuple(const CProjectionParameter& side, const double* p, double& B, double& L)
{
    const bool eastFirst = EastFirst(side.m_nAxisOrder);
    B = GeodeticDegrees(side.m_nUnit, p[eastFirst ? 1 : 0]);
    L = GeodeticDegrees(side.m_nUnit, p[eastFirst ? 0 : 1]);
}

// North X and east Y in metres of a plane tuple of a side.
void PlaneTuple(const CProjectionParameter& side, const double* p, double& X, double& Y)
{
    const bool eastFirst = EastFirst(side.m_nAxisOrder);
    const double scale = side.m_nUnit == kUnitKilometres ? kMetresPerKilometre : 1.0;
    X = p[eastFirst ? 1 : 0] * scale;
    Y = p[eastFirst ? 0 : 1] * scale;
}

// An angle in degrees reduced into [-180, 180).
double Reduced(double degrees)
{
    return degrees - kFullTurn * std::floor((degrees + kHalfTurn) / kFullTurn);
}

std::string ZoneName(const CProjectionParameter& side, long long z)
{
    if (side.m_nFlags & kFlagCustomCenterLongitude) return "the custom central meridian";
    return "the central meridian of zone " + std::to_string(z);
}

// Why a point l degrees from its central meridian is no coordinate, or the empty text.
// Allocates nothing when all is well (it runs for every tuple).
std::string ZoneDistance(double l, const CProjectionParameter& side, long long z)
{
    if (std::fabs(l) <= CSideCheck::kMaxZoneDistance) return std::string();
    return "the point lies " + Num(std::fabs(l), 3) + " degrees from " + ZoneName(side, z) + ": beyond "
           + Num(CSideCheck::kMaxZoneDistance, 0)
           + " degrees the Gauss-Krueger series is off by more than a metre";
}

bool AllFinite(const double* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(p[i])) return false;
    return true;
}

std::string Quoted(const double* p, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "," : "") + Num(p[i], 9);
    return text;
}

}  // namespace

bool CSideCheck::ZoneMeridian(int type, int width, long long z, double& degrees)
{
    if (width == 6) {
        const long long g = type == kUTM ? (z > kUtmShift6 ? z - kUtmShift6 : z + kUtmShift6) : z;
        degrees = static_cast<double>(6 * g - 3);
        return true;
    }
    if (width == 3) {
        const long long g = type == kUTM ? (z > kUtmShift3 ? z - kUtmShift3 : z + kUtmShift3) : z;
        degrees = static_cast<double>(3 * g);
        return true;
    }
    return false;
}

bool CSideCheck::IsZoneNumber(int type, int width, long long z)
{
    if (width == 6) return z >= 1 && z <= kZones6;
    if (width == 3) return z >= (type == kGauss ? 0 : 1) && z <= kZones3;
    return false;
}

CString CSideCheck::Side(const CProjectionParameter& side, bool input)
{
    if (!IsPlaneUnit(side.m_nUnit)) return CString();
    const int type = side.m_nProjectionType;
    if (IsGaussType(type)) {
        if (side.m_nFlags & kFlagCustomCenterLongitude) {
            if (!std::isfinite(side.m_dCustomCenterLongitude))
                return CString("the custom central meridian is not a finite number");
            return CString();
        }
        const int width = side.m_nZoneWidth;
        if (width != 6 && width != 3)
            return CString("zone width " + std::to_string(width)
                           + ": the zone rule has central meridians for 6- and 3-degree zones only (or give a"
                             " custom central meridian, flag bit 0)");
        const long long z = side.m_nZone;
        if (z >= 0 && !IsZoneNumber(type, width, z)) {
            const std::string range = width == 6 ? "1 to 60" : (type == kGauss ? "0 to 120" : "1 to 120");
            return CString("zone " + std::to_string(z) + ": " + std::to_string(width) + "-degree "
                           + (type == kUTM ? "UTM" : "Gauss") + " zones are numbered " + range);
        }
        if (z < 0 && input && !(side.m_nFlags & kFlagWithZone))
            return CString("an automatic zone on the input side is read from the east value's zone prefix"
                           " (east / 1000000), which flag bit 1 must give: without it the prefix is not"
                           " removed (give the zone number, or flags 2)");
        return CString();
    }
    if (type == kLambert) {
        const double phi1 = side.m_dStandardParallel1;
        const double phi2 = side.m_dStandardParallel2;
        const double phi0 = side.m_dOriginLatitude;
        if (!(std::fabs(phi1) < kRightAngle) || !(std::fabs(phi2) < kRightAngle))
            return CString("standard parallels " + Num(phi1) + " and " + Num(phi2)
                           + ": each must lie strictly between -90 and 90 degrees");
        if (phi1 == phi2)
            return CString("equal standard parallels (" + Num(phi1)
                           + "): the cone constant is 0/0; give two different parallels");
        if (!(std::fabs(phi0) <= kRightAngle))
            return CString("latitude of origin " + Num(phi0) + " is beyond 90 degrees");
        if (!std::isfinite(side.m_dCentralMeridian))
            return CString("the central meridian is not a finite number");
    }
    return CString();
}

CString CSideCheck::Cone(const CProjectionParameter& side, const CProjectionLambert& kernel, bool input)
{
    if (!IsPlaneUnit(side.m_nUnit) || side.m_nProjectionType != kLambert) return CString();
    const double n = kernel.m_dConeConstant;
    const std::string parallels = "standard parallels " + Num(side.m_dStandardParallel1) + " and "
                                  + Num(side.m_dStandardParallel2);
    if (!std::isfinite(n) || n == 0)
        return CString(parallels + " make no cone (cone constant " + Num(n, 9)
                       + "): parallels symmetric about the equator give a cylinder");
    if (!std::isfinite(kernel.m_dRadiusFactor) || !std::isfinite(kernel.m_dOriginRadius))
        return CString(parallels + " and latitude of origin " + Num(side.m_dOriginLatitude)
                       + ": the cone's origin radius is not finite (the origin lies at the far pole)");
    if (input && n < 0)
        return CString(parallels + ": the cone opens to the south (cone constant " + Num(n, 9)
                       + "), which the inverse does not serve; such a cone can only be the output side");
    return CString();
}

CString CSideCheck::Sides(const CProjection& projection)
{
    const struct {
        const CProjectionParameter& side;
        const CProjectionLambert& kernel;
        bool input;
    } sides[] = {{projection.m_ParameterIn, projection.m_LambertIn, true},
                 {projection.m_ParameterOut, projection.m_LambertOut, false}};
    for (const auto& s : sides) {
        CString reason = Side(s.side, s.input);
        if (reason.IsEmpty()) reason = Cone(s.side, s.kernel, s.input);
        if (!reason.IsEmpty()) return CString(s.input ? "input side: " : "output side: ") + reason;
    }
    return CString();
}

CString CSideCheck::Point(const CProjection& projection, const double* input, const double* output, int n)
{
    if (n < 2 || input == nullptr || output == nullptr) return CString();
    if (n > 4) n = 4;
    if (!AllFinite(input, n)) return CString("the tuple " + Quoted(input, n) + " holds a value that is not a finite number");

    const CProjectionParameter& in = projection.m_ParameterIn;
    const CProjectionParameter& out = projection.m_ParameterOut;
    const bool planeIn = IsPlaneUnit(in.m_nUnit);
    const bool planeOut = IsPlaneUnit(out.m_nUnit);
    bool knownL = false;
    double L = 0;                                  // degrees, the point's longitude

    if (!planeIn) {
        double B = 0;
        GeodeticTuple(in, input, B, L);
        knownL = true;
        if (!(std::fabs(B) <= kRightAngle))
            return CString("latitude " + Num(B, 9) + " is beyond 90 degrees");
    } else {
        double X = 0, Y = 0;
        PlaneTuple(in, input, X, Y);
        if (IsGaussType(in.m_nProjectionType)) {
            const bool custom = (in.m_nFlags & kFlagCustomCenterLongitude) != 0;
            const long long z = in.m_nZone >= 0 ? in.m_nZone
                                                : static_cast<long long>(std::floor(Y / kZonePrefixFactor));
            double L0 = 0;
            if (custom) {
                L0 = DMSToDegree(in.m_dCustomCenterLongitude);
            } else {
                if (!IsZoneNumber(in.m_nProjectionType, in.m_nZoneWidth, z))
                    return CString("the east value " + Num(Y, 3) + " names zone " + std::to_string(z)
                                   + " by its prefix, which the zone rule does not number");
                ZoneMeridian(in.m_nProjectionType, in.m_nZoneWidth, z, L0);
            }
            const bool withZone = !custom && (in.m_nFlags & kFlagWithZone) != 0;
            const double k = in.m_nProjectionType == kUTM ? in.m_dScaleFactor : 1.0;
            const int eastRule = projection.m_nEarchY;
            double x = projection.m_nEarchX == kNorthRuleMirror ? kNorthMirror - X : X;
            if (in.m_nFlags & kFlagSouth) x -= kSouthFalseNorthing;
            const double prefix = withZone ? static_cast<double>(z) * kZonePrefixFactor : 0.0;
            double y = eastRule == kEastRuleFalseEasting ? Y - (prefix + kFalseEasting)
                       : eastRule == kEastRuleMirror     ? prefix + (kFalseEasting - Y)
                                                         : Y;
            x /= k;
            y /= k;
            const double maxY = projection.m_GaussIn.m_dSemiMajor * kMaxZoneDistance / kRho;
            if (std::fabs(y) > maxY)
                return CString("the point lies " + Num(std::fabs(y) / 1000, 3) + " km from " + ZoneName(in, z)
                               + ": beyond " + Num(maxY / 1000, 0) + " km (" + Num(kMaxZoneDistance, 0)
                               + " degrees at the equator) the Gauss-Krueger series is off by more than a metre");
            projection.m_GaussIn.GaussBL(x, y);
            const double l = y * kRho;
            const std::string far = ZoneDistance(l, in, z);
            if (!far.empty()) return CString(far);
            L = l + L0;
            knownL = std::isfinite(L);
        }
    }

    if (planeOut && IsGaussType(out.m_nProjectionType) && knownL) {
        const bool custom = (out.m_nFlags & kFlagCustomCenterLongitude) != 0;
        double L0 = 0;
        bool fixed = false;
        if (custom) {
            L0 = DMSToDegree(out.m_dCustomCenterLongitude);
            fixed = true;
        } else if (out.m_nZone >= 0) {
            fixed = ZoneMeridian(out.m_nProjectionType, out.m_nZoneWidth, out.m_nZone, L0);
        }
        if (fixed) {
            const std::string far = ZoneDistance(Reduced(L - L0), out, out.m_nZone);
            if (!far.empty()) return CString(far);
        }
    }

    if (!AllFinite(output, n)) return CString("the result " + Quoted(output, n) + " is not finite");
    if (!planeOut) {
        double B = 0, Lout = 0;
        GeodeticTuple(out, output, B, Lout);
        if (!(std::fabs(B) <= kRightAngle))
            return CString("the result's latitude " + Num(B, 9) + " is beyond 90 degrees");
    }
    return CString();
}

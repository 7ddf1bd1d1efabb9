// Whether a side can be served and a tuple is a coordinate. The plane rules read here
// (units, axis order, the zone from the east value's prefix, false easting, north and
// east rules, the UTM scale) are those of the point pipeline; the tests hold the two
// together by converting the same points both ways.
#include <geoconv/projection/SideCheck.h>

#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/textutil/AngleFormat.h>

#include <cmath>
#include <string>

using geoconv::kRho;
using Side = CProjectionParameter;

namespace {

constexpr double kMetresPerKilometre = 1000.0;


constexpr double kRightAngle = 90.0;
constexpr double kFullTurn = 360.0;
constexpr double kHalfTurn = 180.0;


// Decimals of the numbers in a reason.
constexpr int kShownDecimals = 6;

std::string Num(double value, int decimals = kShownDecimals)
{
    char text[kNumberTextCapacity];
    dfFloatToString(text, value, decimals);
    return text;
}


// A geodetic value of the caller's unit in degrees.
double GeodeticDegrees(int unit, double v)
{
    switch (unit) {
    case Side::unitPackedDMS: return DMSToDegree(v);
    case Side::unitDegrees: return v;
    default: return v * kRho;                     // radians
    }
}

// Latitude and longitude in degrees of a geodetic tuple of a side.
void GeodeticTuple(const CProjectionParameter& side, const double* p, double& B, double& L)
{
    const bool eastFirst = Side::IsEastFirst(side.m_nAxisOrder);
    B = GeodeticDegrees(side.m_nUnit, p[eastFirst ? 1 : 0]);
    L = GeodeticDegrees(side.m_nUnit, p[eastFirst ? 0 : 1]);
}

// North X and east Y in metres of a plane tuple of a side.
void PlaneTuple(const CProjectionParameter& side, const double* p, double& X, double& Y)
{
    const bool eastFirst = Side::IsEastFirst(side.m_nAxisOrder);
    const double scale = side.m_nUnit == Side::unitKilometres ? kMetresPerKilometre : 1.0;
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
    if (side.m_nFlags & Side::flagCustomCenterLongitude) return "the custom central meridian";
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

CString CSideCheck::PackedDMS(const CProjectionParameter& side, const double* input, int n)
{
    constexpr double kMinutesAndSeconds = 60.0;
    constexpr double kHundred = 100.0;
    constexpr double kPackedDegree = 10000.0;      // DDDMMSS: the degrees' place
    if (side.m_nUnit != Side::unitPackedDMS || input == nullptr || n < 2) return CString();
    for (int i = 0; i < 2; ++i) {
        const double v = std::fabs(input[i]);
        if (!(v < kFullTurn) || v == std::floor(v)) continue;
        const double fraction = (v - std::floor(v)) * kHundred;
        const double minutes = std::floor(fraction);
        const double seconds = (fraction - minutes) * kHundred;
        if (minutes >= kMinutesAndSeconds || seconds >= kMinutesAndSeconds) continue;
        return CString("the packed DMS value " + Num(input[i], 9) + " reads as " + Num(v, 9)
                       + " seconds of arc (packed DMS is DDDMMSS.sss); if it means " + Num(std::floor(v), 0)
                       + " degrees " + Num(minutes, 0) + " minutes " + Num(seconds, 6) + " seconds, write "
                       + Num(input[i] * kPackedDegree, 9));
    }
    return CString();
}

bool CSideCheck::ZoneMeridian(int type, int width, long long z, double& degrees)
{
    return Side::ZoneCentralMeridian(type, width, z, degrees);
}

bool CSideCheck::IsZoneNumber(int type, int width, long long z)
{
    return Side::IsZoneNumber(type, width, z);
}

bool CSideCheck::IsAutoZonePrefix(int type, int width, long long z)
{
    // The output's prefix rule (CProjection::ExchangeXY) at the ends of the range:
    // 6-degree g = 1 + floor(L / 6), 3-degree g = floor((L + 1.5) / 3); UTM shifts g by
    // half the zones into 1 to 60 (6) or 0 to 120 (3).
    constexpr long long kWestZone6 = -29;          // 1 + floor(-180 / 6)
    constexpr long long kWestZone3 = -60;          // floor(-178.5 / 3)
    const bool utm = type == Side::typeUTM;
    if (width == Side::zoneWidth6) return utm ? z >= 1 && z <= Side::kZones6 : z >= kWestZone6 && z <= Side::kZones6;
    if (width == Side::zoneWidth3) return utm ? z >= 0 && z <= Side::kZones3 : z >= kWestZone3 && z <= Side::kZones3;
    return false;
}

CString CSideCheck::Side(const CProjectionParameter& side, bool input)
{
    if (!Side::IsPlaneUnit(side.m_nUnit)) return CString();
    const int type = side.m_nProjectionType;
    if (Side::IsGaussType(type)) {
        if (side.m_nFlags & Side::flagCustomCenterLongitude) {
            if (!std::isfinite(side.m_dCustomCenterLongitude))
                return CString("the custom central meridian is not a finite number");
            return CString();
        }
        const int width = side.m_nZoneWidth;
        if (width != Side::zoneWidth6 && width != Side::zoneWidth3)
            return CString("zone width " + std::to_string(width)
                           + ": the zone rule has central meridians for 6- and 3-degree zones only (or give a"
                             " custom central meridian, flag bit 0)");
        const long long z = side.m_nZone;
        if (z >= 0 && !Side::IsZoneNumber(type, width, z)) {
            const std::string range = width == Side::zoneWidth6 ? "1 to 60" : (type == Side::typeGauss ? "0 to 120" : "1 to 120");
            return CString("zone " + std::to_string(z) + ": " + std::to_string(width) + "-degree "
                           + (type == Side::typeUTM ? "UTM" : "Gauss") + " zones are numbered " + range);
        }
        if (z < 0 && input && !(side.m_nFlags & Side::flagWithZone))
            return CString("an automatic zone on the input side is read from the east value's zone prefix"
                           " (east / 1000000), which flag bit 1 must give: without it the prefix is not"
                           " removed (give the zone number, or flags 2)");
        return CString();
    }
    if (type == Side::typeLambert) {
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
    if (!Side::IsPlaneUnit(side.m_nUnit) || side.m_nProjectionType != Side::typeLambert) return CString();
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
    const bool planeIn = Side::IsPlaneUnit(in.m_nUnit);
    const bool planeOut = Side::IsPlaneUnit(out.m_nUnit);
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
        if (Side::IsGaussType(in.m_nProjectionType)) {
            const bool custom = (in.m_nFlags & Side::flagCustomCenterLongitude) != 0;
            const long long z = in.m_nZone >= 0 ? in.m_nZone
                                                : static_cast<long long>(std::floor(Y / Side::kZonePrefixFactor));
            double L0 = 0;
            if (custom) {
                L0 = DMSToDegree(in.m_dCustomCenterLongitude);
            } else {
                const bool known = in.m_nZone >= 0 ? Side::IsZoneNumber(in.m_nProjectionType, in.m_nZoneWidth, z)
                                                   : IsAutoZonePrefix(in.m_nProjectionType, in.m_nZoneWidth, z);
                if (!known)
                    return CString("the east value " + Num(Y, 3) + " names zone " + std::to_string(z)
                                   + " by its prefix, which the zone rule does not number");
                Side::ZoneCentralMeridian(in.m_nProjectionType, in.m_nZoneWidth, z, L0);
            }
            const bool withZone = !custom && (in.m_nFlags & Side::flagWithZone) != 0;
            const double k = in.m_nProjectionType == Side::typeUTM ? in.m_dScaleFactor : 1.0;
            const int eastRule = projection.m_nEarchY;
            double x = projection.m_nEarchX == Side::northMirror ? Side::kNorthMirror - X : X;
            if (in.m_nFlags & Side::flagSouth) x -= Side::kSouthFalseNorthing;
            const double prefix = withZone ? static_cast<double>(z) * Side::kZonePrefixFactor : 0.0;
            double y = eastRule == Side::eastFalseEasting ? Y - (prefix + Side::kFalseEasting)
                       : eastRule == Side::eastMirror     ? prefix + (Side::kFalseEasting - Y)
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

    if (planeOut && Side::IsGaussType(out.m_nProjectionType) && knownL) {
        double L0 = 0;
        if (out.GetCentralMeridian(L0)) {
            const std::string far = ZoneDistance(Reduced(L - L0), out, out.m_nZone);
            if (!far.empty()) return CString(far);
        } else if (!planeIn && out.m_nZone < 0 && !(L >= kAutoZoneWest && L < kAutoZoneEast)) {
            // A plane input's longitude comes reduced into (-180, 180]; a geodetic one
            // reaches the output's prefix rule as written.
            return CString("the tuple " + Quoted(input, n) + " has the longitude " + Num(L, 9)
                           + ", outside the range [" + Num(kAutoZoneWest, 0) + ", " + Num(kAutoZoneEast, 0)
                           + ") degrees that the automatic output zone serves (its zone prefix would name no zone)");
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

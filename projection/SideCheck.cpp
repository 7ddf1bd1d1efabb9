// SPDX-License-Identifier: MIT
// Whether a side can be served and a tuple is a coordinate. A Gauss or UTM input side is
// read through the side the stages compile (projection/detail/SideCompiler.h) and their
// own plane rules (projection/detail/PlaneRuleKernel.h): the zone from the east value's
// prefix, the zone prefix, false easting, southern false northing, north and east rules
// and the UTM scale are the point pipeline's by construction.
#include <geoconv/projection/SideCheck.h>

#include "projection/detail/AccurateKernel.h"
#include "projection/detail/PlaneRuleKernel.h"
#include "projection/detail/SideCompiler.h"

#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/projection/GeographicAxes.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/textutil/AngleFormat.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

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
    default: return v * kRho;  // radians
    }
}

// Latitude and longitude (from Greenwich) in degrees of a geodetic tuple of a side, read
// as the conversion reads it: a LongLat side by its definition's axis, units and pm keys
// where it has them (CGeographicAxes), any other by its axis,unit token.
void GeodeticTuple(const CProjectionParameter& side, const double* p, double& B, double& L)
{
    CGeographicAxes axes;
    std::string unused;
    if (CGeographicAxes::Of(side, axes, unused)) {
        axes.FromValues(p, B, L);
        L += axes.PrimeMeridian();
        return;
    }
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

// "a = 6378137 m, 1/f = 298.257" of an ellipsoid in a reason: 1/f with 13 decimals (a
// flattening near 1 shows as 1.0000000000001), an axis too small for 4 decimals as such.
std::string ShapeText(double a, double f)
{
    constexpr double kSmallestShownAxis = 1e-4;
    const std::string axis = std::fabs(a) >= kSmallestShownAxis || a == 0 ? Num(a, 4) + " m" : "below 0.0001 m";
    return "a = " + axis + ", 1/f = " + Num(1 / f, 13);
}

// An angle in degrees reduced into [-180, 180).
double Reduced(double degrees) { return degrees - kFullTurn * std::floor((degrees + kHalfTurn) / kFullTurn); }

std::string ZoneName(const CProjectionParameter& side, long long z)
{
    if (side.m_nFlags & Side::flagCustomCenterLongitude) return "the custom central meridian";
    return "the central meridian of zone " + std::to_string(z);
}

// Why a point l degrees from its central meridian is no coordinate, or the empty text;
// noDistance says why a NaN l gives no distance at all. Allocates nothing when all is
// well (it runs for every tuple).
std::string ZoneDistance(double l, const CProjectionParameter& side, long long z, const char* noDistance)
{
    if (std::fabs(l) <= CSideCheck::kMaxZoneDistance) return std::string();
    if (std::isnan(l)) return "the point has no distance from " + ZoneName(side, z) + ": " + noDistance;
    return "the point lies " + Num(std::fabs(l), 3) + " degrees from " + ZoneName(side, z) + ": beyond "
           + Num(CSideCheck::kMaxZoneDistance, 0) + " degrees the Gauss-Krueger series is off by more than a metre";
}

// The flattening up to which the accurate kernel's millimetre reach was measured (the
// series' neglected terms in n^7 and beyond grow with it); the Earth's is about 1/298.
constexpr double kAccurateFlattening = 1.0 / 150;

// Whether the accurate transverse Mercator of a side (flag bit 3) is within a millimetre
// of the exact projection at latitude phi and longitude difference lambda (radians): on
// an ellipsoid no flatter than kAccurateFlattening, within the kernel's measured reach
// (CProjectionTransverseMercator::WithinMillimetre). NaN is not within.
bool AccurateWithinMillimetre(const CProjectionTransverseMercator& kernel, double phi, double lambda)
{
    return kernel.GetEllipsoid().m_dFlattening <= kAccurateFlattening && kernel.WithinMillimetre(phi, lambda);
}

// Whether the accurate kernel's forward takes phi, lambda (radians) back to the plane
// point x, y (metres at scale 1) within a millimetre: not so for a north value beyond
// the pole, which the inverse takes to the pole's side of the sphere it serves.
bool ReturnsTo(const CProjectionTransverseMercator& kernel, double phi, double lambda, double x, double y)
{
    constexpr double kMillimetre = 0.001;
    kernel.Forward(phi, lambda);
    return std::fabs(phi - x) <= kMillimetre && std::fabs(lambda - y) <= kMillimetre;
}

// Why the accurate kernel of a side gives no point within a millimetre of the exact
// projection at B (degrees) and l degrees from its central meridian, or the empty text;
// noDistance says why a NaN l gives no distance at all. Allocates nothing when all is well.
std::string AccurateDistance(const CProjectionTransverseMercator& kernel, double B, double l,
                             const CProjectionParameter& side, long long z, const char* noDistance)
{
    if (AccurateWithinMillimetre(kernel, B / kRho, l / kRho)) return std::string();
    if (std::isnan(l) || std::isnan(B))
        return "the point has no distance from " + ZoneName(side, z) + ": " + noDistance;
    return "the point at latitude " + Num(B, 3) + " lies " + Num(std::fabs(l), 3) + " degrees from "
           + ZoneName(side, z)
           + ": there the accurate transverse Mercator (flag bit 3) is no longer within a millimetre of the exact"
             " projection";
}

// Why an output side's meridian has no distance to the point's longitude (the input
// value is finite, its longitude in degrees is not).
constexpr const char* kNoLongitude = "its longitude is no finite number of degrees";
// Why the Gauss-Krueger inverse gave no longitude (a footpoint or a series term that is
// no number: a point far beyond the ellipsoid's meridian).
constexpr const char* kNoInverse = "the Gauss-Krueger inverse gives no longitude for it";
constexpr const char* kNoAccurateInverse = "the accurate transverse Mercator's inverse gives no longitude for it";

// How Point reads a Gauss or UTM plane input side: the side as the stages compile it
// from the side and the conversion's coordinate rules, once for all its tuples.
struct GaussReading {
    geoconv::detail::CompiledSide side{};
    double customL0 = 0;  // degrees, the custom central meridian
    double maxY = 0;      // metres: kMaxZoneDistance at the equator
};

GaussReading ReadingOf(const CProjection& projection)
{
    const CProjectionParameter& in = projection.m_ParameterIn;
    GaussReading g;
    g.side = geoconv::detail::CompileSide(in, projection.m_nEarchX, projection.m_nEarchY, true);
    g.customL0 = g.side.custom ? DMSToDegree(in.m_dCustomCenterLongitude) : 0.0;
    g.maxY = projection.m_GaussIn.m_dSemiMajor * CSideCheck::kMaxZoneDistance / kRho;
    return g;
}

// The zone a plane tuple with the east value Y (metres, finite) lies in: the side's, or
// for an automatic zone the one its prefix names, as the stages read it.
long long ZoneOf(const GaussReading& g, double Y)
{
    return g.side.zone >= 0 ? g.side.zone : geoconv::lanes_scalar::ZoneOfPrefix(Y);
}

// The central meridian L0 (degrees) of zone z; false when the zone rule does not number
// it (a fixed zone that is no zone number, an automatic zone's prefix that names none).
bool InputMeridian(const GaussReading& g, long long z, double& L0)
{
    if (g.side.custom) {
        L0 = g.customL0;
        return true;
    }
    const geoconv::detail::CompiledSide& s = g.side;
    const bool known = s.zone >= 0 ? Side::IsZoneNumber(s.type, s.width, z)
                                   : CSideCheck::IsAutoZonePrefix(s.type, s.width, z);
    if (!known) return false;
    geoconv::lanes_scalar::ZoneMeridianDegrees(s.zoneShift6, s.zoneShift3, s.width, z, L0);
    return true;
}

// The kernel's x and y (metres) of a plane tuple's X and Y, by the plane stages' own
// rules: the north rule, the southern false northing, the zone prefix and the false
// easting by the east rule (ScaledXY), then the scale on the central meridian (KernelXY).
void ScaledXY(const GaussReading& g, double X, double Y, double& kx, double& ky)
{
    geoconv::detail::CompiledSide side = g.side;
    side.divideByK = false;
    double meridian = 0;
    kx = X;
    ky = Y;
    geoconv::lanes_scalar::GaussPlaneToKernel(side, kx, ky, meridian);
}

void KernelXY(const GaussReading& g, double X, double Y, double& x, double& y)
{
    double meridian = 0;
    x = X;
    y = Y;
    geoconv::lanes_scalar::GaussPlaneToKernel(g.side, x, y, meridian);
}

// Degrees from the meridian within which InverseBound places a point, the rest of
// kMaxZoneDistance its margin.
constexpr double kBoundedDistance = 8.5;
// The kernels the bound serves: sound ellipsoids (the Earth's e'2 is about 0.0068) and
// the footpoint tolerance of the library (1e-10 rad) or finer.
constexpr double kMaxBoundedSecondEccentricity2 = 0.01;
constexpr double kMaxBoundedTolerance = 1e-9;
// Radians added to the footpoint latitude's bound for the footpoint's own error (within
// about twice its tolerance of the root).
constexpr double kFootpointSlack = 1e-8;
// The largest footpoint latitude bound (radians, about 80 degrees) the bound is taken at.
constexpr double kMaxBoundedArc = 1.4;
// Meridians (degrees) beyond which a point's longitude is no longer added up exactly
// enough for the output side's bound.
constexpr double kBoundedMeridian = 3600.0;

// Whether a plane point lies within kBoundedDistance - gap degrees of its central
// meridian without running the Gauss inverse, for the points plainly inside.
//
// Method: the inverse (CProjectionGaussKruger::GaussBL) gives the longitude difference
//   l = t1 (1 - (1 + 2 t^2 + eta2) u / 6 + (5 + 28 t^2 + 24 t^4 + 6 eta2 + 8 eta2 t^2) u^2 / 120),
//   t1 = y / (N c),  u = (y / N)^2 = t1^2 c^2,
// with t = tan Bf, c = cos Bf, s = sin Bf and eta2 = e'2 c^2 at the footpoint latitude Bf
// of x. As t^2 c^2 = s^2 <= 1 and t^4 c^2 = t^2 s^2 <= t^2, the u^2 term is at most
// t1^2 (33 + 24 t^2 + 14 eta2) u / 120, below the u term (20 + 40 t^2 + 20 eta2) u / 120
// whenever t1^2 <= 20/33, and the u term is at most t1^2 (2 + eta2) / 6 < 1: so for |t1|
// up to 44 degrees the bracket lies in (0, 1] and |l| <= |t1|. N >= a (e2 >= 0), so
// |t1| <= |y| / (a cos Bf). Bf is the root of the arc equation
// A b - (B/2) sin 2b + (C/4) sin 4b - (D/6) sin 6b = q, q = x / ((1 - e2) a), whose
// slope is at least m = A - |B| - |C| - |D| (the arc grows at least as fast as
// (1 - e2) a m, near the smallest meridian radius (1 - e2) a), so |Bf| <= |q| / m; the
// footpoint iteration ends within about twice its tolerance of the root, which
// kFootpointSlack covers. For
// theta = |q| / m + kFootpointSlack below pi / 2, cos Bf >= cos theta >= 1 - theta^2 / 2.
// Together:
//   |y| kRho / a <= (kBoundedDistance - gap) (1 - theta^2 / 2)  gives  |l| <= kBoundedDistance - gap
// degrees. A point of the output side's fixed meridian L0out lies, with
// gap = |Reduced(L0 - L0out)|, within kBoundedDistance of it too: the distance to the
// nearest whole turn is subadditive.
// Taken on k x and k y (before the division by the scale k on the central meridian,
// k > 0), the bound's own factors take 1 / k instead.
// Accuracy: the bound holds in exact arithmetic; the 0.5 degrees of margin to
// kMaxZoneDistance are some 1e13 times the rounding of the inverse's few operations
// and of the bound's own. The bound implies |y| <= kBoundedDistance a / kRho, within the
// 9 degrees at the equator that Point asks of y before the inverse.
// Domain and assumptions: the series as written in GaussBL (the tests hold the two
// together by calling it); a kernel with a finite positive a, 0 <= e2 < 1, 0 <= e'2 <=
// kMaxBoundedSecondEccentricity2, m > 0 and a tolerance up to kMaxBoundedTolerance;
// theta up to kMaxBoundedArc (the bound grows loose toward the poles). Any other
// kernel, point or gap (NaN included) is not bounded, and the inverse decides.
class InverseBound {
public:
    // k: the scale the points' x and y still carry (1: none).
    explicit InverseBound(const CProjectionGaussKruger& kernel, double k = 1.0)
    {
        const double a = kernel.m_dSemiMajor;
        const double e2 = kernel.m_dE2;
        const double f = kernel.m_dFlattening;
        const double ep2 = (1 / (1 - f)) / (1 - f) - 1;  // as the kernel derives e'2
        const double m =
            kernel.m_dArcA - std::fabs(kernel.m_dArcB) - std::fabs(kernel.m_dArcC) - std::fabs(kernel.m_dArcD);
        const bool sound = a > 0 && std::isfinite(a) && e2 >= 0 && e2 < 1 && ep2 >= 0
                           && ep2 <= kMaxBoundedSecondEccentricity2 && m > 0 && std::isfinite(m)
                           && kernel.m_dTolerance <= kMaxBoundedTolerance && k > 0 && std::isfinite(k);
        if (!sound) return;
        m_dArcScale = 1 / ((1 - e2) * a * m) / k;
        m_dDegreesPerMetre = kRho / a / k;
    }

    bool Inside(double x, double y, double gap) const
    {
        const double theta = std::fabs(x) * m_dArcScale + kFootpointSlack;
        if (!(theta <= kMaxBoundedArc)) return false;  // also unsound kernels (NaN)
        const double cosBound = 1 - theta * theta / 2;
        return std::fabs(y) * m_dDegreesPerMetre <= (kBoundedDistance - gap) * cosBound;
    }

private:
    double m_dArcScale = std::numeric_limits<double>::quiet_NaN();  // 1 / ((1 - e2) a m k)
    double m_dDegreesPerMetre = 0;                                  // kRho / (a k)
};

// The gap of InverseBound between an input meridian L0 and the output side's L0out
// (degrees): |Reduced(L0 - L0out)|, or infinity (no bound) beyond kBoundedMeridian.
double MeridianGap(double L0, double L0out)
{
    if (!(std::fabs(L0) <= kBoundedMeridian && std::fabs(L0out) <= kBoundedMeridian))
        return std::numeric_limits<double>::infinity();
    return std::fabs(Reduced(L0 - L0out));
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
    constexpr double kPackedDegree = 10000.0;  // DDDMMSS: the degrees' place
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

bool CSideCheck::IsZoneNumber(int type, int width, long long z) { return Side::IsZoneNumber(type, width, z); }

bool CSideCheck::IsAutoZonePrefix(int type, int width, long long z)
{
    // The output's prefix rule (CProjection::ExchangeXY) at the ends of the range:
    // 6-degree g = 1 + floor(L / 6), 3-degree g = floor((L + 1.5) / 3); a kind's zone
    // numbers shift g by half the zones (UTM: into 1 to 60 (6) or 0 to 120 (3)).
    constexpr long long kWestZone6 = -29;  // 1 + floor(-180 / 6)
    constexpr long long kWestZone3 = -60;  // floor(-178.5 / 3)
    const geoconv::detail::ZoneNumbering& zones = geoconv::lanes_scalar::kinds::ZoneNumberingOf(type);
    if (width == Side::zoneWidth6) return z >= kWestZone6 + zones.shift6 && z <= Side::kZones6;
    if (width == Side::zoneWidth3) return z >= kWestZone3 + zones.shift3 && z <= Side::kZones3;
    return false;
}

CString CSideCheck::Side(const CProjectionParameter& side, bool input)
{
    if (!Side::IsPlaneUnit(side.m_nUnit)) return CString();
    // The checks of the side's kind (projection/kinds/); a code no kind claims passes.
    std::string why;
    geoconv::lanes_scalar::kinds::VisitKind(side.m_nProjectionType, [&side, input, &why](auto kind) {
        why = decltype(kind)::CheckSide(side, input);
    });
    return CString(why);
}

CString CSideCheck::Ellipsoid(const CEllipsoid& kernel)
{
    const double a = kernel.m_dSemiMajor;
    const double f = kernel.m_dFlattening;
    const std::string shape = "the ellipsoid " + ShapeText(a, f);
    if (!CEllipsoid::IsUsableShape(a, f))
        return CString(shape + " is no usable shape (a must be a positive number of metres, 1/f a number above 1)");
    const double e2 = kernel.m_dE2;
    if (!(e2 < 1))
        return CString(shape + " is degenerate: its flattening is so close to 1 that e2 rounds to 1 (the semi-minor"
                               " axis b = " + Num(a * (1 - f), 12) + " m vanishes beside a), and the projections"
                               " divide by 1 - e2");
    const double arcScale = (1 - e2) * a * kernel.m_dArcA;
    if (!(arcScale > 0 && std::isfinite(arcScale) && std::isfinite(1 / arcScale)))
        return CString(shape + " is out of the domain of the projections: the scale (1 - e2) a A of its meridian"
                               " arc is no finite positive number with a finite inverse");
    return CString();
}

CString CSideCheck::Cone(const CProjectionParameter& side, const CProjectionLambert& kernel, bool input)
{
    if (!Side::IsPlaneUnit(side.m_nUnit)
        || geoconv::lanes_scalar::kinds::PlaneKindOf(side.m_nProjectionType) != geoconv::detail::PlaneKind::Lambert)
        return CString();
    const CString shape = Ellipsoid(kernel);
    if (!shape.IsEmpty()) return shape;
    const double n = kernel.m_dConeConstant;
    const double phi1 = side.m_dStandardParallel1;
    const double phi2 = side.m_dStandardParallel2;
    const std::string parallels = "standard parallels " + Num(phi1) + " and " + Num(phi2);
    if ((!std::isfinite(n) || n == 0) && phi1 != -phi2)
        return CString(parallels + " make no cone on the ellipsoid "
                       + ShapeText(kernel.m_dSemiMajor, kernel.m_dFlattening) + ": the cone constant comes out "
                       + (n == 0 ? "0" : "as no number") + " on it");
    if (!std::isfinite(n) || n == 0)
        return CString(parallels + " make no cone (cone constant " + (n == 0 ? "0" : "no number")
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
        if (reason.IsEmpty() && Side::IsPlaneUnit(s.side.m_nUnit) && Side::IsGaussType(s.side.m_nProjectionType))
            reason = Ellipsoid(s.input ? projection.m_GaussIn : projection.m_GaussOut);
        if (reason.IsEmpty()) reason = Cone(s.side, s.kernel, s.input);
        if (!reason.IsEmpty()) return CString(s.input ? "input side: " : "output side: ") + reason;
    }
    return CString();
}

CString CSideCheck::Point(const CProjection& projection, const double* input, const double* output, int n)
{
    if (n < 2 || input == nullptr || output == nullptr) return CString();
    if (n > 4) n = 4;
    if (!AllFinite(input, n))
        return CString("the tuple " + Quoted(input, n) + " holds a value that is not a finite number");

    const CProjectionParameter& in = projection.m_ParameterIn;
    const CProjectionParameter& out = projection.m_ParameterOut;
    if (Side::IsDefinedType(in.m_nProjectionType) || Side::IsDefinedType(out.m_nProjectionType)) {
        // A conversion of defined kinds: its sides read their own units and axes.
        const CString fault = projection.GetDefinedInputFault(input);
        if (!fault.IsEmpty()) return CString("the tuple " + Quoted(input, n) + ": " + fault.str());
        if (!AllFinite(output, n)) {
            for (const CProjectionParameter* side : {&in, &out})
                if (Side::IsDefinedType(side->m_nProjectionType) && side->m_nProjectionType != Side::typeLongLat)
                    return CString("the tuple " + Quoted(input, n) + " lies outside the domain of the "
                                   + CProjectionParameter(*side).GetPrjectionType().str() + " side "
                                   + (side == &in ? "it comes from" : "it goes to") + " (the result "
                                   + Quoted(output, n) + ")");
            return CString("the result " + Quoted(output, n) + " is not finite");
        }
        if (!Side::IsDefinedType(in.m_nProjectionType) || !Side::IsDefinedType(out.m_nProjectionType)) {
            // A side of the older kinds beside it keeps its own checks below.
        } else {
            return CString();
        }
    }
    const bool planeIn = Side::IsPlaneUnit(in.m_nUnit);
    const bool planeOut = Side::IsPlaneUnit(out.m_nUnit);
    bool knownL = false;
    double L = 0;  // degrees, the point's longitude
    double B = 0;  // degrees, its latitude where L is known

    if (!planeIn) {
        GeodeticTuple(in, input, B, L);
        knownL = true;
        if (!(std::fabs(B) <= kRightAngle)) return CString("latitude " + Num(B, 9) + " is beyond 90 degrees");
    } else {
        double X = 0, Y = 0;
        PlaneTuple(in, input, X, Y);
        if (Side::IsGaussType(in.m_nProjectionType)) {
            const GaussReading g = ReadingOf(projection);
            const long long z = ZoneOf(g, Y);
            double L0 = 0;
            if (!InputMeridian(g, z, L0))
                return CString("the east value " + Num(Y, 3) + " names zone " + std::to_string(z)
                               + " by its prefix, which the zone rule does not number");
            double x = 0, y = 0;
            KernelXY(g, X, Y, x, y);
            if (g.side.accurate) {
                // The accurate kernel's inverse, its reach at the point, and the way back.
                const geoconv::detail::AccurateKernel accurate(projection.m_AccurateIn, projection.m_GaussIn);
                double phi = x, lambda = y;
                accurate.Get().Inverse(phi, lambda);
                const std::string far =
                    AccurateDistance(accurate.Get(), phi * kRho, lambda * kRho, in, z, kNoAccurateInverse);
                if (!far.empty()) return CString(far);
                if (!ReturnsTo(accurate.Get(), phi, lambda, x, y))
                    return CString("the point lies " + Num(std::fabs(x) / 1000, 3) + " km from the equator on "
                                   + ZoneName(in, z) + ": the accurate transverse Mercator's inverse gives no point"
                                     " that converts back to it within a millimetre (beyond the pole)");
                B = phi * kRho;
                L = lambda * kRho + L0;
                knownL = std::isfinite(L);
            } else if (std::fabs(y) > g.maxY)
                return CString("the point lies " + Num(std::fabs(y) / 1000, 3) + " km from " + ZoneName(in, z)
                               + ": beyond " + Num(g.maxY / 1000, 0) + " km (" + Num(kMaxZoneDistance, 0)
                               + " degrees at the equator) the Gauss-Krueger series is off by more than a metre");
            // The inverse only where the bound does not already place the point near
            // its meridian and the output side's fixed one: such a point passes both.
            double L0out = 0;
            const bool meridianOut = planeOut && Side::IsGaussType(out.m_nProjectionType)
                                     && out.GetCentralMeridian(L0out);
            if (!g.side.accurate
                && !InverseBound(projection.m_GaussIn).Inside(x, y, meridianOut ? MeridianGap(L0, L0out) : 0.0)) {
                projection.m_GaussIn.GaussBL(x, y);
                const double l = y * kRho;
                const std::string far = ZoneDistance(l, in, z, kNoInverse);
                if (!far.empty()) return CString(far);
                B = x * kRho;
                L = l + L0;
                knownL = std::isfinite(L);
            }
        }
    }

    if (planeOut && Side::IsGaussType(out.m_nProjectionType) && knownL) {
        double L0 = 0;
        const bool accurateOut = (out.m_nFlags & Side::flagAccurate) != 0;
        if (out.GetCentralMeridian(L0) && accurateOut) {
            const geoconv::detail::AccurateKernel accurate(projection.m_AccurateOut, projection.m_GaussOut);
            const std::string far =
                AccurateDistance(accurate.Get(), B, Reduced(L - L0), out, out.m_nZone, kNoLongitude);
            if (!far.empty()) return CString(far);
        } else if (out.GetCentralMeridian(L0)) {
            const std::string far = ZoneDistance(Reduced(L - L0), out, out.m_nZone, kNoLongitude);
            if (!far.empty()) return CString(far);
        } else if (!planeIn && out.m_nZone < 0 && !(L >= kAutoZoneWest && L < kAutoZoneEast)) {
            // A plane input's longitude comes reduced into (-180, 180]; a geodetic one
            // reaches the output's prefix rule as written.
            return CString("the tuple " + Quoted(input, n) + " has the longitude " + Num(L, 9) + ", outside the range ["
                           + Num(kAutoZoneWest, 0) + ", " + Num(kAutoZoneEast, 0)
                           + ") degrees that the automatic output zone serves (its zone prefix would name no zone)");
        }
    }

    if (!AllFinite(output, n)) return CString("the result " + Quoted(output, n) + " is not finite");
    if (!planeOut) {
        double Bout = 0, Lout = 0;
        GeodeticTuple(out, output, Bout, Lout);
        if (!(std::fabs(Bout) <= kRightAngle))
            return CString("the result's latitude " + Num(Bout, 9) + " is beyond 90 degrees");
    }
    return CString();
}

// --- many tuples --------------------------------------------------------------------

// What CPointCheck decided of the two sides, and the test that shows a tuple passes
// Point: the same rules, each comparison one that Point's own implies.
struct CSideCheck::CPointCheck::Rules {
    enum class Input { geodetic, gauss, plane };  // plane: no Gauss or UTM kernel to ask
    enum class Output { none, meridian, autoZone };

    Input input = Input::plane;
    int inUnit = 0;
    int inNorth = 0;     // which value is X or B
    int inEast = 1;      // which value is Y or L
    double inScale = 1;  // plane values to metres
    GaussReading gauss;
    InverseBound bound;  // on x and y before the scale
    double L0in = 0;     // a fixed input zone's meridian (degrees)
    double gapIn = 0;    // and its gap to L0out

    Output output = Output::none;
    double L0out = 0;  // degrees
    bool outGeodetic = false;
    int outUnit = 0;
    int outNorth = 0;
    // A side with flag bit 3 whose kernel does not serve a whole zone (kMaxZoneDistance
    // at the equator, where a longitude difference has its largest easting): the
    // comparisons below pass only points within the zone, so every tuple asks Point.
    bool askPoint = false;

    explicit Rules(const CProjection& projection) : bound(projection.m_GaussIn, ReadingOf(projection).side.k)
    {
        const CProjectionParameter& in = projection.m_ParameterIn;
        const CProjectionParameter& out = projection.m_ParameterOut;
        const bool planeIn = Side::IsPlaneUnit(in.m_nUnit);
        const bool planeOut = Side::IsPlaneUnit(out.m_nUnit);
        const bool eastFirstIn = Side::IsEastFirst(in.m_nAxisOrder);
        inUnit = in.m_nUnit;
        inNorth = eastFirstIn ? 1 : 0;
        inEast = eastFirstIn ? 0 : 1;
        inScale = in.m_nUnit == Side::unitKilometres ? kMetresPerKilometre : 1.0;
        if (planeOut && Side::IsGaussType(out.m_nProjectionType)) {
            if (out.GetCentralMeridian(L0out))
                output = Output::meridian;
            else if (out.m_nZone < 0 && !planeIn)
                output = Output::autoZone;
        }
        if (!planeIn) {
            input = Input::geodetic;
        } else if (Side::IsGaussType(in.m_nProjectionType)) {
            input = Input::gauss;
            gauss = ReadingOf(projection);
            if (gauss.side.custom || gauss.side.zone >= 0) {
                // A fixed zone the rule does not number fails InputMeridian for every
                // tuple: L0in is then NaN, and Point decides each.
                if (!InputMeridian(gauss, gauss.side.zone, L0in)) L0in = std::numeric_limits<double>::quiet_NaN();
                gapIn = output == Output::meridian ? MeridianGap(L0in, L0out) : 0.0;
            }
        }
        outGeodetic = !planeOut;
        outUnit = out.m_nUnit;
        outNorth = Side::IsEastFirst(out.m_nAxisOrder) ? 1 : 0;
        const auto servesZone = [](const CProjectionParameter& side, const CProjectionTransverseMercator& kept,
                                   const CEllipsoid& kernel) {
            if (!Side::IsPlaneUnit(side.m_nUnit) || !Side::IsGaussType(side.m_nProjectionType)
                || (side.m_nFlags & Side::flagAccurate) == 0)
                return true;
            const geoconv::detail::AccurateKernel accurate(kept, kernel);
            return AccurateWithinMillimetre(accurate.Get(), 0.0, kMaxZoneDistance / kRho);
        };
        // A conversion with a defined kind: its sides read their own units and axes, and
        // Point holds each tuple to them.
        askPoint = !servesZone(in, projection.m_AccurateIn, projection.m_GaussIn)
                   || !servesZone(out, projection.m_AccurateOut, projection.m_GaussOut)
                   || Side::IsDefinedType(in.m_nProjectionType) || Side::IsDefinedType(out.m_nProjectionType);
    }

    // True when Point passes the tuple of n (2 to 4) values; false when it may not.
    template <Input kInput>
    bool Passes(const double* p, const double* q, int n) const
    {
        if (askPoint || !AllFinite(p, n)) return false;
        if constexpr (kInput == Input::geodetic) {
            const double B = GeodeticDegrees(inUnit, p[inNorth]);
            const double L = GeodeticDegrees(inUnit, p[inEast]);
            if (!(std::fabs(B) <= kRightAngle)) return false;
            // Within kMaxZoneDistance of L0out, L - L0out is its own reduced form.
            if (output == Output::meridian && !(std::fabs(L - L0out) <= kMaxZoneDistance)) return false;
            if (output == Output::autoZone && !(L >= kAutoZoneWest && L < kAutoZoneEast)) return false;
        } else if constexpr (kInput == Input::gauss) {
            const double X = p[inNorth] * inScale;
            const double Y = p[inEast] * inScale;
            const long long z = ZoneOf(gauss, Y);
            double gap = gapIn;
            if (!gauss.side.custom && gauss.side.zone < 0) {
                double L0 = 0;
                if (!InputMeridian(gauss, z, L0)) return false;
                gap = output == Output::meridian ? MeridianGap(L0, L0out) : 0.0;
            } else if (!(L0in == L0in)) {
                return false;
            }
            // The bound on k x and k y; it implies Point's limit of y.
            double kx = 0, ky = 0;
            ScaledXY(gauss, X, Y, kx, ky);
            if (!bound.Inside(kx, ky, gap)) return false;
        }
        if (!AllFinite(q, n)) return false;
        if (outGeodetic && !(std::fabs(GeodeticDegrees(outUnit, q[outNorth])) <= kRightAngle)) return false;
        return true;
    }

    bool Passes(const double* p, const double* q, int n) const
    {
        switch (input) {
        case Input::geodetic: return Passes<Input::geodetic>(p, q, n);
        case Input::gauss: return Passes<Input::gauss>(p, q, n);
        case Input::plane: break;
        }
        return Passes<Input::plane>(p, q, n);
    }

    // Points for tuples of kN values read as kInput.
    template <Input kInput, int kN>
    std::size_t Each(const CProjection& projection, std::size_t count, const Columns& inputs, const Columns& outputs,
                     std::size_t& first, CString& reason) const
    {
        const char* in[kN];
        const char* out[kN];
        for (int j = 0; j < kN; ++j) {
            in[j] = reinterpret_cast<const char*>(inputs.values[j]);
            out[j] = reinterpret_cast<const char*>(outputs.values[j]);
        }
        std::size_t refused = 0;
        for (std::size_t i = 0; i < count; ++i) {
            double p[kN], q[kN];
            for (int j = 0; j < kN; ++j) {
                p[j] = *reinterpret_cast<const double*>(in[j] + static_cast<std::ptrdiff_t>(i) * inputs.strides[j]);
                q[j] = *reinterpret_cast<const double*>(out[j] + static_cast<std::ptrdiff_t>(i) * outputs.strides[j]);
            }
            if (Passes<kInput>(p, q, kN)) continue;
            CString why = CSideCheck::Point(projection, p, q, kN);
            if (why.IsEmpty()) continue;
            if (refused++ == 0) {
                first = i;
                reason = std::move(why);
            }
        }
        return refused;
    }

    template <Input kInput>
    std::size_t Each(const CProjection& projection, std::size_t count, int n, const Columns& inputs,
                     const Columns& outputs, std::size_t& first, CString& reason) const
    {
        switch (n) {
        case 2: return Each<kInput, 2>(projection, count, inputs, outputs, first, reason);
        case 3: return Each<kInput, 3>(projection, count, inputs, outputs, first, reason);
        default: return Each<kInput, 4>(projection, count, inputs, outputs, first, reason);
        }
    }
};

CSideCheck::CPointCheck::CPointCheck(const CProjection& projection) : m_rules(std::make_shared<const Rules>(projection))
{}

CString CSideCheck::CPointCheck::Point(const CProjection& projection, const double* input, const double* output,
                                       int n) const
{
    if (n < 2 || input == nullptr || output == nullptr) return CString();
    if (m_rules->Passes(input, output, n > 4 ? 4 : n)) return CString();
    return CSideCheck::Point(projection, input, output, n);
}

std::size_t CSideCheck::CPointCheck::Points(const CProjection& projection, std::size_t count, int n,
                                            const Columns& input, const Columns& output, std::size_t& first,
                                            CString& reason) const
{
    if (n < 2) return 0;
    const Rules& rules = *m_rules;
    switch (rules.input) {
    case Rules::Input::geodetic:
        return rules.Each<Rules::Input::geodetic>(projection, count, n, input, output, first, reason);
    case Rules::Input::gauss:
        return rules.Each<Rules::Input::gauss>(projection, count, n, input, output, first, reason);
    case Rules::Input::plane: break;
    }
    return rules.Each<Rules::Input::plane>(projection, count, n, input, output, first, reason);
}
